// What a rectangle asks of the layout group it sits in: a minimum, a preferred and a flexible size per
// axis. Several components of one object may answer; the highest priority that gives a value (>= 0) wins,
// and among equal priorities the largest value.
#pragma once
#include "engine/scene/behaviour.h"

namespace orvo {

class RectTransform;

struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called bottom-up before the sizes are read, once per axis (0 horizontal, 1 vertical); a vertical
    /// answer may depend on the width set in between.
    virtual void CalculateLayoutInput(int axis) {}
    /// -1 where this element has no say.
    virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

/// Authored overrides of a rectangle's sizes (priority 1), or its removal from its group's layout.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    LayoutSizes GetLayoutSizes(int axis) const override;
    int LayoutPriority() const override { return layoutPriority; }

    ORVO_TYPE(LayoutElement, Behaviour);
};

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis);
/// At least the minimum.
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
/// Whether a layout element on the object takes it out of its group's layout.
bool IgnoresLayout(const RectTransform& rect);

}  // namespace LayoutUtility
}  // namespace orvo
