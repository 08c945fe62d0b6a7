/*
 * Draws the trophy road: cells that show a league step with its reward, and the list that holds
 * the steps, the shown trophy count and the viewing mark. Showing the list rebuilds the steps if
 * the season's rewards changed, starts the count-up from the last viewed count and then refreshes
 * the cells, which receive the shown count through ProvideData. Update moves that count until it
 * meets the real one, which is then recorded as viewed. Initialize has to come first, since ShowUI
 * stops early without a data model. The next and previous jumps start from the viewing mark.
 */
#include "ui/screens/season/trophy_road_list.h"

#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/lists/loop_scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/season/league_visual_data.h"

namespace orvo {

ORVO_REGISTER(LeagueVisualData) {
    type.Field("leagueTier", &LeagueVisualData::LeagueTier)
        .Field("smallFrameColor", &LeagueVisualData::SmallFrameColor)
        .Field("baseColor", &LeagueVisualData::BaseColor)
        .Field("decorColor", &LeagueVisualData::DecorColor);
}
ORVO_REGISTER(LeagueVisualDataList) { type.Field("visualDataList", &LeagueVisualDataList::_visualDataList); }
ORVO_REGISTER(UITrophyRoadStepView) {
    type.Field("iconLeague", &UITrophyRoadStepView::_iconLeague)
        .Field("uiSliderLeft", &UITrophyRoadStepView::_uiSliderLeft)
        .Field("uiSliderRight", &UITrophyRoadStepView::_uiSliderRight)
        .Field("leftSliderIncrementObjList", &UITrophyRoadStepView::_leftSliderIncrementObjList)
        .Field("rightSliderIncrementObjList", &UITrophyRoadStepView::_rightSliderIncrementObjList)
        .Field("selectionHighlightList", &UITrophyRoadStepView::_selectionHighlightList)
        .Field("textTrophies", &UITrophyRoadStepView::_textTrophies)
        .Field("leagueVisualDataList", &UITrophyRoadStepView::_leagueVisualDataList);
}
ORVO_REGISTER(UITrophyRoadNormalItemBehaviour) {
    type.Field("imgRankShield", &UITrophyRoadNormalItemBehaviour::_imgRankShield);
}
ORVO_REGISTER(UITrophyRoadTierItemBehaviour) {
    type.Field("iconFrame", &UITrophyRoadTierItemBehaviour::_iconFrame)
        .Field("iconLeagueDetail", &UITrophyRoadTierItemBehaviour::_iconLeagueDetail)
        .Field("textLeague", &UITrophyRoadTierItemBehaviour::_textLeague)
        .Field("imgRankBannerBase", &UITrophyRoadTierItemBehaviour::_imgRankBannerBase)
        .Field("imgRankDecorList", &UITrophyRoadTierItemBehaviour::_imgRankDecorList);
}
ORVO_REGISTER(UITrophyRoadLoopScrollItem) {
    type.Field("normalView", &UITrophyRoadLoopScrollItem::_normalView)
        .Field("tierView", &UITrophyRoadLoopScrollItem::_tierView)
        .Field("rewardPanel", &UITrophyRoadLoopScrollItem::_rewardPanel)
        .Field("rewardsPreviewList", &UITrophyRoadLoopScrollItem::_rewardsPreviewList)
        .Field("rewardClaimButton", &UITrophyRoadLoopScrollItem::_rewardClaimButton)
        .Field("rewardTextColor", &UITrophyRoadLoopScrollItem::_rewardTextColor)
        .Field("claimedTextDefaultColor", &UITrophyRoadLoopScrollItem::_claimedTextDefaultColor)
        .Field("textClaimed", &UITrophyRoadLoopScrollItem::_textClaimed)
        .Field("preferredHeight", &UITrophyRoadLoopScrollItem::preferredHeight)
        .Field("preferredWidthNormalItem", &UITrophyRoadLoopScrollItem::preferredWidthNormalItem)
        .Field("preferredWidthTierItem", &UITrophyRoadLoopScrollItem::preferredWidthTierItem);
}
ORVO_REGISTER(UITrophyRoadLoopScrollViewer) {}

namespace {

std::string TierName(TrophyRoadLeagueTier tier) {
    // With nullptr as the default, a value that has no described enumerator comes back as null and
    // is printed as its number instead.
    const char* name = boost::describe::enum_to_string(tier, nullptr);
    return name != nullptr ? name : std::to_string(static_cast<int>(tier));
}

// Returns the first config of that tier, or null; both step views turn null into an exception.
std::shared_ptr<LeagueTierConfig> FindTier(const IReadMetaGameModel& model, TrophyRoadLeagueTier tier) {
    for (auto& config : model.Configs().GetAll<LeagueTierConfig>())
        if (config->LeagueTier == tier)
            return config;
    return nullptr;
}

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(active);
}

}  // namespace

