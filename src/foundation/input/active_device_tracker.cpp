#include "foundation/input/active_device_tracker.h"

#include "engine/core/scheduler.h"
#include "engine/core/task.h"
#include "engine/input/input_system.h"

namespace orvo {

struct ActiveDeviceTracker::State {
    std::mutex mutex;                   // guards the callback: owners may swap it from elsewhere
    Callback ActiveDeviceChangedEvent;  // the owner's listener, or none
    std::shared_ptr<InputDevice> _activeDevice;

    void Report() {
        Callback current;
        {
            std::lock_guard lock(mutex);
            current = ActiveDeviceChangedEvent;
        }
        if (current) {
            current(_activeDevice);
        }
    }
};

namespace {

/// Holds the state, not the tracker: a tracker destroyed meanwhile leaves nothing dangling. Waits by frame
/// number, so the report comes one frame later whether events are pumped before or after the frame's waits.
Task<> ReportNextFrame(std::shared_ptr<ActiveDeviceTracker::State> state) {
    Clock& clock = Scheduler::Main().GetClock();
    const auto frame = clock.FrameCount();
    co_await Scheduler::Until([&clock, frame] { return clock.FrameCount() > frame; });
    state->Report();
}

}  // namespace

ActiveDeviceTracker::ActiveDeviceTracker(InputSystem* input)
    : _state(std::make_shared<State>()),
      _given(input),
      _givenLifetime(input ? input->Lifetime() : std::weak_ptr<void>()) {}

InputSystem* ActiveDeviceTracker::Target() const {
    if (_given) {
        return _givenLifetime.expired() ? nullptr : _given;
    }
    return InputSystem::Main();
}

void ActiveDeviceTracker::ForgetListenerOfGoneInput() {
    if (_listenerId != 0 && _inputLifetime.expired()) {
        _listenerId = 0;  // went with its input system
        _input = nullptr;
    }
}

ActiveDeviceTracker::~ActiveDeviceTracker() {
    Deinitialise();
}

void ActiveDeviceTracker::Initialise(Callback callback) {
    {
        std::lock_guard lock(_state->mutex);
        _state->ActiveDeviceChangedEvent = std::move(callback);
    }
    ForgetListenerOfGoneInput();
    InputSystem* input = _listenerId != 0 ? _input : Target();
    if (!input) {
        return;
    }
    if (!input->Devices().empty()) {
        _state->_activeDevice = input->Devices().front();
        _state->Report();
    }
    if (_listenerId == 0) {
        _input = input;
        _inputLifetime = input->Lifetime();
        // Until action maps report their changes, a used device stands for a performed action.
        _listenerId = input->AddInputUsedListener([this](const std::shared_ptr<InputDevice>& device) {
            OnActionChange(device, InputActionChange::ActionPerformed);
        });
    }
}

void ActiveDeviceTracker::Deinitialise() {
    {
        std::lock_guard lock(_state->mutex);
        _state->ActiveDeviceChangedEvent = nullptr;
    }
    ForgetListenerOfGoneInput();
    if (_listenerId != 0) {
        _input->RemoveInputUsedListener(_listenerId);
        _listenerId = 0;
        _input = nullptr;
    }
}

void ActiveDeviceTracker::TriggerDeviceChanged() {
    _state->Report();
}

void ActiveDeviceTracker::OnActionChange(const std::shared_ptr<InputDevice>& device,
                                         InputActionChange change) {
    if (change != InputActionChange::ActionPerformed || !device || device == _state->_activeDevice) {
        return;
    }
    _state->_activeDevice = device;
    ReportNextFrame(_state).Forget();
}

std::shared_ptr<InputDevice> ActiveDeviceTracker::ActiveDevice() const {
    return _state->_activeDevice;
}

}  // namespace orvo
