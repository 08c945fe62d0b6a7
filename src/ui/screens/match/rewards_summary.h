// The rewards summary (the screen's object "UIRewardScreenSummary"): one item per reward, made from the item
// template under the content, laid out by the layout rule, popping in one after another; skipping shows
// them all at once, confirming plays the collect haptics and tells the screen.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "foundation/haptics/haptics_config.h"
#include "metagame/model/data/meta_records.h"
#include "engine/scene/behaviour.h"
#include "ui/screens/match/rewards_summary_layout.h"

namespace orvo {

class GridLayoutGroup;
class IDataModel;
class RectTransform;
class UIRewardsSummaryItem;

class UIRewardsSummaryBehaviour : public Behaviour {
public:
    /// Remembers the grid's and the content's layout as the defaults the summary returns to.
    void Initialize(IDataModel* dataModel);
    /// One item per reward (grouped and sorted), popping in; nothing to show confirms at once.
    void ShowUI(const std::vector<Item>& rewards);
    /// Destroys the items and puts the layout back.
    void HideUI();
    /// One item per id with the amounts summed, by display priority, without the XP.
    std::vector<Item> SortRewards(const std::vector<Item>& rewards) const;
    /// The pop-in: each item shows and its animation's length passes before the next.
    Task<> PlayRewardItemsAnimation();
    void OnBtnSkipClicked();
    void OnBtnConfirmClicked();
    /// Shows the button and gives it the input focus.
    void SetButtonActive(SceneObject* button);

    /// Raised when the player confirms the summary.
    Event<>& ConfirmEvent() { return _confirmEvent; }
    const std::vector<Ref<UIRewardsSummaryItem>>& Items() const { return _items; }
    /// The rewards the items show, in their order.
    const std::vector<Item>& ShownRewards() const { return _shown; }
    bool IsPlaying() const { return _coroutine.IsRunning(); }

    Ref<SceneObject> _btnConfirm, _btnSkip;
    Ref<RectTransform> _content;
    Ref<UIRewardsSummaryItem> _rewardItemPrefab;
    HapticsConfigGroup _collectHapticsConfig;
    Ref<GridLayoutGroup> _layout;
    RewardsSummaryLayoutRule _layoutRule;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowConfirm();
    /// The collect haptics, the summary hidden, ConfirmEvent raised.
    void Confirm();
    void ApplyLayout(const RewardsSummaryLayout& layout);

    std::vector<Ref<UIRewardsSummaryItem>> _items;
    std::vector<Item> _shown;
    IDataModel* _dataModel = nullptr;
    Routine _coroutine;
    Event<> _confirmEvent;
    std::vector<Disposable> _wiring;
    bool _defaultsTaken = false;
    /// The frame the confirm button came up: the press that brought it does not confirm too.
    std::int64_t _confirmShownFrame = -1;
    ORVO_TYPE(UIRewardsSummaryBehaviour, Behaviour);
};

}  // namespace orvo