// --- step views ---------------------------------------------------------------------------------------------

bool UITrophyRoadStepView::IsPlayersStep(const IReadMetaGameModel& model, const UITrophyRoadData& data) {
    // Compares with the real trophy count, not the one being counted up, so the highlight marks
    // the player's true step while the bars still move. Rank alone would not do, as ranks repeat
    // from tier to tier.
    auto [current, next] = model.CalculateLeagueRankFromTrophyCount(model.GetUserData().LeagueData.CurrentTrophyCount);
    return current && current->LeagueRank == data.LeagueRank && current->LeagueTier == data.LeagueTier;
}

void UITrophyRoadStepView::SetData(IDataModel* dataModel, const UITrophyRoadData& data, int numPlayerTrophies) {
    const MetaModelSnapshot model = dataModel->Current();
    const float trophies = static_cast<float>(numPlayerTrophies);
    const float required = static_cast<float>(data.TrophyRequired);
    const UserLeagueData& league = model->GetUserData().LeagueData;
    // True until the current count has been recorded as viewed; the increment objects on both bars
    // show for that long.
    const bool moving = league.UserViewedTrophyCount != league.CurrentTrophyCount;
    if (_uiSliderLeft) {
        // The left bar covers the stretch from the lower midpoint to the requirement. With a
        // midpoint of 150 and a requirement of 200, 175 trophies fill half of it, and 200 or more
        // fill it whole.
        _uiSliderLeft->SetUIBarFill(TrackFill(data.TrophyRangeMin, required, trophies));
        // A bar without a span is hidden. A first step at 0 trophies has a lower end of 0 and so
        // no left bar.
        _uiSliderLeft->GetSceneObject().SetActive(RoundHalfEven(data.TrophyRangeMin) != data.TrophyRequired);
    }
    if (_uiSliderRight) {
        // The right bar takes over at the requirement: with 200 and an upper midpoint of 250, it
        // stays empty up to 200 and is half full at 225.
        _uiSliderRight->SetUIBarFill(TrackFill(required, data.TrophyRangeMax, trophies));
        _uiSliderRight->GetSceneObject().SetActive(RoundHalfEven(data.TrophyRangeMax) != data.TrophyRequired);
    }
    SetAllActive(_leftSliderIncrementObjList, moving);
    SetAllActive(_rightSliderIncrementObjList, moving);
    SetAllActive(_selectionHighlightList, IsPlayersStep(*model, data));
    if (_textTrophies)
        _textTrophies->SetText(fmt::format("{}", data.TrophyRequired));
}

void UITrophyRoadNormalItemBehaviour::SetData(IDataModel* dataModel, const UITrophyRoadData& data,
                                              int numPlayerTrophies) {
    const MetaModelSnapshot model = dataModel->Current();
    auto tier = FindTier(*model, data.LeagueTier);
    // The lookup comes before any change to the view, so a missing tier config throws while the
    // cell's widgets are still untouched.
    if (!tier)
        throw std::runtime_error(
            fmt::format("League tier config not found for trophies at League Tier {}!", TierName(data.LeagueTier)));
    if (_iconLeague)
        _iconLeague->SetIconAndForget(tier->IconAssetName);
    // The shield keeps the colour it had when the tier has no visual data.
    if (_leagueVisualDataList && _imgRankShield)
        if (const LeagueVisualData* visual = _leagueVisualDataList->Find(data.LeagueTier))
            _imgRankShield->color = visual->SmallFrameColor;
    // The base part fills what both kinds of step share: half-bars, highlight and the required
    // trophy count.
    UITrophyRoadStepView::SetData(dataModel, data, numPlayerTrophies);
}

