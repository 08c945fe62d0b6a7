/*
 * Fills the bench's recycled cells from a list of ids and keeps the selection by id, since a cell
 * shows different footballers over time. OnScrollItemCreated wires a cell's events, while
 * ProvideData fills it and decides whether its card can be used, from the squad on the blackboard
 * and the state set by UpdateBenchCategory. Initialize must run first, as ProvideData leaves a
 * cell untouched without a data model.
 */
#include "ui/screens/squad/display/ui_bench_loop_scroll_viewer.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/squad/cards/ui_squad_card.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

namespace orvo {

ORVO_REGISTER(UIBenchLoopScrollViewer) {}

void UIBenchLoopScrollViewer::Initialize(IDataModel* dataModel) {
    // Stored before Init so that a cell filled from then on finds the model.
    _dataModel = dataModel;
    Init();
}

void UIBenchLoopScrollViewer::SetIds(std::vector<std::string> ids) {
    // The ids are replaced before the refresh because ProvideData looks them up by index against
    // the new count.
    _ids = std::move(ids);
    SetLoopScrollRectTotalCountAndRefresh(static_cast<int>(_ids.size()));
}

void UIBenchLoopScrollViewer::OnScrollItemCreated(SceneObject& cell, int index) {
    LoopScrollViewer::OnScrollItemCreated(cell, index);
    auto* card = cell.GetComponent<UISquadCard>();
    if (card == nullptr)
        return;
    // Wired when the cell is created and not in ProvideData, where every refill would add another
    // handler.
    _cellSubscriptions.Add(card->OnItemClickedEvent.Subscribe([this](UIBenchItem* item) { OnBenchItemSelected(item); }));
    _cellSubscriptions.Add(card->BeginDragEvent.Subscribe([this](UISquadCard* c) { BeginDragEvent.Invoke(c); }));
    _cellSubscriptions.Add(card->EndDragEvent.Subscribe([this](UISquadCard* c) { EndDragEvent.Invoke(c); }));
}

void UIBenchLoopScrollViewer::ProvideData(Transform& cell, int index) {
    auto* card = cell.GetSceneObject().GetComponent<UISquadCard>();
    if (card == nullptr || _dataModel == nullptr || index < 0 || index >= static_cast<int>(_ids.size()))
        return;
    auto model = _dataModel->Current();
    const std::string& id = _ids[static_cast<std::size_t>(index)];
    card->SetData(*model, id, false, false, nullptr);
    card->SetCellIndex(index);
    card->Index = index;
    // The cell may have shown another footballer before, so its highlight is set again from the
    // stored id.
    card->SetSelected(id == _selectedCharacterId);

    // These are local copies, so the trial exchange below can alter them without touching the
    // blackboard.
    std::vector<std::string> team;
    std::string goalkeeper;
    if (UIManager* manager = UIManager::Instance().Get()) {
        manager->GetBlackboard().TryGetValue(SquadBlackboardKeys::CurrentlyDisplayingTeam, team);
        manager->GetBlackboard().TryGetValue(SquadBlackboardKeys::CurrentlyDisplayingGoalkeeper, goalkeeper);
    }
    if (id == goalkeeper || std::find(team.begin(), team.end(), id) != team.end()) {
        card->SetInteractable(false);
        return;
    }
    bool interactable = true;
    // Tries the squad with this footballer in place of the selected one. With a team of A, B, C
    // and B selected, the card for D validates A, D, C.
    if (_isSquadCardSelected && !_characterIdOut.empty()) {
        if (_characterIdOut == goalkeeper && card->IsGoalkeeper()) {
            goalkeeper = id;
        } else if (auto out = std::find(team.begin(), team.end(), _characterIdOut); out != team.end()) {
            *out = id;
        }
        std::string problem;
        const ValidateTeamResult result = model->ValidateTeam(team, goalkeeper, problem);
        // A wrong number of players or an empty goal does not disable the card, so a squad still
        // being filled can take footballers; other results do.
        interactable = result == ValidateTeamResult::OK || result == ValidateTeamResult::InvalidNumberOfPlayers ||
                       result == ValidateTeamResult::EmptyGoalKeeperId;
    }
    card->SetInteractable(interactable);
}

void UIBenchLoopScrollViewer::OnBenchItemSelected(UIBenchItem* item) {
    for (UISquadCard* card : VisibleCards())
        card->SetSelected(card == item);
    // A footballer is reported on the first tap only if unlocked and not yet seen on the bench.
    if (item->IsUnlocked() && !item->IsSeenInBench() && _seenIds.insert(item->Id()).second)
        FlushSeenItems();
    // Set before the event, so a listener that refreshes the cells gets the new card highlighted.
    _selectedCharacterId = item->Id();
    ItemSelectedEvent.Invoke(item);
}

void UIBenchLoopScrollViewer::FlushSeenItems() {
    if (_seenIds.empty())
        return;
    // The batch is taken out and the set cleared before the event, so a listener that leads back
    // here does not report the same ids twice.
    const std::set<std::string> batch = std::move(_seenIds);
    _seenIds.clear();
    UpdateSeenCharactersEvent.Invoke(batch);
}

void UIBenchLoopScrollViewer::UpdateBenchCategory(bool isSquadCardSelected, const std::string& characterIdOut) {
    // Both values are stored before the refresh because ProvideData reads them for each cell.
    _isSquadCardSelected = isSquadCardSelected;
    _characterIdOut = characterIdOut;
    if (list != nullptr)
        list->RefreshCells();
}

void UIBenchLoopScrollViewer::DeselectAll() {
    // Without clearing the id, the next refill would highlight the card again.
    _selectedCharacterId.clear();
    for (UISquadCard* card : VisibleCards())
        card->SetSelected(false);
}

std::vector<UISquadCard*> UIBenchLoopScrollViewer::VisibleCards() const {
    std::vector<UISquadCard*> cards;
    for (const Ref<SceneObject>& cell : _inUseScrollItems) {
        if (cell && cell->IsActiveSelf())
            if (auto* card = cell->GetComponent<UISquadCard>())
                cards.push_back(card);
    }
    return cards;
}

void UIBenchLoopScrollViewer::OnDisable() {
    // Pending reports go out before the list is disabled, and it comes back with no selection.
    FlushSeenItems();
    _selectedCharacterId.clear();
}

void UIBenchLoopScrollViewer::OnDestroy() {
    _cellSubscriptions.Clear();
    LoopScrollViewer::OnDestroy();
}

}  // namespace orvo
