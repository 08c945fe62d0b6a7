/*
 * Shows the daily challenges and claims the completed ones together. UpdateUI reads the list from
 * the model and passes a sorted copy to the scroll viewer, which keeps it and fills cells on
 * request through ProvideData. The same list, unsorted, decides the count, the claim-all button
 * and the countdown. Claiming does not edit the list here: it goes to the model's operations, and
 * the screen changes with the next UpdateUI. The top HUD is opened and closed along with the
 * panel.
 */
#include "ui/screens/season/daily_challenges_panel.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/widgets/button.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/shared_widgets.h"
#include "ui/screens/season/challenge_items.h"

namespace orvo {

ORVO_REGISTER(UIDailyChallengeItemScrollViewer) {}
ORVO_REGISTER(UIDailyChallengesPanel) {
    type.Field("btnClaimAll", &UIDailyChallengesPanel::_btnClaimAll)
        .Field("objTimerContent", &UIDailyChallengesPanel::_objTimerContent)
        .Field("objNewChallenges", &UIDailyChallengesPanel::_objNewChallenges)
        .Field("loopScrollViewer", &UIDailyChallengesPanel::_loopScrollViewer)
        .Field("uiTimerText", &UIDailyChallengesPanel::_uiTimerText)
        .Field("objCompletedChallengesContainer", &UIDailyChallengesPanel::_objCompletedChallengesContainer)
        .Field("textChallengesCount", &UIDailyChallengesPanel::_textChallengesCount)
        .Field("challengesCountText", &UIDailyChallengesPanel::_challengesCountText);
}

namespace {
constexpr const char* kTopHud = "UITopHUD";
}  // namespace

void UIDailyChallengeItemScrollViewer::Initialize(IDataModel* dataModel) {
    // Stored before Init, because ProvideData leaves a cell unfilled while there is no model.
    _dataModel = dataModel;
    Init();
}

void UIDailyChallengeItemScrollViewer::RefreshChallenges(std::vector<ChallengeData> challenges) {
    // The list is replaced before its new size is announced: ProvideData checks indices against
    // this same vector, so a refresh has to find the new entries in place.
    _challengeDataList = std::move(challenges);
    SetLoopScrollRectTotalCountAndRefresh(static_cast<int>(_challengeDataList.size()));
}

void UIDailyChallengeItemScrollViewer::ProvideData(Transform& cell, int index) {
    auto* item = cell.GetSceneObject().GetComponent<UIChallengeItemBase>();
    // An index outside the current list is ignored, and the cell keeps its content.
    if (item == nullptr || _dataModel == nullptr || index < 0 || index >= GetListDataCount())
        return;
    const ChallengeData& challenge = _challengeDataList[static_cast<std::size_t>(index)];
    const ContentRarity rarity = _dataModel->Current()->GetChallengeRarity(challenge.ConfigId);
    item->SetData(_dataModel, challenge, rarity, index);
    // After SetData, since an item with buttons picks the button to focus by the challenge it
    // holds. Passing false matters as well: a recycled cell may still show the highlight of its
    // former index.
    item->SetUIScrollItemNavSelected(index == NavSelectedScrollCellIdx());
}

void UIDailyChallengeItemScrollViewer::OnDisable() {
    InputNavigationLoopScrollViewer::OnDisable();
    // Back to the start, so the list does not reopen at the old scroll position.
    if (_loopScrollRect)
        _loopScrollRect->SetHorizontalNormalizedPosition(0.0f);
}

UIDailyChallengesPanel::UIDailyChallengesPanel() {
    m_PanelType = PanelType::Screen;
}

void UIDailyChallengesPanel::Awake() {
    UIPanel::Awake();
    if (_btnClaimAll)
        _claimAllClick = UIClickWiring::Wire(*_btnClaimAll, [this] { OnBtnClaimAllClicked(); });
}

void UIDailyChallengesPanel::OnDestroy() {
    // The click handler captures `this`, so it is released before the base is torn down.
    _claimAllClick.Dispose();
    UIPanel::OnDestroy();
}

void UIDailyChallengesPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_loopScrollViewer)
        _loopScrollViewer->Initialize(dataModel);
    if (_uiTimerText)
        _uiTimerText->Initialize(dataModel);
}

void UIDailyChallengesPanel::ShowUI() {
    UIPanel::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel(kTopHud);
    if (_loopScrollViewer)
        _loopScrollViewer->SetNavSelectedScrollCell(0);
    // The button is set from the model's current state on opening, without waiting for an
    // UpdateUI.
    if (m_DataModel != nullptr)
        UpdateClaimAllButton(
            m_DataModel->Current()->GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Daily));
}

