/*
 * Plays a queue of rewards one at a time through a single reusable item. `OnEnable` subscribes to
 * the item's events and takes the list from the blackboard, then `AnimateRewards` skips to the
 * first reward with a usable counter and shows the item. The item's finished event hides it,
 * advances the index and calls `AnimateRewards` again. The blackboard links the two classes: the
 * counter's object is copied there under the key that the item reads. `OnDisable` drops the list,
 * the index and the subscriptions.
 */
#include "ui/screens/home/reward_fly.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "ui/framework/manager/ui_blackboard.h"

namespace orvo {

ORVO_REGISTER(UIRewardsAnimationController) {
    type.Field("animationOriginPoint", &UIRewardsAnimationController::_animationOriginPoint)
        .Field("singleItem", &UIRewardsAnimationController::_UIRewardsScreenSingleItem);
}

void UIRewardsAnimationController::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    if (_UIRewardsScreenSingleItem)
        _UIRewardsScreenSingleItem->Initialize();
}

// Maps an id to the key under which its counter is published, such as "Gem" to
// "HUDGemIconTransform". The three currencies match exactly and need no model; only characters and
// their shards are looked up in the configuration.
std::string UIRewardsAnimationController::TargetKeyOf(const std::string& rewardId,
                                                      const IDataModel* dataModel) {
    // A substring test, made first: an id with "Emote" or "Skin" anywhere in it gets no counter
    // and is never looked up.
    if (rewardId.find("Emote") != std::string::npos || rewardId.find("Skin") != std::string::npos)
        return {};
    if (rewardId == "Coin")
        return "HUDCoinIconTransform";
    if (rewardId == "Gem")
        return "HUDGemIconTransform";
    if (rewardId == "Xp")
        return "HUDXpIconTransform";
    if (dataModel == nullptr)
        return {};
    try {
        std::shared_ptr<IConfigEntity> entity = dataModel->Configs().GetEntity(rewardId);
        if (std::dynamic_pointer_cast<CharacterConfig>(entity) ||
            std::dynamic_pointer_cast<CharacterShardsConfig>(entity))
            return "HUDCollectionIconTransform";
    } catch (const std::exception&) {
        // An id the configuration lacks has no counter: it is skipped like any other.
    }
    return {};
}

void UIRewardsAnimationController::OnEnable() {
    // Subscribed before the list is read, because `AnimateRewards` can raise the started event
    // from within this call, and the first reward's event would be missed.
    if (_UIRewardsScreenSingleItem) {
        _tweeningStarted = _UIRewardsScreenSingleItem->TweeningStarted().Subscribe(
            [this](const std::string& id) { OnRewardTweeningStarted(id); });
        _tweeningFinished =
            _UIRewardsScreenSingleItem->TweeningFinished().Subscribe([this] { OnRewardTweeningFinished(); });
    }
    Blackboard* board = UiBlackboard();
    std::vector<Item> rewards;
    if (board != nullptr && board->TryGetValue(RewardListToAnimateKey, rewards)) {
        _rewardListToAnimate = std::move(rewards);
        _currentRewardIndex = 0;
        AnimateRewards();
    }
}

// Removing the key keeps the next enable from playing the same list again, and clearing the list
// makes `IsAnimating` false.
void UIRewardsAnimationController::OnDisable() {
    _rewardListToAnimate.clear();
    _currentRewardIndex = 0;
    if (Blackboard* board = UiBlackboard())
        board->Remove(RewardListToAnimateKey);
    _tweeningStarted.Dispose();
    _tweeningFinished.Dispose();
}

// Must succeed before the item is shown, as the item looks for its target under the shared key. It
// fails if the counter is not published, its object is gone or it has no `RectTransform`; nothing
// is written then.
bool UIRewardsAnimationController::TryToSetupBlackboardForReward(const std::string& rewardID) {
    const std::string key = TargetKeyOf(rewardID, _dataModel);
    Blackboard* board = UiBlackboard();
    Ref<SceneObject> target;
    if (key.empty() || board == nullptr || !board->TryGetValue(key, target) || !target ||
        target->GetComponent<RectTransform>() == nullptr)
        return false;
    board->SetValue(UIRewardsScreenSingleItemBehaviour::TargetImageTransformKey, target);
    return true;
}

// Shows at most one reward and returns with the index still on it. With Coin, an emote and Gem,
// the first call shows Coin at 0; after it ends the index is 1, the emote is skipped, and Gem is
// shown at 2.
void UIRewardsAnimationController::AnimateRewards() {
    // An empty list, or one walked to its end, leaves the single item hidden.
    while (_currentRewardIndex < static_cast<int>(_rewardListToAnimate.size())) {
        const Item item = _rewardListToAnimate[static_cast<std::size_t>(_currentRewardIndex)];
        if (_UIRewardsScreenSingleItem && TryToSetupBlackboardForReward(item.Id)) {
            // The origin is set for each reward because the item clears it when a burst ends.
            // Origin and reward both come before `SetVisible`, which reads them to start the
            // burst.
            _UIRewardsScreenSingleItem->OriginTransform(_animationOriginPoint.Get());
            _UIRewardsScreenSingleItem->SetRewardItem(item);
            _UIRewardsScreenSingleItem->SetVisible(true);
            return;
        }
        Log::Warning("Rewards", "[Rewards Flow] Skipping not supported reward: {}", item.Id);
        ++_currentRewardIndex;
    }
}

void UIRewardsAnimationController::OnRewardTweeningStarted(const std::string& rewardId) {
    _rewardAnimationStarted.Invoke(rewardId);
}

// Hides the item before moving on, so each reward begins with the item being shown anew.
void UIRewardsAnimationController::OnRewardTweeningFinished() {
    if (_UIRewardsScreenSingleItem)
        _UIRewardsScreenSingleItem->SetVisible(false);
    ++_currentRewardIndex;
    if (_currentRewardIndex < static_cast<int>(_rewardListToAnimate.size()))
        AnimateRewards();
}

}  // namespace orvo
