/*
 * Runs the squad editor by passing card events between a squad display and a bench display. The
 * edited line-up lives in the panel's cached ids and is mirrored to the blackboard, where the
 * bench's sort and filter results are written too. Confirmed swaps and slot drops end in one
 * helper that caches, validates, stores a valid line-up and redraws; a drop on the bench takes its
 * own path and only revalidates. Initialize must run before ShowUI, since it creates the filter
 * handler that ShowUI uses. Showing the screen or switching squads reloads the stored line-up and
 * drops unsaved edits.
 */
#include "ui/screens/squad/panels/ui_squad_select_panel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/task.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/helpers/text_helpers.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/screens/squad/cards/ui_squad_card.h"
#include "ui/screens/squad/display/ui_bench_display.h"
#include "ui/screens/squad/display/ui_squad_display.h"
#include "ui/screens/squad/panels/ui_squad_select_sort_filter_panel.h"
#include "ui/screens/squad/panels/ui_squad_swap_display.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

namespace orvo {

ORVO_REGISTER(UISquadSelectPanel) {
    type.Field("uiSquadDisplay", &UISquadSelectPanel::_uiSquadDisplay)
        .Field("uiBenchDisplay", &UISquadSelectPanel::_uiBenchDisplay)
        .Field("benchScrollControllerHandler", &UISquadSelectPanel::_benchScrollControllerHandler)
        .Field("invalidTeamPopupHeader", &UISquadSelectPanel::_invalidTeamPopupHeader)
        .Field("invalidTeamPopupDescription", &UISquadSelectPanel::_invalidTeamPopupDescription)
        .Field("btnCollection", &UISquadSelectPanel::_btnCollection);
}

namespace {
constexpr const char* kNotSameCategory =
    "Attempting to swap players that are not of the same category, this is not allowed!";
}

// Constructor and destructor are defaulted here because the header only forward-declares
// SquadSelectSortFilterHandler, and the unique_ptr to it needs the complete type to destroy it.
UISquadSelectPanel::UISquadSelectPanel() = default;
UISquadSelectPanel::~UISquadSelectPanel() = default;

// Throws without a manager, unlike the methods that open panels, which then do nothing: the
// line-up cannot be published without the board.
Blackboard& UISquadSelectPanel::Board() const {
    UIManager* manager = UIManager::Instance().Get();
    if (manager == nullptr)
        throw std::logic_error("UISquadSelect needs the UIManager's blackboard.");
    return manager->GetBlackboard();
}

void UISquadSelectPanel::Awake() {
    UIBaseSquadControlPanel::Awake();
    // The handler looks the manager up at each click, so none has to exist yet when the button is
    // wired.
    if (_btnCollection)
        _collectionWiring = UIClickWiring::Wire(*_btnCollection, [] {
            if (UIManager* manager = UIManager::Instance().Get())
                manager->OpenUIPanel(CollectionScreen);
        });
    // Selections on the squad and on the bench both lead to OnDisplayCardSelected, so the two
    // cards can be picked in either order. The handlers capture this panel, which is why OnDestroy
    // clears the subscriptions.
    if (UISquadDisplay* display = _uiSquadDisplay.Get()) {
        _events.Add(display->CardSelectedEvent.Subscribe([this](UISquadCard* c) { OnDisplayCardSelected(c); }));
        _events.Add(display->CardDeselectedEvent.Subscribe([this] { OnSquadCardDeselected(); }));
        _events.Add(display->BeginDragEvent.Subscribe([this](UISquadCard* c) { OnSquadCardBeginDrag(c); }));
        _events.Add(display->EndDragEvent.Subscribe([this] { OnSquadCardEndDrag(); }));
        _events.Add(display->OnCardDropInDropZoneEvent.Subscribe(
            [this](int index, UISquadCard* card) { OnSwapConfirmed(index, card); }));
    }
    if (UIBenchDisplay* bench = _uiBenchDisplay.Get()) {
        _events.Add(bench->CardSelectedEvent.Subscribe([this](UISquadCard* c) { OnDisplayCardSelected(c); }));
        _events.Add(bench->CardDeselectedEvent.Subscribe([this] { OnBenchCardDeselected(); }));
        _events.Add(bench->CardDroppedEvent.Subscribe([this](UISquadCard* c) { OnSquadMemberDropToBench(c); }));
        _events.Add(bench->BenchMemberBeginDragEvent.Subscribe([this](UISquadCard* c) { OnBenchMemberBeginDrag(c); }));
        _events.Add(bench->BenchMemberEndDragEvent.Subscribe([this](UISquadCard*) { OnBenchMemberEndDrag(); }));
    }
    // Built once and reused for each refused tab change; which squad to open on confirmation is
    // read from _toggledSquadIndex at that moment.
    _invalidTeamPopupContentOnToggleChange = std::make_shared<UIGenericPopupContent>(
        _invalidTeamPopupDescription, _invalidTeamPopupHeader, LocalizedStringRef(), LocalizedStringRef(),
        std::vector<FormatArgument>{}, true, true, true);
    _invalidTeamPopupContentOnToggleChange->OnConfirmButtonClicked = [this] {
        OnInvalidPopupConfirmClicked_OnToggleChanged();
    };
}

void UISquadSelectPanel::OnDestroy() {
    _events.Clear();
    _swapDisplayEvents.Clear();
    _sortFilterEvent.Dispose();
    UIBaseSquadControlPanel::OnDestroy();
}

std::vector<std::string> UISquadSelectPanel::UnlockedFootballerIds() const {
    std::vector<std::string> ids;
    for (const UserCharacterData& character : m_DataModel->Current()->GetUserData().CharactersData) {
        if (character.IsUnlocked)
            ids.push_back(character.Id);
    }
    return ids;
}

// Replaces whatever results are on the blackboard with the default filter and sort. The handler
// must exist, so Initialize creates it before the first call.
void UISquadSelectPanel::WriteDefaultBench() {
    Board().SetValue(SquadBlackboardKeys::SortFilterResults, _sortFilterHandler->ApplyDefaultFilterSort());
}

void UISquadSelectPanel::Initialize(IDataModel* dataModel) {
    UIBaseSquadControlPanel::Initialize(dataModel);
    ResetToUserDataSquad(dataModel->Current()->GetUserData().SquadData.ActiveSquadIndex);
    // The position in this map is the dropdown index: 0 opens Pitch and 1 opens GoalExplosion,
    // which differs from the enum's own numbers. Team is left out because this is the team screen.
    _dropdownOptionMap = {CustomizationDropdownOptions::Pitch, CustomizationDropdownOptions::GoalExplosion};
    _cachedSoccerPlayerIds = UnlockedFootballerIds();
    _sortFilterHandler = std::make_unique<SquadSelectSortFilterHandler>(*dataModel, _cachedSoccerPlayerIds, Board());
    WriteDefaultBench();
    if (_uiSquadDisplay)
        _uiSquadDisplay->Initialize(dataModel);
    if (_uiBenchDisplay)
        _uiBenchDisplay->Initialize(dataModel);
}

// Sets the ids and the goalkeeper together and publishes them, so the board does not keep an
// earlier line-up after a change made through here.
void UISquadSelectPanel::UpdateCachedSquadMembers(const std::vector<std::string>& ids, const std::string& goalkeeperId) {
    _currentSquadSoccerPlayerIds = ids;
    _currentGoalkeeperId = goalkeeperId;
    UpdateCurrentSquadMembersToBlackboard();
}

void UISquadSelectPanel::UpdateCurrentSquadMembersToBlackboard() {
    Board().SetValue(SquadBlackboardKeys::CurrentlyDisplayingTeam, _currentSquadSoccerPlayerIds);
    Board().SetValue(SquadBlackboardKeys::CurrentlyDisplayingGoalkeeper, _currentGoalkeeperId);
}

// Replaces the line-up being edited with the stored one, so unsaved edits are lost. An index
// without a squad throws before the cached line-up is touched.
void UISquadSelectPanel::ResetToUserDataSquad(int squadIndex) {
    const SquadData* squad = m_DataModel->Current()->GetPlayerSquadAtIndex(squadIndex);
    if (squad == nullptr)
        throw std::runtime_error("Attempting to access an invalid index of Squad Data!");
    UpdateCachedSquadMembers(squad->SoccerPlayerIds, squad->GoalkeeperId);
    GetTeamValidateResult();
}

// Checks the cached line-up, not the stored one, so callers must update the cache first. The
// result is kept for TeamValidationResult(), while the problem text is dropped.
ValidateTeamResult UISquadSelectPanel::GetTeamValidateResult() {
    std::string problem;
    _teamValidationResult =
        m_DataModel->Current()->ValidateTeam(_currentSquadSoccerPlayerIds, _currentGoalkeeperId, problem);
    return _teamValidationResult;
}

void UISquadSelectPanel::ShowUI() {
    _currentSelectedSquadIndex = m_DataModel->Current()->GetUserData().SquadData.ActiveSquadIndex;
    // An invalid line-up left from the last visit was never stored, so this reload discards it.
    ResetToUserDataSquad(_currentSelectedSquadIndex);
    // The unlocked footballers are read again because the list taken in Initialize may be out of
    // date by the time the screen is shown.
    _cachedSoccerPlayerIds = UnlockedFootballerIds();
    _sortFilterHandler->UpdateItemList(_cachedSoccerPlayerIds);
    WriteDefaultBench();
    if (_uiSquadDisplay) {
        _uiSquadDisplay->ShowUI();
        _uiSquadDisplay->DisplaySquadCards(_currentSquadSoccerPlayerIds, _currentGoalkeeperId, false);
    }
    if (_uiBenchDisplay) {
        _uiBenchDisplay->ShowUI();
        _uiBenchDisplay->ProcessBenchPlayersList();
    }
    UIBaseSquadControlPanel::ShowUI();
    SelectCustomizationTab(static_cast<int>(CustomizationDropdownOptions::Team));
    if (_uiSquadDisplay)
        _uiSquadDisplay->SetGoalkeeperSelectable();
    SetBenchScrolling(true);
}

void UISquadSelectPanel::UpdateUI(const IReadMetaGameModel& model) {
    UIBaseSquadControlPanel::UpdateUI(model);
    if (_uiSquadDisplay)
        _uiSquadDisplay->UpdateUI(_currentSelectedSquadIndex);
}

void UISquadSelectPanel::HideUI() {
    UIBaseSquadControlPanel::HideUI();
    // Clears the bench's selection and turns navigation and scrolling back on, so a half-made swap
    // does not outlast the screen.
    OnSquadCardDeselected();
    if (_uiSquadDisplay) {
        _uiSquadDisplay->Deinitialize();
        _uiSquadDisplay->HideUI();
    }
    if (_uiBenchDisplay) {
        _uiBenchDisplay->ResetUICardSelected();
        _uiBenchDisplay->HideUI();
    }
}

void UISquadSelectPanel::SetBenchScrolling(bool enabled) {
    // The flag is kept even without a scroll controller, so IsBenchScrollingEnabled reports the
    // requested state.
    _benchScrolling = enabled;
    if (_benchScrollControllerHandler)
        _benchScrollControllerHandler->SetEnabled(enabled);
}

bool UISquadSelectPanel::IsBenchScrollingEnabled() const { return _benchScrolling; }

void UISquadSelectPanel::EnableAllUIInteractions() {
    if (_uiSquadDisplay)
        _uiSquadDisplay->EnableNavigation(true);
    if (_uiBenchDisplay)
        _uiBenchDisplay->EnableNavigation(true);
    SetBenchScrolling(true);
}

// Ignores the card it is given and asks both displays what is selected. With one card picked, the
// other side is narrowed to match it: picking squad card A updates the bench's selectable cards
// for A and moves the focus there. With both picked, the swap display opens. Scrolling stops from
// the first pick on, until EnableAllUIInteractions restores it.
void UISquadSelectPanel::OnDisplayCardSelected(UISquadCard*) {
    UISquadCard* out = _uiSquadDisplay ? _uiSquadDisplay->SquadCardSelected() : nullptr;
    UISquadCard* in = _uiBenchDisplay ? _uiBenchDisplay->SquadCardSelected() : nullptr;
    if (out != nullptr && in == nullptr) {
        _uiBenchDisplay->UpdateCardsSelectableStatus(true, out->Id());
        _uiBenchDisplay->SetFirstSelectable();
    } else if (in != nullptr && out == nullptr) {
        _uiSquadDisplay->UpdateSquadSelectableStatus(in->Id());
        _uiBenchDisplay->ResetCardsSelectableStatus();
        _uiSquadDisplay->SetFirstSelectable();
    }
    SetBenchScrolling(false);
    if (out == nullptr || in == nullptr)
        return;
    // The cards are put on the blackboard before the swap display opens, because
    // OpenSquadSwapDisplay does not pass its own arguments on.
    Board().SetValue(UISquadSwapDisplay::SwapOutCardBlackboardKey, Ref<UISquadCard>(out));
    Board().SetValue(UISquadSwapDisplay::SwapInCardBlackboardKey, Ref<UISquadCard>(in));
    OpenSquadSwapDisplay(Ref<UISquadCard>(out), Ref<UISquadCard>(in)).Forget();
}

Task<> UISquadSelectPanel::OpenSquadSwapDisplay(Ref<UISquadCard>, Ref<UISquadCard>) {
    UIManager* manager = UIManager::Instance().Get();
    if (manager == nullptr)
        co_return;
    Ref<UIPanel> opened = co_await manager->OpenUIPanelTask(SwapDisplayScreen, false);
    auto* swap = dynamic_cast<UISquadSwapDisplay*>(opened.Get());
    if (swap == nullptr)
        co_return;
    // Subscriptions from an earlier opening are dropped first, so one confirmation does not run
    // the swap twice.
    _swapDisplayEvents.Clear();
    _uiSquadSwapDisplay = Ref<UISquadSwapDisplay>(swap);
    _swapDisplayEvents.Add(swap->SwapCancelledEvent.Subscribe([this] { OnSwapCancelled(); }));
    _swapDisplayEvents.Add(swap->SwapConfirmedEvent.Subscribe(
        [this](UISquadCard* out, UISquadCard* in) { OnSwapConfirmed(out, in); }));
}

void UISquadSelectPanel::OnSquadSwapDisplayClosed() {
    _swapDisplayEvents.Clear();
    _uiSquadSwapDisplay = Ref<UISquadSwapDisplay>();
}

// Leaves the line-up untouched: both displays are shown again and both selections cleared before
// the swap display's subscriptions and reference are released.
void UISquadSelectPanel::OnSwapCancelled() {
    if (_uiSquadDisplay)
        _uiSquadDisplay->ShowUI();
    OnSquadCardDeselected();
    if (_uiBenchDisplay) {
        _uiBenchDisplay->ResetUICardSelected();
        _uiBenchDisplay->ShowUI();
    }
    OnBenchCardDeselected();
    OnSquadSwapDisplayClosed();
}

void UISquadSelectPanel::OnSwapConfirmed(UISquadCard* swapCardOut, UISquadCard* swapCardIn) {
    OnSquadSwapDisplayClosed();
    _uiSquadDisplay->ShowUI();
    _uiSquadDisplay->ResetUICardSelected();
    EnableAllUIInteractions();
    // The ids come from what the squad display shows, and are edited as local copies; a mismatch
    // of kinds throws before the cached line-up changes.
    std::vector<std::string> ids = _uiSquadDisplay->GetCurrentlyDisplayingSoccerPlayerIds();
    std::string goalkeeper = _uiSquadDisplay->GetCurrentlyDisplayingGoalKeeperId();
    if (swapCardOut->IsGoalkeeper() != swapCardIn->IsGoalkeeper())
        throw std::runtime_error(kNotSameCategory);
    if (swapCardIn->IsGoalkeeper()) {
        goalkeeper = swapCardIn->Id();
    } else {
        auto out = std::find(ids.begin(), ids.end(), swapCardOut->Id());
        auto in = std::find(ids.begin(), ids.end(), swapCardIn->Id());
        // When both cards are already in the squad they trade places: with ids A, B, C, swapping A
        // and C gives C, B, A. Replacing alone would list C twice and lose A.
        if (out != ids.end() && in != ids.end()) {
            std::iter_swap(out, in);
        } else {
            // Otherwise the incoming card takes the outgoing card's position: with A, B, C, out B
            // and in D gives A, D, C. Case is ignored in this search, and without a match the ids
            // stay as they were.
            auto first = std::find_if(ids.begin(), ids.end(), [&](const std::string& id) {
                return TextHelpers::EqualsIgnoringCase(id, swapCardOut->Id());
            });
            if (first != ids.end())
                *first = swapCardIn->Id();
        }
    }
    OnUpdateSquadMembersHelper(ids, goalkeeper);
}

void UISquadSelectPanel::OnSwapConfirmed(int index, UISquadCard* swapCardIn) {
    _uiSquadDisplay->ShowUI();
    _uiSquadDisplay->ResetUICardSelected();
    EnableAllUIInteractions();
    std::vector<std::string> ids = _uiSquadDisplay->GetSquadCardSlotsSoccerPlayerIds();
    std::string goalkeeper = _uiSquadDisplay->GetCurrentlyDisplayingGoalKeeperId();
    const bool goalkeeperSlot = index == UISquadDisplay::GoalkeeperSlotIndex;
    // Rejects an outfield card on the goalkeeper's slot as well as a goalkeeper on an outfield
    // slot. Past this check the goalkeeper's index of -1 is handled by its own branch and is not
    // used as a subscript.
    if (goalkeeperSlot != swapCardIn->IsGoalkeeper())
        throw std::runtime_error(kNotSameCategory);
    if (goalkeeperSlot) {
        goalkeeper = swapCardIn->Id();
    } else {
        // A slot beyond the end grows the list with empty ids: dropping on slot 3 with two ids
        // makes four entries, of which entry 2 stays empty.
        if (index >= static_cast<int>(ids.size()))
            ids.resize(static_cast<std::size_t>(index) + 1);
        const std::string previous = ids[static_cast<std::size_t>(index)];
        // A card that already had a slot leaves the displaced id there: with A, B, C, dropping C
        // on slot 0 gives C, B, A. A card from the bench is not found, so it simply replaces the
        // id in the slot.
        if (auto old = std::find(ids.begin(), ids.end(), swapCardIn->Id()); old != ids.end())
            *old = previous;
        ids[static_cast<std::size_t>(index)] = swapCardIn->Id();
    }
    OnUpdateSquadMembersHelper(ids, goalkeeper);
    // The bench is rebuilt after the helper, once the new line-up is on the blackboard.
    WriteDefaultBench();
    _uiBenchDisplay->ProcessBenchPlayersList();
    OnBenchCardDeselected();
}

void UISquadSelectPanel::OnUpdateSquadMembersHelper(const std::vector<std::string>& ids,
                                                    const std::string& goalkeeperId) {
    // The cache must be set before the check, which reads the cached line-up. A line-up that fails
    // stays cached and displayed but is not stored.
    UpdateCachedSquadMembers(ids, goalkeeperId);
    if (GetTeamValidateResult() == ValidateTeamResult::OK) {
        std::vector<std::string> newSquad = ids;
        newSquad.push_back(goalkeeperId);
        std::vector<std::string> oldSquad;
        // The old squad is copied before UpdateSquad so that the report holds the state before the
        // edit; it is empty if nothing is stored at the index. Both lists put the goalkeeper last.
        if (const SquadData* stored = m_DataModel->Current()->GetPlayerSquadAtIndex(_currentSelectedSquadIndex)) {
            oldSquad = stored->SoccerPlayerIds;
            oldSquad.push_back(stored->GoalkeeperId);
        }
        m_DataModel->Analytics().SendTeamEditEvent(_currentSelectedSquadIndex, oldSquad, newSquad);
        m_DataModel->Ops().UpdateSquad(_currentSelectedSquadIndex, ids, goalkeeperId);
    }
    _uiSquadDisplay->DisplaySquadCards(ids, goalkeeperId, false);
    _uiBenchDisplay->ShowUI();
    _uiBenchDisplay->ResetUICardSelected();
}

// Resets only the bench side; callers that also need the squad card unselected do that on the
// squad display themselves.
void UISquadSelectPanel::OnSquadCardDeselected() {
    if (!_uiBenchDisplay)
        return;
    _uiBenchDisplay->ResetCardsSelectableStatus();
    _uiBenchDisplay->ResetUICardSelected();
    EnableAllUIInteractions();
}

// Clears the selection on the squad display and the selectable state of both sides, undoing the
// narrowing made by OnDisplayCardSelected.
void UISquadSelectPanel::OnBenchCardDeselected() {
    if (!_uiSquadDisplay)
        return;
    _uiSquadDisplay->ResetUICardSelectableStatus();
    _uiSquadDisplay->ResetUICardSelected();
    _uiBenchDisplay->ResetCardsSelectableStatus();
    EnableAllUIInteractions();
}

// While a squad card is dragged, the squad's selectable cards are updated for its id, and the
// bench is told so that it can react until the matching end of the drag.
void UISquadSelectPanel::OnSquadCardBeginDrag(UISquadCard* card) {
    _uiSquadDisplay->UpdateSquadSelectableStatus(card->Id());
    _uiBenchDisplay->OnSquadMemberBeginDrag();
}

void UISquadSelectPanel::OnSquadCardEndDrag() {
    _uiBenchDisplay->OnSquadMemberEndDrag();
    GetTeamValidateResult();
}

void UISquadSelectPanel::OnSquadMemberDropToBench(UISquadCard* card) {
    // Only a card of the squad leaves it; a bench card let go over its own bench changes nothing.
    const bool isGoalkeeperCard = card == _uiSquadDisplay->CardInSlot(UISquadDisplay::GoalkeeperSlotIndex);
    // The goalkeeper is recognised by comparing card pointers, since that slot is numbered apart
    // from the outfield ones; a negative slot index means that the card is in no outfield slot.
    if (!isGoalkeeperCard && _uiSquadDisplay->GetCardSlotIndexOfCardSlot(*card) < 0)
        return;
    if (isGoalkeeperCard) {
        _currentGoalkeeperId.clear();
    } else {
        std::erase(_currentSquadSoccerPlayerIds, card->Id());
    }
    // The reduced line-up is published before the bench list is worked out again, so a reader of
    // the board no longer finds the removed footballer in the squad.
    UpdateCurrentSquadMembersToBlackboard();
    _sortFilterHandler->UpdateItemList(_cachedSoccerPlayerIds);
    WriteDefaultBench();
    _uiSquadDisplay->RemoveSquadCard(*card);
    _uiSquadDisplay->ResetUICardSelected();
    OnSquadCardDeselected();
    _uiBenchDisplay->ProcessBenchPlayersList();
    OnBenchCardDeselected();
    // Only the validation result is refreshed here; storing is left to OnUpdateSquadMembersHelper
    // after a later swap or slot drop.
    GetTeamValidateResult();
}

void UISquadSelectPanel::OnBenchMemberBeginDrag(UISquadCard* card) {
    _uiSquadDisplay->UpdateSquadSelectableStatus(card->Id());
    _uiSquadDisplay->UpdateDropZoneStatus(*card);
}

// Calls the squad display's method, not this panel's method of the same name, which would reset
// the bench instead.
void UISquadSelectPanel::OnBenchMemberEndDrag() { _uiSquadDisplay->OnSquadCardDeselected(); }

void UISquadSelectPanel::OnSquadSelectedToggleValueChanged(int index, bool isOn) {
    // A tab change also reports the tab going off; only the one going on selects a squad.
    if (!isOn)
        return;
    if (GetTeamValidateResult() == ValidateTeamResult::OK) {
        UpdateToSelectedSquadIndex(index);
        return;
    }
    if (UIManager* manager = UIManager::Instance().Get())
        manager->OpenGenericUIPopup(_invalidTeamPopupContentOnToggleChange, "UIPopupGeneric");
    // The refused change is undone on the tabs without notifying, so this handler is not entered
    // again. With squad 0 invalid and tab 2 pressed, tab 0 goes back on and 2 is remembered for
    // the popup's confirmation.
    if (_currentSelectedSquadIndex < static_cast<int>(_squadTabs.size()) &&
        _squadTabs[static_cast<std::size_t>(_currentSelectedSquadIndex)])
        _squadTabs[static_cast<std::size_t>(_currentSelectedSquadIndex)]->SetIsOnWithoutNotify(true);
    _toggledSquadIndex = index;
}

void UISquadSelectPanel::OnInvalidPopupConfirmClicked_OnToggleChanged() {
    // Confirming gives up the invalid line-up, since the switch loads the stored squad of the
    // remembered index. The tab is then set silently, as the switch has already been made.
    UpdateToSelectedSquadIndex(_toggledSquadIndex);
    if (_toggledSquadIndex < static_cast<int>(_squadTabs.size()) &&
        _squadTabs[static_cast<std::size_t>(_toggledSquadIndex)])
        _squadTabs[static_cast<std::size_t>(_toggledSquadIndex)]->SetIsOnWithoutNotify(true);
    WriteDefaultBench();
    _uiBenchDisplay->ProcessBenchPlayersList();
}

void UISquadSelectPanel::UpdateToSelectedSquadIndex(int index) {
    UIBaseSquadControlPanel::UpdateToSelectedSquadIndex(index);
    // The stored line-up is loaded before the displays are refreshed, because the cards are drawn
    // from the cached ids.
    ResetToUserDataSquad(index);
    _uiSquadDisplay->UpdateUI(index);
    _uiSquadDisplay->DisplaySquadCards(_currentSquadSoccerPlayerIds, _currentGoalkeeperId, false);
    _uiSquadDisplay->PlayCardRefreshedAnimation();
    WriteDefaultBench();
    _uiBenchDisplay->ProcessBenchPlayersList();
    _uiBenchDisplay->ProcessSeenBenchPlayersList();
    _uiBenchDisplay->ResetUICardSelected();
}

// Works in two stages: with a card selected on either side it only clears the selection, and the
// next cancel with nothing selected closes the screen.
void UISquadSelectPanel::OnCancel() {
    const bool anySelected = _uiSquadDisplay->HasCardSelected() || _uiBenchDisplay->HasCardSelected();
    if (!anySelected) {
        OnCloseButtonClicked();
        return;
    }
    _uiSquadDisplay->OnSquadCardDeselected();
    _uiBenchDisplay->ResetUICardSelected();
}

void UISquadSelectPanel::OnBtnFilterClicked() { OpenSortFilter().Forget(); }

Task<> UISquadSelectPanel::OpenSortFilter() {
    UIManager* manager = UIManager::Instance().Get();
    if (manager == nullptr)
        co_return;
    Ref<UIPanel> opened = co_await manager->OpenUIPanelTask(SortFilterScreen, false);
    if (auto* panel = dynamic_cast<UISquadSelectSortFilterPanel*>(opened.Get())) {
        // The event carries no results, so the bench rebuilds its own list when the options
        // change. If the panel does not open or is of another type, nothing is subscribed.
        _sortFilterEvent = panel->OnSortFilterOptionsUpdatedEvent.Subscribe([this] {
            if (_uiBenchDisplay)
                _uiBenchDisplay->ProcessBenchPlayersList();
        });
    }
}

UISquadDisplay* UISquadSelectPanel::SquadDisplay() const { return _uiSquadDisplay.Get(); }
UIBenchDisplay* UISquadSelectPanel::BenchDisplay() const { return _uiBenchDisplay.Get(); }

}  // namespace orvo
