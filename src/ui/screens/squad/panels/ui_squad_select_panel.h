// The screen on which the player edits a squad: outfield footballers and a goalkeeper in slots beside a
// bench of the player's other footballers. A squad card and a bench card selected together swap through
// the swap display; a card dragged onto a slot takes it; a squad card dragged onto the bench empties its
// slot. Each change is checked against the squad rules at once; a squad that passes is saved with the
// team-edit report, one that fails is only shown.
#pragma once
#include <memory>
#include <optional>

#include "metagame/model/data/meta_enums.h"
#include "ui/screens/squad/panels/ui_base_squad_control_panel.h"

namespace orvo {

class ScrollRect;
class SquadSelectSortFilterHandler;
class UIBenchDisplay;
class UIGenericPopupContent;
class UISquadCard;
class UISquadDisplay;
class UISquadSwapDisplay;

class UISquadSelectPanel : public UIBaseSquadControlPanel {
public:
    static constexpr const char* SwapDisplayScreen = "UISquadSwapDisplay";
    static constexpr const char* SortFilterScreen = "UISquadSelectSortFilter";
    static constexpr const char* CollectionScreen = "UIFootballerCollection";

    UISquadSelectPanel();
    ~UISquadSelectPanel() override;

    std::string GetPanelName() const override { return "UISquadSelect"; }
    void Initialize(IDataModel* dataModel) override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    void ShowUI() override;
    void HideUI() override;
    void OnSquadSelectedToggleValueChanged(int index, bool isOn) override;
    void UpdateToSelectedSquadIndex(int index) override;
    void OnCancel() override;
    void OnBtnFilterClicked() override;

    /// A swap confirmed on the swap display; throws "Attempting to swap players that are not of the same
    /// category, this is not allowed!" for a goalkeeper with an outfield footballer.
    void OnSwapConfirmed(UISquadCard* swapCardOut, UISquadCard* swapCardIn);
    /// A card dropped on a slot (-1 the goalkeeper's); throws as above for a card of the other kind.
    void OnSwapConfirmed(int index, UISquadCard* swapCardIn);
    void OnSwapCancelled();
    void OnSquadMemberDropToBench(UISquadCard* card);
    void OnInvalidPopupConfirmClicked_OnToggleChanged();

    const std::vector<std::string>& CurrentSquadSoccerPlayerIds() const { return _currentSquadSoccerPlayerIds; }
    const std::string& CurrentGoalkeeperId() const { return _currentGoalkeeperId; }
    ValidateTeamResult TeamValidationResult() const { return _teamValidationResult; }
    UISquadDisplay* SquadDisplay() const;
    UIBenchDisplay* BenchDisplay() const;
    bool IsBenchScrollingEnabled() const;

    // Authored.
    Ref<UISquadDisplay> _uiSquadDisplay;
    Ref<UIBenchDisplay> _uiBenchDisplay;
    Ref<ScrollRect> _benchScrollControllerHandler;
    LocalizedStringRef _invalidTeamPopupHeader;
    LocalizedStringRef _invalidTeamPopupDescription;
    /// Opens the footballer collection.
    Ref<SceneObject> _btnCollection;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateCachedSquadMembers(const std::vector<std::string>& ids, const std::string& goalkeeperId);
    void ResetToUserDataSquad(int squadIndex);
    ValidateTeamResult GetTeamValidateResult();
    void UpdateCurrentSquadMembersToBlackboard();
    void EnableAllUIInteractions();
    void SetBenchScrolling(bool enabled);
    Task<> OpenSquadSwapDisplay(Ref<UISquadCard> swapCardOut, Ref<UISquadCard> swapCardIn);
    Task<> OpenSortFilter();
    void OnSquadSwapDisplayClosed();
    void OnUpdateSquadMembersHelper(const std::vector<std::string>& ids, const std::string& goalkeeperId);
    void OnDisplayCardSelected(UISquadCard* card);
    void OnSquadCardDeselected();
    void OnBenchCardDeselected();
    void OnSquadCardBeginDrag(UISquadCard* card);
    void OnSquadCardEndDrag();
    void OnBenchMemberBeginDrag(UISquadCard* card);
    void OnBenchMemberEndDrag();
    std::vector<std::string> UnlockedFootballerIds() const;
    void WriteDefaultBench();
    class Blackboard& Board() const;

    Ref<UISquadSwapDisplay> _uiSquadSwapDisplay;
    std::vector<std::string> _cachedSoccerPlayerIds;
    std::vector<std::string> _currentSquadSoccerPlayerIds;
    std::string _currentGoalkeeperId;
    ValidateTeamResult _teamValidationResult = ValidateTeamResult::OK;
    std::unique_ptr<SquadSelectSortFilterHandler> _sortFilterHandler;
    std::shared_ptr<UIGenericPopupContent> _invalidTeamPopupContentOnToggleChange;
    CompositeDisposable _events;
    CompositeDisposable _swapDisplayEvents;
    Disposable _sortFilterEvent;
    Disposable _collectionWiring;
    bool _benchScrolling = true;

    ORVO_TYPE(UISquadSelectPanel, UIBaseSquadControlPanel);
};

}  // namespace orvo
