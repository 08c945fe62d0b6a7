/*
 * Shows one reward and, for currencies with a counter on the blackboard, runs the icon burst
 * towards it. Callers set the reward, and an origin if they want one, before `SetVisible(true)`,
 * which starts the tweener, publishes the duration and raises the started event. The tweener's end
 * event comes back through `OnTweeningFinished`, which resets the item and tells listeners. The
 * confirm button is a separate way out that stops the tweener and raises its own event.
 */
#include "ui/screens/home/reward_single_item.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_icon.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/manager/ui_blackboard.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/reward_vfx_tweener.h"

namespace orvo {

ORVO_REGISTER(UIRewardsScreenSingleItemBehaviour) {
    type.Field("btnConfirm", &UIRewardsScreenSingleItemBehaviour::_btnConfirm)
        .Field("textRewardName", &UIRewardsScreenSingleItemBehaviour::_textRewardName)
        .Field("textRewardDescription", &UIRewardsScreenSingleItemBehaviour::_textRewardDescription)
        .Field("textQuantity", &UIRewardsScreenSingleItemBehaviour::_textQuantity)
        .Field("iconReward", &UIRewardsScreenSingleItemBehaviour::_iconReward)
        .Field("showAnimationOnly", &UIRewardsScreenSingleItemBehaviour::_showAnimationOnly)
        .Field("vfxTweener", &UIRewardsScreenSingleItemBehaviour::_vfxTweener);
}

namespace {
// Exact, case-sensitive ids. Any other reward makes `SetVisible` show the object without a burst
// or a started event.
bool Flies(const std::string& rewardId) {
    return rewardId == "Coin" || rewardId == "Gem" || rewardId == "Xp";
}
}  // namespace

void UIRewardsScreenSingleItemBehaviour::Awake() {
    if (_vfxTweener)
        _tweenEnded = _vfxTweener->OnTweenEnded().Subscribe([this] { OnTweeningFinished(); });
    // With the animation alone there is no card to confirm, so the button is not wired even if the
    // template has one.
    if (!_showAnimationOnly && _btnConfirm)
        _confirmClick = UIClickWiring::Wire(*_btnConfirm, [this] { OnBtnConfirmClicked(); });
}

void UIRewardsScreenSingleItemBehaviour::OnDestroy() {
    _tweenEnded.Dispose();
    _confirmClick.Dispose();
    Behaviour::OnDestroy();
}

void UIRewardsScreenSingleItemBehaviour::Initialize() {
    if (_vfxTweener)
        _vfxTweener->Initialize();
}

// Lasts for one burst, as `OnTweeningFinished` clears it; set it again before the next one, or the
// reward icon's image is used.
void UIRewardsScreenSingleItemBehaviour::OriginTransform(RectTransform* origin) {
    _originTransform = Ref<RectTransform>(origin);
}

// Stores the reward that `SetVisible` later reads, so it must come first. The icon depends on the
// amount as well as the id, and the tweener gets it even when the card is not filled in.
void UIRewardsScreenSingleItemBehaviour::SetRewardItem(const Item& item) {
    _rewardItem = item;
    const std::string iconId = IconHelper::GetIconId(item.Id, item.Amount);
    if (!_showAnimationOnly) {
        if (_textRewardName)
            _textRewardName->SetText(item.Id);
        if (_textRewardDescription)
            _textRewardDescription->SetText("");
        if (_iconReward)
            _iconReward->SetIconAndForget(iconId);
        if (_textQuantity)
            _textQuantity->SetText(std::to_string(item.Amount));
    }
    if (_vfxTweener)
        _vfxTweener->SetAssetIcon(iconId);  // an empty id keeps the icon it had
}

void UIRewardsScreenSingleItemBehaviour::SetVisible(bool visible) {
    if (!visible) {
        GetSceneObject().SetActive(false);
        return;
    }
    // Checked before anything shows, so a refused call leaves the item as it was.
    if (!_originTransform && !_iconReward)
        throw std::logic_error(NullRewardMessage);
    GetSceneObject().SetActive(true);
    Blackboard* board = UiBlackboard();
    Ref<SceneObject> target;
    // The object is already active here, so a reward that does not fly, or whose counter is
    // absent, stays on show with no burst.
    if (!Flies(_rewardItem.Id) || board == nullptr || !board->TryGetValue(TargetImageTransformKey, target) || !target)
        return;
    auto* targetRect = target->GetComponent<RectTransform>();
    // The fallback starts the burst at the image inside the icon, not at the icon's own object.
    if (!_originTransform && _iconReward)
        if (Transform* image = _iconReward->ImageIconTransform())
            _originTransform = Ref<RectTransform>(image->GetSceneObject().GetComponent<RectTransform>());
    if (_vfxTweener)
        _vfxTweener->StartTweening(_originTransform.Get(), targetRect);
    const float seconds = _vfxTweener ? _vfxTweener->Duration() : 0.0f;
    // Written before the event is raised, so that a listener can already read the id and length of
    // this burst. Without a tweener the length is 0.
    board->SetValue(RewardAnimationDurationKey, std::pair<std::string, float>(_rewardItem.Id, seconds));
    _tweeningStarted.Invoke(_rewardItem.Id);
}

void UIRewardsScreenSingleItemBehaviour::OnBtnConfirmClicked() {
    if (_vfxTweener)
        _vfxTweener->Stop();
    _confirmEvent.Invoke();
}

// The origin is cleared and the tweener stopped before the event, because a listener may set up
// and start the next reward from inside it; clearing afterwards would wipe the new origin.
void UIRewardsScreenSingleItemBehaviour::OnTweeningFinished() {
    _originTransform = nullptr;
    if (_vfxTweener)
        _vfxTweener->Stop();
    _tweeningFinished.Invoke();
}

}  // namespace orvo
