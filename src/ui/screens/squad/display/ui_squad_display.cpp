/*
 * Shows a squad as cards in formation slots and keeps its team point total, selection and drag
 * state in step. DisplaySquadCards creates, refills or removes cards, and RemoveSquadCard takes
 * out a single one; both end in ValidateSquadAndHandleUI, which stores the cost and budget that
 * the drop zone checks use later. Slot events lead to a preview of the cost while a card hovers
 * and to an event when it is dropped, and the change to the squad itself is left to listeners.
 * Initialize must come before cards are displayed, since they are filled from the data model.
 */
#include "ui/screens/squad/display/ui_squad_display.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/cards/ui_squad_card.h"
#include "ui/screens/squad/display/ui_squad_card_slot.h"
#include "ui/screens/squad/display/ui_squad_formation_info.h"
#include "ui/screens/squad/drag/drag_drop_object.h"

namespace orvo {

ORVO_REGISTER(UISquadDisplay) {
    type.Field("btnBg", &UISquadDisplay::_btnBg)
        .Field("uiSquadFormationInfo", &UISquadDisplay::_uiSquadFormationInfo)
        .Field("uiCustomizeBreadcrumb", &UISquadDisplay::_uiCustomizeBreadcrumb)
        .Field("teamPointsLabelEvent", &UISquadDisplay::_teamPointsLabelEvent)
        .Field("teamPointsLabel", &UISquadDisplay::_teamPointsLabel)
        .Field("defaultTextTeamPointsColor", &UISquadDisplay::_defaultTextTeamPointsColor)
        .Field("validTextTeamPointsColor", &UISquadDisplay::_validTextTeamPointsColor)
        .Field("invalidTextTeamPointsColor", &UISquadDisplay::_invalidTextTeamPointsColor)
        .Field("soccerPlayersSquadCardSlotsList", &UISquadDisplay::_soccerPlayersSquadCardSlotsList)
        .Field("goalkeeperSquadCardSlot", &UISquadDisplay::_goalkeeperSquadCardSlot)
        .Field("cardTemplate", &UISquadDisplay::_cardTemplate);
}

namespace {

// A wrong number of players or a missing goalkeeper is accepted here, so cards can still be
// exchanged in an incomplete squad.
bool MayTakePart(ValidateTeamResult result) {
    return result == ValidateTeamResult::OK || result == ValidateTeamResult::InvalidNumberOfPlayers ||
           result == ValidateTeamResult::EmptyGoalKeeperId;
}

// The drag object may sit below the card, so the parents are searched; null means that nothing was
// dragged or that it belongs to no squad card.
UISquadCard* CardOf(DragDropObject* dragged) {
    return dragged != nullptr ? dragged->GetSceneObject().GetComponentInParent<UISquadCard>() : nullptr;
}

// True as soon as one unlocked pitch or goal explosion has not been seen; locked entries do not
// count.
bool UnlockedPitchOrExplosionUnseen(const IReadMetaGameModel& model) {
    const UserData& data = model.GetUserData();
    auto unseen = [](const auto& list) {
        return std::any_of(list.begin(), list.end(), [](const auto& e) { return e.IsUnlocked && !e.IsSeenInBench; });
    };
    return unseen(data.PitchData.PitchDataList) || unseen(data.GoalExplosionsData.GoalExplosionsList);
}

}  // namespace

void UISquadDisplay::Awake() {
    if (_btnBg)
        _subscriptions.Add(UIClickWiring::Wire(*_btnBg, [this] { OnSquadCardDeselected(); }));
    auto wire = [this](UISquadCardSlot& slot, int index) {
        slot.Initialize(index);
        _subscriptions.Add(slot.OnCardDropInDropZoneEvent.Subscribe(
            [this](DragDropObject* d, int i) { OnCardDropInDropZone(d, i); }));
        _subscriptions.Add(slot.OnCardEnterDropZoneEvent.Subscribe(
            [this](DragDropObject* d, int i) { OnCardEnterDropZone(d, i); }));
        _subscriptions.Add(slot.OnCardExitDropZoneEvent.Subscribe([this](DragDropObject* d) { OnCardExitDropZone(d); }));
    };
    // A slot's index is its place in the authored list. A missing entry is skipped without
    // shifting the later ones, so the slot at place 3 keeps index 3 even if place 2 is empty.
    for (std::size_t i = 0; i < _soccerPlayersSquadCardSlotsList.size(); ++i) {
        if (_soccerPlayersSquadCardSlotsList[i])
            wire(*_soccerPlayersSquadCardSlotsList[i], static_cast<int>(i));
    }
    if (_goalkeeperSquadCardSlot)
        wire(*_goalkeeperSquadCardSlot, GoalkeeperSlotIndex);
}

void UISquadDisplay::OnDestroy() { _subscriptions.Clear(); }

void UISquadDisplay::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    if (_uiSquadFormationInfo)
        _uiSquadFormationInfo->Initialize(dataModel);
}

