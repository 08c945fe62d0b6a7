// Freshly collected coins, gems and XP flying from the home screen to their counters: the list the rewards
// screen left on the blackboard is walked when the home screen shows, and each reward with a counter is
// handed to the single reward item, whose burst flies to it; the next follows once it has landed. Rewards
// without a counter are skipped with a warning.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/data/meta_records.h"
#include "ui/screens/home/reward_single_item.h"
#include "ui/screens/home/reward_vfx_tweener.h"

namespace orvo {

class IDataModel;
class RectTransform;

class UIRewardsAnimationController : public Behaviour {
public:
    static constexpr const char* RewardListToAnimateKey = "RewardsListToAnimate";

    /// Keeps the model and initialises the single item (and so its tweener).
    void Initialize(IDataModel* dataModel);
    /// The blackboard key of the counter a reward flies to; empty when it has none.
    static std::string TargetKeyOf(const std::string& rewardId, const IDataModel* dataModel);
    /// Raised as each reward's burst starts, with the reward's id.
    Event<const std::string&>& RewardAnimationStarted() { return _rewardAnimationStarted; }
    /// Rewards still to fly, the present one included.
    bool IsAnimating() const { return _currentRewardIndex < static_cast<int>(_rewardListToAnimate.size()); }

    // Authored on the template.
    Ref<RectTransform> _animationOriginPoint;
    Ref<UIRewardsScreenSingleItemBehaviour> _UIRewardsScreenSingleItem;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AnimateRewards();
    bool TryToSetupBlackboardForReward(const std::string& rewardID);
    void OnRewardTweeningStarted(const std::string& rewardId);
    void OnRewardTweeningFinished();

    IDataModel* _dataModel = nullptr;
    std::vector<Item> _rewardListToAnimate;
    std::int32_t _currentRewardIndex = 0;
    Disposable _tweeningStarted, _tweeningFinished;
    Event<const std::string&> _rewardAnimationStarted;
    ORVO_TYPE(UIRewardsAnimationController, Behaviour);
};

}  // namespace orvo