void UITrophyRoadTierItemBehaviour::SetData(IDataModel* dataModel, const UITrophyRoadData& data,
                                            int numPlayerTrophies) {
    const MetaModelSnapshot model = dataModel->Current();
    auto tier = FindTier(*model, data.LeagueTier);
    if (!tier)
        throw std::runtime_error(fmt::format("League tier config not found for trophies at {}", numPlayerTrophies));
    // The tier view puts the large icon in the main slot and the normal one in the detail slot
    // further down, while the normal view uses the normal icon in the main slot.
    if (_iconLeague)
        _iconLeague->SetIconAndForget(tier->IconLargeAssetName);
    if (_iconFrame)
        _iconFrame->SetIconAndForget(tier->IconLargeFrameAssetName);
    if (_iconLeagueDetail)
        _iconLeagueDetail->SetIconAndForget(tier->IconAssetName);
    if (_textLeague)
        _textLeague->SetText(TierName(data.LeagueTier));
    // Banner and decor are recoloured together or not at all, depending on whether the tier has
    // visual data.
    if (_leagueVisualDataList)
        if (const LeagueVisualData* visual = _leagueVisualDataList->Find(data.LeagueTier)) {
            if (_imgRankBannerBase)
                _imgRankBannerBase->color = visual->BaseColor;
            for (const Ref<UiImage>& decor : _imgRankDecorList)
                if (decor)
                    decor->color = visual->DecorColor;
        }
    UITrophyRoadStepView::SetData(dataModel, data, numPlayerTrophies);
}

// --- cell ---------------------------------------------------------------------------------------------------

void UITrophyRoadLoopScrollItem::Awake() {
    LoopScrollItem::Awake();
    if (_rewardClaimButton)
        _claimClick = UIClickWiring::Wire(*_rewardClaimButton, [this] { OnBtnClaimClicked(); });
}

// Has to pick by the same test as TrophyRoadCellSizes::WidthOf, or the drawn cells and the
// measured scroll distances drift apart.
float UITrophyRoadLoopScrollItem::PreferredWidth() const {
    return _data.IsTierCell() ? preferredWidthTierItem : preferredWidthNormalItem;
}

void UITrophyRoadLoopScrollItem::SetData(IDataModel* dataModel, const UITrophyRoadData& data, int numPlayerTrophies,
                                         int index) {
    _dataModel = dataModel;
    // Stored before the width is set, because PreferredWidth reads the cell's own copy of the step
    // and would otherwise use the previous one.
    _data = data;
    Index = index;
    const bool tier = data.IsTierCell();
    if (auto* rect = GetSceneObject().GetComponent<RectTransform>())
        rect->sizeDelta.x = PreferredWidth();
    // Both views are switched on every call, since the same cell may have shown the other kind of
    // step before.
    if (_tierView)
        _tierView->GetSceneObject().SetActive(tier);
    if (_normalView)
        _normalView->GetSceneObject().SetActive(!tier);
    // Without a data model the cell still gets its width and the right view, but no content.
    if (dataModel == nullptr)
        return;
    if (tier && _tierView)
        _tierView->SetData(dataModel, data, numPlayerTrophies);
    if (!tier && _normalView)
        _normalView->SetData(dataModel, data, numPlayerTrophies);
    DisplayRewards(*dataModel->Current());
}

// Fills the reward slots from the stored step and decides between the claimed look, the claim
// button and neither. A step without a reward list hides the panel and leaves the slots as they
// were.
void UITrophyRoadLoopScrollItem::DisplayRewards(const IReadMetaGameModel& model) {
    if (_rewardPanel)
        _rewardPanel->SetActive(_data.HasRewardList);
    if (!_data.HasRewardList)
        return;
    const auto& acquired = model.GetUserData().LeagueData.AcquiredRewardIds;
    const bool claimed = std::find(acquired.begin(), acquired.end(), _data.RewardId) != acquired.end();
    // Walks the slots, not the rewards: with three slots and two items the third slot is hidden,
    // and with four items the fourth is not drawn.
    for (std::size_t i = 0; i < _rewardsPreviewList.size(); ++i) {
        const Ref<SceneObject>& slot = _rewardsPreviewList[i];
        if (!slot)
            continue;
        slot->SetActive(i < _data.RewardItems.size());
        if (i >= _data.RewardItems.size())
            continue;
        const Item& item = _data.RewardItems[i];
        // A claimed reward asks for its icon with amount 0; the amount label then shows the
        // claimed text in its own colour instead of, say, "x50".
        if (SceneObject* icon = slot->FindChild("Icon"))
            if (auto* uiIcon = icon->GetComponent<UIIcon>())
                uiIcon->SetIconAndForget(IconHelper::GetIconId(item.Id, claimed ? 0 : item.Amount));
        if (SceneObject* amount = slot->FindChild("Amount"))
            if (auto* label = amount->GetComponent<Label>()) {
                label->SetText(claimed ? _textClaimed : fmt::format("x{}", item.Amount));
                label->color = claimed ? _claimedTextDefaultColor : _rewardTextColor;
            }
    }
    // An unclaimed reward is not enough to show the button; the model must also allow the claim at
    // this moment.
    if (_rewardClaimButton)
        _rewardClaimButton->SetActive(!claimed && CanAcquireCurrentReward());
}

