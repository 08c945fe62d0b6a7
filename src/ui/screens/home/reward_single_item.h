// One collected reward shown on its own: its card (name, description, icon, quantity and a confirm button)
// or, where only the flight is wanted, nothing but the burst of its icons from an origin to the counter the
// blackboard names. Coins, gems and XP fly; any other reward only shows.
#pragma once
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

class Label;
class RectTransform;
class SceneObject;
class UIIcon;
class UIRewardsVFXTweener;

class UIRewardsScreenSingleItemBehaviour : public Behaviour {
public:
    static constexpr const char* TargetImageTransformKey = "VFXTweenTargetImage";
    static constexpr const char* RewardAnimationDurationKey = "RewardAnimationDuration";
    static constexpr const char* NullRewardMessage =
        "Attempting to show UIRewardsScreenSingleItem when rewardItem is null!";

    /// Initialises the tweener.
    void Initialize();
    void SetRewardItem(const Item& item);
    /// Shows or hides the object. Shown, a coin, gem or XP reward whose counter is on the blackboard starts
    /// its burst from the origin (the reward icon's image when none is set) and tells the counter how long
    /// it lasts. Throws std::logic_error when there is neither an origin nor a reward icon.
    void SetVisible(bool visible);
    /// Where the next burst starts; write-only, cleared once a burst has ended.
    void OriginTransform(RectTransform* origin);

    Event<>& ConfirmEvent() { return _confirmEvent; }
    Event<const std::string&>& TweeningStarted() { return _tweeningStarted; }
    Event<>& TweeningFinished() { return _tweeningFinished; }
    const Item& RewardItem() const { return _rewardItem; }

    // Authored on the template.
    Ref<SceneObject> _btnConfirm;
    Ref<Label> _textRewardName;
    Ref<Label> _textRewardDescription;
    Ref<Label> _textQuantity;
    Ref<UIIcon> _iconReward;
    bool _showAnimationOnly = false;  // no card, no confirm button: the flight alone
    Ref<UIRewardsVFXTweener> _vfxTweener;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBtnConfirmClicked();
    void OnTweeningFinished();

    Item _rewardItem;
    Ref<RectTransform> _originTransform;
    Disposable _tweenEnded, _confirmClick;
    Event<> _confirmEvent;
    Event<const std::string&> _tweeningStarted;
    Event<> _tweeningFinished;
    ORVO_TYPE(UIRewardsScreenSingleItemBehaviour, Behaviour);
};

}  // namespace orvo
