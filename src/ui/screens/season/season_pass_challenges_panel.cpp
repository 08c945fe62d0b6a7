/*
 * Runs the season pass challenges screen: one tab per weekly set, a scrolling list of the chosen
 * set's challenges, and buttons to claim or auto-complete them. A set is not stored as a list of
 * its own but cut by position out of the player's seasonal challenges, with _currentTab choosing
 * the slice. A tab change goes through OnChallengeSetToggleValueChanged to ShowWeek, which redraws
 * the list and both buttons, while UpdateUI redraws the list when the model is updated. Claimed
 * state is looked up in the player's season record by instance id. Initialize has to come before
 * ShowUI, as it sets the configuration and the number of tabs.
 */
#include "ui/screens/season/season_pass_challenges_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UISeasonPassChallengesHeaderToggleGroup) {
    type.Field("toggleLocString", &UISeasonPassChallengesHeaderToggleGroup::_toggleLocString);
}
ORVO_REGISTER(UISeasonPassChallengeSetToggle) {
    type.Field("disabledStateObject", &UISeasonPassChallengeSetToggle::_disabledStateObject);
}
ORVO_REGISTER(UISeasonPassChallengeItemScrollViewer) {}
ORVO_REGISTER(UISeasonPassChallengeItemWithButton) {
    type.Field("alreadyClaimedObj", &UISeasonPassChallengeItemWithButton::_alreadyClaimedObj);
}
ORVO_REGISTER(UISeasonPassChallengesPanel) {
    using P = UISeasonPassChallengesPanel;
    type.Method("OnAutoCompleteChallengesBtnClicked", &P::OnAutoCompleteChallengesBtnClicked);
    type.Field("loopScrollViewer", &P::_loopScrollViewer)
        .Field("challengeSetToggleGroup", &P::_challengeSetToggleGroup)
        .Field("autoCompleteChallengesBtn", &P::_autoCompleteChallengesBtn)
        .Field("autoCompleteCostText", &P::_autoCompleteCostText)
        .Field("autoCompleteCostStrEvent", &P::_autoCompleteCostStrEvent)
        .Field("defaultCostColor", &P::_defaultCostColor)
        .Field("insufficientCostColor", &P::_insufficientCostColor)
        .Field("objEmptyWeek", &P::_objEmptyWeek);
}

namespace {
void OpenRewardsScreen() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIRewards");
}

bool ClaimedIn(const UserPBPData& record, const std::string& instanceId) {
    return std::find(record.ClaimedChallengesInstanceIDs.begin(), record.ClaimedChallengesInstanceIDs.end(),
                     instanceId) != record.ClaimedChallengesInstanceIDs.end();
}

// A player without a record for the season gets a default one, so callers need no separate case.
// The result is a copy and does not follow later claims.
UserPBPData CurrentSeasonRecord(const IReadMetaGameModel& model) {
    return model.GetCurrentSeasonPassUserData().value_or(UserPBPData{});
}
}  // namespace

// --- week tabs ----------------------------------------------------------------------------------------------

void UISeasonPassChallengesHeaderToggleGroup::Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) {
    UIBaseToggleGroup::Initialize(dataModel, numOfTogglesToSpawn);
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        if (!_toggles[i])
            continue;
        // Each tab gets its own copy of the label, so the shared template keeps its arguments.
        // Numbering starts at one: toggle 0 is given the argument 1.
        LocalizedStringRef label = _toggleLocString;
        label.Arguments = {static_cast<std::int64_t>(i + 1)};
        _toggles[i]->UpdateToggleHeaderName(label);
    }
}

void UISeasonPassChallengesHeaderToggleGroup::SetInteractableToggles(int count) {
    if (count < 0 || count > static_cast<int>(_toggles.size()))
        throw std::invalid_argument(
            "[UISeasonPassChallengesHeaderToggleGroup] Tried to make interactable an invalid amount of toggles!");
    // Unlocking always runs from the first tab: with a count of 2 out of 5, tabs 0 and 1 respond
    // and 2 to 4 are locked. A count of 0 is valid and locks them all.
    for (int i = 0; i < static_cast<int>(_toggles.size()); ++i)
        if (_toggles[static_cast<std::size_t>(i)])
            _toggles[static_cast<std::size_t>(i)]->SetToggleInteractable(i < count);
}

