/*
 * Converts points for stick placement: one function re-bases a centre-relative point to the
 * child's anchor, the other pulls a far point back to a rectangle.
 */
#include "match/control/input/stick_geometry.h"

#include "engine/ui/ui_geometry.h"

namespace orvo::StickGeometry {

glm::vec2 CalcChildAnchorLocalPos(const RectTransform& parent, const RectTransform& child, glm::vec2 point) {
    if (child.anchorMax == glm::vec2(0.5f))
        return point;
    glm::vec2 size = parent.Rect().size;
    // Parent 400 x 300, anchor (0, 0) and point (10, 20) give (210, 170).
    return point + size * 0.5f - size * child.anchorMax;
}

glm::vec2 GetNearestPositionInRect(const RectTransform& rect, glm::vec2 point, float buffer) {
    glm::vec2 centre = UiGeometry::PivotPosition(rect);
    glm::vec2 half = rect.Rect().size * 0.5f;
    glm::vec2 result = point;
    for (int axis = 0; axis < 2; ++axis) {
        // With centre 0, half 100 and buffer 20, 115 stays as it is while 125 becomes 100.
        if (point[axis] > centre[axis] + half[axis] + buffer)
            result[axis] = centre[axis] + half[axis];
        else if (point[axis] < centre[axis] - half[axis] - buffer)
            result[axis] = centre[axis] - half[axis];
    }
    return result;
}

}  // namespace orvo::StickGeometry
