// Keyboard, mouse and gamepad players navigate with a visible selection; touch players get none. When a
// touch follows another device, the selection is put aside (a focused text field keeps it, so that its
// keyboard stays); when another device is used again, what was put aside comes back.
#pragma once
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class InputDevice;
class InputSystem;

class SelectionByDevice : public Behaviour {
public:
    /// Whether the device used last shows a selection.
    bool IsSelectionEnabled() const { return _enabled; }
    /// The object that has, or will have again, the selection.
    SceneObject* RememberedSelection() const { return _remembered.Get(); }
    /// Raised after the device used last changed kind between touch and the others.
    Event<bool> onSelectionEnabledChanged;
    /// What a device's use does; the input system's notices call it.
    void OnDeviceUsed(const InputDevice& device);
    void SetInputSystem(InputSystem* system) { _system = system; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PutSelectionAside();

    InputSystem* _system = nullptr;
    InputSystem* _listening = nullptr;
    std::weak_ptr<void> _systemAlive;
    int _listener = -1;
    bool _enabled = true;
    Ref<SceneObject> _remembered;

    ORVO_TYPE(SelectionByDevice, Behaviour);
};

}  // namespace orvo