void UISeasonPassChallengeSetToggle::SetToggleInteractable(bool interactable) {
    UIHeaderToggle::SetToggleInteractable(interactable);
    if (_disabledStateObject)
        _disabledStateObject->SetActive(!interactable);
}

// --- list ---------------------------------------------------------------------------------------------------

void UISeasonPassChallengeItemScrollViewer::Initialize(IDataModel* dataModel, std::vector<ChallengeData> challenges) {
    _dataModel = dataModel;
    _challengeDataList = std::move(challenges);
    Init();
    SetLoopScrollRectTotalCountAndRefresh(GetListDataCount());
}

void UISeasonPassChallengeItemScrollViewer::SetChallenges(std::vector<ChallengeData> challenges) {
    // Swaps the contents without running Init again, so Initialize must have been called first;
    // without its data model, ProvideData leaves the cells unfilled.
    _challengeDataList = std::move(challenges);
    SetLoopScrollRectTotalCountAndRefresh(GetListDataCount());
}

void UISeasonPassChallengeItemScrollViewer::ProvideData(Transform& cell, int index) {
    auto* item = cell.GetSceneObject().GetComponent<UIChallengeItemBase>();
    // An index outside the current list is ignored, which keeps a cell request that no longer
    // matches a shortened list from reading past its end.
    if (item == nullptr || _dataModel == nullptr || index < 0 || index >= GetListDataCount())
        return;
    const ChallengeData& challenge = _challengeDataList[static_cast<std::size_t>(index)];
    item->SetData(_dataModel, challenge, _dataModel->Current()->GetChallengeRarity(challenge.ConfigId), index);
    // The selection mark is set on every fill, both on and off, so a cell reused for another index
    // does not keep an old mark.
    item->SetUIScrollItemNavSelected(index == NavSelectedScrollCellIdx());
}

// --- item ---------------------------------------------------------------------------------------------------

void UISeasonPassChallengeItemWithButton::SetData(IDataModel* dataModel, const ChallengeData& challenge,
                                                  ContentRarity rarity, int index) {
    UIChallengeItemWithButton::SetData(dataModel, challenge, rarity, index);
    if (dataModel == nullptr)
        return;
    if (auto config = dataModel->Current()->GetSeasonPassChallengeRewardsConfig(challenge.ConfigId))
        SetRewardsPreview(*config);
    // Evaluated after the base SetData, because IsChallengeAlreadyClaimed reads the stored
    // challenge and model rather than the arguments.
    const bool claimed = IsChallengeAlreadyClaimed();
    if (_alreadyClaimedObj)
        _alreadyClaimedObj->SetActive(claimed);
    // Hiding comes last, so it overrides whatever the base chose for these buttons. For an
    // unclaimed challenge they stay as the base left them.
    if (claimed) {
        if (_btnGo)
            _btnGo->SetActive(false);
        if (_btnClaim)
            _btnClaim->SetActive(false);
    }
}

void UISeasonPassChallengeItemWithButton::SetRewardsPreview(const SeasonPassChallengesRewardsConfig& config) {
    ShowRewards(config.Rewards, nullptr);
}

bool UISeasonPassChallengeItemWithButton::IsChallengeAlreadyClaimed() const {
    if (!_hasChallenge || _dataModel == nullptr)
        return false;
    return ClaimedIn(CurrentSeasonRecord(*_dataModel->Current()), _challengeData.InstanceId);
}

void UISeasonPassChallengeItemWithButton::OnBtnGoClicked() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel("UISeasonPassChallenges");
}

void UISeasonPassChallengeItemWithButton::OnBtnClaimClicked() {
    // A missing or unfinished challenge is treated as a caller's mistake and throws, whereas a
    // missing data model just ends the call. No operation is sent in any of these cases.
    if (!_hasChallenge)
        throw std::runtime_error("Trying to retrieve season challenge data info but it is null!");
    if (!_challengeData.IsCompleted())
        throw std::runtime_error("Trying to claim season challenge when it is not allowed!");
    if (_dataModel == nullptr)
        return;
    _dataModel->Ops().ClaimSeasonChallenge(_challengeData.InstanceId);
    OpenRewardsScreen();
}

