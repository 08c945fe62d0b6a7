/*
 * Moves a transform to a set local position and rotation, either over time or at once, and chooses
 * the clip by its animation value. PitchAnimations finds the clip, stops the clips in its list and
 * then starts the chosen one or puts it at its end. Each PitchTweenClip holds its own motion and
 * kills the old one before a new start.
 */
#include "ui/screens/home/pitch_animation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace orvo {

ORVO_REGISTER(PitchTweenClip) {
    type.Field("target", &PitchTweenClip::_target)
        .Field("toPosition", &PitchTweenClip::_toPosition)
        .Field("toRotation", &PitchTweenClip::_toRotation)
        .Field("duration", &PitchTweenClip::_duration)
        .Field("ease", &PitchTweenClip::_ease);
}

ORVO_REGISTER(PitchAnimation) {
    type.Field("animationEnum", &PitchAnimation::_animationEnum)
        .Field("tweenClip", &PitchAnimation::_tweenClip);
}

ORVO_REGISTER(PitchAnimations) {
    type.Field("animations", &PitchAnimations::_animations);
}

void PitchTweenClip::Play() {
    Stop();
    Transform* target = _target.Get();
    if (target == nullptr)
        return;
    // The start pose is read on each Play, so a clip started while another has left the target
    // halfway carries on from there without a jump.
    const glm::vec3 fromPosition = target->LocalPosition();
    const glm::quat fromRotation = target->LocalRotation();
    const glm::vec3 toPosition = _toPosition;
    const glm::quat toRotation = EulerToQuat(_toRotation);
    // The motion resolves its own copy of the reference at each step, so a target that has gone is
    // skipped.
    Ref<Transform> moved = _target;
    _motion =
        Tween::Float(0.0f, 1.0f, std::max(0.0f, _duration),
                     [=](float t) {
                         if (Transform* transform = moved.Get()) {
                             transform->SetLocalPosition(fromPosition + (toPosition - fromPosition) * t);
                             transform->SetLocalRotation(glm::slerp(fromRotation, toRotation, t));
                         }
                     })
            ->SetEase(_ease)
            ->SetUnscaled()
            ->SetLink(GetSceneObject());
}

void PitchTweenClip::Complete() {
    // The running motion has to end first, or its next step would overwrite the end pose set
    // below.
    Stop();
    if (Transform* target = _target.Get()) {
        target->SetLocalPosition(_toPosition);
        target->SetLocalRotation(EulerToQuat(_toRotation));
    }
}

void PitchTweenClip::Stop() {
    if (_motion)
        _motion->Kill();
    _motion.reset();
}

bool PitchTweenClip::IsPlaying() const {
    return _motion && _motion->IsActive();
}

void PitchTweenClip::OnDestroy() {
    Stop();
    Behaviour::OnDestroy();
}

PitchAnimations* PitchAnimations::OfStage(SceneObject* stage) {
    return stage != nullptr ? stage->GetComponentInChildren<PitchAnimations>(true) : nullptr;
}

PitchTweenClip* PitchAnimations::Find(PitchAnimEnum animation) const {
    // A record without a clip is passed over, so a later record with the same value can still be
    // found.
    for (const PitchAnimation& record : _animations)
        if (record.AnimationEnum() == animation && record.TweenClip() != nullptr)
            return record.TweenClip();
    return nullptr;
}

void PitchAnimations::StopAll() {
    for (const PitchAnimation& record : _animations)
        if (PitchTweenClip* clip = record.TweenClip())
            clip->Stop();
}

bool PitchAnimations::Play(PitchAnimEnum animation) {
    return Switch(animation, false);
}

bool PitchAnimations::Complete(PitchAnimEnum animation) {
    return Switch(animation, true);
}

bool PitchAnimations::Switch(PitchAnimEnum animation, bool atItsEnd) {
    // The lookup comes before StopAll, so asking for an animation without a clip returns false and
    // leaves the running motion and _last as they were.
    PitchTweenClip* clip = Find(animation);
    if (clip == nullptr)
        return false;
    StopAll();
    atItsEnd ? clip->Complete() : clip->Play();
    _last = animation;
    return true;
}

}  // namespace orvo