void UISquadDisplay::ShowUI() {
    GetSceneObject().SetActive(true);
    DisplayBreadcrumbs();
}

void UISquadDisplay::HideUI() { GetSceneObject().SetActive(false); }

void UISquadDisplay::UpdateUI(int currentSelectedSquadIndex) {
    if (_uiSquadFormationInfo)
        _uiSquadFormationInfo->UpdateUI(currentSelectedSquadIndex);
}

// Returns null for an index outside the list as well as for an authored entry that is missing, so
// callers have to check.
UISquadCardSlot* UISquadDisplay::Slot(int index) const {
    if (index == GoalkeeperSlotIndex)
        return _goalkeeperSquadCardSlot.Get();
    if (index < 0 || index >= static_cast<int>(_soccerPlayersSquadCardSlotsList.size()))
        return nullptr;
    return _soccerPlayersSquadCardSlotsList[static_cast<std::size_t>(index)].Get();
}

// Null means either that the slot never had an entry or that its entry was emptied;
// OnCardEnterDropZone tells the two apart by looking in the map.
UISquadCard* UISquadDisplay::CardInSlot(int index) const {
    if (index == GoalkeeperSlotIndex)
        return _goalkeeperSquadCard.Get();
    auto found = _soccerPlayerSquadCardSlots.find(index);
    return found != _soccerPlayerSquadCardSlots.end() ? found->second.Get() : nullptr;
}

// Instantiates the template under the parent, fills the card and wires its click and drag events
// to this display. Throws if the template has no UISquadCard on its root object, as the card could
// be neither filled nor wired.
UISquadCard* UISquadDisplay::CreateSquadCard(const std::string& id, SceneObject* parent, bool showLocked,
                                             const SquadCardData* data) {
    Ref<SceneObject> object = Content::Main().Instantiate(_cardTemplate, parent, GetSceneObject().Manager());
    auto* card = object->GetComponent<UISquadCard>();
    if (card == nullptr)
        throw std::runtime_error("The squad card template " + _cardTemplate + " has no UISquadCard.");
    card->SetData(*_dataModel->Current(), id, showLocked, false, data);
    _subscriptions.Add(card->OnItemClickedEvent.Subscribe([this](UIBenchItem* item) { OnCardSelected(item); }));
    _subscriptions.Add(card->BeginDragEvent.Subscribe([this](UISquadCard* c) { OnCardBeginDrag(c); }));
    _subscriptions.Add(card->EndDragEvent.Subscribe([this](UISquadCard* c) { OnCardEndDrag(c); }));
    return card;
}