// --- screen -------------------------------------------------------------------------------------------------

void UISeasonPassChallengesPanel::Awake() {
    UIBaseSeasonPassScreenPanel::Awake();
    if (_autoCompleteChallengesBtn)
        _autoCompleteClick =
            UIClickWiring::Wire(*_autoCompleteChallengesBtn, [this] { OnAutoCompleteChallengesBtnClicked(); });
}

void UISeasonPassChallengesPanel::OnDestroy() {
    // The click, the tab subscription and the input listener all call back into this panel, so
    // they are released before the base teardown. The input is stopped here as well as in HideUI,
    // in case the panel is destroyed while shown.
    _autoCompleteClick.Dispose();
    _weekTabs.Dispose();
    _tabInput.Stop();
    UIBaseSeasonPassScreenPanel::OnDestroy();
}

void UISeasonPassChallengesPanel::Initialize(IDataModel* dataModel) {
    UIBaseSeasonPassScreenPanel::Initialize(dataModel);
    _seasonChallengesConfig = dataModel->Current()->GetCurrentSeasonPassChallengesConfig();
    if (!_seasonChallengesConfig)
        throw std::runtime_error("Attempting to open Season Pass Challenges but there is no active season found!");
    _currentTab = 0;
    // Must be known before the tabs are set up: it bounds the unlocked count, and the toggle
    // handler rejects every index at or above it.
    _tabsAmount = static_cast<int>(_seasonChallengesConfig->ChallengeSetsConfigIds.size());
    // The list is prepared, empty, before the tabs, since switching on a tab can lead straight to
    // ShowWeek, which fills it.
    if (_loopScrollViewer)
        _loopScrollViewer->Initialize(dataModel, {});
    SetupChallengeSetToggles();
}

void UISeasonPassChallengesPanel::SetupChallengeSetToggles() {
    // The count comes from the player's record and may not fit the configuration, so it is
    // clamped: 7 unlocked sets with 5 configured gives 5. A negative count would make
    // SetInteractableToggles throw.
    const int unlocked = std::clamp(CurrentSeasonRecord(*m_DataModel->Current()).ChallengeSetsUnlocked, 0, _tabsAmount);
    if (!_challengeSetToggleGroup) {
        // Without tabs the newest unlocked set is still chosen: 3 unlocked gives index 2, and none
        // unlocked gives index 0.
        _currentTab = std::max(unlocked - 1, 0);
        return;
    }
    _challengeSetToggleGroup->Initialize(m_DataModel, _tabsAmount);
    // Subscribed before the newest tab is switched on below, so that a change event raised by that
    // switch reaches the panel and draws the week.
    _weekTabs = _challengeSetToggleGroup->OnToggleValueChangedEvent.Subscribe(
        [this](int index, bool isOn) { OnChallengeSetToggleValueChanged(index, isOn); });
    _challengeSetToggleGroup->SetInteractableToggles(unlocked);
    if (unlocked > 0)
        _challengeSetToggleGroup->SetToggleIsOn(unlocked - 1, true, true);  // the newest week
}

void UISeasonPassChallengesPanel::ShowUI() {
    UIBaseSeasonPassScreenPanel::ShowUI();
    if (_loopScrollViewer)
        _loopScrollViewer->SetNavSelectedScrollCell(0);
    if (_screenSelectionToggleGroup)
        _screenSelectionToggleGroup->SetToggleIsOn(1, true, true);
    UpdateAutoCompleteButton();
    // Listening lasts only while the panel is shown; HideUI ends it, so a hidden panel does not
    // change tabs.
    _tabInput.Listen([this](float value) { OnTabNavigate(value); });
}

void UISeasonPassChallengesPanel::HideUI() {
    _tabInput.Stop();
    UIBaseSeasonPassScreenPanel::HideUI();
}

