/*
 * Connects a scrolling list of customisation items to the handlers a derived select supplies, and
 * keeps the list and the focus in step with showing and hiding. Initialize subscribes to the list
 * for the panel's whole life, while the navigation subscription exists only between ShowUI and
 * HideUI. The showing flag makes repeated calls of either harmless and lets updates pass a hidden
 * panel by.
 */
#include "ui/screens/squad/panels/ui_base_customisation_select_panel.h"

#include "engine/scene/scene_object.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

namespace orvo {

ORVO_REGISTER(UIBaseCustomisationSelectPanel) {
    type.Field("loopScrollViewer", &UIBaseCustomisationSelectPanel::_loopScrollViewer);
}

void UIBaseCustomisationSelectPanel::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    UICustomisationBenchLoopScrollViewer* list = _loopScrollViewer.Get();
    if (list == nullptr)
        return;
    // A tap and a selection re-applied after a refresh both count as choosing the item.
    _listEvents.Add(list->OnBenchItemSelectedEvent.Subscribe([this](UIBenchItem* item) { OnCustomisationItemSelected(item); }));
    _listEvents.Add(list->OnBenchItemClickedEvent.Subscribe([this](UIBenchItem* item) { OnCustomisationItemSelected(item); }));
    _listEvents.Add(list->OnBenchItemAppliedEvent.Subscribe(
        [this](UICustomisationBenchItem* item) { OnCustomisationItemApplied(item); }));
    _listEvents.Add(list->OnUpdateSeenBenchItemEvent.Subscribe(
        [this](const std::set<std::string>& ids) { OnUpdateSeenCustomisationItems(ids); }));
    // The list starts after the subscriptions are in place, so events it raises while starting
    // reach the select too.
    list->Initialize(dataModel);
}

void UIBaseCustomisationSelectPanel::OnDestroy() {
    _listEvents.Clear();
    _navigation.Dispose();
}

void UIBaseCustomisationSelectPanel::OnDisable() { HideUI(); }

void UIBaseCustomisationSelectPanel::ShowUI() {
    if (_showingUI)
        return;
    if (UIInputManager* input = UIInputManager::Instance().Get())
        _navigation = input->UINavigationMoveEvent.Subscribe([this](SceneObject* moved, glm::vec2) { OnUINavigationMove(moved); });
    ProcessCustomisationItemList();
    GetSceneObject().SetActive(true);
    _showingUI = true;
}

void UIBaseCustomisationSelectPanel::HideUI() {
    if (!_showingUI)
        return;
    // Cleared before the object is switched off below: that can run OnDisable, which calls HideUI
    // again and must stop at the check above.
    _showingUI = false;
    if (_loopScrollViewer)
        _loopScrollViewer->ResetUIScrollItemSelection();
    _navigation.Dispose();
    GetSceneObject().SetActive(false);
}

void UIBaseCustomisationSelectPanel::UpdateUI(const IReadMetaGameModel&) {
    // Skipping updates while hidden loses nothing, since ShowUI processes the list itself.
    if (_dataModel != nullptr && _showingUI)
        ProcessCustomisationItemList();
}

void UIBaseCustomisationSelectPanel::ProcessCustomisationItemList() {
    if (!_loopScrollViewer)
        return;
    // An empty list has no cell 0, and the focus then stays where it is.
    if (SceneObject* first = _loopScrollViewer->GetVisibleScrollCell(0))
        if (auto* item = first->GetComponent<UIBenchItem>())
            item->SetUISelected();
}

void UIBaseCustomisationSelectPanel::OnUINavigationMove(SceneObject* moved) {
    if (moved == nullptr || !_loopScrollViewer || _loopScrollViewer->list == nullptr)
        return;
    // The focus may sit on a child of the item, hence the search through the parents. A negative
    // index means there is no cell to scroll to.
    if (auto* item = moved->GetComponentInParent<UIBenchItem>(); item != nullptr && item->CellIndex() >= 0)
        _loopScrollViewer->list->ScrollToCellWithinTime(item->CellIndex(), 0.2f);
}

}  // namespace orvo