// Brings the cards in line with the ids, where the position in ids is the slot index and an empty
// id means an empty slot. Existing cards are refilled and not created again. With A, B and C
// shown, passing A, an empty id and D keeps the first card, destroys the second and refills the
// third with D.
void UISquadDisplay::DisplaySquadCards(const std::vector<std::string>& ids, const std::string& goalkeeperId,
                                       bool showLocked, const std::vector<const SquadCardData*>& cardData,
                                       const SquadCardData* goalkeeperCardData) {
    // The card data may be shorter than the ids; cards past its end get null.
    auto dataAt = [&](std::size_t i) { return i < cardData.size() ? cardData[i] : nullptr; };
    auto slotParent = [this](std::size_t i) {
        UISquadCardSlot* slot = Slot(static_cast<int>(i));
        // Reached when an id has no authored slot to go to; an empty id never asks for one.
        if (slot == nullptr)
            throw std::runtime_error(fmt::format("The squad display has no outfield slot {}.", i));
        return slot->CardSlotTransform() ? slot->CardSlotTransform() : &slot->GetSceneObject();
    };
    if (_soccerPlayerSquadCardSlots.empty()) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i].empty())
                continue;  // an emptied slot stays empty
            _soccerPlayerSquadCardSlots[static_cast<int>(i)] =
                Ref<UISquadCard>(CreateSquadCard(ids[i], slotParent(i), showLocked, dataAt(i)));
        }
    } else {
        // Cards are created first for ids whose slot holds none; the loop after this one then
        // refills or removes.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int index = static_cast<int>(i);
            if (!ids[i].empty() && !CardInSlot(index))
                _soccerPlayerSquadCardSlots[index] =
                    Ref<UISquadCard>(CreateSquadCard(ids[i], slotParent(i), showLocked, dataAt(i)));
        }
        for (auto& [index, card] : _soccerPlayerSquadCardSlots) {
            const std::size_t i = static_cast<std::size_t>(index);
            // Entries beyond the end of a shorter id list count as empty, so their cards are
            // removed.
            const std::string id = i < ids.size() ? ids[i] : std::string();
            if (id.empty()) {
                if (card)
                    Destroy(card->GetSceneObject());
                // The entry stays in the map with an empty reference, so the slot still has its
                // place in GetSquadCardSlotsSoccerPlayerIds.
                card = Ref<UISquadCard>();
            } else if (card) {
                card->SetData(*_dataModel->Current(), id, showLocked, false, dataAt(i));
            }
        }
    }
    // The goalkeeper has the same three cases: refill the card, remove it when the id is empty, or
    // create it when there is an id and a slot.
    if (_goalkeeperSquadCard && !goalkeeperId.empty()) {
        _goalkeeperSquadCard->SetData(*_dataModel->Current(), goalkeeperId, showLocked, false, goalkeeperCardData);
    } else if (_goalkeeperSquadCard) {
        Destroy(_goalkeeperSquadCard->GetSceneObject());
        _goalkeeperSquadCard = Ref<UISquadCard>();
    } else if (!goalkeeperId.empty() && _goalkeeperSquadCardSlot) {
        SceneObject* parent = _goalkeeperSquadCardSlot->CardSlotTransform();
        _goalkeeperSquadCard = Ref<UISquadCard>(CreateSquadCard(
            goalkeeperId, parent ? parent : &_goalkeeperSquadCardSlot->GetSceneObject(), showLocked, goalkeeperCardData));
    }
    // Comes last because the cost is worked out from the cards now held.
    ValidateSquadAndHandleUI();
}

// Destroys a card that is in the squad, whether outfield or goalkeeper. A card found in neither
// place throws before anything has changed.
void UISquadDisplay::RemoveSquadCard(UISquadCard& card) {
    if (&card == _goalkeeperSquadCard.Get()) {
        _goalkeeperSquadCard = Ref<UISquadCard>();
    } else {
        const int index = GetCardSlotIndexOfCardSlot(card);
        if (index < 0)
            throw std::runtime_error("Attempting to remove a card that is not in the squad in RemoveSquadCard!");
        // The entry is emptied and not erased, so the other footballers keep their positions.
        _soccerPlayerSquadCardSlots[index] = Ref<UISquadCard>();
    }
    if (_squadCardSelected.Get() == &card)
        _squadCardSelected = Ref<UISquadCard>();
    Destroy(card.GetSceneObject());
    // The reference was dropped above, so the new total no longer counts this card.
    ValidateSquadAndHandleUI();
}

