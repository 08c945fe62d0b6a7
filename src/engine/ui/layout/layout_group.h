// Places the active children of a rectangle (those not ignoring layout) and reports the sizes they need
// to the layout above. Children a group places are anchored to its top left corner.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/layout/layout_element.h"

namespace orvo {

/// Units kept free inside each side.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }

    ORVO_STRUCT(RectOffset)
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ORVO_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
          LowerCenter, LowerRight)

class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInput(int axis) override;
    LayoutSizes GetLayoutSizes(int axis) const override { return _sizes[axis]; }
    /// Sizes and places the children along `axis`, from the group's own size.
    virtual void SetLayout(int axis) = 0;

protected:
    /// The children it places, in sibling order.
    const std::vector<RectTransform*>& Children() const { return _children; }
    RectTransform* Self() const;
    /// Where a block of `required` units sits along `axis` inside the padding, by the alignment.
    float StartOffset(int axis, float required) const;
    /// 0 left or top, 0.5 centre, 1 right or bottom.
    float AlignmentOnAxis(int axis) const;
    /// Sets the child's size along `axis` and its offset from the group's top left, in layout order.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    void SetLayoutSizes(int axis, float min, float preferred, float flexible) {
        _sizes[axis] = {min, preferred, flexible};
    }

private:
    void CollectChildren();

    std::vector<RectTransform*> _children;
    LayoutSizes _sizes[2];

    ORVO_TYPE(LayoutGroup, Behaviour);
};

}  // namespace orvo
