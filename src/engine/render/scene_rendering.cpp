#include "engine/render/scene_rendering.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/light.h"
#include "engine/render/components/renderer.h"
#include "engine/render/graphics_device.h"

namespace orvo {

namespace {

void Draw(GraphicsDevice& device, const Camera& camera, const std::vector<DrawItem>& items) {
    Light* sun = Light::Sun();
    DirectionalLight light = sun ? sun->Data() : DirectionalLight{};
    device.Render(camera.View(), items, RenderSettings::Active(), sun ? &light : nullptr);
}

}  // namespace

int RenderScene(GraphicsDevice& device) {
    std::vector<Camera*> cameras = Camera::AllEnabled();
    if (cameras.empty())
        return 0;
    static std::vector<DrawItem> items;  // kept between frames, so that a frame allocates nothing once warm
    CollectSceneDrawItems(items);
    for (Camera* camera : cameras)
        Draw(device, *camera, items);
    return static_cast<int>(cameras.size());
}

void RenderCamera(GraphicsDevice& device, const Camera& camera) {
    Draw(device, camera, CollectSceneDrawItems());
}

}  // namespace orvo
