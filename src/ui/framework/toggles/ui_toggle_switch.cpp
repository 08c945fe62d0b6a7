/*
 * Plays a clip for each change its toggle reports and then passes the new value on. The toggle
 * alone holds the state, so IsOn and SetToggleStatus go straight to it.
 */
#include "ui/framework/toggles/ui_toggle_switch.h"

#include "engine/ui/clip_animation.h"
#include "engine/ui/widgets/toggle.h"

namespace orvo {

ORVO_REGISTER(UIToggleSwitch) {
    type.Field("toggle", &UIToggleSwitch::_toggle)
        .Field("animation", &UIToggleSwitch::_animation)
        .Field("onClip", &UIToggleSwitch::_toggleOnClip)
        .Field("offClip", &UIToggleSwitch::_toggleOffClip);
}

void UIToggleSwitch::Awake() {
    if (_toggle)
        _toggleChanged = _toggle->onValueChanged.Subscribe([this](bool isOn) { OnToggleChanged(isOn); });
}

void UIToggleSwitch::OnDestroy() {
    _toggleChanged.Dispose();
    Behaviour::OnDestroy();
}

bool UIToggleSwitch::IsOn() const {
    return _toggle && _toggle->IsOn();
}

void UIToggleSwitch::SetToggleStatus(bool isOn) {
    if (_toggle)
        _toggle->SetIsOn(isOn);
}

void UIToggleSwitch::OnToggleChanged(bool isOn) {
    if (ClipAnimation* animation = _animation.Get())
        animation->Play(isOn ? _toggleOnClip : _toggleOffClip);
    // A listener may destroy the switch, so it is kept alive until the event has been delivered.
    auto keep = KeepAlive();
    OnToggleValueChangedEvent.Invoke(isOn);
}

void UIToggleSwitch::OnDisable() {
    // Only the remaining time is added: a clip of 0.5 stopped at 0.3 advances by 0.2. This has to
    // come before Stop, while the clip is still current.
    if (ClipAnimation* animation = _animation.Get(); animation != nullptr && animation->IsPlaying()) {
        // Jump to the end so the final pose is what shows next time.
        animation->Advance(animation->ClipLength(animation->Current()) - animation->Elapsed());
        animation->Stop();
    }
    Behaviour::OnDisable();
}

}  // namespace orvo
