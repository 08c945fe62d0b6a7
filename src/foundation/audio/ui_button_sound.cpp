/*
 * Plays a sound when a button is clicked or a toggle is switched on, but only after a cooldown
 * that starts on enabling. SetButton and SetToggle just store the event sources; the subscriptions
 * are made by AddListeners once the wait is over. Disabling or destroying the component cancels
 * the wait and drops the subscriptions.
 */
#include "foundation/audio/ui_button_sound.h"

#include "engine/core/scheduler.h"
#include "foundation/audio/studio_event_emitter_extensions.h"

namespace orvo {

ORVO_REGISTER(UIButtonSound) {
    type.Field("buttonSound", &UIButtonSound::_buttonSound)
        .Field("audioCooldownAfterEnableInSeconds", &UIButtonSound::_audioCooldownAfterEnableInSeconds)
        .Method("PlaySoundOnClick", &UIButtonSound::PlaySoundOnClick);
}

ORVO_REGISTER(UIToggleSound) {
    type.Method("OnPointerDown", &UIToggleSound::OnPointerDown);
}

// Subscribes to nothing itself, so a button given after the cooldown has ended is not heard until
// the next enable.
void UIButtonSound::SetButton(const Object& widget, Event<>& onClick) {
    _button = {Ref<const Object>(&widget), &onClick};
}

void UIButtonSound::SetToggle(const Object& widget, Event<bool>& onValueChanged, std::function<bool()> isOn) {
    _toggle = {Ref<const Object>(&widget), &onValueChanged};
    _toggleIsOn = std::move(isOn);
}

void UIButtonSound::PlaySoundOnClick() {
    TryPlayButtonSound();
}

// Asks the stored getter for the state instead of using the argument, and stays silent when the
// toggle is off or its widget is gone.
void UIButtonSound::PlaySoundOnToggle(bool /*isOn*/) {
    if (_toggle.Live() != nullptr && _toggleIsOn && _toggleIsOn()) {
        TryPlayButtonSound();
    }
}

bool UIButtonSound::TryPlayButtonSound() {
    return StudioEventEmitterExtensions::TryPlay(_buttonSound, [](const std::exception&) {});
}

void UIButtonSound::AddListeners() {
    RemoveListeners();  // never two subscriptions to one event
    if (Event<>* click = _button.Live()) {
        _buttonListener = click->Subscribe(*this, [this] { PlaySoundOnClick(); });
    }
    if (Event<bool>* changed = _toggle.Live()) {
        _toggleListener = changed->Subscribe(*this, [this](bool isOn) { PlaySoundOnToggle(isOn); });
    }
}

void UIButtonSound::RemoveListeners() {
    _toggleListener.Dispose();
    _buttonListener.Dispose();
}

Task<> UIButtonSound::AddListenersDelayed() {
    // Nothing is subscribed during the wait, so clicks and value changes raised just after
    // enabling make no sound.
    co_await Scheduler::Seconds(_audioCooldownAfterEnableInSeconds);
    AddListeners();
}

void UIButtonSound::StartAddListenersDelayed() {
    // Cancels a wait still under way, so enabling again starts the full cooldown anew and leaves a
    // single pending routine.
    StopAddListenersDelayed();
    _addListenersDelayed = _routines.Start(AddListenersDelayed());
}

void UIButtonSound::StopAddListenersDelayed() {
    _addListenersDelayed.Stop();
}

void UIButtonSound::OnEnable() {
    StartAddListenersDelayed();
}

void UIButtonSound::OnDisable() {
    // Comes with RemoveListeners because either state is possible: a wait left running would
    // subscribe a disabled component, and after the wait the subscriptions themselves have to go.
    StopAddListenersDelayed();
    RemoveListeners();
}

void UIButtonSound::OnDestroy() {
    StopAddListenersDelayed();
    RemoveListeners();
}

void UIToggleSound::OnPointerDown() {
    _buttonPressEvent.Invoke();
}

}  // namespace orvo