// Asks the current model on each call and caches nothing. The empty id test answers for steps
// without a reward before the model is asked.
bool UITrophyRoadLoopScrollItem::CanAcquireCurrentReward() const {
    return _dataModel != nullptr && !_data.RewardId.empty() && _dataModel->Current()->CanAcquireSeasonReward(_data.RewardId);
}

void UITrophyRoadLoopScrollItem::OnBtnClaimClicked() {
    // Checked again at the press, because the model may have changed since the button was last
    // shown or hidden.
    if (!CanAcquireCurrentReward())
        return;
    _dataModel->Ops().AcquireLeagueRewards({_data.RewardId});
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIRewards");
}

// --- list ---------------------------------------------------------------------------------------------------

void UITrophyRoadLoopScrollViewer::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    Init();
    if (_loopScrollRect)
        _scrollChanged = _loopScrollRect->onValueChanged.Subscribe(
            [this](glm::vec2 position) { OnScrollRectValueChanged(position); });
    // Copies the measures of each created cell, so GetItemsSize works with the sizes the cells
    // really draw. Until the first cell exists, the defaults of TrophyRoadCellSizes apply.
    _cellCreated = ScrollItemCreatedEvent.Subscribe(*this, [this](SceneObject* cell, int) {
        if (auto* item = cell != nullptr ? cell->GetComponent<UITrophyRoadLoopScrollItem>() : nullptr) {
            _sizes.height = item->preferredHeight;
            _sizes.normalWidth = item->preferredWidthNormalItem;
            _sizes.tierWidth = item->preferredWidthTierItem;
        }
    });
}

void UITrophyRoadLoopScrollViewer::ProcessDataModel() {
    const MetaModelSnapshot model = _dataModel->Current();
    std::vector<TrophyRoadConfig> steps;
    for (const auto& step : model->GetAllTrophyRoadConfig())
        steps.push_back(*step);
    // Kept as a member for two reasons: the steps are built from it, and ShowUI compares it with
    // the model's config to notice a new season.
    _currentSeasonTrophyRoadRewardsConfig = model->GetCurrentSeasonTrophyRoadConfig();
    _listUIData = BuildTrophyRoadData(steps, _currentSeasonTrophyRoadRewardsConfig.get());
}

void UITrophyRoadLoopScrollViewer::ShowUI() {
    GetSceneObject().SetActive(true);
    if (_dataModel == nullptr)
        return;
    const MetaModelSnapshot model = _dataModel->Current();
    // A rebuild happens on the first show and whenever the model hands out a different config
    // object. While the season has no rewards config, the first test makes each show rebuild.
    if (!_currentSeasonTrophyRoadRewardsConfig ||
        _currentSeasonTrophyRoadRewardsConfig != model->GetCurrentSeasonTrophyRoadConfig()) {
        ProcessDataModel();
        if (list != nullptr) {
            // The old cells go before the new count is set, and the refill comes last so that it
            // works with the new number of steps.
            list->ClearCells();
            list->SetTotalCount(GetListDataCount());
            list->RefillCells();
        }
    }
    // Forgets the last reported range, so the next scroll change reports its range again even if
    // it is the one from before the list was hidden.
    _previousRangeType = RangeEventType::None;
    // Has to precede the cell refresh: ProvideData hands the cells the count that is reset here.
    RefreshDynamicData();
    if (list != nullptr)
        list->RefreshCells();
    // A stored position other than 0 wins over the one RefreshDynamicData has just set. Position 0
    // means no stored place, or one at the very start, and the list then snaps to the step of the
    // shown count.
    if (_cachedNormalizedPos != 0 && _loopScrollRect)
        _loopScrollRect->SetHorizontalNormalizedPosition(_cachedNormalizedPos);
    else
        SnapToCurrentLeaguePos(0);
}

