/*
 * Runs an on-screen stick whose base can follow the finger. Pointer events turn the touch into a
 * vector relative to the base, which drives the listeners, the control and the handle; between
 * events Update moves the base after the last touch point. OnPointerUp, OnDisable and
 * SetInteractable(false) end a hold through ReleaseHandle, which returns the base to the position
 * recorded by UpdateDefaultPosition.
 */
#include "match/control/input/ui_mobile_joystick.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "match/control/input/stick_geometry.h"

namespace orvo {

ORVO_REGISTER(UIMobileJoystick) {
    type.Field("m_ControlPath", &UIMobileJoystick::m_ControlPath)
        .Field("_bufferRect", &UIMobileJoystick::_bufferRect)
        .Field("_joyStickRect", &UIMobileJoystick::_joyStickRect)
        .Field("_handleRect", &UIMobileJoystick::_handleRect)
        .Field("_objDirectionalPin", &UIMobileJoystick::_objDirectionalPin)
        .Field("_pointyStretchRectTransform", &UIMobileJoystick::_pointyStretchRectTransform)
        .Field("_pointyStretchRange", &UIMobileJoystick::_pointyStretchRange)
        .Field("_joyStickRange", &UIMobileJoystick::_joyStickRange)
        .Field("_minimumJoyStickMagnitude", &UIMobileJoystick::_minimumJoyStickMagnitude)
        .Field("_snapToInitialTouchPosition", &UIMobileJoystick::_snapToInitialTouchPosition)
        .Field("_moveToTouchPosition", &UIMobileJoystick::_moveToTouchPosition)
        .Field("_disableColor", &UIMobileJoystick::_disableColor);
}

float UIMobileJoystick::HeldTime() const {
    return _isHeld ? static_cast<float>(Clock::Main().Time() - _startTime) : 0.0f;
}

// The dead zone cuts without rescaling, so the output jumps from 0 to the minimum magnitude.
// Beyond kFullDeflection the direction is kept and the length held at 1.
glm::vec2 UIMobileJoystick::ConvertLocalPosition(glm::vec2 local) const {
    glm::vec2 v = local / kFullDeflection;
    if (glm::length(v) < _minimumJoyStickMagnitude)
        return glm::vec2(0);
    if (glm::dot(v, v) > 1)
        return glm::normalize(v);
    return v;
}

void UIMobileJoystick::Start() {
    UpdateDefaultPosition();
    if (RectTransform* handle = _handleRect.Get())
        handle->anchoredPosition = glm::vec2(0);
    if (SceneObject* pin = _objDirectionalPin.Get())
        pin->SetActive(false);
    // The unstretched width, to which UpdatePointer adds; it has to be read before a drag widens
    // it.
    if (RectTransform* stretch = _pointyStretchRectTransform.Get())
        _pointerWidth = stretch->sizeDelta.x;
}

RectTransform* UIMobileJoystick::BaseRect() const {
    return _joyStickRect.Get();
}

// Call it with the base at rest: ReleaseHandle returns the base to whatever is recorded here.
void UIMobileJoystick::UpdateDefaultPosition() {
    if (RectTransform* base = _joyStickRect.Get())
        _joyStickDefaultPosition = base->anchoredPosition;
}

void UIMobileJoystick::Update() {
    RectTransform* base = _joyStickRect.Get();
    if (!_isHeld || !_moveToTouchPosition || !base)
        return;
    glm::vec2 offset = _touchPosition - UiGeometry::PivotPosition(*base);
    float distance = glm::length(offset);
    // With a range of 100 and the touch 130 away, the base moves 30 and ends 100 from it. The test
    // for > 0 prevents a division by zero when the range is 0.
    if (distance >= _joyStickRange && distance > 0)
        base->anchoredPosition += offset / distance * (distance - _joyStickRange);
}

void UIMobileJoystick::OnDisable() {
    ReleaseHandle();
    OnScreenControl::OnDisable();  // sends the resting value
}

void UIMobileJoystick::SetInteractable(bool interactable) {
    UiImage* handleImage = nullptr;
    if (RectTransform* handle = _handleRect.Get())
        handleImage = handle->GetSceneObject().GetComponent<UiImage>();
    if (interactable) {
        if (handleImage)
            handleImage->color = Color::White();
    } else {
        // Ends the hold without sending a value; OnPointerUp does not test _interactable, so the
        // zero still reaches the control when the finger lifts.
        ReleaseHandle();
        if (handleImage)
            handleImage->color = _disableColor;
    }
    _interactable = interactable;
}

void UIMobileJoystick::OnPointerDown(PointerEventData& event) {
    RectTransform* base = _joyStickRect.Get();
    RectTransform* buffer = _bufferRect.Get();
    if (!_interactable || !base)
        return;
    if ((_snapToInitialTouchPosition || _moveToTouchPosition) && buffer) {
        // The base moves first, so that the value measured below is relative to its new place.
        if (auto point = UiGeometry::EventPointToLocalPoint(*buffer, event))
            base->anchoredPosition = StickGeometry::CalcChildAnchorLocalPos(*buffer, *base, *point);
        if (_moveToTouchPosition)
            _touchPosition =
                StickGeometry::GetNearestPositionInRect(*buffer, UiGeometry::PivotPosition(*base), _joyStickRange);
    }
    // Stored and announced but not sent: the control gets its first value from OnDrag.
    _inputValue = ConvertLocalPosition(UiGeometry::EventPointToLocalPoint(*base, event).value_or(glm::vec2(0)));
    _startTime = Clock::Main().Time();
    _isHeld = true;
    InputStarted.Invoke(*this);
    UiEventSystem::SelectObject(&GetSceneObject());
}

void UIMobileJoystick::OnDrag(PointerEventData& event) {
    RectTransform* base = _joyStickRect.Get();
    if (!_interactable || !base)
        return;
    if (_moveToTouchPosition) {
        if (RectTransform* buffer = _bufferRect.Get(); buffer && event.canvas)
            _touchPosition = StickGeometry::GetNearestPositionInRect(
                *buffer, event.canvas->ScreenToCanvas(event.position), _joyStickRange);
    }
    glm::vec2 v = ConvertLocalPosition(UiGeometry::EventPointToLocalPoint(*base, event).value_or(glm::vec2(0)));
    // Stored before the event so that listeners read the new value.
    _inputValue = v;
    InputUpdated.Invoke(*this);
    SendValueToControl(v);
    if (RectTransform* handle = _handleRect.Get())
        handle->anchoredPosition = v * _joyStickRange;
    UpdatePointer(v);
}

void UIMobileJoystick::UpdatePointer(glm::vec2 v) {
    SceneObject* pin = _objDirectionalPin.Get();
    RectTransform* base = _joyStickRect.Get();
    RectTransform* handle = _handleRect.Get();
    if (!pin || !base || !handle)
        return;
    glm::vec2 reference = _moveToTouchPosition ? UiGeometry::PivotPosition(*base) : v * (_joyStickRange + _pointyStretchRange);
    float d = glm::length(_touchPosition - reference);
    bool active = d >= _joyStickRange;
    pin->SetActive(active);
    if (!active)
        return;
    glm::vec2 h = handle->anchoredPosition;
    float angle = std::atan2(h.y, h.x) * 180.0f / glm::pi<float>();
    // A handle straight up has an angle of 90 and leaves the pin unrotated, so its picture must
    // point up by itself.
    pin->GetTransform().SetLocalEulerAngles({0, 0, angle - 90});
    // Range 100, stretch 50 and d 125 add 25 to the width; from d 150 on it stays at the full 50.
    if (RectTransform* stretch = _pointyStretchRectTransform.Get(); stretch && _pointyStretchRange > 0)
        stretch->sizeDelta.x =
            _pointerWidth + _pointyStretchRange * std::clamp((d - _joyStickRange) / _pointyStretchRange, 0.0f, 1.0f);
}

void UIMobileJoystick::OnPointerUp(PointerEventData&) {
    ReleaseHandle();
    // Covers a drag that went on after the hold had ended, when ReleaseHandle returns early and
    // leaves _inputValue as it is.
    _inputValue = glm::vec2(0);
    SendValueToControl(glm::vec2(0));
    UiEventSystem::SelectObject(nullptr);
}

void UIMobileJoystick::ReleaseHandle() {
    // Lets several paths call this in turn while InputEnding fires once per hold.
    if (!_isHeld)
        return;
    if (RectTransform* base = _joyStickRect.Get())
        base->anchoredPosition = _joyStickDefaultPosition;
    if (RectTransform* handle = _handleRect.Get())
        handle->anchoredPosition = glm::vec2(0);
    if (SceneObject* pin = _objDirectionalPin.Get())
        pin->SetActive(false);
    _isHeld = false;
    InputEnding.Invoke(*this);
    // Cleared after the event, so listeners can still read the last value, though HeldTime already
    // gives 0.
    _inputValue = glm::vec2(0);
}

}  // namespace orvo
