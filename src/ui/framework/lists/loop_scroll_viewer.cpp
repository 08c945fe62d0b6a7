/*
 * Supplies cells to a recycling list from a pool. The list calls GetObject for a cell and
 * ReturnObject when done with it, and the cell moves between `_inUseScrollItems` and
 * `_stackScrollItems` accordingly. `list` must be set before Init, which registers this viewer as
 * the source.
 */
#include "ui/framework/lists/loop_scroll_viewer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/content.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(LoopScrollItem) {}

ORVO_REGISTER(LoopScrollViewer) {
    type.Field("cellTemplate", &LoopScrollViewer::_cellTemplate).Field("boxInactive", &LoopScrollViewer::_boxInactive);
}

void LoopScrollViewer::Init() {
    if (list == nullptr)
        throw std::logic_error(GetSceneObject().GetName() + " has no list to serve.");
    list->SetSources(this, this);
}

SceneObject* LoopScrollViewer::GetObject(int index) {
    while (!_stackScrollItems.empty()) {
        Ref<SceneObject> cell = _stackScrollItems.back();
        _stackScrollItems.pop_back();
        if (!cell)
            continue;  // destroyed while pooled
        _inUseScrollItems.push_back(cell);
        cell->SetActive(true);
        return cell.Get();
    }
    SceneObject* parent = list != nullptr ? list->Content() : nullptr;
    Ref<SceneObject> cell = Content::Main().Instantiate(_cellTemplate, parent, GetSceneObject().Manager());
    _inUseScrollItems.push_back(cell);
    // Runs for newly instantiated cells only; a cell taken from the pool has been through it
    // already.
    OnScrollItemCreated(*cell, index);
    return cell.Get();
}

void LoopScrollViewer::ReturnObject(SceneObject& cell) {
    // The hook runs first, while the cell is still active and listed as in use.
    OnScrollItemReturned(cell);
    cell.SetActive(false);
    if (_boxInactive)
        cell.SetParent(_boxInactive.Get(), false);
    // A returned cell leaves the in-use list, so the list holds only what is handed out.
    std::erase_if(_inUseScrollItems, [&cell](const Ref<SceneObject>& used) { return used.Get() == &cell || !used; });
    _stackScrollItems.push_back(Ref<SceneObject>(&cell));
}

SceneObject* LoopScrollViewer::GetVisibleScrollCell(int index) const {
    SceneObject* content = list != nullptr ? list->Content() : nullptr;
    // The index is a position among the content's children, not a data index: 0 is the first
    // child, whichever entry it shows.
    if (content == nullptr || index < 0 || index >= static_cast<int>(content->Children().size()))
        return nullptr;
    return content->Children()[static_cast<std::size_t>(index)].get();
}

void LoopScrollViewer::SetLoopScrollRectTotalCountAndRefresh(int newTotalCount) {
    if (list == nullptr)
        return;
    // An unchanged count, say 20 to 20, keeps the scroll position; 20 to 25 gives back the cells
    // and fills again from the first index.
    if (list->TotalCount() == newTotalCount) {
        list->RefreshCells();
        return;
    }
    list->ClearCells();
    list->SetTotalCount(newTotalCount);
    list->RefillCells();
}

}  // namespace orvo
