// Placement helpers of the on-screen sticks, in user-interface units.
#pragma once
#include <glm/vec2.hpp>

namespace orvo {

class RectTransform;

namespace StickGeometry {

/// A point relative to the parent's centre as the child's anchored position.
glm::vec2 CalcChildAnchorLocalPos(const RectTransform& parent, const RectTransform& child, glm::vec2 point);
/// `point` (canvas space) when it lies within the rectangle grown by `buffer`, otherwise put on the
/// rectangle's own edge along each axis that is out.
glm::vec2 GetNearestPositionInRect(const RectTransform& rect, glm::vec2 point, float buffer);

}  // namespace StickGeometry
}  // namespace orvo