void UISquadDisplay::Deinitialize() {
    // Done first, while the cards still exist to be deselected.
    ResetUICardSelected();
    for (UISquadCard* card : AllCards())
        Destroy(card->GetSceneObject());
    // With the map empty, the next DisplaySquadCards takes its path for a first fill.
    _soccerPlayerSquadCardSlots.clear();
    _goalkeeperSquadCard = Ref<UISquadCard>();
}

// Leaves out emptied slots, so the pointers are not null. The result is a copy, which lets callers
// destroy cards while walking it.
std::vector<UISquadCard*> UISquadDisplay::AllCards() const {
    std::vector<UISquadCard*> cards;
    for (const auto& [index, card] : _soccerPlayerSquadCardSlots) {
        if (card)
            cards.push_back(card.Get());
    }
    if (_goalkeeperSquadCard)
        cards.push_back(_goalkeeperSquadCard.Get());
    return cards;
}

// Skips emptied slots, unlike GetSquadCardSlotsSoccerPlayerIds. Two filled entries and one emptied
// give two ids here, and there three with one of them empty.
std::vector<std::string> UISquadDisplay::GetCurrentlyDisplayingSoccerPlayerIds() const {
    std::vector<std::string> ids;
    for (const auto& [index, card] : _soccerPlayerSquadCardSlots) {
        if (card)
            ids.push_back(card->Id());
    }
    return ids;
}

std::vector<std::string> UISquadDisplay::GetSquadCardSlotsSoccerPlayerIds() const {
    std::vector<std::string> ids;
    for (const auto& [index, card] : _soccerPlayerSquadCardSlots)
        ids.push_back(card ? card->Id() : std::string());
    return ids;
}

std::string UISquadDisplay::GetCurrentlyDisplayingGoalKeeperId() const {
    return _goalkeeperSquadCard ? _goalkeeperSquadCard->Id() : std::string();
}

// Searches the outfield only, so the goalkeeper's card gives -1 just like a card from the bench.
int UISquadDisplay::GetCardSlotIndexOfCardSlot(const UISquadCard& card) const {
    for (const auto& [index, held] : _soccerPlayerSquadCardSlots) {
        if (held.Get() == &card)
            return index;
    }
    return -1;
}

// Recomputes everything that depends on the cards held. This is where _currentSquadCost and
// _availableTeamPoints are set, so it has to follow a change to the squad before
// UpdateDropZoneStatus relies on them.
void UISquadDisplay::ValidateSquadAndHandleUI() {
    const auto ids = GetCurrentlyDisplayingSoccerPlayerIds();
    const std::string goalkeeper = GetCurrentlyDisplayingGoalKeeperId();
    auto model = _dataModel->Current();
    _currentSquadCost = model->GetTeamPointCostOfSquad(ids, goalkeeper);
    _availableTeamPoints = model->GetCurrencyAmountByType("TeamPoints");
    SetTeamPoints(ids, goalkeeper, true);
    if (_uiSquadFormationInfo)
        _uiSquadFormationInfo->UpdateSquadInfo();
}

// Shows the cost of the given ids, which need not be the squad on display: hovering passes a
// preview. The stored squad cost is left alone, so the preview does not affect the drop zone
// checks.
void UISquadDisplay::SetTeamPoints(const std::vector<std::string>& ids, const std::string& goalkeeperId,
                                   bool isNeedValidation) {
    auto model = _dataModel->Current();
    const int cost = model->GetTeamPointCostOfSquad(ids, goalkeeperId);
    const int available = model->GetCurrencyAmountByType("TeamPoints");
    // A cost equal to the budget is still valid; only a higher one gets the invalid colour.
    _shownColor = !isNeedValidation        ? _defaultTextTeamPointsColor
                  : available < cost ? _invalidTextTeamPointsColor
                                     : _validTextTeamPointsColor;
    _shownCost = cost;
    if (!_teamPointsLabelEvent)
        return;
    // Clamps a colour channel to between 0 and 1 and scales it to a byte, so red 1, green 0.5 and
    // blue 0 become 255, 128 and 0, written as FF8000.
    auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    const std::string hex =
        fmt::format("{:02X}{:02X}{:02X}", channel(_shownColor.r), channel(_shownColor.g), channel(_shownColor.b));
    // A copy, so the authored label is not changed by the arguments of one update.
    LocalizedStringRef label = _teamPointsLabel;
    // The colour tag wraps the cost alone; the available points keep the label's own colour.
    label.Arguments = {FormatArgument(fmt::format("<color=#{}>{}</color>", hex, cost)), FormatArgument(available)};
    label.ApplyTo(*_teamPointsLabelEvent);
}

