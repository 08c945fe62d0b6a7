// Where rectangles are on their canvas, and points between the screen and a rectangle's own space (whose
// origin is the rectangle's pivot).
#pragma once
#include <glm/vec2.hpp>

#include <optional>

#include "engine/ui/rect_transform.h"

namespace orvo {

class Canvas;
struct PointerEventData;

namespace UiGeometry {

/// How a rectangle's own space (origin at its lower left corner, in its own units) lies on the canvas:
/// canvas point = origin + scale * own point. Each object's local scale applies about its pivot.
struct Space {
    glm::vec2 origin{0};
    glm::vec2 scale{1};
};
Space CanvasSpace(const RectTransform& rect);
/// The rectangle in canvas units, lower left corner and size, scaled as its objects are.
UiRect CanvasRect(const RectTransform& rect);
/// The pivot's position on the canvas: what a rectangle's "world position" is in the user interface.
glm::vec2 PivotPosition(const RectTransform& rect);
/// A point of the screen (window pixels, top left origin) in the rectangle's space.
glm::vec2 ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screen, const Canvas& canvas);
/// A canvas point in the rectangle's space.
glm::vec2 CanvasPointToLocalPoint(const RectTransform& rect, glm::vec2 canvasPoint);
bool Contains(const UiRect& rect, glm::vec2 point);
/// A pointer event's position in the rectangle's space, through the event's canvas (or the topmost
/// active one); none without a canvas.
std::optional<glm::vec2> EventPointToLocalPoint(const RectTransform& rect, const PointerEventData& event);

}  // namespace UiGeometry
}  // namespace orvo
