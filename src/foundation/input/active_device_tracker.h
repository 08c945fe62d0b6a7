// Which input device the player used last, reported one frame after the input.
#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include "engine/input/input_action_change.h"

namespace orvo {

class InputDevice;
class InputSystem;

class ActiveDeviceTracker {
public:
    using Callback = std::function<void(const std::shared_ptr<InputDevice>&)>;

    /// Listens to `input` (the main input system when null) once initialised; may outlive it. Once a given
    /// input system is gone, initialising reports and listens to nothing.
    explicit ActiveDeviceTracker(InputSystem* input = nullptr);
    ~ActiveDeviceTracker();
    ActiveDeviceTracker(const ActiveDeviceTracker&) = delete;
    ActiveDeviceTracker& operator=(const ActiveDeviceTracker&) = delete;

    /// Replaces the callback; reports the first listed device at once when there is one, then listens.
    void Initialise(Callback callback);
    /// Clears the callback and stops listening; a report already waiting for its frame then reports nothing.
    void Deinitialise();
    /// Reports the current device again.
    void TriggerDeviceChanged();

    /// A change of an input action, caused by `device`. Only a performed action counts: a device other
    /// than the current one becomes current at once and is reported at the next frame start, with the
    /// device current then.
    void OnActionChange(const std::shared_ptr<InputDevice>& device, InputActionChange change);

    std::shared_ptr<InputDevice> ActiveDevice() const;

    struct State;

private:
    /// The input system to listen to now: the given one while it lives, else the main one; null for none.
    InputSystem* Target() const;
    /// Forgets the listener of an input system that is gone.
    void ForgetListenerOfGoneInput();

    std::shared_ptr<State> _state;
    InputSystem* _given;
    std::weak_ptr<void> _givenLifetime;
    InputSystem* _input = nullptr;  // the one listened to, while _listenerId is set
    std::weak_ptr<void> _inputLifetime;
    int _listenerId = 0;
};

}  // namespace orvo
