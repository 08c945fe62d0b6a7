/*
 * Measures a grid of equal cells and places the children in it. Width comes before height: the
 * axis 0 pass gathers the children and reports the columns' width, and the axis 1 pass derives the
 * rows, in flexible mode from the width the rectangle has by then. SetLayout ignores axis 0 and
 * places children on both axes in its axis 1 call, so a caller that runs only the horizontal pass
 * moves nothing.
 */
#include "engine/ui/layout/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(GridLayoutGroup) {
    type.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows. A divisor of zero or less gives 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

/// Cells that fit along `axis` in `size` units, at least one.
int Fitting(float size, float pad, float cell, float gap) {
    if (cell + gap <= 0)
        return std::numeric_limits<int>::max();
    // n cells have n - 1 gaps, so one gap is added to the space before dividing: 320 units with
    // cells of 100 and gaps of 10 give 330 / 110 = 3. The small addend keeps a rounding error from
    // losing a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((size - pad + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = ConstraintCount();
        } else if (constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(Count(), ConstraintCount());
        } else {
            // Aims at a square: 10 children prefer 4 columns, while the minimum stays at one.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(Count()))));
        }
        auto width = [&](int columns) {
            // Takes back the gap after the last column: 3 columns of 100 with gaps of 10 are 330 -
            // 10 = 320 plus padding. No columns leave just the padding.
            return padding.Horizontal() + (cellSize.x + spacing.x) * columns - (columns > 0 ? spacing.x : 0);
        };
        SetLayoutSizes(0, width(minColumns), width(preferredColumns), -1);
        return;
    }
    int rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(Count(), ConstraintCount());
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = ConstraintCount();
    } else {
        RectTransform* self = Self();
        float width = self ? self->Rect().size.x : 0.0f;
        rows = CeilDiv(Count(), Fitting(width, padding.Horizontal(), cellSize.x, spacing.x));
    }
    float height = padding.Vertical() + (cellSize.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0);
    // Minimum and preferred are equal, so the grid does not offer to be squeezed vertically.
    SetLayoutSizes(1, height, height, -1);
}

void GridLayoutGroup::SetLayout(int axis) {
    RectTransform* self = Self();
    // The empty case must leave here, since the clamps below need an upper bound of at least 1.
    if (axis != 1 || !self || Count() == 0)
        return;  // both axes are placed once the width is known
    glm::vec2 size = self->Rect().size;
    int count = Count();
    int columns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = ConstraintCount();
        rows = std::max(1, CeilDiv(count, columns));
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = ConstraintCount();
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        columns = Fitting(size.x, padding.Horizontal(), cellSize.x, spacing.x);
        rows = Fitting(size.y, padding.Vertical(), cellSize.y, spacing.y);
    }
    // How many children fill one row, or one column, before the next begins.
    int perLine = startAxis == GridAxis::Horizontal ? columns : rows;
    int usedColumns, usedRows;
    // Shrinks the grid to the cells in use, so that alignment and mirroring ignore empty ones.
    // Filling by rows, 5 children where 3 columns and 4 rows fit use 3 columns and 2 rows.
    if (startAxis == GridAxis::Horizontal) {
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    glm::vec2 required(usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                       usedRows * cellSize.y + (usedRows - 1) * spacing.y);
    glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    // Relies on the enum's order: odd values are right corners, values from 2 up are lower ones.
    // From UpperRight with 3 columns in use, child 3 is at x = 0, y = 1 and is mirrored to x = 2.
    int corner = static_cast<int>(startCorner);
    for (int i = 0; i < count; ++i) {
        int x = startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
        if (corner % 2 == 1)
            x = usedColumns - 1 - x;
        if (corner / 2 == 1)
            y = usedRows - 1 - y;
        RectTransform& child = *Children()[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace orvo
