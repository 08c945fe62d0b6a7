/*
 * Hides the UI selection while touch is in use and restores it when another device is used. The
 * input system's notices reach OnDeviceUsed, which switches the state, while Update catches
 * selections made during touch. Both put the selection aside through PutSelectionAside, which
 * keeps it in _remembered.
 */
#include "engine/ui/selection_by_device.h"

#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_execution.h"
#include "engine/ui/event_system.h"

namespace orvo {

ORVO_REGISTER(SelectionByDevice) {}

void SelectionByDevice::OnEnable() {
    // A system given through SetInputSystem wins over the main one, and is read only here, so a
    // change takes effect at the next enable.
    InputSystem* system = _system ? _system : InputSystem::Main();
    if (!system)
        return;
    _listening = system;
    _systemAlive = system->Lifetime();
    // The listener holds a Ref instead of this, so a notice that comes after the component is gone
    // does nothing.
    Ref<SelectionByDevice> self(this);
    _listener = system->AddInputUsedListener([self](const std::shared_ptr<InputDevice>& device) {
        if (SelectionByDevice* live = self.Get(); live && device)
            live->OnDeviceUsed(*device);
    });
}

void SelectionByDevice::OnDisable() {
    // The system may be destroyed first; the weak pointer tells, so the raw one is not used then.
    if (_listening && !_systemAlive.expired())
        _listening->RemoveInputUsedListener(_listener);
    _listening = nullptr;
}

void SelectionByDevice::Update() {
    // Code may select while touch is in use: remember it and keep the focus hidden.
    UiEventSystem* events = UiEventSystem::Current();
    if (!_enabled && events && events->CurrentSelected() &&
        !UiEvents::CanHandle<ITextInputTarget>(events->CurrentSelected()))
        PutSelectionAside();
}

void SelectionByDevice::OnDeviceUsed(const InputDevice& device) {
    bool enabled = device.Kind() != DeviceKind::Touchscreen;
    // Going from mouse to gamepad, say, changes nothing and raises no event.
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    UiEventSystem* events = UiEventSystem::Current();
    if (enabled) {
        // A selection that already exists is kept over the remembered one.
        if (events && !events->CurrentSelected() && _remembered.Get()) {
            events->SetSelectedGameObject(_remembered.Get());
            if (device.Kind() == DeviceKind::Gamepad || device.Kind() == DeviceKind::Keyboard)
                events->ConsumeNextNavigation();  // the press that brings the focus back only shows it
        }
    } else {
        PutSelectionAside();
    }
    onSelectionEnabledChanged.Invoke(enabled);
}

void SelectionByDevice::PutSelectionAside() {
    UiEventSystem* events = UiEventSystem::Current();
    if (!events || !events->CurrentSelected() ||
        UiEvents::CanHandle<ITextInputTarget>(events->CurrentSelected()))
        return;
    // Remembered before the selection is cleared, since it is read from the event system.
    _remembered = Ref<SceneObject>(events->CurrentSelected());
    events->SetSelectedGameObject(nullptr);
}

}  // namespace orvo
