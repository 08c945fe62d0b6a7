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

int RenderScene(GraphicsDevice& device) {
    std::vector<Camera*> cameras = Camera::AllEnabled();
    if (cameras.empty())
        return 0;
    static std::vector<DrawItem> items;  // kept between frames, so that a frame allocates nothing once warm
    CollectSceneDrawItems(items);
    AddDebugLines(items);
    for (Camera* camera : cameras)
        Draw(device, *camera, items);
    DebugDraw::Clear();
    return static_cast<int>(cameras.size());
}

void RenderCamera(GraphicsDevice& device, const Camera& camera) {
    Draw(device, camera, CollectSceneDrawItems());
}

}  // namespace orvo
