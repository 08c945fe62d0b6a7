// The click sound of a button or toggle. After each enabling it waits a short cool-down before it listens, so
// a press that arrives with the screen makes no sound; disabling stops listening.
#pragma once
#include <functional>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "foundation/audio/studio_event_emitter.h"

namespace orvo {

class UIButtonSound : public Behaviour {
public:
    void SetButtonSound(const Ref<StudioEventEmitter>& emitter) { _buttonSound = emitter; }
    /// The button whose clicks make the sound: the widget (listened to only while it lives) and its click
    /// event.
    void SetButton(const Object& widget, Event<>& onClick);
    /// The toggle whose switching on makes the sound: the widget, its value-changed event and its current
    /// state.
    void SetToggle(const Object& widget, Event<bool>& onValueChanged, std::function<bool()> isOn);

    void PlaySoundOnClick();
    /// Plays only while the toggle is on (its current state, not the argument): switching off is silent.
    void PlaySoundOnToggle(bool isOn);
    bool TryPlayButtonSound();

    void AddListeners();
    void RemoveListeners();
    void StartAddListenersDelayed();
    void StopAddListenersDelayed();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <typename... Args>
    struct WidgetEvent {
        Ref<const Object> widget;
        Event<Args...>* event = nullptr;

        Event<Args...>* Live() const { return widget ? event : nullptr; }
    };

    Task<> AddListenersDelayed();

    Ref<StudioEventEmitter> _buttonSound;
    WidgetEvent<> _button;
    WidgetEvent<bool> _toggle;
    std::function<bool()> _toggleIsOn;
    float _audioCooldownAfterEnableInSeconds = 0.1f;
    Routine _addListenersDelayed;
    RoutineSet _routines;
    Disposable _buttonListener;
    Disposable _toggleListener;

    ORVO_TYPE(UIButtonSound, Behaviour);
};

/// Raises an authored event when the pointer goes down on the object.
class UIToggleSound : public Behaviour {
public:
    /// Listeners of the press (the authored event list).
    Event<>& ButtonPressEvent() { return _buttonPressEvent; }
    /// Called by pointer input when the pointer goes down on the object's collider.
    void OnPointerDown();

private:
    Event<> _buttonPressEvent;

    ORVO_TYPE(UIToggleSound, Behaviour);
};

}  // namespace orvo
