#include "foundation/input/active_device_tracker.h"

#include "engine/core/scheduler.h"
#include "engine/core/task.h"
#include "engine/input/input_system.h"

namespace orvo {

struct ActiveDeviceTracker::State {
    std::mutex mutex;  // guards the callback: owners may swap it from elsewhere
    Callback callback;
    std::shared_ptr<InputDevice> activeDevice;

    void Report() {
        Callback current;
        {
            std::lock_guard lock(mutex);
            current = callback;
        }
        if (current) {
            current(activeDevice);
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
    : _state(std::make_shared<State>()), _input(input) {}

ActiveDeviceTracker::~ActiveDeviceTracker() {
    Deinitialise();
}

void ActiveDeviceTracker::Initialise(Callback callback) {
    {
        std::lock_guard lock(_state->mutex);
        _state->callback = std::move(callback);
    }
    InputSystem* input = _input ? _input : InputSystem::Main();
    if (!input) {
        return;
    }
    if (!input->Devices().empty()) {
        _state->activeDevice = input->Devices().front();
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
        _state->callback = nullptr;
    }
    if (_listenerId != 0 && _input && !_inputLifetime.expired()) {
        _input->RemoveInputUsedListener(_listenerId);
        _listenerId = 0;
    }
}

void ActiveDeviceTracker::TriggerDeviceChanged() {
    _state->Report();
}

void ActiveDeviceTracker::OnActionChange(const std::shared_ptr<InputDevice>& device,
                                         InputActionChange change) {
    if (change != InputActionChange::ActionPerformed || !device || device == _state->activeDevice) {
        return;
    }
    _state->activeDevice = device;
    ReportNextFrame(_state).Forget();
}

std::shared_ptr<InputDevice> ActiveDeviceTracker::ActiveDevice() const {
    return _state->activeDevice;
}

}  // namespace orvo
