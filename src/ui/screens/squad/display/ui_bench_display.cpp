/*
 * Joins the bench list, the background and filter buttons and the drop zone to the rest of the
 * squad screen. Awake subscribes to these parts, and what they report is turned into the selection
 * held here, raised again as this panel's own events, or sent on to the data model. The list works
 * out which cards can be used, and this class passes it the ids and the state of the squad's
 * selection. Initialize has to come before cards are shown or seen footballers reported, because
 * both need the data model.
 */
#include "ui/screens/squad/display/ui_bench_display.h"

#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/cards/ui_squad_card.h"
#include "ui/screens/squad/display/ui_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/drag/drag_drop_object.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

namespace orvo {

ORVO_REGISTER(UIBenchDisplay) {
    // Only the authored references are registered; the data model, the selection and the
    // subscriptions are runtime state.
    type.Field("dropZone", &UIBenchDisplay::_dropZone)
        .Field("btnBg", &UIBenchDisplay::_btnBg)
        .Field("btnFilter", &UIBenchDisplay::_btnFilter)
        .Field("objBenchPlayerContent", &UIBenchDisplay::_objBenchPlayerContent)
        .Field("loopScrollViewer", &UIBenchDisplay::_loopScrollViewer);
}

// Each part is optional, so a panel without a filter button or a drop zone still works with what
// it has. All handlers capture this, which is why they are kept in _subscriptions and cleared in
// OnDestroy.
void UIBenchDisplay::Awake() {
    if (_btnBg)
        _subscriptions.Add(UIClickWiring::Wire(*_btnBg, [this] { ResetUICardSelected(); }));
    if (_btnFilter)
        _subscriptions.Add(UIClickWiring::Wire(*_btnFilter, [this] { ResetUICardSelected(); }));
    if (_dropZone)
        _subscriptions.Add(_dropZone->OnDropEvent.Subscribe([this](DragDropObject* d) { OnSquadMemberCardDropped(d); }));
    if (UIBenchLoopScrollViewer* list = _loopScrollViewer.Get()) {
        _subscriptions.Add(list->ItemSelectedEvent.Subscribe([this](UIBenchItem* item) { OnCardSelected(item); }));
        _subscriptions.Add(list->UpdateSeenCharactersEvent.Subscribe(
            [this](const std::set<std::string>& ids) { OnUpdateSeenCharacters(ids); }));
        // Drags are passed on unchanged, so listeners can subscribe to the panel without knowing
        // the list.
        _subscriptions.Add(list->BeginDragEvent.Subscribe([this](UISquadCard* c) { BenchMemberBeginDragEvent.Invoke(c); }));
        _subscriptions.Add(list->EndDragEvent.Subscribe([this](UISquadCard* c) { BenchMemberEndDragEvent.Invoke(c); }));
    }
}

void UIBenchDisplay::OnDestroy() { _subscriptions.Clear(); }

void UIBenchDisplay::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    if (_loopScrollViewer)
        _loopScrollViewer->Initialize(dataModel);
}

void UIBenchDisplay::ShowUI() {
    if (_btnFilter)
        _btnFilter->SetActive(false);
    // The drop area starts hidden and appears only between OnSquadMemberBeginDrag and
    // OnSquadMemberEndDrag.
    GetSceneObject().SetActive(true);
    if (_objBenchPlayerContent)
        _objBenchPlayerContent->SetActive(false);
}

void UIBenchDisplay::HideUI() { GetSceneObject().SetActive(false); }
UIBenchLoopScrollViewer* UIBenchDisplay::List() const { return _loopScrollViewer.Get(); }

bool UIBenchDisplay::IsDropAreaShown() const { return _objBenchPlayerContent && _objBenchPlayerContent->IsActiveSelf(); }

// The blackboard is read once for each call, so a newer sort or filter result shows only after
// another call. With no UI manager the ids stay empty and the list is emptied.
void UIBenchDisplay::ProcessBenchPlayersList() {
    std::vector<std::string> ids;
    if (UIManager* manager = UIManager::Instance().Get())
        manager->GetBlackboard().TryGetValue(SquadBlackboardKeys::SortFilterResults, ids);
    if (_loopScrollViewer)
        _loopScrollViewer->SetIds(std::move(ids));
}

void UIBenchDisplay::ProcessSeenBenchPlayersList() {
    if (_loopScrollViewer)
        _loopScrollViewer->FlushSeenItems();
}

// Clears the selection both here and in the list, which remembers its own selected id.
// CardDeselectedEvent is raised even if nothing was selected.
void UIBenchDisplay::ResetUICardSelected() {
    _squadCardSelected = Ref<UISquadCard>();
    if (_loopScrollViewer)
        _loopScrollViewer->DeselectAll();
    CardDeselectedEvent.Invoke();
}

void UIBenchDisplay::UpdateCardsSelectableStatus(bool isSquadCardSelected, const std::string& characterIdOut) {
    if (_loopScrollViewer)
        _loopScrollViewer->UpdateBenchCategory(isSquadCardSelected, characterIdOut);
}

// With false and an empty id the list skips its replacement check, so cards outside the shown
// squad become interactable again while those in it stay disabled.
void UIBenchDisplay::ResetCardsSelectableStatus() { UpdateCardsSelectableStatus(false, {}); }

// Only cells in use and active count, so an empty bench selects nothing.
void UIBenchDisplay::SetFirstSelectable() {
    if (!_loopScrollViewer)
        return;
    auto cards = _loopScrollViewer->VisibleCards();
    if (!cards.empty())
        cards.front()->SetUISelected();
}

void UIBenchDisplay::EnableNavigation(bool enable) {
    if (!_loopScrollViewer)
        return;
    for (UISquadCard* card : _loopScrollViewer->VisibleCards())
        card->EnableNavigation(enable);
}

void UIBenchDisplay::OnSquadMemberBeginDrag() {
    if (_objBenchPlayerContent)
        _objBenchPlayerContent->SetActive(true);
}

void UIBenchDisplay::OnSquadMemberEndDrag() {
    if (_objBenchPlayerContent)
        _objBenchPlayerContent->SetActive(false);
}

// The drop area is hidden before anything else, so it goes away even when the dropped object
// belongs to no card. The card is looked up through the parents because the drag object may sit
// below it.
void UIBenchDisplay::OnSquadMemberCardDropped(DragDropObject* dragged) {
    OnSquadMemberEndDrag();
    if (auto* card = dragged ? dragged->GetSceneObject().GetComponentInParent<UISquadCard>() : nullptr)
        CardDroppedEvent.Invoke(card);
}

// A locked card, or an item that is not a squad card, leaves the selection here as it was and
// raises no event.
void UIBenchDisplay::OnCardSelected(UIBenchItem* item) {
    auto* card = dynamic_cast<UISquadCard*>(item);
    if (card == nullptr || !card->IsUnlocked())
        return;
    _squadCardSelected = Ref<UISquadCard>(card);
    CardSelectedEvent.Invoke(card);
}

// The set arrives without duplicates and is copied into a vector for the data model; with no data
// model the report is dropped.
void UIBenchDisplay::OnUpdateSeenCharacters(const std::set<std::string>& ids) {
    if (_dataModel != nullptr)
        _dataModel->Ops().UpdateSeenCharactersInBench(std::vector<std::string>(ids.begin(), ids.end()));
}

UISquadCard* UIBenchDisplay::SquadCardSelected() const { return _squadCardSelected.Get(); }
bool UIBenchDisplay::HasCardSelected() const { return static_cast<bool>(_squadCardSelected); }

}  // namespace orvo
