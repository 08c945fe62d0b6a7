/*
 * Moves objects, through their anchored or world position, from a start place to a recorded end.
 * The order within a play matters: the current position is recorded, the element jumps to its
 * start, and a tween then blends between the two. `_finalPosition` links the methods, as starting
 * writes it and cancelling a running slide puts the element back there.
 */
#include "ui/framework/widgets/slide_in_tweens.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(TweenTarget) {
    type.Field("target", &TweenTarget::_target)
        .Field("duration", &TweenTarget::_duration)
        .Field("delay", &TweenTarget::_delay)
        .Field("ease", &TweenTarget::_ease)
        .Field("useCustomCurve", &TweenTarget::_useCustomCurve)
        .Field("moveVector", &TweenTarget::_moveVector)
        .Field("customCurve", &TweenTarget::_customCurve)
        .Field("startPosition", &TweenTarget::_startPosition);
}

ORVO_REGISTER(TweenList) { type.Field("tweenTargets", &TweenList::_tweenTargets); }

namespace {
RectTransform* RectOf(const Ref<Transform>& target) {
    return target ? target->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}
void PlaceAt(const Ref<Transform>& target, glm::vec3 position) {
    if (!target)
        return;
    // Only x and y count for a user-interface element; z is dropped, and Current() reports it as
    // 0.
    if (RectTransform* rect = RectOf(target))
        rect->anchoredPosition = {position.x, position.y};
    else
        target->SetPosition(position);
}
}  // namespace

// Needs a target, since the last line dereferences it; both callers test `_target` first.
glm::vec3 TweenTarget::Current() const {
    if (RectTransform* rect = RectOf(_target))
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    return _target->Position();
}

void TweenTarget::Place(glm::vec3 position) { PlaceAt(_target, position); }

void TweenTarget::SetToBeginPosition() {
    if (!_target)
        return;
    // Must be read before the element is moved, or the start would be taken for the resting place.
    // For the same reason, call this with the element at rest.
    _finalPosition = Current();
    Place(_moveVector);
}

bool TweenTarget::IsSliding() const { return _motion && _motion->IsActive(); }

void TweenTarget::PlayTween() { PlayTween(nullptr); }

void TweenTarget::PlayTween(const Object* owner) {
    if (!_target)
        return;
    if (IsSliding())
        _motion->Kill();  // a new slide starts from the start; the resting place is read again below
    SetToBeginPosition();
    const glm::vec3 from = Current(), to = _finalPosition;
    const bool custom = _useCustomCurve;
    const AnimationCurve curve = _customCurve;
    Ref<Transform> target = _target;
    // The step holds copies and not `this`, because a list keeps its targets by value in a vector
    // and they move when it grows. With a custom curve the tween itself runs linearly, so the
    // curve is not eased a second time. From x = -1000 to 0, p = 0.25 gives -750.
    _motion = Tween::Float(0, 1, _duration, [target, from, to, custom, curve](float t) {
                  const float p = custom ? curve.Evaluate(t) : t;
                  PlaceAt(target, from + (to - from) * p);
              })
                  ->SetEase(custom ? Ease::Linear : _ease)
                  ->SetDelay(_delay);
    if (owner != nullptr)
        _motion->SetLink(*owner);
}

void TweenTarget::Cancel() {
    // Without a running slide nothing is moved, so a target that was never played is not sent to
    // the zero `_finalPosition`.
    if (!IsSliding())
        return;
    _motion->Kill();
    _motion.reset();
    Place(_finalPosition);
}

void TweenList::PlayTween() {
    for (TweenTarget& target : _tweenTargets)
        target.PlayTween(this);
}

void TweenList::CancelTween() {
    for (TweenTarget& target : _tweenTargets)
        target.Cancel();
}

}  // namespace orvo
