#include "engine/render/scene_rendering.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/light.h"
#include "engine/render/components/renderer.h"
#include "engine/render/debug_draw.h"
#include "engine/render/graphics_device.h"
#include "engine/render/line_batch.h"
#include "engine/render/quality/quality_settings.h"

namespace orvo {

namespace {

void Draw(GraphicsDevice& device, const CameraView& view, const std::vector<DrawItem>& items) {
    static FrameLighting lighting;  // kept, so that a frame allocates nothing once warm
    GatherFrameLighting(lighting);
    device.Render(view, items, lighting.settings, lighting.hasSun ? &lighting.sun : nullptr, lighting.points);
}

/// Where the cameras that draw to the window draw instead on a level that scales the scene down: a target
/// of that share of the window, kept while the size holds; null at full scale.
std::shared_ptr<RenderTexture> ScaledTarget(glm::ivec2 screen) {
    static std::shared_ptr<RenderTexture> target;
    const float scale = QualitySettings::RenderScale();
    if (scale >= 1.0f) {
        target.reset();
        return nullptr;
    }
    const glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(screen) * scale + 0.5f), glm::ivec2(1));
    if (!target || target->Width() != size.x || target->Height() != size.y)
        target = std::make_shared<RenderTexture>(size.x, size.y, 24);
    return target;
}

/// The debug lines gathered this frame as one more item, when debug drawing is on and there are any.
void AddDebugLines(std::vector<DrawItem>& items) {
    if (!DebugDraw::Enabled() || DebugDraw::Lines().SegmentCount() == 0)
        return;
    static std::shared_ptr<Material> material;
    if (!material) {
        material = Material::Create("Orvo/Unlit", "DebugLines");
        material->SetMainColor(Color::White());  // the vertices carry the lines' colours
    }
    items.push_back({DebugDraw::Lines().GetMesh().get(), material.get(), nullptr, glm::mat4(1), 0, 0});
}

}  // namespace

int RenderScene(GraphicsDevice& device, bool windowCovered) {
    std::vector<Camera*> cameras = Camera::AllEnabled();
    if (windowCovered)
        std::erase_if(cameras, [](const Camera* camera) { return !camera->View().target; });
    if (cameras.empty()) {
        DebugDraw::Clear();
        return 0;
    }
    static std::vector<DrawItem> items;  // kept between frames, so that a frame allocates nothing once warm
    CollectSceneDrawItems(items);
    AddDebugLines(items);
    // A later camera that clears the whole window to a colour hides everything drawn to the window before
    // it (a menu's lighting scene over the stadium): those cameras are not drawn at all.
    std::size_t first = 0;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const CameraView view = cameras[i]->View();
        if (!view.target && view.clear == ClearMode::SolidColor && view.viewport == glm::vec4(0, 0, 1, 1))
            first = i;
    }
    // On a level that draws the scene smaller, the window's cameras draw into a smaller target that is
    // then scaled over the window: fewer pixels shaded, the user interface drawn over it at full size.
    const std::shared_ptr<RenderTexture> scaled = ScaledTarget(device.ScreenSize());
    int drawn = 0;
    bool toScaled = false;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        CameraView view = cameras[i]->View();
        if (i < first && !view.target)
            continue;
        if (!view.target && scaled) {
            view.target = scaled;
            toScaled = true;
        }
        Draw(device, view, items);
        ++drawn;
    }
    if (toScaled)
        device.BlitToScreen(*scaled);
    DebugDraw::Clear();
    return drawn;
}

void RenderCamera(GraphicsDevice& device, const Camera& camera) {
    Draw(device, camera.View(), CollectSceneDrawItems());
}

}  // namespace orvo
