// What a recycling list asks of the code that fills it, and what that code asks of the list. The list keeps
// only the cells it shows: it asks the cell source for an object per shown index and hands objects back as
// they scroll out; the data source fills a cell for an index.
#pragma once

namespace orvo {

class SceneObject;

class ILoopScrollPrefabSource {
public:
    virtual ~ILoopScrollPrefabSource() = default;
    virtual SceneObject* GetObject(int index) = 0;
    virtual void ReturnObject(SceneObject& cell) = 0;
};

class ILoopScrollDataSource {
public:
    virtual ~ILoopScrollDataSource() = default;
    virtual void ProvideData(SceneObject& cell, int index) = 0;
};

/// The list component as its fillers see it.
class ILoopScrollRect {
public:
    virtual ~ILoopScrollRect() = default;
    virtual void SetSources(ILoopScrollPrefabSource* cells, ILoopScrollDataSource* data) = 0;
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
};

}  // namespace orvo