bool UISquadDisplay::Interactable(const UISquadCard* card) const { return card != nullptr && card->IsInteractable(); }

// Marks which squad cards could make way for the incoming footballer. An empty id means there is
// none and makes all cards interactable again.
void UISquadDisplay::UpdateSquadSelectableStatus(const std::string& characterIdIn) {
    if (characterIdIn.empty()) {
        ResetUICardSelectableStatus();
        return;
    }
    auto model = _dataModel->Current();
    auto incoming = model->Configs().Get<CharacterConfig>(characterIdIn);
    const bool goalkeeperIn = incoming->Type == PlayerType::GoalKeeper;
    const std::vector<std::string> ids = GetSquadCardSlotsSoccerPlayerIds();
    const std::string goalkeeper = GetCurrentlyDisplayingGoalKeeperId();
    std::string problem;
    int position = 0;
    for (const auto& [index, card] : _soccerPlayerSquadCardSlots) {
        const int i = position++;
        if (!card)
            continue;
        // A goalkeeper cannot take an outfield place, so these cards are disabled without
        // validating anything.
        if (goalkeeperIn) {
            card->SetInteractable(false);
            continue;
        }
        std::vector<std::string> candidate = ids;
        if (auto at = std::find(candidate.begin(), candidate.end(), characterIdIn); at != candidate.end())
            candidate.erase(at);
        if (i < static_cast<int>(candidate.size()))
            candidate[static_cast<std::size_t>(i)] = characterIdIn;
        card->SetInteractable(MayTakePart(model->ValidateTeam(candidate, goalkeeper, problem)));
    }
    // The goalkeeper's card is stricter than the outfield: the incoming footballer must be a
    // goalkeeper and the active stored squad must validate as OK with them. With no stored squad
    // the card is disabled.
    if (_goalkeeperSquadCard) {
        bool ok = false;
        if (goalkeeperIn) {
            const SquadData* stored = model->GetPlayerSquadAtIndex(model->GetUserData().SquadData.ActiveSquadIndex);
            ok = stored != nullptr &&
                 model->ValidateTeam(stored->SoccerPlayerIds, characterIdIn, problem) == ValidateTeamResult::OK;
        }
        _goalkeeperSquadCard->SetInteractable(ok);
    }
}

// Decides for each slot whether the dragged card may land there, using the cost and budget from
// the last ValidateSquadAndHandleUI.
void UISquadDisplay::UpdateDropZoneStatus(const UISquadCard& card) {
    const int cost = _dataModel->Current()->GetTeamPointCostOfFootballer(card.Id());
    // With a squad cost of 20 and 25 points available, a card costing 5 fits exactly and one
    // costing 6 does not.
    const bool withinBudget = _currentSquadCost + cost <= _availableTeamPoints;
    for (std::size_t i = 0; i < _soccerPlayersSquadCardSlotsList.size(); ++i) {
        UISquadCardSlot* slot = _soccerPlayersSquadCardSlotsList[i].Get();
        if (slot == nullptr)
            continue;
        UISquadCard* held = CardInSlot(static_cast<int>(i));
        // An occupied slot goes by whether its card is interactable, an empty one by the budget; a
        // goalkeeper is refused in both cases.
        slot->SetDropZoneEnabledStatus(!card.IsGoalkeeper() && (held ? Interactable(held) : withinBudget));
    }
    if (UISquadCardSlot* slot = _goalkeeperSquadCardSlot.Get()) {
        UISquadCard* held = _goalkeeperSquadCard.Get();
        // The goalkeeper's own card may always be put back. Another card must be a goalkeeper, and
        // then needs an interactable card to replace or, in an empty slot, enough budget.
        slot->SetDropZoneEnabledStatus(held ? held == &card || (Interactable(held) && card.IsGoalkeeper())
                                            : card.IsGoalkeeper() && withinBudget);
    }
}