std::vector<ChallengeData> UISeasonPassChallengesPanel::WeekSlice(const std::vector<ChallengeData>& seasonal) const {
    // With 10 challenges per set and tab 2, the slice covers positions 20 to 29. A short final set
    // stops at the end of the list, and without a configuration the range is 0 to -1, which yields
    // an empty week.
    const int perSet = _seasonChallengesConfig ? _seasonChallengesConfig->MaxChallengesPerSet : 0;
    const int first = perSet * _currentTab, last = first + perSet - 1;
    std::vector<ChallengeData> week;
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(seasonal.size()); ++i)
        week.push_back(seasonal[static_cast<std::size_t>(i)]);
    return week;
}

std::vector<ChallengeData> UISeasonPassChallengesPanel::ShownWeek(const IReadMetaGameModel& model) const {
    // Returned in stored order, unlike GetSortedList; it suits callers that need the week's
    // challenges but not their display order.
    return WeekSlice(model.GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Seasonal));
}

void UISeasonPassChallengesPanel::UpdateUI(const IReadMetaGameModel& model) {
    UIBaseSeasonPassScreenPanel::UpdateUI(model);
    // Also stops the redraw when the active season is no longer the one this panel was set up for,
    // since its slices rest on that season's set size.
    if (!_seasonPassConfig || model.GetCurrentSeasonPassConfig() != _seasonPassConfig)
        return;  // closed
    const std::vector<ChallengeData> shown = GetSortedList(
        model, model.GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Seasonal));
    ShowChallenges(shown);
    UpdateClaimAllButton(shown);
    if (_challengeSetToggleGroup)
        _challengeSetToggleGroup->UpdateUI();
}

bool UISeasonPassChallengesPanel::IsChallengeAlreadyClaimed(const IReadMetaGameModel& model,
                                                            const ChallengeData& challenge) const {
    return ClaimedIn(CurrentSeasonRecord(model), challenge.InstanceId);
}

std::vector<ChallengeData> UISeasonPassChallengesPanel::GetSortedList(
    const IReadMetaGameModel& model, const std::vector<ChallengeData>& seasonChallenges) const {
    // The slice is cut before sorting, because membership of a set depends on the position in the
    // full list; sorting first would mix the weeks.
    std::vector<ChallengeData> week = WeekSlice(seasonChallenges);
    const UserPBPData record = CurrentSeasonRecord(model);
    // Unclaimed challenges come first, then higher progress, then the lower rarity value. A
    // claimed one at full progress therefore sits below an unclaimed one at 0.2. The sort is
    // stable, so complete ties keep their stored order and do not jump about between redraws.
    std::stable_sort(week.begin(), week.end(), [&](const ChallengeData& a, const ChallengeData& b) {
        const bool ca = ClaimedIn(record, a.InstanceId), cb = ClaimedIn(record, b.InstanceId);
        if (ca != cb)
            return !ca;
        const float pa = ChallengeProgress(a), pb = ChallengeProgress(b);
        if (pa != pb)
            return pa > pb;
        return static_cast<int>(model.GetChallengeRarity(a.ConfigId)) <
               static_cast<int>(model.GetChallengeRarity(b.ConfigId));
    });
    return week;
}

void UISeasonPassChallengesPanel::ShowWeek() {
    const MetaModelSnapshot model = m_DataModel->Current();
    const std::vector<ChallengeData> shown =
        GetSortedList(*model, model->GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Seasonal));
    ShowChallenges(shown);
    // A new week starts again from its first entry. UpdateUI skips this step, so a model update
    // does not move the player's selection.
    if (_loopScrollViewer)
        _loopScrollViewer->SetNavSelectedScrollCell(0);
    UpdateClaimAllButton(shown);
    UpdateAutoCompleteButton();
}

void UISeasonPassChallengesPanel::ShowChallenges(const std::vector<ChallengeData>& shown) {
    if (_loopScrollViewer)
        _loopScrollViewer->SetChallenges(shown);
    if (_objEmptyWeek)
        _objEmptyWeek->SetActive(shown.empty());
}

