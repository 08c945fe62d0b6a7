#include "engine/ui/ui_geometry.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

namespace orvo::UiGeometry {

UiRect CanvasRect(const RectTransform& rect) {
    UiRect result = rect.Rect();
    for (SceneObject* parent = rect.GetSceneObject().Parent(); parent != nullptr; parent = parent->Parent()) {
        if (const RectTransform* outer = parent->GetComponent<RectTransform>()) {
            result.position += CanvasRect(*outer).position;
            break;
        }
    }
    return result;
}

glm::vec2 PivotPosition(const RectTransform& rect) {
    UiRect r = CanvasRect(rect);
    return r.position + r.size * rect.pivot;
}

glm::vec2 CanvasPointToLocalPoint(const RectTransform& rect, glm::vec2 canvasPoint) {
    return canvasPoint - PivotPosition(rect);
}

glm::vec2 ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screen, const Canvas& canvas) {
    return CanvasPointToLocalPoint(rect, canvas.ScreenToCanvas(screen));
}

bool Contains(const UiRect& rect, glm::vec2 point) {
    return point.x >= rect.position.x && point.y >= rect.position.y && point.x <= rect.position.x + rect.size.x &&
           point.y <= rect.position.y + rect.size.y;
}

std::optional<glm::vec2> EventPointToLocalPoint(const RectTransform& rect, const PointerEventData& event) {
    Canvas* canvas = event.canvas;
    if (!canvas) {
        auto canvases = Canvas::Active();
        if (canvases.empty())
            return std::nullopt;
        canvas = canvases.back();
    }
    return ScreenPointToLocalPoint(rect, event.position, *canvas);
}

}  // namespace orvo::UiGeometry