// Slots accept cards again by default until the next drag sets their status anew.
void UISquadDisplay::ResetDropZoneStatus() {
    for (const auto& slot : _soccerPlayersSquadCardSlotsList) {
        if (slot) {
            slot->SetDropZoneEnabledStatus(true);
            slot->ResetDropZoneVisuals();
        }
    }
    if (_goalkeeperSquadCardSlot) {
        _goalkeeperSquadCardSlot->SetDropZoneEnabledStatus(true);
        _goalkeeperSquadCardSlot->ResetDropZoneVisuals();
    }
}

void UISquadDisplay::ResetUICardSelected() {
    _squadCardSelected = Ref<UISquadCard>();
    for (UISquadCard* card : AllCards())
        card->SetSelected(false);
}

void UISquadDisplay::ResetUICardSelectableStatus() {
    for (UISquadCard* card : AllCards())
        card->SetInteractable(true);
}

// The total is validated after the event, so it includes what listeners changed in the squad.
void UISquadDisplay::OnSquadCardDeselected() {
    ResetUICardSelected();
    ResetUICardSelectableStatus();
    CardDeselectedEvent.Invoke();
    ValidateSquadAndHandleUI();
}

void UISquadDisplay::OnCardSelected(UIBenchItem* item) {
    auto* card = dynamic_cast<UISquadCard*>(item);
    if (card == nullptr)
        return;
    _squadCardSelected = Ref<UISquadCard>(card);
    // All cards are deselected first so that only the tapped one ends up highlighted.
    for (UISquadCard* each : AllCards())
        each->SetSelected(false);
    card->SetSelected(true);
    CardSelectedEvent.Invoke(card);
    // Runs after the event and so overrides what listeners set on these cards. With an outfield
    // card selected the goalkeeper's is disabled, and the other way round.
    for (UISquadCard* each : AllCards())
        each->SetInteractable(each->IsGoalkeeper() == card->IsGoalkeeper());
}

// Prefers the goalkeeper, then takes the first outfield card that is interactable. Interactable
// returns false for null, so emptied slots are passed over.
void UISquadDisplay::SetFirstSelectable() {
    if (Interactable(_goalkeeperSquadCard.Get())) {
        _goalkeeperSquadCard->SetUISelected();
        return;
    }
    for (const auto& [index, card] : _soccerPlayerSquadCardSlots) {
        if (Interactable(card.Get())) {
            card->SetUISelected();
            return;
        }
    }
}

void UISquadDisplay::SetGoalkeeperSelectable() {
    if (_goalkeeperSquadCard)
        _goalkeeperSquadCard->SetUISelected();
}

void UISquadDisplay::EnableNavigation(bool enable) {
    for (UISquadCard* card : AllCards())
        card->EnableNavigation(enable);
}

void UISquadDisplay::PlayCardRefreshedAnimation() {
    for (UISquadCard* card : AllCards())
        card->PlayCardRefreshedAnimation();
}

// Called from ShowUI, so the marker is brought up to date each time the display is shown; before
// Initialize it is left as it is.
void UISquadDisplay::DisplayBreadcrumbs() {
    if (!_uiCustomizeBreadcrumb || _dataModel == nullptr)
        return;
    if (UnlockedPitchOrExplosionUnseen(*_dataModel->Current()))
        _uiCustomizeBreadcrumb->ShowUI(true);
    else
        _uiCustomizeBreadcrumb->HideUI();
}

// The kind of card decides where to look: a goalkeeper maps to the goal slot even if the card is
// not the one held there, while an outfield card is found by its place in the map.
UISquadCardSlot* UISquadDisplay::SlotOf(const UISquadCard& card) const {
    return card.IsGoalkeeper() ? _goalkeeperSquadCardSlot.Get() : Slot(GetCardSlotIndexOfCardSlot(card));
}

