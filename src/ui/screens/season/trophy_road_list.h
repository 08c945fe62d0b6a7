// The trophy road list of "UITrophyRoad": every league step in ascending order, the season's reward on the
// steps that have one with its claim button, half-bars towards the neighbouring steps and the player's step
// highlighted. Shown, it counts the trophies up from the last viewed value and then records them as viewed;
// it keeps its scroll position between visits, and jumps between league tiers.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "ui/framework/lists/input_navigation_loop_scroll_viewer.h"
#include "ui/screens/season/track_math.h"
#include "ui/screens/season/trophy_road_data.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class Label;
class LeagueVisualDataList;
class UIIcon;
class UiImage;
class UISliderBar;
struct SeasonTrophyRoadRewardsConfig;

/// What the tier and the normal view of a step share: the league icon, the half-bars and the highlight of
/// the player's step.
class UITrophyRoadStepView : public Behaviour {
public:
    virtual void SetData(IDataModel* dataModel, const UITrophyRoadData& data, int numPlayerTrophies);

    Ref<UIIcon> _iconLeague;
    Ref<UISliderBar> _uiSliderLeft, _uiSliderRight;
    std::vector<Ref<SceneObject>> _leftSliderIncrementObjList, _rightSliderIncrementObjList;
    std::vector<Ref<SceneObject>> _selectionHighlightList;
    Ref<Label> _textTrophies;
    std::shared_ptr<LeagueVisualDataList> _leagueVisualDataList;

protected:
    /// The step the player's current trophies stand on is this one.
    static bool IsPlayersStep(const IReadMetaGameModel& model, const UITrophyRoadData& data);
    ORVO_TYPE(UITrophyRoadStepView, Behaviour);
};

class UITrophyRoadNormalItemBehaviour : public UITrophyRoadStepView {
public:
    void SetData(IDataModel* dataModel, const UITrophyRoadData& data, int numPlayerTrophies) override;
    Ref<UiImage> _imgRankShield;
    ORVO_TYPE(UITrophyRoadNormalItemBehaviour, UITrophyRoadStepView);
};

class UITrophyRoadTierItemBehaviour : public UITrophyRoadStepView {
public:
    void SetData(IDataModel* dataModel, const UITrophyRoadData& data, int numPlayerTrophies) override;
    Ref<UIIcon> _iconFrame;
    Ref<UIIcon> _iconLeagueDetail;
    Ref<Label> _textLeague;
    Ref<UiImage> _imgRankBannerBase;
    std::vector<Ref<UiImage>> _imgRankDecorList;
    ORVO_TYPE(UITrophyRoadTierItemBehaviour, UITrophyRoadStepView);
};

class UITrophyRoadLoopScrollItem : public LoopScrollItem {
public:
    void SetData(IDataModel* dataModel, const UITrophyRoadData& data, int numPlayerTrophies, int index);
    bool CanAcquireCurrentReward() const;
    void OnBtnClaimClicked();
    const UITrophyRoadData& Data() const { return _data; }
    float PreferredWidth() const;

    Ref<UITrophyRoadNormalItemBehaviour> _normalView;
    Ref<UITrophyRoadTierItemBehaviour> _tierView;
    Ref<SceneObject> _rewardPanel;
    /// Reward slots: each an object with an icon ("Icon") and a text ("Amount").
    std::vector<Ref<SceneObject>> _rewardsPreviewList;
    Ref<SceneObject> _rewardClaimButton;
    Color _rewardTextColor = Color::White();
    Color _claimedTextDefaultColor = Color::White();
    std::string _textClaimed = "CLAIMED";
    float preferredHeight = 960;
    float preferredWidthNormalItem = 400;
    float preferredWidthTierItem = 450;

protected:
    void Awake() override;
    void OnDestroy() override { _claimClick.Dispose(); }

private:
    void DisplayRewards(const IReadMetaGameModel& model);
    IDataModel* _dataModel = nullptr;
    UITrophyRoadData _data;
    Disposable _claimClick;
    ORVO_TYPE(UITrophyRoadLoopScrollItem, LoopScrollItem);
};

class UITrophyRoadLoopScrollViewer : public InputNavigationLoopScrollViewer {
public:
    void Initialize(IDataModel* dataModel);
    void ShowUI();
    void UpdateUI(const IReadMetaGameModel& model);
    void HideUI();
    void ResetScrollRectCachedNormalizedPos() { _cachedNormalizedPos = 0; }
    int SnapToScrollCellWithItem(const std::string& itemId);
    void ScrollToNextLeagueTier(float time);
    void ScrollToPrevLeagueTier(float time);
    void SnapToCurrentLeaguePos(float time);
    void ProvideData(Transform& cell, int index) override;
    int GetListDataCount() const override { return static_cast<int>(_listUIData.size()); }
    glm::vec2 GetItemsSize(int itemsCount) const;
    void OnScrollRectValueChanged(glm::vec2 position);
    /// One frame of the count-up.
    void StepCountUp(float deltaTime);

    const std::vector<UITrophyRoadData>& Data() const { return _listUIData; }
    int AnimatedTrophies() const { return _countUp.current; }
    int ViewingIndex() const { return _currentViewingIndex; }

    Event<> OnScrollRectStartReachedEvent, OnScrollRectMidRangeReachedEvent, OnScrollRectEndReachedEvent;

protected:
    void Update() override;

private:
    void ProcessDataModel();
    void RefreshDynamicData();
    void SaveViewedTrophyData();
    void ScrollTo(int index, float time);
    void SetViewingMark(int index);
    void RaiseRangeEvent(RangeEventType type);

    IDataModel* _dataModel = nullptr;
    std::vector<UITrophyRoadData> _listUIData;
    std::shared_ptr<SeasonTrophyRoadRewardsConfig> _currentSeasonTrophyRoadRewardsConfig;
    TrophyRoadCellSizes _sizes;
    PointsCountUp _countUp;
    int _countUpStart = 0;
    float _cachedNormalizedPos = 0;
    int _currentViewingTierTrophyCount = 0;
    int _currentViewingIndex = 0;
    RangeEventType _previousRangeType = RangeEventType::None;
    Disposable _scrollChanged, _cellCreated;
    ORVO_TYPE(UITrophyRoadLoopScrollViewer, InputNavigationLoopScrollViewer);
};

}  // namespace orvo
