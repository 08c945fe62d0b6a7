/*
 * Holds what layout groups share: gathering the children, turning the alignment into a start
 * offset, and writing child rectangles. The axis 0 input pass rebuilds the child list, which later
 * passes reuse, so it must run first and again after children change; the list holds plain
 * pointers and owns nothing.
 */
#include "engine/ui/layout/layout_group.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(RectOffset) {
    type.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

ORVO_REGISTER(LayoutGroup) {
    type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

RectTransform* LayoutGroup::Self() const {
    return GetSceneObject().GetComponent<RectTransform>();
}

void LayoutGroup::CollectChildren() {
    _children.clear();
    for (const auto& child : GetSceneObject().Children()) {
        if (!child->IsActiveSelf())
            continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect && !LayoutUtility::IgnoresLayout(*rect))
            _children.push_back(rect);
    }
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0)
        CollectChildren();
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int index = static_cast<int>(childAlignment);
    // The enum runs in rows of three, and the division must stay in integers: MiddleRight is 5,
    // giving 5 % 3 = 2 and so 1.0 across, and 5 / 3 = 1 and so 0.5 down.
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    RectTransform* self = Self();
    float available = self ? self->Rect().size[axis] : 0.0f;
    float inside = available - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // With 300 available, 10 of padding on each side and 200 required, 80 are left, and a centred
    // block starts at 10 + 40 = 50. A negative surplus makes a centred block overhang both sides
    // equally.
    float surplus = inside - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    child.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.sizeDelta[axis] = size;
    SetChildAlongAxis(child, axis, position);
}

// Converts the distance to the child's near edge into a pivot position: 10 with size 40 and pivot
// 0.5 becomes 30 across, or -30 down.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    // Read before the anchors move, then written back, so the child keeps its size.
    float size = child.Rect().size[axis];
    child.anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    child.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.sizeDelta[axis] = size;
    // Down from the top for the vertical axis: layout runs top to bottom, rectangles grow up.
    child.anchoredPosition[axis] =
        axis == 0 ? position + size * child.pivot.x : -position - size * (1 - child.pivot.y);
}

}  // namespace orvo
