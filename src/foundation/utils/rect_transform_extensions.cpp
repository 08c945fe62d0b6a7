/*
 * Reads a rectangle's size from its Rect() and writes it through SetSizeWithCurrentAnchors, which
 * takes one axis per call, so setting both dimensions needs two calls.
 */
#include "foundation/utils/rect_transform_extensions.h"

#include "engine/ui/rect_transform.h"

namespace orvo::RectTransformExtensions {

float GetWidth(const RectTransform& rect) { return rect.Rect().Width(); }

float GetHeight(const RectTransform& rect) { return rect.Rect().Height(); }

glm::vec2 GetSize(const RectTransform& rect) { return rect.Rect().size; }

void SetWidth(RectTransform& rect, float width) {
    // Makes no request for the vertical axis, unlike SetSize.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}

void SetSize(RectTransform& rect, glm::vec2 size) {
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace orvo::RectTransformExtensions