void UITrophyRoadLoopScrollViewer::RefreshDynamicData() {
    const MetaModelSnapshot model = _dataModel->Current();
    const UserLeagueData& league = model->GetUserData().LeagueData;
    _countUpStart = league.UserViewedTrophyCount;
    _countUp.Start(league.UserViewedTrophyCount, league.CurrentTrophyCount);
    // Right after Start the current value is the last viewed count, so this finds the league the
    // player saw last, not the one just reached.
    auto [current, next] = model->CalculateLeagueRankFromTrophyCount(_countUp.current);
    if (!current)
        throw std::runtime_error("No League Rank Config for current Trophy Count");
    auto first = std::find_if(_listUIData.begin(), _listUIData.end(),
                              [&](const UITrophyRoadData& step) { return step.LeagueTier == current->LeagueTier; });
    // Index over step count gives a rough scroll position: if the tier begins at index 6 of 24
    // steps, that is 0.25.
    if (first != _listUIData.end() && _loopScrollRect && !_listUIData.empty())
        _loopScrollRect->SetHorizontalNormalizedPosition(static_cast<float>(first - _listUIData.begin()) /
                                                         static_cast<float>(_listUIData.size()));
}

// Refreshes the cells without rebuilding the steps; a new season's config is taken up by the next
// ShowUI.
void UITrophyRoadLoopScrollViewer::UpdateUI(const IReadMetaGameModel&) {
    if (list != nullptr)
        list->RefreshCells();
}

void UITrophyRoadLoopScrollViewer::HideUI() {
    // Read before the object is switched off, for the next ShowUI to restore.
    if (_loopScrollRect)
        _cachedNormalizedPos = _loopScrollRect->HorizontalNormalizedPosition();
    GetSceneObject().SetActive(false);
    // Hiding records the trophies as viewed even if the count-up was cut short, so it does not
    // replay from the old count next time.
    SaveViewedTrophyData();
}

void UITrophyRoadLoopScrollViewer::SaveViewedTrophyData() {
    // The save operation is sent only when there is something unviewed, so repeated calls after a
    // successful save cost nothing.
    if (_dataModel != nullptr && _dataModel->Current()->HasUserUnviewedTrophyLeagueDataChanges())
        _dataModel->Ops().SaveViewedTrophyLeagueData();
}

void UITrophyRoadLoopScrollViewer::StepCountUp(float deltaTime) {
    if (!_countUp.Running())
        return;
    // Runs on a straight line from the start value: from 100 to 200 in 2 seconds, the count is 125
    // after half a second. Step returns true just in the frame that reaches the target, so the
    // save is requested once per count-up.
    if (_countUp.Step(deltaTime, true, _countUpStart))
        SaveViewedTrophyData();
    // Comes after the step, so the cells also get the final value in the last frame.
    if (list != nullptr)
        list->RefreshCells();
}

void UITrophyRoadLoopScrollViewer::Update() {
    InputNavigationLoopScrollViewer::Update();
    StepCountUp(Clock::Main().DeltaTime());
}

void UITrophyRoadLoopScrollViewer::ScrollTo(int index, float time) {
    // Drops negative indices, which is what the step lookups return for no match.
    if (list != nullptr && index >= 0)
        list->ScrollToCellWithinTime(index, time);
}

// The index must lie inside the step list, as it is used unchecked; the callers here test it
// first. Index and trophy count are set together because the walk to the previous tier uses both.
void UITrophyRoadLoopScrollViewer::SetViewingMark(int index) {
    _currentViewingIndex = index;
    _currentViewingTierTrophyCount = _listUIData[static_cast<std::size_t>(index)].TrophyRequired;
}

void UITrophyRoadLoopScrollViewer::SnapToCurrentLeaguePos(float time) {
    // Uses the shown count, which at the start of a show is still the last viewed one.
    const int index = TrophyRoadSnapIndex(_listUIData, _countUp.current);
    if (index < 0)
        return;
    ScrollTo(index, time);
    SetViewingMark(index);
    SetNavSelectedScrollCell(index);
}

