// The base of every recycling list's filler: pools the cell objects and hands them to the list, while each
// concrete list fills a cell for an index. A handed-out cell is active under the list's content; a returned
// one is inactive under `_boxInactive`. `_inUseScrollItems` holds exactly the cells handed out now.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/lists/loop_scroll_sources.h"

namespace orvo {

/// On every cell template: the data index the cell shows now.
class LoopScrollItem : public Behaviour {
public:
    int Index = -1;
    /// Cells show their navigation highlight here.
    virtual void SetUIScrollItemNavSelected(bool isSelected) { _isNavSelected = isSelected; }
    bool IsNavSelected() const { return _isNavSelected; }

private:
    bool _isNavSelected = false;
    ORVO_TYPE(LoopScrollItem, Behaviour);
};

class LoopScrollViewer : public Behaviour, public ILoopScrollPrefabSource, public ILoopScrollDataSource {
public:
    SceneObject* GetObject(int index) override;
    void ReturnObject(SceneObject& cell) override;
    /// Registers the viewer as the list's cell and data source; concrete lists call it before use.
    virtual void Init();

    /// The shown cell at that place under the list's content, or null.
    SceneObject* GetVisibleScrollCell(int index) const;
    /// Same count: refills the shown cells in place; another: clears, sets the count, fills from the first.
    void SetLoopScrollRectTotalCountAndRefresh(int newTotalCount);
    std::size_t ScrollItemsCount() const { return _inUseScrollItems.size(); }
    const std::vector<Ref<SceneObject>>& GetAllScrollCells() const { return _inUseScrollItems; }
    std::size_t PooledCount() const { return _stackScrollItems.size(); }

    /// Raised with a new cell object and the index it was made for.
    Event<SceneObject*, int> ScrollItemCreatedEvent;

    /// The list served; set in code when the list is not a component of the scene.
    ILoopScrollRect* list = nullptr;
    /// The cell template's path below the content root.
    std::string _cellTemplate;
    Ref<SceneObject> _boxInactive;

protected:
    virtual void OnScrollItemCreated(SceneObject& cell, int index) { ScrollItemCreatedEvent.Invoke(&cell, index); }
    virtual void OnScrollItemReturned(SceneObject&) {}

    std::vector<Ref<SceneObject>> _stackScrollItems;
    std::vector<Ref<SceneObject>> _inUseScrollItems;

private:
    ORVO_TYPE(LoopScrollViewer, Behaviour);
};

}  // namespace orvo
