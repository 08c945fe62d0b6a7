// Size helpers on a user-interface rectangle.
#pragma once
#include <glm/glm.hpp>

namespace orvo {

class RectTransform;

namespace RectTransformExtensions {

float GetWidth(const RectTransform& rect);
float GetHeight(const RectTransform& rect);
glm::vec2 GetSize(const RectTransform& rect);
/// Sets the size along the horizontal axis with the current anchors.
void SetWidth(RectTransform& rect, float width);
/// Sets the horizontal size, then the vertical size, with the current anchors.
void SetSize(RectTransform& rect, glm::vec2 size);

}  // namespace RectTransformExtensions
}  // namespace orvo