void UITrophyRoadLoopScrollViewer::ScrollToNextLeagueTier(float time) {
    const int index = TrophyRoadNextTierIndex(_listUIData, _currentViewingTierTrophyCount);
    if (index >= 0) {
        ScrollTo(index, time);
        SetViewingMark(index);
        SetNavSelectedScrollCell(index);
        return;
    }
    // No further tier: go to the last step, or 0 for an empty list. The trophy mark stays as it
    // was, since only the index is moved here.
    _currentViewingIndex = std::max(GetListDataCount() - 1, 0);
    ScrollTo(_currentViewingIndex, time);
    // Reports the far end at once instead of waiting for the scroll to arrive; the handler ignores
    // it if that range was the last one reported.
    OnScrollRectValueChanged({1.0f, 1.0f});
}

void UITrophyRoadLoopScrollViewer::ScrollToPrevLeagueTier(float time) {
    // No step can lie below 0 trophies, so the search is skipped and the list just returns to its
    // start.
    if (_currentViewingTierTrophyCount == 0) {
        ScrollTo(0, time);
        _currentViewingIndex = 0;
        return;
    }
    // From index 5 the walk begins at 4, and steps that carry a reward are passed over unless it
    // gets down to index 0.
    const int index = TrophyRoadPrevTierIndex(_listUIData, _currentViewingTierTrophyCount, _currentViewingIndex);
    if (index >= 0) {
        ScrollTo(index, time);
        SetViewingMark(index);
        SetNavSelectedScrollCell(index);
        return;
    }
    _currentViewingIndex = 0;
    ScrollTo(0, time);
    OnScrollRectValueChanged({0.0f, 0.0f});
}

int UITrophyRoadLoopScrollViewer::SnapToScrollCellWithItem(const std::string& itemId) {
    const int index = TrophyRoadIndexOfItem(_listUIData, itemId);
    // An id that no step holds passes -1 on to the selection, and the caller gets the same -1
    // back.
    SetNavSelectedScrollCell(index);
    return index;
}

void UITrophyRoadLoopScrollViewer::ProvideData(Transform& cell, int index) {
    auto* item = cell.GetSceneObject().GetComponent<UITrophyRoadLoopScrollItem>();
    if (item == nullptr || index < 0 || index >= GetListDataCount())
        return;
    const UITrophyRoadData& step = _listUIData[static_cast<std::size_t>(index)];
    // Passes the counted-up value rather than the real one, which is what makes the bars move
    // during the count-up.
    item->SetData(_dataModel, step, _countUp.current, index);
    // Set on each fill, because a reused cell could still carry the selection of its former index.
    item->SetUIScrollItemNavSelected(index == NavSelectedScrollCellIdx());
    // Filling a cell that has a reward moves the viewing mark to it, so the next jump between
    // tiers starts from there.
    if (step.HasRewardList)
        SetViewingMark(index);
}

glm::vec2 UITrophyRoadLoopScrollViewer::GetItemsSize(int itemsCount) const {
    // Sums mixed cell widths: one tier cell and two normal ones at the default sizes make 450 +
    // 400 + 400 = 1250.
    return TrophyRoadItemsSize(_listUIData, _sizes, itemsCount);
}

void UITrophyRoadLoopScrollViewer::OnScrollRectValueChanged(glm::vec2 position) {
    const RangeEventType type = ScrollRangerHelper::ProcessValueChangedRangeEventType(position.x);
    // Scrolling calls this with many positions inside one range; comparing with the last type
    // raises one event per change of range.
    if (type != _previousRangeType)
        RaiseRangeEvent(type);
    _previousRangeType = type;
}

void UITrophyRoadLoopScrollViewer::RaiseRangeEvent(RangeEventType type) {
    switch (type) {
        case RangeEventType::Start: OnScrollRectStartReachedEvent.Invoke(); break;
        case RangeEventType::MidRange: OnScrollRectMidRangeReachedEvent.Invoke(); break;
        case RangeEventType::End: OnScrollRectEndReachedEvent.Invoke(); break;
        case RangeEventType::None: break;
    }
}

}  // namespace orvo
