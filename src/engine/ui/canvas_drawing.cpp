#include "engine/ui/canvas_drawing.h"

#include <algorithm>

#include "engine/render/graphics_device.h"
#include "engine/render/lighting.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace orvo::CanvasDrawing {
namespace {

void Collect(SceneObject& object, std::vector<DrawItem>& items, int& order) {
    if (!object.IsActiveSelf())
        return;
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || graphic->IsDestroyed() || !graphic->IsActiveAndEnabled())
            continue;
        float alpha = CanvasGroup::EffectiveAlpha(object);
        if (alpha <= 0)
            continue;
        graphic->CollectDrawItems(UiDrawContext{alpha, order++}, items);
    }
    for (const auto& child : object.Children())
        Collect(*child, items, order);
}

}  // namespace

std::vector<DrawItem> CollectDrawItems(Canvas& canvas) {
    std::vector<DrawItem> items;
    int order = 0;
    Collect(canvas.GetSceneObject(), items, order);
    return items;
}

void Draw(Canvas& canvas, GraphicsDevice& device) {
    canvas.SetScreenSize(device.ScreenSize());
    static std::vector<DrawItem> items;  // kept between frames, so that drawing allocates nothing
    items.clear();
    int order = 0;
    Collect(canvas.GetSceneObject(), items, order);
    if (items.empty())
        return;
    // The scene's depth is cleared only for graphics that use depth: a full-screen clear is a large part
    // of a frame on a software rasteriser, and the standard graphics neither test nor write depth.
    bool usesDepth = std::any_of(items.begin(), items.end(), [](const DrawItem& item) {
        return item.material && (item.material->depthTest || item.material->depthWrite);
    });
    device.Render(canvas.MakeCamera(usesDepth ? ClearMode::DepthOnly : ClearMode::Nothing), items,
                  RenderSettings{}, nullptr);
}

}  // namespace orvo::CanvasDrawing
