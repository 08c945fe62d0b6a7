/*
 * Serves a scrolling list with copies of a template cell and fills in their labels. Start
 * registers this component with the list, which then calls back for a cell, for its data, and
 * again to give the cell back. Returned cells are deactivated and kept for later requests, so
 * copying happens only when no live pooled cell is left.
 */
#include "engine/ui/lists/loop_scroll_cell_pool.h"

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace orvo {

ORVO_REGISTER(LoopScrollCellPool) {
    type.Field("list", &LoopScrollCellPool::list)
        .Field("cellTemplate", &LoopScrollCellPool::cellTemplate)
        .Field("pool", &LoopScrollCellPool::pool)
        .Field("textPath", &LoopScrollCellPool::textPath)
        .Field("textFormat", &LoopScrollCellPool::textFormat);
}

void LoopScrollCellPool::Start() {
    LoopScrollRect* served = list.Get() ? list.Get() : GetSceneObject().GetComponent<LoopScrollRect>();
    if (!served)
        return;
    list = Ref<LoopScrollRect>(served);
    if (SceneObject* prototype = cellTemplate.Get())
        prototype->SetActive(false);
    // Sources go in before the refill, which asks for cells at once.
    served->SetSources(this, this, *this);
    served->RefillCells();
}

// The index is not used: a pooled cell may have shown another row, and ProvideData fills it
// afterwards.
SceneObject* LoopScrollCellPool::GetObject(int) {
    while (!_pooled.empty()) {
        Ref<SceneObject> cell = _pooled.back();
        _pooled.pop_back();
        // A pooled cell may have been destroyed while waiting; such entries are dropped and the
        // next is tried.
        if (SceneObject* live = cell.Get()) {
            live->SetActive(true);
            return live;
        }
    }
    SceneObject* prototype = cellTemplate.Get();
    SceneManager* manager = Manager();
    if (!prototype || !manager)
        return nullptr;
    SceneObject* cell = manager->Instantiate(*prototype, prototype->Parent()).Get();
    cell->SetName(fmt::format("{} {}", prototype->GetName(), ++_created));
    // The copy comes from a template that Start made inactive.
    cell->SetActive(true);
    return cell;
}

void LoopScrollCellPool::ReturnObject(Transform& cell) {
    SceneObject& object = cell.GetSceneObject();
    object.SetActive(false);
    SceneObject* waiting = pool.Get();
    if (!waiting && cellTemplate.Get())
        waiting = cellTemplate->Parent();
    if (waiting && object.Parent() != waiting)
        object.SetParent(waiting, false);
    _pooled.emplace_back(&object);
}

void LoopScrollCellPool::ProvideData(Transform& cell, int index) {
    SceneObject& object = cell.GetSceneObject();
    SceneObject* holder = textPath.empty() ? &object : object.FindChild(textPath);
    if (Label* label = holder ? holder->GetComponent<Label>() : nullptr) {
        try {
            label->SetText(fmt::format(fmt::runtime(textFormat), index + 1));
        } catch (const fmt::format_error&) {
            label->SetText(textFormat);  // a format the content got wrong shows as written
        }
    }
    // A listener may destroy this component, so it is held until the event has finished.
    auto keep = KeepAlive();
    onProvideData.Invoke(object, index);
}

}  // namespace orvo
