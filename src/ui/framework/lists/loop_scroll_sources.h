// The recycling list as its fillers see it: the engine's list or a stand-in. The list keeps only the cells
// in view; it asks the viewer (the cell and data source of engine/ui/lists) for a cell per shown index.
#pragma once
#include <optional>
#include <vector>
#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/lists/loop_scroll_rect.h"

namespace orvo {

class Object;

/// The first and last cells laid out now, each with how far it reaches past the view: the first's start
/// relative to the view's start (negative when cut off), the last's end relative to the view's end (positive
/// when cut off).
struct LaidOutCells {
    int first = -1;
    float firstOffset = 0;
    int last = -1;
    float lastOffset = 0;
};

class ILoopScrollRect {
public:
    virtual ~ILoopScrollRect() = default;
    /// The sources are asked only while `owner` lives.
    virtual void SetSources(ILoopScrollPrefabSource* cells, ILoopScrollDataSource* data, const Object& owner) = 0;
    virtual int TotalCount() const = 0;
    virtual void SetTotalCount(int count) = 0;
    /// Gives back every cell and fills again from the first index.
    virtual void RefillCells() = 0;
    /// Fills the cells it shows again, keeping the scroll position.
    virtual void RefreshCells() = 0;
    virtual void ClearCells() = 0;
    /// Scrolls so the cell of `index` shows, over `seconds`.
    virtual void ScrollToCellWithinTime(int index, float seconds) = 0;
    /// The parent of the shown cells, in index order.
    virtual SceneObject* Content() const = 0;
    virtual bool IsHorizontal() const = 0;
    virtual bool IsVertical() const = 0;
    /// Nothing when no cell is laid out; cells are laid out for where the content is now.
    virtual std::optional<LaidOutCells> LaidOut() const { return std::nullopt; }
};

/// The engine's recycling list behind ILoopScrollRect.
class LoopScrollRectList final : public ILoopScrollRect {
public:
    explicit LoopScrollRectList(LoopScrollRect& list) : _list(&list) {}
    void SetSources(ILoopScrollPrefabSource* cells, ILoopScrollDataSource* data, const Object& owner) override {
        _list->SetSources(cells, data, owner);
    }
    int TotalCount() const override { return _list->totalCount; }
    void SetTotalCount(int count) override { _list->totalCount = count; }
    void RefillCells() override { _list->RefillCells(); }
    void RefreshCells() override { _list->RefreshCells(); }
    void ClearCells() override { _list->ClearCells(); }
    void ScrollToCellWithinTime(int index, float seconds) override { _list->ScrollToCellWithinTime(index, seconds); }
    SceneObject* Content() const override;
    bool IsHorizontal() const override { return _list->ScrollAxis() == 0 && _list->horizontal; }
    bool IsVertical() const override { return _list->ScrollAxis() == 1; }
    std::optional<LaidOutCells> LaidOut() const override {
        _list->UpdateCells();  // the content may have moved since the cells were last laid out
        const std::vector<int> shown = _list->ShownIndices();
        if (shown.empty())
            return std::nullopt;
        return LaidOutCells{shown.front(), _list->CellStartOffset(shown.front()), shown.back(),
                            _list->CellEndOffset(shown.back())};
    }

private:
    Ref<LoopScrollRect> _list;
};

}  // namespace orvo
