/*
 * Works out where a rectangle lies on its canvas by combining the offsets and scales of its
 * ancestors, and converts points to positions relative to its pivot. CanvasSpace does the
 * climbing; CanvasRect turns its result into a plain area, and the point conversions build on that
 * area. Nothing is cached, so each call walks the hierarchy again.
 */
#include "engine/ui/ui_geometry.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

namespace orvo::UiGeometry {

Space CanvasSpace(const RectTransform& rect) {
    Space parent;
    // The nearest ancestor with a RectTransform supplies the parent space; objects between without
    // one are passed over, their scale included.
    for (SceneObject* at = rect.GetSceneObject().Parent(); at != nullptr; at = at->Parent()) {
        if (const RectTransform* outer = at->GetComponent<RectTransform>()) {
            parent = CanvasSpace(*outer);
            break;
        }
    }
    UiRect local = rect.Rect();
    glm::vec3 own = rect.GetTransform().LocalScale();
    glm::vec2 scale(own.x, own.y);
    glm::vec2 pivot = local.position + local.size * rect.pivot;
    // Scaling keeps the pivot in place. With position 10, size 100, pivot 0.5 and scale 2 under a
    // plain parent, the pivot is at 60 and the origin at 60 - 2 * 50 = -40.
    return Space{parent.origin + parent.scale * (pivot - scale * local.size * rect.pivot),
                 parent.scale * scale};
}

UiRect CanvasRect(const RectTransform& rect) {
    Space space = CanvasSpace(rect);
    UiRect result;
    result.position = space.origin;
    result.size = rect.Rect().size * space.scale;
    // Position 100 with size -40 becomes position 60 with size 40.
    for (int axis = 0; axis < 2; ++axis) {  // a mirrored rectangle covers the same ground
        if (result.size[axis] < 0) {
            result.position[axis] += result.size[axis];
            result.size[axis] = -result.size[axis];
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

// All four edges count as inside, so a point on a shared edge is in both rectangles. A negative
// size contains nothing.
bool Contains(const UiRect& rect, glm::vec2 point) {
    return point.x >= rect.position.x && point.y >= rect.position.y &&
           point.x <= rect.position.x + rect.size.x && point.y <= rect.position.y + rect.size.y;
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