void UISeasonPassChallengesPanel::OnChallengeSetToggleValueChanged(int toggleIndex, bool toggleValue) {
    // Notifications of a tab being switched off are dropped, so that only the tab being switched
    // on draws a week.
    if (toggleIndex < 0 || toggleIndex >= _tabsAmount || !toggleValue)
        return;
    _currentTab = toggleIndex;
    ShowWeek();
}

void UISeasonPassChallengesPanel::OnTabNavigate(float value) {
    // The check for zero tabs also protects the clamp below, whose upper bound would be -1, under
    // its lower bound, and that is undefined.
    if (std::abs(value) < std::numeric_limits<float>::epsilon() || _tabsAmount == 0)
        return;
    // The size of the input does not matter, only its sign: each call moves one tab. On the last
    // of 5 tabs a positive value gives 5, clamped back to 4, and the call ends as nothing changes.
    const int target = std::clamp(_currentTab + (value >= 0 ? 1 : -1), 0, _tabsAmount - 1);
    if (target == _currentTab)
        return;
    // With a toggle group the change goes through the toggle, keeping the highlighted tab and the
    // list together; without one the handler is called directly.
    if (_challengeSetToggleGroup)
        _challengeSetToggleGroup->SetToggleIsOn(target, true, true);
    else
        OnChallengeSetToggleValueChanged(target, true);
}

void UISeasonPassChallengesPanel::UpdateClaimAllButton(const std::vector<ChallengeData>& shown) {
    if (!_claimAllBtn || m_DataModel == nullptr)
        return;
    const MetaModelSnapshot model = m_DataModel->Current();
    // Only the week on display counts, so the button can be hidden while another week still holds
    // rewards to claim.
    const bool any = std::any_of(shown.begin(), shown.end(), [&](const ChallengeData& challenge) {
        return challenge.IsCompleted() && !IsChallengeAlreadyClaimed(*model, challenge);
    });
    _claimAllBtn->SetActive(any);
}

void UISeasonPassChallengesPanel::OnClaimAllBtnClicked() {
    if (m_DataModel == nullptr)
        return;
    // A copy: every claim redraws the shown screens before the next one.
    for (const ChallengeData& challenge : ShownWeek(*m_DataModel->Current())) {
        // A fresh snapshot for each challenge, so anything claimed earlier in the loop is seen and
        // not claimed again. The completed state still comes from the copy taken at the start.
        const MetaModelSnapshot now = m_DataModel->Current();
        if (challenge.IsCompleted() && !IsChallengeAlreadyClaimed(*now, challenge))
            m_DataModel->Ops().ClaimSeasonChallenge(challenge.InstanceId);
    }
    OpenRewardsScreen();
}

void UISeasonPassChallengesPanel::UpdateAutoCompleteButton() {
    if (m_DataModel == nullptr)
        return;
    const MetaModelSnapshot model = m_DataModel->Current();
    const bool available = model->IsAutoCompleteAvailableForSeasonChallengeSet(_currentTab);
    if (_autoCompleteChallengesBtn)
        _autoCompleteChallengesBtn->SetActive(available);
    // Price and colour are left untouched when auto-complete is unavailable, as the button that
    // goes with them is hidden.
    if (!available)
        return;
    if (_autoCompleteCostText)
        _autoCompleteCostText->color =
            model->CanPayForAutoCompleteSeasonChallengeSet(_currentTab) ? _defaultCostColor : _insufficientCostColor;
    if (_autoCompleteCostStrEvent)
        _autoCompleteCostStrEvent->SetArguments(
            {fmt::format("{}", model->GetAutoCompleteSeasonChallengeSetCost(_currentTab))});
}

void UISeasonPassChallengesPanel::OnAutoCompleteChallengesBtnClicked() {
    // Checked again at the press: the button is also shown when the player cannot pay, with the
    // cost merely in another colour, and this method can be called by name without the button.
    if (m_DataModel == nullptr || !m_DataModel->Current()->CanPayForAutoCompleteSeasonChallengeSet(_currentTab))
        return;
    m_DataModel->Ops().AutoCompleteSeasonChallengeSet(_currentTab);
    // Refreshed after the operation, so that availability, cost and colour are read from the model
    // as it stands then.
    UpdateAutoCompleteButton();
}

}  // namespace orvo
