// Children in a grid of equal cells, filled row by row (or column by column) from a corner; the number of
// columns or rows is fixed or follows the group's width.
#pragma once
#include "engine/ui/layout/layout_group.h"

namespace orvo {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
ORVO_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)
enum class GridAxis { Horizontal, Vertical };
ORVO_ENUM(GridAxis, Horizontal, Vertical)
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ORVO_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    int Count() const { return static_cast<int>(Children().size()); }
    int ConstraintCount() const { return std::max(1, constraintCount); }

    ORVO_TYPE(GridLayoutGroup, LayoutGroup);
};

}  // namespace orvo
