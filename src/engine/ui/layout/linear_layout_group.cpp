/*
 * Lays out children in a row or column, one axis per call. CalculateLayoutInput adds up the
 * children's sizes along the group's axis and takes the largest across it, and stores the totals;
 * SetLayout then reads those totals back to share out the real size. So for an axis the totals
 * must be calculated before that axis is placed, as the rebuilder does. Both take each child's
 * numbers from ChildSizes, which keeps the measured and the placed sizes in agreement.
 */
#include "engine/ui/layout/linear_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(LinearLayoutGroup) {
    type.Field("spacing", &LinearLayoutGroup::spacing)
        .Field("childControlWidth", &LinearLayoutGroup::childControlWidth)
        .Field("childControlHeight", &LinearLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &LinearLayoutGroup::reverseArrangement);
}
ORVO_REGISTER(HorizontalLayoutGroup) {}
ORVO_REGISTER(VerticalLayoutGroup) {}

std::vector<RectTransform*> LinearLayoutGroup::Ordered() const {
    std::vector<RectTransform*> children = Children();
    if (reverseArrangement)
        std::reverse(children.begin(), children.end());
    return children;
}

// A child the group does not control reports its present size as both minimum and preferred, so it
// can be neither squeezed nor stretched, only given a larger slot through forced expansion.
void LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                   float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        min = preferred = child.Rect().size[axis];
        flexible = 0;
    }
    if (expand)
        flexible = std::max(flexible, 1.0f);
}

void LinearLayoutGroup::CalculateLayoutInput(int axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True when the axis asked for is not the one the children follow: the width of a column or
    // the height of a row.
    bool across = IsVertical() != (axis == 1);
    for (RectTransform* child : Children()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, one too many. Three children of 50 with spacing 10
    // and padding 20 make 20 + 180 - 10 = 190.
    if (!across && !Children().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutSizes(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void LinearLayoutGroup::SetLayout(int axis) {
    RectTransform* self = Self();
    if (!self)
        return;
    float size = self->Rect().size[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool across = IsVertical() != (axis == 1);
    float alignment = AlignmentOnAxis(axis);
    if (across) {
        float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (RectTransform* child : Children()) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // With size 200 and inner 180, a child of 50 stays 50 when it has no flexibility and
            // gets 180 when it has some. The inner max keeps the upper bound from falling below
            // min, which std::clamp requires.
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->Rect().size[axis]) * alignment);
        }
        return;
    }
    LayoutSizes totals = GetLayoutSizes(axis);
    float position = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0;
    float surplus = size - totals.preferred;
    if (surplus > 0) {
        // Without flexibility the surplus stays empty and the whole block is aligned. Otherwise it
        // is shared: 30 left over and a total flexibility of 3 give 10 per unit.
        if (totals.flexible <= 0)
            position =
                StartOffset(axis, totals.preferred - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else
            perFlexible = surplus / totals.flexible;
    }
    float towardsPreferred = 0;
    // Between the two totals children shrink in proportion: totals of 100 and 200 in a size of 150
    // put each child halfway from its minimum to its preferred size. The test avoids dividing by
    // zero.
    if (totals.min != totals.preferred)
        towardsPreferred = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
    for (RectTransform* child : Ordered()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * towardsPreferred + flexible * perFlexible;
        if (control)
            SetChildAlongAxis(*child, axis, position, childSize);
        else
            SetChildAlongAxis(*child, axis, position + (childSize - child->Rect().size[axis]) * alignment);
        // Moves on by the slot, not by the child's own size, so an uncontrolled child smaller than
        // its slot leaves the rest of it free.
        position += childSize + spacing;
    }
}

}  // namespace orvo
