/*
 * Flips a boolean on click or submit, fades the mark to match and keeps the group in step. Input
 * passes through InternalToggle to Set, which writes the value, lets the group overrule it, and
 * only then fades and notifies. _group is the configured group, while _registeredIn is the one
 * whose list holds this toggle.
 */
#include "engine/ui/widgets/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/widgets/toggle_group.h"

namespace orvo {

ORVO_REGISTER(Toggle) {
    type.Field("isOn", &Toggle::_isOn)
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::_group);
}

void Toggle::Awake() {
    PlayEffect(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Register(_group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    Register(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    Register(nullptr, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
    _group = Ref<ToggleGroup>(group);
    // While disabled, only the choice is stored; OnEnable registers with it later.
    if (IsActiveAndEnabled())
        Register(group, true);
}

void Toggle::Register(ToggleGroup* group, bool notify) {
    // The old group's list holds a plain pointer to this toggle, so it is removed before
    // _registeredIn forgets that group.
    if (ToggleGroup* old = _registeredIn.Get(); old && old != group)
        old->UnregisterToggle(*this);
    _registeredIn = Ref<ToggleGroup>(group);
    if (!group)
        return;
    group->RegisterToggle(*this);
    if (notify && _isOn && group->IsActiveAndEnabled())
        group->NotifyToggleOn(*this);
}

void Toggle::Set(bool on, bool sendCallback) {
    if (_isOn == on)
        return;
    bool was = _isOn;
    // Written before the group is asked, so AnyTogglesOn no longer counts a toggle going off. For
    // the last one on: true becomes false, nothing else is on, it returns to true, equals `was`,
    // and no callback runs.
    _isOn = on;
    ToggleGroup* group = _registeredIn.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // In a group that forbids switching off, the last one on stays on.
        if (_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            _isOn = true;
            group->NotifyToggleOn(*this, sendCallback);
        }
    }
    if (_isOn == was)
        return;  // the group kept its last one on: nothing changed
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) {
        auto keep = KeepAlive();  // a listener may destroy the toggle
        onValueChanged.Invoke(_isOn);
    }
}

void Toggle::InternalToggle() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!_isOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* mark = graphic.Get())
        mark->CrossFadeColor(Color(1, 1, 1, _isOn ? 1.0f : 0.0f), instant ? 0.0f : 0.1f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

}  // namespace orvo
