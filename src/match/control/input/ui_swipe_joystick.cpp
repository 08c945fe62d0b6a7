/*
 * Turns a touch on the stick into a direction, measured from the point where the finger landed
 * rather than from the stick's centre. A press records that point and sets the modifier to 1,
 * drags send the direction to the control, and letting go puts the visuals back. Lifting the
 * finger, disabling the component and turning interaction off all go through ReleaseHandle, which
 * sends no stick value itself, so OnPointerUp sends the zero separately.
 */
#include "match/control/input/ui_swipe_joystick.h"

#include <boost/describe/enum_to_string.hpp>
#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "match/control/input/stick_geometry.h"
#include "match/control/input/ui_input_button.h"

namespace orvo {

ORVO_REGISTER(UISwipeJoystick) {
    type.Field("_isMoveJoystickOnInput", &UISwipeJoystick::_isMoveJoystickOnInput)
        .Field("_bufferRect", &UISwipeJoystick::_bufferRect)
        .Field("_joyStickRect", &UISwipeJoystick::_joyStickRect)
        .Field("_handleRect", &UISwipeJoystick::_handleRect)
        .Field("_inputModifierTrigger", &UISwipeJoystick::_inputModifierTrigger)
        .Field("_joyStickRange", &UISwipeJoystick::_joyStickRange)
        .Field("_minimumJoyStickMagnitude", &UISwipeJoystick::_minimumJoyStickMagnitude)
        .Field("_snapToInitialTouchPosition", &UISwipeJoystick::_snapToInitialTouchPosition)
        .Field("_normalizeOutput", &UISwipeJoystick::_normalizeOutput)
        .Field("_imgHandle", &UISwipeJoystick::_imgHandle)
        .Field("_handleOriginalColor", &UISwipeJoystick::_handleOriginalColor)
        .Field("_handleFurthestColor", &UISwipeJoystick::_handleFurthestColor);
}

namespace {

// Alpha is mixed like the colour channels, and t is not limited here, so the caller passes 0 to 1.
// A red of 0.2 going to 1.0 at t = 0.25 gives 0.4.
Color Blend(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

float UISwipeJoystick::HeldTime() const {
    return _isHeld ? static_cast<float>(Clock::Main().Time() - _startTime) : 0.0f;
}

void UISwipeJoystick::Start() {
    if (RectTransform* handle = _handleRect.Get())
        handle->anchoredPosition = glm::vec2(0);
    // The base's position at this moment becomes the home that a release restores, so it is read
    // before a press can move the base.
    UpdateDefaultPosition();
}

void UISwipeJoystick::OnEnable() {
    UICooldownControl::OnEnable();
    SetInteractable(true);
    PlayAnimationByState(SwipeJoystickVisualState::Default);
}

void UISwipeJoystick::OnDisable() {
    ReleaseHandle();
    UICooldownControl::OnDisable();  // sends the resting value
}

// Calling this during a press that has moved the base would make the moved spot the new home.
void UISwipeJoystick::UpdateDefaultPosition() {
    if (RectTransform* base = _joyStickRect.Get())
        _joyStickDefaultPosition = base->anchoredPosition;
}

void UISwipeJoystick::SetInteractable(bool interactable) {
    // A held stick is let go here because OnDrag ignores the finger once the flag is off, which
    // would leave the handle deflected.
    if (!interactable)
        ReleaseHandle();
    _interactable = interactable;
    SetDisabledVisualsStatus(interactable);
}

void UISwipeJoystick::OnPointerDown(PointerEventData& event) {
    RectTransform* base = _joyStickRect.Get();
    if (!_interactable || !base)
        return;
    RectTransform* buffer = _bufferRect.Get();
    if (_snapToInitialTouchPosition && _isMoveJoystickOnInput && buffer) {
        if (auto point = UiGeometry::EventPointToLocalPoint(*buffer, event))
            base->anchoredPosition = StickGeometry::CalcChildAnchorLocalPos(*buffer, *base, *point);
    }
    // Measured in the base's own space, so it must follow the move above; taken earlier, the
    // base's jump would count as part of the swipe. A point that cannot be converted counts as the
    // base's origin.
    _startSwipePosition = UiGeometry::EventPointToLocalPoint(*base, event).value_or(glm::vec2(0));
    _startTime = Clock::Main().Time();
    _inputValue = glm::vec2(0);
    if (RectTransform* handle = _handleRect.Get())
        handle->anchoredPosition = _startSwipePosition;
    _isHeld = true;
    InputStarted.Invoke(*this);
    if (UIInputModifierTrigger* trigger = _inputModifierTrigger.Get())
        trigger->SendValueToInputControl(1);
    UiEventSystem::SelectObject(&GetSceneObject());
    PlayAnimationByState(SwipeJoystickVisualState::OnClick);
}

void UISwipeJoystick::OnDrag(PointerEventData& event) {
    RectTransform* base = _joyStickRect.Get();
    if (!_interactable || !base)
        return;
    // A point that cannot be converted falls back to the start, which reads as no swipe at all.
    glm::vec2 delta = UiGeometry::EventPointToLocalPoint(*base, event).value_or(_startSwipePosition) - _startSwipePosition;
    if (glm::length(delta) < _minimumJoyStickMagnitude)
        delta = glm::vec2(0);
    float length = glm::length(delta);
    // With a range of 50, a swipe of (30, 0) has reach 30 and gives (1, 0) when normalized or
    // (0.6, 0) when not; a swipe of (0, 80) is cut to reach 50 and gives (0, 1) either way.
    float reach = std::min(_joyStickRange, length);
    glm::vec2 out = length > 1e-5f ? delta / length : glm::vec2(0);
    if (!_normalizeOutput)
        out *= _joyStickRange > 0 ? reach / _joyStickRange : 0.0f;
    _inputValue = out;
    InputUpdated.Invoke(*this);
    SendValueToControl(out);
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 direction = glm::length(out) > 1e-5f ? glm::normalize(out) : glm::vec2(0);
        // The handle shows the real reach from the touch point even when the output is normalized,
        // and stops at the range.
        handle->anchoredPosition = _startSwipePosition + direction * reach;
    }
    if (UiImage* image = _imgHandle.Get()) {
        SetHandleAlpha(1);
        float share = _joyStickRange > 0 ? std::clamp(reach / _joyStickRange, 0.0f, 1.0f) : 1.0f;
        image->color = Blend(_handleOriginalColor, _handleFurthestColor, share);
    }
}

void UISwipeJoystick::OnPointerUp(PointerEventData&) {
    ReleaseHandle();
    // Sent even when ReleaseHandle found nothing held, for example after interaction was turned
    // off in the middle of the press.
    SendValueToControl(glm::vec2(0));
    UiEventSystem::SelectObject(nullptr);
    SetHandleAlpha(0);
}

void UISwipeJoystick::ReleaseHandle() {
    // The modifier goes to 0 before the held check, so it is let go even if no press is active.
    if (UIInputModifierTrigger* trigger = _inputModifierTrigger.Get())
        trigger->SendValueToInputControl(0);
    if (!_isHeld)
        return;
    if (RectTransform* base = _joyStickRect.Get())
        base->anchoredPosition = _joyStickDefaultPosition;
    if (RectTransform* handle = _handleRect.Get())
        handle->anchoredPosition = glm::vec2(0);
    if (UiImage* image = _imgHandle.Get()) {
        image->color = _handleOriginalColor;
        SetHandleAlpha(0);
    }
    _isHeld = false;
    // Listeners still read the last direction from InputValue, because it is cleared only
    // afterwards; HeldTime already gives 0, since the held flag is down.
    InputEnding.Invoke(*this);
    _inputValue = glm::vec2(0);
}

void UISwipeJoystick::PlayAnimationByState(SwipeJoystickVisualState state) {
    // Clips are looked up by the enumerator's spelling, so renaming a state breaks its lookup.
    // Without a clip or an animation the current state stays unchanged.
    const std::string* clip = ClipFor(boost::describe::enum_to_string(state, ""));
    ClipAnimation* animation = _animation.Get();
    if (!clip || !animation || state == _currentJoystickVisualState)
        return;
    _currentJoystickVisualState = state;
    // This clip waits its turn behind what is playing; the other states start at once and then
    // queue the Default clip.
    if (state == SwipeJoystickVisualState::AbilityReady) {
        animation->PlayQueued(*clip);
        return;
    }
    animation->Play(*clip);
    if (const std::string* rest = ClipFor("Default"))
        animation->PlayQueued(*rest);
}

void UISwipeJoystick::SetHandleAlpha(float alpha) {
    if (UiImage* image = _imgHandle.Get())
        image->color.a = alpha;
}

}  // namespace orvo
