/*
 * Fills a scrolling track from the current season and keeps its reward slots in step with the
 * player's record. The viewer builds one data entry per cell and ProvideData hands an entry to a
 * cell, which shows its beginning part at index 0 and its normal part elsewhere. Model updates
 * travel down from viewer to cell to slot. Clicks travel up: a claimable one ends in the normal
 * cell as a command, while a paid one reported as not claimable goes on as an event through the
 * cell to the viewer. Cells are filled again and again, and filling clears their events, so a
 * listener has to subscribe after the fill.
 */
#include "ui/screens/season/season_pass_track_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/selectable.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/season/track_math.h"

namespace orvo {

ORVO_REGISTER(UISeasonPassRewardItem) {
    type.Field("rewardImage", &UISeasonPassRewardItem::_rewardImage)
        .Field("rewardClaimedImageObj", &UISeasonPassRewardItem::_rewardClaimedImageObj)
        .Field("rewardAmountText", &UISeasonPassRewardItem::_rewardAmountText)
        .Field("claimRewardButton", &UISeasonPassRewardItem::_claimRewardButton)
        .Field("lockedOverlayObject", &UISeasonPassRewardItem::_lockedOverlayObject)
        .Field("readyToClaimHighlightObject", &UISeasonPassRewardItem::_readyToClaimHighlightObject);
}
ORVO_REGISTER(UISeasonPassBeginningItemBehaviour) {
    type.Field("pointsSliderBar", &UISeasonPassBeginningItemBehaviour::_pointsSliderBar)
        .Field("playerPointsIndicator", &UISeasonPassBeginningItemBehaviour::_playerPointsIndicator)
        .Field("pointsIndicatorIcon", &UISeasonPassBeginningItemBehaviour::_pointsIndicatorIcon)
        .Field("pointsIndicatorText", &UISeasonPassBeginningItemBehaviour::_pointsIndicatorText);
}
ORVO_REGISTER(UISeasonPassNormalItemBehaviour) {
    type.Field("freeRewardItem", &UISeasonPassNormalItemBehaviour::_freeRewardItem)
        .Field("paidRewardItem", &UISeasonPassNormalItemBehaviour::_paidRewardItem)
        .Field("milestoneBackingImage", &UISeasonPassNormalItemBehaviour::_milestoneBackingImage)
        .Field("milestoneBackingDefaultColor", &UISeasonPassNormalItemBehaviour::_milestoneBackingDefaultColor)
        .Field("milestoneBackingHighlightedColor", &UISeasonPassNormalItemBehaviour::_milestoneBackingHighlightedColor)
        .Field("milestoneText", &UISeasonPassNormalItemBehaviour::_milestoneText)
        .Field("milestoneTextDefaultColor", &UISeasonPassNormalItemBehaviour::_milestoneTextDefaultColor)
        .Field("milestoneTextHighlightedColor", &UISeasonPassNormalItemBehaviour::_milestoneTextHighlightedColor)
        .Field("leftPointsSliderBar", &UISeasonPassNormalItemBehaviour::_leftPointsSliderBar)
        .Field("rightPointsSliderBar", &UISeasonPassNormalItemBehaviour::_rightPointsSliderBar)
        .Field("pointsIndicatorObject", &UISeasonPassNormalItemBehaviour::_pointsIndicatorObject)
        .Field("pointsIndicatorIcon", &UISeasonPassNormalItemBehaviour::_pointsIndicatorIcon)
        .Field("pointsIndicatorText", &UISeasonPassNormalItemBehaviour::_pointsIndicatorText);
}
ORVO_REGISTER(UISeasonPassLoopScrollItem) {
    type.Field("seasonPassNormalItem", &UISeasonPassLoopScrollItem::_seasonPassNormalItem)
        .Field("seasonPassBeginningItem", &UISeasonPassLoopScrollItem::_seasonPassBeginningItem);
}
ORVO_REGISTER(UISeasonPassLoopScrollViewer) {}

namespace {

// Parts of a template may be unset; this lets the callers below skip the null check.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

// Searches all season configs by id, not just the current one, so a cell filled for a season still
// resolves it after another becomes current. It throws when the id is unknown, so callers use the
// result without a null check.
std::shared_ptr<SeasonPassConfig> FindSeason(const IReadMetaGameModel& model, const std::string& id) {
    for (auto& season : model.Configs().GetAll<SeasonPassConfig>())
        if (season->Id == id)
            return season;
    throw std::runtime_error("Season pass config not found for ID " + id);
}

/// Puts a marker at `marker.x` along its parent, or hides it.
void PlaceMarker(const Ref<SceneObject>& object, const PointsMarker& marker) {
    if (!object)
        return;
    object->SetActive(marker.shown);
    // A hidden marker keeps its old x, which does no harm because the position is written again
    // whenever it is shown.
    if (auto* rect = object->GetComponent<RectTransform>(); rect != nullptr && marker.shown)
        rect->anchoredPosition.x = marker.x;
}

// A missing bar or one without a RectTransform counts as width 0, so the marker calculation still
// gets a number.
float WidthOf(const Behaviour* behaviour) {
    if (behaviour == nullptr)
        return 0;
    auto* rect = behaviour->GetSceneObject().GetComponent<RectTransform>();
    return rect != nullptr ? rect->Rect().Width() : 0.0f;
}

}  // namespace

// --- reward slot --------------------------------------------------------------------------------------------

void UISeasonPassRewardItem::Awake() {
    // The button is wired once for the life of the slot. Refilling the slot changes only who
    // listens to its event.
    Behaviour::Awake();
    if (_claimRewardButton)
        _click = UIClickWiring::Wire(*_claimRewardButton, [this] { OnBtnClaimClicked(); });
}

void UISeasonPassRewardItem::OnDestroy() {
    _click.Dispose();
    Behaviour::OnDestroy();
}

// Shows the first item only. With items of amounts 50 and 5 the slot reads "x50" and the second is
// not drawn.
void UISeasonPassRewardItem::Initialize(IDataModel*, const std::vector<Item>& items) {
    if (!items.empty()) {
        const Item& first = items.front();
        if (_rewardImage)
            _rewardImage->SetIconAndForget(IconHelper::GetIconId(first.Id, first.Amount));
        if (_rewardAmountText)
            _rewardAmountText->SetText(fmt::format("x{}", first.Amount));
    }
    // A step without a reward on this track hides the whole slot; the picture and text left from
    // earlier data go out of sight with it.
    GetSceneObject().SetActive(!items.empty());
    // Drops the listeners of the step shown before, so callers must subscribe after Initialize.
    OnBtnClaimClickedEvent.Clear();
}

// Keeps both flags for the click handler and picks the look. Acquired wins over claimable: with
// both true only the claimed mark shows, with claimable alone the highlight shows, and with
// neither the lock overlay shows.
void UISeasonPassRewardItem::UpdateItemStatus(bool isRewardAcquired, bool canAcquireReward) {
    _isRewardAcquired = isRewardAcquired;
    _canBeAcquired = canAcquireReward;
    SetActive(_rewardClaimedImageObj, isRewardAcquired);
    SetActive(_lockedOverlayObject, !isRewardAcquired && !canAcquireReward);
    SetActive(_claimRewardButton, canAcquireReward && !isRewardAcquired);
    SetActive(_readyToClaimHighlightObject, canAcquireReward && !isRewardAcquired);
}

void UISeasonPassRewardItem::SetUISelected(bool isSelected) {
    UiEventSystem* events = UiEventSystem::Current();
    if (events == nullptr || !_claimRewardButton)
        return;
    // Deselecting clears the global selection only if this slot's button still holds it. If cell 4
    // was selected before cell 3 is deselected, cell 3 must leave cell 4's selection alone.
    if (isSelected)
        events->SetSelectedGameObject(_claimRewardButton.Get());
    else if (events->CurrentSelected() == _claimRewardButton.Get())
        events->SetSelectedGameObject(nullptr);
}

// Reports the flag from the last UpdateItemStatus and does not ask the model again. An acquired
// reward raises no event at all.
void UISeasonPassRewardItem::OnBtnClaimClicked() {
    if (_isRewardAcquired)
        return;
    OnBtnClaimClickedEvent.Invoke(_canBeAcquired);
}

// --- beginning cell -----------------------------------------------------------------------------------------

void UISeasonPassBeginningItemBehaviour::SetData(IDataModel* dataModel, const UISeasonPassData& data,
                                                 int numPlayerPoints) {
    if (dataModel == nullptr)
        return;
    // Looked up by the id in the cell's data, and throws if that season is not in the configs.
    const auto season = FindSeason(*dataModel->Current(), data.SeasonPassId);
    if (_pointsIndicatorIcon)
        _pointsIndicatorIcon->SetIconAndForget(season->PointsIconAssetName);
    if (_pointsIndicatorText)
        _pointsIndicatorText->SetText(fmt::format("{}", numPlayerPoints));
    PlaceMarker(_playerPointsIndicator, BeginningStepMarker(data, numPlayerPoints, WidthOf(_pointsSliderBar.Get())));
    // The beginning cell has a single bar for its whole range, unlike the normal cell, which
    // splits its range at the required points.
    if (_pointsSliderBar)
        _pointsSliderBar->SetUIBarFill(TrackFill(data.RangeMin, data.RangeMax, static_cast<float>(numPlayerPoints)));
}

// --- normal cell --------------------------------------------------------------------------------------------

void UISeasonPassNormalItemBehaviour::OnDestroy() {
    _freeClick.Dispose();
    _paidClick.Dispose();
    Behaviour::OnDestroy();
}

void UISeasonPassNormalItemBehaviour::SetData(IDataModel* dataModel, const UISeasonPassData& data,
                                              int numPlayerPoints) {
    // Stored before the null check because UpdateUI and the claim handlers use them long after
    // this call. With a null model the cell keeps its old look and Claim does nothing.
    _dataModel = dataModel;
    _seasonPassData = data;
    if (dataModel == nullptr)
        return;
    // One snapshot serves the season lookup and the reward states below.
    const MetaModelSnapshot model = dataModel->Current();
    const auto season = FindSeason(*model, data.SeasonPassId);
    const float points = static_cast<float>(numPlayerPoints);
    const float required = static_cast<float>(data.RequiredPoints);

    if (_pointsIndicatorIcon)
        _pointsIndicatorIcon->SetIconAndForget(season->PointsIconAssetName);
    if (_pointsIndicatorText)
        _pointsIndicatorText->SetText(fmt::format("{}", numPlayerPoints));
    // The marker is placed using the width of the left bar, so that bar needs its layout size
    // before the cell is filled.
    PlaceMarker(_pointsIndicatorObject, NormalStepMarker(data, numPlayerPoints, WidthOf(_leftPointsSliderBar.Get())));

    // Reaching the exact number counts: at 100 required, 99 points give the default colours and
    // 100 the highlighted ones. The points are those passed in by the viewer, while the reward
    // states in UpdateUI come from the model, so the two may differ for a while.
    const bool reached = numPlayerPoints >= data.RequiredPoints;
    if (_milestoneText) {
        _milestoneText->SetText(fmt::format("{}", data.RequiredPoints));
        _milestoneText->color = reached ? _milestoneTextHighlightedColor : _milestoneTextDefaultColor;
    }
    if (_milestoneBackingImage)
        _milestoneBackingImage->color = reached ? _milestoneBackingHighlightedColor : _milestoneBackingDefaultColor;

    // The step splits its range at the required points. With a range of 50 to 150 and 100
    // required, the left bar covers 50 to 100 and the right bar 100 to 150.
    if (_leftPointsSliderBar) {
        _leftPointsSliderBar->SetUIBarFill(TrackFill(data.RangeMin, required, points));
        // Hides a bar that has no length. A left edge of 100 with 100 required leaves nothing to
        // fill; the edge is rounded first because the required points are a whole number.
        _leftPointsSliderBar->GetSceneObject().SetActive(RoundHalfEven(data.RangeMin) != data.RequiredPoints);
    }
    if (_rightPointsSliderBar) {
        _rightPointsSliderBar->SetUIBarFill(TrackFill(required, data.RangeMax, points));
        _rightPointsSliderBar->GetSceneObject().SetActive(RoundHalfEven(data.RangeMax) != data.RequiredPoints);
    }

    // The old subscriptions go before the slots are set up again, so a refilled cell does not
    // answer one click twice.
    _freeClick.Dispose();
    _paidClick.Dispose();
    if (_freeRewardItem) {
        // Initialize clears the slot's event, so it has to run before the Subscribe on the next
        // line. The paid slot follows the same order.
        _freeRewardItem->Initialize(dataModel, data.FreeRewardsItems);
        _freeClick = _freeRewardItem->OnBtnClaimClickedEvent.Subscribe([this](bool can) { OnClaimFreeReward(can); });
    }
    if (_paidRewardItem) {
        _paidRewardItem->Initialize(dataModel, data.PaidRewardsItems);
        _paidClick = _paidRewardItem->OnBtnClaimClickedEvent.Subscribe([this](bool can) { OnClaimPaidReward(can); });
    }
    // Sets the claim states at once, so a refilled cell does not show those of its former step
    // until the next model update.
    UpdateUI(*model);
    // Drops whoever listened for the former step. The owner has to subscribe after SetData, as
    // UISeasonPassLoopScrollItem::SetData does.
    OnUnclaimableRewardClickedEvent.Clear();
}

// Refreshes the reward states only; points, bars and colours change through SetData.
void UISeasonPassNormalItemBehaviour::UpdateUI(const IReadMetaGameModel& model) {
    const UserPBPData record = model.GetUserPBPData(_seasonPassData.SeasonPassId);
    // An empty id means no reward on that track, and it is neither acquired nor claimable.
    auto acquired = [&record](const std::string& id) {
        return !id.empty() && std::find(record.AcquiredRewardIds.begin(), record.AcquiredRewardIds.end(), id) !=
                                  record.AcquiredRewardIds.end();
    };
    // The model decides whether a reward can be claimed, using the season id this cell was filled
    // with.
    auto claimable = [&](const std::string& id) {
        return !id.empty() && model.CanAcquirePBPReward(_seasonPassData.SeasonPassId, id);
    };
    if (_freeRewardItem)
        _freeRewardItem->UpdateItemStatus(acquired(_seasonPassData.FreeRewardsId),
                                          claimable(_seasonPassData.FreeRewardsId));
    if (_paidRewardItem)
        _paidRewardItem->UpdateItemStatus(acquired(_seasonPassData.PaidRewardsId),
                                          claimable(_seasonPassData.PaidRewardsId));
}

// Deselecting goes to both slots because either may hold the selection. Selecting goes to just
// one: the free slot if it is visible, otherwise the paid one, so a step with only a paid reward
// can still be reached.
void UISeasonPassNormalItemBehaviour::SetUISelected(bool isSelected) {
    if (!isSelected) {
        if (_freeRewardItem)
            _freeRewardItem->SetUISelected(false);
        if (_paidRewardItem)
            _paidRewardItem->SetUISelected(false);
        return;
    }
    if (_freeRewardItem && _freeRewardItem->GetSceneObject().IsActiveInHierarchy())
        _freeRewardItem->SetUISelected(true);
    else if (_paidRewardItem && _paidRewardItem->GetSceneObject().IsActiveInHierarchy())
        _paidRewardItem->SetUISelected(true);
}

// Issues the command for this one reward and then opens the rewards screen. Without a data model
// neither happens.
void UISeasonPassNormalItemBehaviour::Claim(const std::string& rewardId) {
    if (_dataModel == nullptr)
        return;
    _dataModel->Ops().AcquirePBPRewards(_seasonPassData.SeasonPassId, rewardId);
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIRewards");
}

void UISeasonPassNormalItemBehaviour::OnClaimFreeReward(bool canClaimReward) {
    if (canClaimReward)
        Claim(_seasonPassData.FreeRewardsId);
}

// Unlike the free handler, this one passes a refused click on as an event, and the cell and viewer
// forward it without arguments.
void UISeasonPassNormalItemBehaviour::OnClaimPaidReward(bool canClaimReward) {
    if (canClaimReward)
        Claim(_seasonPassData.PaidRewardsId);
    else
        OnUnclaimableRewardClickedEvent.Invoke();
}

// --- cell ---------------------------------------------------------------------------------------------------

void UISeasonPassLoopScrollItem::SetData(IDataModel* dataModel, const UISeasonPassData& data, int numPlayerPoints,
                                         int index) {
    Index = index;
    // Index 0 is the start of the track. A cell holds both layouts, so the same object can serve
    // as the start or as a step when it is reused.
    const bool beginning = index == 0;
    if (_seasonPassBeginningItem)
        _seasonPassBeginningItem->GetSceneObject().SetActive(beginning);
    if (_seasonPassNormalItem)
        _seasonPassNormalItem->GetSceneObject().SetActive(!beginning);
    // Only the visible layout gets the data. The hidden one keeps what it had, so later updates
    // have to check which is active.
    if (beginning && _seasonPassBeginningItem)
        _seasonPassBeginningItem->SetData(dataModel, data, numPlayerPoints);
    if (!beginning && _seasonPassNormalItem)
        _seasonPassNormalItem->SetData(dataModel, data, numPlayerPoints);
    // SetData on the normal part clears its event, so the forwarding is attached after it. At
    // index 0 that call is skipped, and this Dispose is what keeps a second forwarder from piling
    // up.
    _normalUnclaimable.Dispose();
    if (_seasonPassNormalItem)
        _normalUnclaimable = _seasonPassNormalItem->OnUnclaimableRewardClickedEvent.Subscribe(
            [this] { OnUnclaimablePaidRewardClickedEvent.Invoke(); });
    // The viewer's former subscription goes too, and ProvideData adds a new one after this call
    // returns.
    OnUnclaimablePaidRewardClickedEvent.Clear();
}

// Skips a hidden normal part, whose data may belong to a step this cell no longer shows. The
// beginning part takes its points from SetData only.
void UISeasonPassLoopScrollItem::OnMetaGameModelUpdated(const IReadMetaGameModel& model) {
    if (_seasonPassNormalItem && _seasonPassNormalItem->GetSceneObject().IsActiveInHierarchy())
        _seasonPassNormalItem->UpdateUI(model);
}

void UISeasonPassLoopScrollItem::SetUIScrollItemNavSelected(bool isSelected) {
    LoopScrollItem::SetUIScrollItemNavSelected(isSelected);
    if (_seasonPassNormalItem && _seasonPassNormalItem->GetSceneObject().IsActiveInHierarchy())
        _seasonPassNormalItem->SetUISelected(isSelected);
}

// --- list ---------------------------------------------------------------------------------------------------

void UISeasonPassLoopScrollViewer::OnDestroy() {
    // These subscriptions capture the viewer, so they are released before the base teardown.
    _cellSubscriptions.clear();
    UIMetagamePBPSystemLoopScrollViewer::OnDestroy();
}

// Rebuilds the list data from the current season. It is cleared first, so a missing model or
// season gives an empty list and not the old steps.
void UISeasonPassLoopScrollViewer::InitProcessFromDataModel() {
    _uiData.clear();
    if (_dataModel == nullptr)
        return;
    const MetaModelSnapshot model = _dataModel->Current();
    auto season = model->GetCurrentSeasonPassConfig();
    if (!season)
        return;
    _seasonPassConfig = season;
    _uiData = BuildSeasonPassData(*model, *season);
}

// Returns the count last stored as viewed, which can trail the real one. With 120 viewed and 180
// held this gives 120.
int UISeasonPassLoopScrollViewer::GetPreviousViewedPointsCount() const {
    if (_dataModel == nullptr || !_seasonPassConfig)
        return 0;
    return _dataModel->Current()->GetUserPBPData(_seasonPassConfig->Id).UserViewedPointsCount;
}

// Returns the full total, not the gain: with 120 viewed and 180 held it gives 180, not 60.
int UISeasonPassLoopScrollViewer::GetNewPointsCount() const {
    if (_dataModel == nullptr || !_seasonPassConfig)
        return 0;
    return _dataModel->Current()->GetUserPBPData(_seasonPassConfig->Id).CurrentPointsCount;
}

// Uses the total the player holds, not CurrentPointsCount(), so the cell chosen does not depend on
// the count being drawn.
int UISeasonPassLoopScrollViewer::GetCurrentUserCellIndex() const {
    return CurrentSeasonPassCellIndex(_uiData, GetNewPointsCount());
}

// Sends only the season id; the points to store are not passed along.
void UISeasonPassLoopScrollViewer::OnPointsLerpEnded() {
    if (_dataModel != nullptr && _seasonPassConfig)
        _dataModel->Ops().SaveViewedPBPUserData(_seasonPassConfig->Id);
}

void UISeasonPassLoopScrollViewer::OnSetVisible() {
    UIMetagamePBPSystemLoopScrollViewer::OnSetVisible();
    SetNavSelectedScrollCell(GetCurrentUserCellIndex());
}

// Fills a cell for the given index. A cell without the expected component or an index outside the
// list is left untouched.
void UISeasonPassLoopScrollViewer::ProvideData(Transform& cell, int index) {
    auto* item = cell.GetSceneObject().GetComponent<UISeasonPassLoopScrollItem>();
    if (item == nullptr || index < 0 || index >= GetListDataCount())
        return;
    item->SetData(_dataModel, _uiData[static_cast<std::size_t>(index)], CurrentPointsCount(), index);
    // A reused cell may still carry the selection of its former index, so it is set again on each
    // fill, to false as well as true.
    item->SetUIScrollItemNavSelected(index == NavSelectedScrollCellIdx());
    // Keyed by the cell's object, so refilling replaces its entry and the map holds one
    // subscription per cell. It has to follow SetData, which clears the event.
    _cellSubscriptions[&cell.GetSceneObject()] =
        item->OnUnclaimablePaidRewardClickedEvent.Subscribe([this] { OnUnclaimablePaidRewardClickedEvent.Invoke(); });
}

// Reaches only the cells that exist now. Other steps need no update, because SetData reads the
// current model when they are given a cell.
void UISeasonPassLoopScrollViewer::OnMetaGameModelUpdated(const IReadMetaGameModel& model) {
    for (const Ref<SceneObject>& cell : GetAllScrollCells())
        if (cell)
            if (auto* item = cell->GetComponent<UISeasonPassLoopScrollItem>())
                item->OnMetaGameModelUpdated(model);
}

// Finds the first step that holds the item, looking at free rewards before paid ones. An item
// found on steps 2 and 5 selects step 2.
void UISeasonPassLoopScrollViewer::SetNavSelectedScrollCell(const std::string& itemId) {
    for (std::size_t i = 0; i < _uiData.size(); ++i) {
        for (const auto* items : {&_uiData[i].FreeRewardsItems, &_uiData[i].PaidRewardsItems})
            for (const Item& item : *items)
                if (item.Id == itemId) {
                    // The cast to int picks the overload that takes an index.
                    SetNavSelectedScrollCell(static_cast<int>(i));
                    return;
                }
    }
    // No step holds the item; -1 is not the index of any cell.
    SetNavSelectedScrollCell(-1);
}

}  // namespace orvo
