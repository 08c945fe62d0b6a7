/*
 * Turns button state changes into motion, either by playing a named clip or by tweening the scale
 * of the target object. Both variants are entered through PlayAnimation; the clip variant also
 * calls it itself when enabled. The scale variant remembers the resting scale and keeps one tween
 * handle, so a new state takes over from wherever the previous tween had brought the button.
 */
#include "ui/framework/widgets/button_animations.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/clip_animation.h"

namespace orvo {

ORVO_REGISTER(OrvoButtonAnimationComponent) { type.Field("button", &OrvoButtonAnimationComponent::_button); }
ORVO_REGISTER(UIButtonAnimationClips) {
    type.Field("animation", &UIButtonAnimationClips::_animation)
        .Field("clips", &UIButtonAnimationClips::_animationClips)
        .Field("fadeLength", &UIButtonAnimationClips::_fadeLength);
}
ORVO_REGISTER(UIButtonSimpleScaleTween) {
    type.Field("ease", &UIButtonSimpleScaleTween::_easeType)
        .Field("duration", &UIButtonSimpleScaleTween::_buttonScaleDuration)
        .Field("clickScale", &UIButtonSimpleScaleTween::_buttonOnClickScale)
        .Field("hoverScale", &UIButtonSimpleScaleTween::_buttonOnHoverScale)
        .Field("selectedScale", &UIButtonSimpleScaleTween::_buttonOnSelectedScale);
}

namespace {
// These names are the keys looked up in _animationClips, so changing one also means changing the
// configured clip maps.
const char* StateName(ButtonAnimationState state) {
    switch (state) {
        case ButtonAnimationState::Default:
            return "Default";
        case ButtonAnimationState::Highlighted:
            return "Highlighted";
        case ButtonAnimationState::Pressed:
            return "Pressed";
        case ButtonAnimationState::Selected:
            return "Selected";
        case ButtonAnimationState::Disabled:
            return "Disabled";
        case ButtonAnimationState::OnEnable:
            return "OnEnable";
    }
    return "";
}
}  // namespace

SceneObject& OrvoButtonAnimationComponent::Target() const { return _button ? *_button : GetSceneObject(); }

void UIButtonAnimationClips::OnEnable() {
    OrvoButtonAnimationComponent::OnEnable();
    // The enable clip is optional; without an entry for it, enabling plays nothing.
    if (_animationClips.count(StateName(ButtonAnimationState::OnEnable)) != 0)
        PlayAnimation(ButtonAnimationState::OnEnable, true);
}

void UIButtonAnimationClips::PlayAnimation(ButtonAnimationState state, bool instant) {
    auto clip = _animationClips.find(StateName(state));
    // A state without a clip leaves the current animation running.
    if (clip == _animationClips.end() || !_animation)
        return;
    // The clip player has no cross-fade: a fade plays the clip from its start, as an instant change does.
    if (!instant && _animation->IsPlaying())
        _animation->Stop();
    _animation->Play(clip->second);
}

// The resting scale has to be read before any tween changes it, as Default and Disabled return to
// it.
void UIButtonSimpleScaleTween::Awake() { _buttonOriginalScale = Target().GetTransform().LocalScale(); }

void UIButtonSimpleScaleTween::OnDestroy() {
    if (_motionHandle)
        _motionHandle->Kill(false);
    _motionHandle.reset();
    OrvoButtonAnimationComponent::OnDestroy();
}

void UIButtonSimpleScaleTween::PlayAnimation(ButtonAnimationState state, bool) {
    Transform& transform = Target().GetTransform();
    // Zero means that no resting scale has been recorded yet, for example when a state arrives
    // before Awake; the current scale is taken instead.
    if (_buttonOriginalScale == glm::vec3(0.0f))
        _buttonOriginalScale = transform.LocalScale();
    glm::vec3 target = transform.LocalScale();
    switch (state) {
        case ButtonAnimationState::Default:
        case ButtonAnimationState::Disabled:
            target = _buttonOriginalScale;
            break;
        case ButtonAnimationState::Highlighted:
            // The state scales are used as they are and not multiplied by the resting scale.
            target = _buttonOnHoverScale;
            break;
        case ButtonAnimationState::Pressed:
            target = _buttonOnClickScale;
            break;
        case ButtonAnimationState::Selected:
            target = _buttonOnSelectedScale;
            break;
        // Enabling has no scale of its own: the target stays the current scale, so the button
        // holds its size.
        case ButtonAnimationState::OnEnable:
            break;
    }
    if (_motionHandle)
        _motionHandle->Kill(false);
    // Read after the old tween is stopped, so the new one starts without a jump. A press from 1.0
    // to 0.95 that is interrupted at 0.975 continues from 0.975.
    const glm::vec3 from = transform.LocalScale();
    Ref<SceneObject> object(&Target());
    // The tween runs from 0 to 1 and blends between the two scales: from 1.0 to 0.95, a value of
    // 0.5 gives 0.975. The object is held by reference and checked at each step, as it may be gone
    // before the tween ends.
    _motionHandle = Tween::Float(0.0f, 1.0f, _buttonScaleDuration, [object, from, target](float t) {
                        if (object)
                            object->GetTransform().SetLocalScale(from + (target - from) * t);
                    })->SetEase(_easeType);
}

}  // namespace orvo
