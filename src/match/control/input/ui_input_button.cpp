/*
 * Turns pointer presses into a button control held at 1, with events, selection and clips
 * alongside. A press runs from OnPointerDown to EndPress, or to OnDisable when the button goes
 * away while held; _isPressed marks it and decides what HeldTime returns.
 */
#include "match/control/input/ui_input_button.h"

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/clip_animation.h"

namespace orvo {

ORVO_REGISTER(UIInputButton) {}
ORVO_REGISTER(UIInputModifierTrigger) { type.Field("m_ControlPath", &UIInputModifierTrigger::m_ControlPath); }

float UIInputButton::HeldTime() const {
    return _isPressed ? static_cast<float>(Clock::Main().Time()) - _startTime : 0.0f;
}

void UIInputButton::SetInteractable(bool interactable) {
    _isInteractable = interactable;
    SetDisabledVisualsStatus(interactable);
}

bool UIInputButton::IsVisible() const { return GetSceneObject().IsActiveSelf(); }
void UIInputButton::SetVisible(bool visible) { GetSceneObject().SetActive(visible); }

void UIInputButton::PlayAnimationByState(InputButtonVisualState state) {
    // The enumerator's name is the clip key, so renaming one breaks the lookup.
    const std::string* clip = ClipFor(boost::describe::enum_to_string(state, ""));
    ClipAnimation* animation = _animation.Get();
    if (!clip || !animation)
        return;
    if (animation->IsPlaying())
        animation->Stop();
    animation->Play(*clip);
    if (const std::string* rest = ClipFor("Default"))
        animation->PlayQueued(*rest);
}

void UIInputButton::OnEnable() {
    UICooldownControl::OnEnable();
    SetInteractable(true);
    PlayAnimationByState(InputButtonVisualState::Default);
}

void UIInputButton::OnDisable() {
    if (_isPressed) {
        // Cleared before the event, so listeners see the button as released and HeldTime as 0.
        _isPressed = false;
        InputEnding.Invoke(*this);
    }
    UICooldownControl::OnDisable();  // sends the resting value
}

void UIInputButton::OnPointerDown(PointerEventData&) {
    if (!_isInteractable)
        return;
    // Time and flag are set first so that InputStarted listeners can rely on HeldTime.
    _startTime = static_cast<float>(Clock::Main().Time());
    _isPressed = true;
    InputStarted.Invoke(*this);
    SendValueToControl({1, 0});
    UiEventSystem::SelectObject(&GetSceneObject());
    PlayAnimationByState(InputButtonVisualState::OnClick);
}

void UIInputButton::OnPointerUp(PointerEventData&) {
    // A press that began while the button was interactable must still reach EndPress, or the
    // control would stay at 1.
    if (!_isInteractable && !_isPressed)
        return;
    EndPress();
}

void UIInputButton::EndPress() {
    _isPressed = false;
    InputEnding.Invoke(*this);
    SendValueToControl({0, 0});
    UiEventSystem::SelectObject(nullptr);
}

}  // namespace orvo