void UIDailyChallengesPanel::HideUI() {
    UIPanel::HideUI();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel(kTopHud);
    if (_uiTimerText)
        _uiTimerText->HideUI();
}

void UIDailyChallengesPanel::UpdateUI(const IReadMetaGameModel& model) {
    UIPanel::UpdateUI(model);
    const UserChallengeData& data = model.GetUserData().ChallengeData;
    std::vector<ChallengeData> daily = data.GetChallengesOfType(ChallengeType::Daily);
    // GetSortedList takes its argument by value, so `daily` keeps the model's order and stays
    // usable below.
    if (_loopScrollViewer)
        _loopScrollViewer->RefreshChallenges(GetSortedList(model, daily));
    _numOfDailyChallenges = static_cast<int>(daily.size());
    const auto config = model.GetDailyChallengesConfig();
    // Without a configuration the maximum is 0; no count is below that, so the countdown stays
    // hidden.
    const int max = config ? config->MaxDailyChallenges : 0;
    if (_textChallengesCount && !_challengesCountText.IsEmpty())
        _textChallengesCount->SetEntry(_challengesCountText.TableReference, _challengesCountText.TableEntryReference,
                                       {static_cast<std::int64_t>(_numOfDailyChallenges), static_cast<std::int64_t>(max)});
    UpdateClaimAllButton(daily);
    if (_objCompletedChallengesContainer)
        _objCompletedChallengesContainer->SetActive(_numOfDailyChallenges == 0);
    // With 2 challenges of at most 3, the countdown and the new-challenges object show; with 3 of
    // 3 both are hidden. With 0 of 3 the completed container shows as well.
    const bool short_ = _numOfDailyChallenges < max;
    if (_objTimerContent)
        _objTimerContent->SetActive(short_);
    if (_objNewChallenges)
        _objNewChallenges->SetActive(short_);
    if (short_ && _uiTimerText)
        _uiTimerText->ShowUI(data.NextDailyChallengesRefreshDate);
}

std::vector<ChallengeData> UIDailyChallengesPanel::GetSortedList(const IReadMetaGameModel& model,
                                                                 std::vector<ChallengeData> challenges) {
    // 3 of 4 (0.75) comes before 1 of 2 (0.5). 1 of 2 and 2 of 4 tie, and the lower rarity value
    // goes first; if that ties too, the model's order remains. Progress is not clamped, so 6 of 2
    // ranks above 2 of 2.
    std::stable_sort(challenges.begin(), challenges.end(), [&model](const ChallengeData& a, const ChallengeData& b) {
        const float pa = ChallengeProgress(a), pb = ChallengeProgress(b);
        // An exact comparison on purpose: a tolerance could make a equal b and b equal c but not a
        // equal c, which breaks the ordering the sort requires. ChallengeProgress never divides by
        // zero, so no NaN arises from it.
        if (pa != pb)
            return pa > pb;
        return static_cast<int>(model.GetChallengeRarity(a.ConfigId)) <
               static_cast<int>(model.GetChallengeRarity(b.ConfigId));
    });
    return challenges;
}

// Visible while there is a daily challenge, but pressable only from two completed ones. With 3
// challenges and 1 completed it shows disabled, and the single one is claimed in its own cell.
void UIDailyChallengesPanel::UpdateClaimAllButton(const std::vector<ChallengeData>& daily) {
    if (!_btnClaimAll)
        return;
    _btnClaimAll->SetActive(!daily.empty());
    const auto completed = std::count_if(daily.begin(), daily.end(), [](const ChallengeData& c) { return c.IsCompleted(); });
    if (auto* button = _btnClaimAll->GetComponent<Button>())
        button->SetInteractable(completed >= 2);
}

void UIDailyChallengesPanel::OnBtnClaimAllClicked() {
    if (m_DataModel == nullptr)
        return;
    // The ids are copied out before the first claim, so the loop that claims does not walk a list
    // that claiming may change.
    std::vector<std::string> ids;
    for (const ChallengeData& challenge :
         m_DataModel->Current()->GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Daily))
        if (challenge.IsCompleted())
            ids.push_back(challenge.InstanceId);
    // The button's threshold of two is not repeated here: one completed challenge is enough to go
    // on, and with none the rewards panel stays closed.
    if (ids.empty())
        return;
    // One claim per challenge, then a single opening of the rewards panel for all of them.
    for (const std::string& id : ids)
        m_DataModel->Ops().ClaimDailyChallenge(id);
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIRewards");
}

}  // namespace orvo
