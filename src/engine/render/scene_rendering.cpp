#include "engine/render/scene_rendering.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/light.h"
#include "engine/render/components/renderer.h"
#include "engine/render/debug_draw.h"
#include "engine/render/graphics_device.h"
#include "engine/render/line_batch.h"

namespace orvo {

namespace {

void Draw(GraphicsDevice& device, const Camera& camera, const std::vector<DrawItem>& items) {
    static FrameLighting lighting;  // kept, so that a frame allocates nothing once warm
    GatherFrameLighting(lighting);
    device.Render(camera.View(), items, lighting.settings, lighting.hasSun ? &lighting.sun : nullptr,
                  lighting.points);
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
    int drawn = 0;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (i < first && !cameras[i]->View().target)
            continue;
        Draw(device, *cameras[i], items);
        ++drawn;
    }
    DebugDraw::Clear();
    return drawn;
}

void RenderCamera(GraphicsDevice& device, const Camera& camera) {
    Draw(device, camera, CollectSceneDrawItems());
}

}  // namespace orvo
