// One squad on the squad screen: the outfield formation slots and the goalkeeper slot, each holding a card,
// and the budget label of team points. It owns the rules of the squad side of editing (which card is
// selected, which cards may take part in a swap, which slot takes a dragged card, what the squad would cost)
// but changes no squad itself: it raises events and the squad screen stores the squad.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class DragDropObject;
class IDataModel;
class LocalizedLabel;
class SquadCardData;
class UIBenchItem;
class UIBreadcrumb;
class UISquadCard;
class UISquadCardSlot;
class UISquadFormationInfo;

class UISquadDisplay : public Behaviour {
public:
    static constexpr int GoalkeeperSlotIndex = -1;

    void Initialize(IDataModel* dataModel);
    void ShowUI();
    void HideUI();
    void UpdateUI(int currentSelectedSquadIndex);

    /// Creates, refreshes or removes the slots' cards, then validates the shown squad.
    void DisplaySquadCards(const std::vector<std::string>& soccerPlayerIds, const std::string& goalkeeperId,
                           bool showLocked, const std::vector<const SquadCardData*>& squadCardDataList = {},
                           const SquadCardData* goalkeeperCardData = nullptr);
    /// Throws "Attempting to remove a card that is not in the squad in RemoveSquadCard!" for a card in no slot.
    void RemoveSquadCard(UISquadCard& card);
    /// Destroys every card.
    void Deinitialize();

    std::vector<std::string> GetCurrentlyDisplayingSoccerPlayerIds() const;
    /// One entry per slot that ever held a card, empty for an empty one.
    std::vector<std::string> GetSquadCardSlotsSoccerPlayerIds() const;
    std::string GetCurrentlyDisplayingGoalKeeperId() const;
    /// The outfield slot of a card, or -1.
    int GetCardSlotIndexOfCardSlot(const UISquadCard& card) const;

    void ValidateSquadAndHandleUI();
    void SetTeamPoints(const std::vector<std::string>& soccerPlayerIds, const std::string& goalkeeperId,
                       bool isNeedValidation);
    /// Which cards the footballer `characterIdIn` could replace; empty: all.
    void UpdateSquadSelectableStatus(const std::string& characterIdIn);
    /// Which slots take `card` when it is dropped.
    void UpdateDropZoneStatus(const UISquadCard& card);
    void ResetDropZoneStatus();
    void ResetUICardSelected();
    void ResetUICardSelectableStatus();
    void OnSquadCardDeselected();
    void OnCardSelected(UIBenchItem* item);
    void SetFirstSelectable();
    void SetGoalkeeperSelectable();
    void EnableNavigation(bool enable);
    void PlayCardRefreshedAnimation();
    void DisplayBreadcrumbs();

    void OnCardBeginDrag(UISquadCard* card);
    void OnCardEndDrag(UISquadCard* card);
    void OnCardEnterDropZone(DragDropObject* dragged, int index);
    void OnCardExitDropZone(DragDropObject* dragged);
    void OnCardDropInDropZone(DragDropObject* dragged, int index);

    UISquadCard* SquadCardSelected() const;
    bool HasCardSelected() const;
    UISquadCard* CardInSlot(int index) const;
    UISquadCardSlot* Slot(int index) const;
    int AvailableTeamPoints() const { return _availableTeamPoints; }
    int CurrentSquadCost() const { return _currentSquadCost; }
    /// The budget label's cost as shown now (a hover preview shows the previewed squad's).
    int ShownCost() const { return _shownCost; }
    Color ShownCostColor() const { return _shownColor; }

    Event<UISquadCard*> CardSelectedEvent;
    Event<> CardDeselectedEvent;
    Event<UISquadCard*> BeginDragEvent;
    Event<> EndDragEvent;
    Event<int, UISquadCard*> OnCardDropInDropZoneEvent;

    // Authored.
    Ref<SceneObject> _btnBg;
    Ref<UISquadFormationInfo> _uiSquadFormationInfo;
    Ref<UIBreadcrumb> _uiCustomizeBreadcrumb;
    Ref<LocalizedLabel> _teamPointsLabelEvent;
    LocalizedStringRef _teamPointsLabel;
    Color _defaultTextTeamPointsColor = Color::White();
    Color _validTextTeamPointsColor = Color::Hex(0x2ECC71);
    Color _invalidTextTeamPointsColor = Color::Hex(0xFF4D5A);
    std::vector<Ref<UISquadCardSlot>> _soccerPlayersSquadCardSlotsList;
    Ref<UISquadCardSlot> _goalkeeperSquadCardSlot;
    /// The card template's path in content.
    std::string _cardTemplate;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    UISquadCard* CreateSquadCard(const std::string& id, SceneObject* parent, bool showLocked,
                                 const SquadCardData* data);
    std::vector<UISquadCard*> AllCards() const;
    bool Interactable(const UISquadCard* card) const;
    UISquadCardSlot* SlotOf(const UISquadCard& card) const;

    IDataModel* _dataModel = nullptr;
    std::map<int, Ref<UISquadCard>> _soccerPlayerSquadCardSlots;
    Ref<UISquadCard> _goalkeeperSquadCard;
    Ref<UISquadCard> _squadCardSelected;
    int _availableTeamPoints = 0;
    int _currentSquadCost = 0;
    int _shownCost = 0;
    Color _shownColor = Color::White();
    CompositeDisposable _subscriptions;

    ORVO_TYPE(UISquadDisplay, Behaviour);
};

}  // namespace orvo
