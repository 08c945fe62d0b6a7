// The season pass's points track: a beginning cell, then one cell per step with its milestone, a free and
// a paid reward slot, half-bars towards the neighbouring steps and the marker of the player's points. The
// list counts the points up when shown and then records them as viewed; a press on a locked paid reward
// travels up to the screen, which offers the paid track.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "metagame/model/data/meta_records.h"
#include "ui/framework/lists/loop_scroll_viewer.h"
#include "ui/screens/season/pbp_loop_scroll_viewer.h"
#include "ui/screens/season/season_pass_data.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class Label;
class UIIcon;
class UiImage;
class UISliderBar;
struct SeasonPassConfig;

/// One reward slot of a step: the first reward's icon and amount, claimed mark, locked overlay, claim button.
class UISeasonPassRewardItem : public Behaviour {
public:
    void Initialize(IDataModel* dataModel, const std::vector<Item>& items);
    void UpdateItemStatus(bool isRewardAcquired, bool canAcquireReward);
    void SetUISelected(bool isSelected);
    void OnBtnClaimClicked();
    bool CanBeAcquired() const { return _canBeAcquired; }
    bool IsRewardAcquired() const { return _isRewardAcquired; }
    /// Raised with whether the reward can be claimed now.
    Event<bool> OnBtnClaimClickedEvent;

    Ref<UIIcon> _rewardImage;
    Ref<SceneObject> _rewardClaimedImageObj;
    Ref<Label> _rewardAmountText;
    Ref<SceneObject> _claimRewardButton;
    Ref<SceneObject> _lockedOverlayObject;
    Ref<SceneObject> _readyToClaimHighlightObject;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _canBeAcquired = false;
    bool _isRewardAcquired = false;
    Disposable _click;
    ORVO_TYPE(UISeasonPassRewardItem, Behaviour);
};

class UISeasonPassBeginningItemBehaviour : public Behaviour {
public:
    void SetData(IDataModel* dataModel, const UISeasonPassData& data, int numPlayerPoints);

    Ref<UISliderBar> _pointsSliderBar;
    Ref<SceneObject> _playerPointsIndicator;
    Ref<UIIcon> _pointsIndicatorIcon;
    Ref<Label> _pointsIndicatorText;
    ORVO_TYPE(UISeasonPassBeginningItemBehaviour, Behaviour);
};

class UISeasonPassNormalItemBehaviour : public Behaviour {
public:
    void SetData(IDataModel* dataModel, const UISeasonPassData& data, int numPlayerPoints);
    void UpdateUI(const IReadMetaGameModel& model);
    void SetUISelected(bool isSelected);
    void OnClaimFreeReward(bool canClaimReward);
    void OnClaimPaidReward(bool canClaimReward);
    const UISeasonPassData& Data() const { return _seasonPassData; }
    Event<> OnUnclaimableRewardClickedEvent;

    Ref<UISeasonPassRewardItem> _freeRewardItem, _paidRewardItem;
    Ref<UiImage> _milestoneBackingImage;
    Color _milestoneBackingDefaultColor = Color::White();
    Color _milestoneBackingHighlightedColor = Color::White();
    Ref<Label> _milestoneText;
    Color _milestoneTextDefaultColor = Color::White();
    Color _milestoneTextHighlightedColor = Color::White();
    Ref<UISliderBar> _leftPointsSliderBar, _rightPointsSliderBar;
    Ref<SceneObject> _pointsIndicatorObject;
    Ref<UIIcon> _pointsIndicatorIcon;
    Ref<Label> _pointsIndicatorText;

protected:
    void OnDestroy() override;

private:
    void Claim(const std::string& rewardId);
    IDataModel* _dataModel = nullptr;
    UISeasonPassData _seasonPassData;
    Disposable _freeClick, _paidClick;
    ORVO_TYPE(UISeasonPassNormalItemBehaviour, Behaviour);
};

class UISeasonPassLoopScrollItem : public LoopScrollItem {
public:
    void SetData(IDataModel* dataModel, const UISeasonPassData& data, int numPlayerPoints, int index);
    void OnMetaGameModelUpdated(const IReadMetaGameModel& model);
    void SetUIScrollItemNavSelected(bool isSelected) override;
    Event<> OnUnclaimablePaidRewardClickedEvent;

    Ref<UISeasonPassNormalItemBehaviour> _seasonPassNormalItem;
    Ref<UISeasonPassBeginningItemBehaviour> _seasonPassBeginningItem;

protected:
    void OnDestroy() override { _normalUnclaimable.Dispose(); }

private:
    Disposable _normalUnclaimable;
    ORVO_TYPE(UISeasonPassLoopScrollItem, LoopScrollItem);
};

class UISeasonPassLoopScrollViewer : public UIMetagamePBPSystemLoopScrollViewer {
public:
    void ProvideData(Transform& cell, int index) override;
    int GetListDataCount() const override { return static_cast<int>(_uiData.size()); }
    void OnSetVisible() override;
    void OnMetaGameModelUpdated(const IReadMetaGameModel& model) override;
    /// Selects the step holding a reward with that item id; none: -1.
    void SetNavSelectedScrollCell(const std::string& itemId);
    using InputNavigationLoopScrollViewer::SetNavSelectedScrollCell;
    const std::vector<UISeasonPassData>& Data() const { return _uiData; }
    Event<> OnUnclaimablePaidRewardClickedEvent;

protected:
    void InitProcessFromDataModel() override;
    int GetPreviousViewedPointsCount() const override;
    int GetNewPointsCount() const override;
    int GetCurrentUserCellIndex() const override;
    void OnPointsLerpEnded() override;
    void OnDestroy() override;

private:
    std::vector<UISeasonPassData> _uiData;
    std::shared_ptr<SeasonPassConfig> _seasonPassConfig;
    /// One forwarding subscription per cell object (each refill of a cell clears the cell's own event).
    std::map<const SceneObject*, Disposable> _cellSubscriptions;
    ORVO_TYPE(UISeasonPassLoopScrollViewer, UIMetagamePBPSystemLoopScrollViewer);
};

}  // namespace orvo