void UISquadDisplay::OnCardBeginDrag(UISquadCard* card) {
    // Slot statuses are set before the drag is announced, so a hover already finds the right
    // answer.
    UpdateDropZoneStatus(*card);
    // The card moves to the slot's other parent for the length of the drag, and OnCardEndDrag
    // brings it back.
    if (UISquadCardSlot* slot = SlotOf(*card); slot && slot->CardSlotParentTransform())
        card->GetSceneObject().SetParent(slot->CardSlotParentTransform(), true);
    BeginDragEvent.Invoke(card);
}

void UISquadDisplay::OnCardEndDrag(UISquadCard* card) {
    ResetDropZoneStatus();
    if (UISquadCardSlot* slot = SlotOf(*card); slot && slot->CardSlotTransform()) {
        card->GetSceneObject().SetParent(slot->CardSlotTransform(), true);
        // The identity rotation removes any tilt the card had at the end of the drag.
        card->GetSceneObject().GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    EndDragEvent.Invoke();
}

// Previews the cost of the squad as a drop here would leave it, without changing the cards held.
// OnCardExitDropZone restores the real total.
void UISquadDisplay::OnCardEnterDropZone(DragDropObject* dragged, int index) {
    UISquadCard* card = CardOf(dragged);
    if (card == nullptr)
        return;
    std::vector<std::string> preview;
    std::string goalkeeper = GetCurrentlyDisplayingGoalKeeperId();
    if (!card->IsGoalkeeper() && index != GoalkeeperSlotIndex) {
        // As the drop would leave it: a squad card moved onto another slot trades places with its card.
        UISquadCard* displaced = CardInSlot(index);
        // With A, B and C in slots 0 to 2, dragging A over slot 2 gives C, B, A, and a bench card
        // D over slot 1 gives A, D, C. If the target entry is empty, A is left out of its old
        // place and counted once, at the target.
        for (const auto& [at, held] : _soccerPlayerSquadCardSlots) {
            if (at == index)
                preview.push_back(card->Id());
            else if (held.Get() == card && displaced != nullptr)
                preview.push_back(displaced->Id());
            else if (held && held.Get() != card)
                preview.push_back(held->Id());
        }
        // A slot that never had an entry is not met in the loop, so the card is added here.
        if (!_soccerPlayerSquadCardSlots.count(index))
            preview.push_back(card->Id());
    } else if (card->IsGoalkeeper() && index == GoalkeeperSlotIndex) {
        preview = GetCurrentlyDisplayingSoccerPlayerIds();
        goalkeeper = card->Id();
    } else {
        return;  // a footballer over the goal, or the keeper over the field
    }
    auto model = _dataModel->Current();
    // The swap marker shows only if the previewed squad stays within the available points.
    card->SetSwapContentsActiveStatus(model->GetTeamPointCostOfSquad(preview, goalkeeper) <=
                                      model->GetCurrencyAmountByType("TeamPoints"));
    SetTeamPoints(preview, goalkeeper, true);
}

void UISquadDisplay::OnCardExitDropZone(DragDropObject* dragged) {
    if (UISquadCard* card = CardOf(dragged))
        card->SetSwapContentsActiveStatus(false);
    // Puts the label back to the cards really held, even if the object that left belongs to no
    // card.
    ValidateSquadAndHandleUI();
}

void UISquadDisplay::OnCardDropInDropZone(DragDropObject* dragged, int index) {
    UISquadCard* card = CardOf(dragged);
    if (card == nullptr)
        return;
    // Listeners get the slot index and the card while the drag is still in place; the drag object
    // and the card's visuals are reset afterwards.
    OnCardDropInDropZoneEvent.Invoke(index, card);
    if (dragged)
        dragged->Reset();
    card->SetSwapContentsActiveStatus(false);
    card->StopCardAnimation();
}

UISquadCard* UISquadDisplay::SquadCardSelected() const { return _squadCardSelected.Get(); }
bool UISquadDisplay::HasCardSelected() const { return static_cast<bool>(_squadCardSelected); }

}  // namespace orvo
