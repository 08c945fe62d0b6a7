// A scroll view over a long list that keeps only the cells in view alive: as the content moves, cells
// that leave the view go back to the cell source and the cells coming into view are asked of it and
// filled by the data source. Cells sit in lines of `contentConstraintCount` (a grid when above 1), of
// equal size, under the content, whose children stay in data order. The content is sized for every
// row, so the scroll position and the normalised position mean what they would for a full list.
#pragma once
#include <vector>

#include "engine/ui/layout/layout_group.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace orvo {

class Transform;

/// Hands out cell objects and takes them back; the list parents a handed-out cell under its content.
class ILoopScrollPrefabSource {
public:
    virtual ~ILoopScrollPrefabSource() = default;
    virtual SceneObject* GetObject(int index) = 0;
    virtual void ReturnObject(Transform& cell) = 0;
};

/// Fills a cell for a data index.
class ILoopScrollDataSource {
public:
    virtual ~ILoopScrollDataSource() = default;
    virtual void ProvideData(Transform& cell, int index) = 0;
};

class LoopScrollRect : public ScrollRect {
public:
    /// Data entries; cells exist only for those in view.
    int totalCount = 0;
    /// Each cell's size; zero takes the first cell's own size.
    glm::vec2 cellSize{0};
    /// Between lines, and between cells within a line.
    glm::vec2 spacing{0};
    RectOffset padding;
    /// Cells side by side across the scrolling axis.
    int contentConstraintCount = 1;

    /// The sources are asked only while `owner` lives (a component that implements them, say).
    void SetSources(ILoopScrollPrefabSource* cells, ILoopScrollDataSource* data, const Object& owner);
    /// Gives every cell back, forgets the count (0) and shrinks the content.
    void ClearCells();
    /// Gives every cell back, scrolls so that `startIndex` comes first and fills the view again.
    void RefillCells(int startIndex = 0);
    /// Fills every shown cell again from the data source, in place.
    void RefreshCells();
    /// Scrolls until the cell's line starts the view (or the content's end is reached) within `seconds`.
    void ScrollToCellWithinTime(int index, float seconds);
    /// As above at `speed` canvas units a second.
    void ScrollToCell(int index, float speed);
    bool IsScrollingToCell() const { return _scrollSeconds > 0; }

    /// Data indices of the cells shown now, ascending.
    std::vector<int> ShownIndices() const;
    int ShownCellCount() const { return static_cast<int>(_cells.size()); }
    /// The shown cell for a data index, or null.
    SceneObject* CellFor(int index) const;
    /// Along the scrolling axis, where the line of `index` starts relative to the view's start: negative when
    /// it starts before the view (cut off at the top or left).
    float CellStartOffset(int index) const;
    /// Where the line of `index` ends relative to the view's end: positive when it ends past the view (cut
    /// off at the bottom or right).
    float CellEndOffset(int index) const;
    /// The scrolling axis: 1 when vertical only, else 0.
    int ScrollAxis() const { return vertical && !horizontal ? 1 : 0; }
    /// Keeps the shown cells in step with the content's position; LateUpdate runs it every frame.
    void UpdateCells();

protected:
    void LateUpdate() override;
    void OnDestroy() override;
    void SetContentAnchoredPosition(glm::vec2 position) override;

private:
    struct Cell {
        int index;
        Ref<SceneObject> object;
    };
    bool SourcesAlive() const;
    void ReturnCell(Cell& cell);
    bool ShowCell(int index);
    void PlaceCell(SceneObject& cell, int index);
    void FitContent();
    /// How far along the scrolling axis the content has moved from its start.
    float Scrolled() const;
    float LineLength() const;
    float StartPadding() const;
    float ContentLength() const;
    int PerLine() const { return std::max(1, contentConstraintCount); }

    ILoopScrollPrefabSource* _cellSource = nullptr;
    ILoopScrollDataSource* _dataSource = nullptr;
    std::weak_ptr<const Object> _sourceOwner;
    bool _hasSources = false;
    std::vector<Cell> _cells;  // by ascending index
    glm::vec2 _measuredCell{0};
    bool _updating = false;
    float _scrollFrom = 0, _scrollTo = 0, _scrollSeconds = 0, _scrollElapsed = 0;

    ORVO_TYPE(LoopScrollRect, ScrollRect);
};

}  // namespace orvo
