// Rows and columns: children one after another along the group's axis with spacing, aligned across it.
// By default a child keeps its own size; `childControlWidth`/`Height` size it from its layout sizes
// (minimum, preferred, a share of the surplus by flexibility), `childForceExpand...` gives every child a
// flexibility of at least 1.
#pragma once
#include "engine/ui/layout/layout_group.h"

namespace orvo {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    virtual bool IsVertical() const = 0;

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    std::vector<RectTransform*> Ordered() const;

    ORVO_TYPE(LinearLayoutGroup, LayoutGroup);
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
protected:
    bool IsVertical() const override { return false; }
    ORVO_TYPE(HorizontalLayoutGroup, LinearLayoutGroup);
};

class VerticalLayoutGroup : public LinearLayoutGroup {
protected:
    bool IsVertical() const override { return true; }
    ORVO_TYPE(VerticalLayoutGroup, LinearLayoutGroup);
};

}  // namespace orvo
