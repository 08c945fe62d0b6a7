/*
 * Picks one newly pressed control by polling device state. The configuring calls return the same
 * object so they can be chained, and the threshold has to be set before Start because Start
 * already measures with it. Start records what is actuated, and each Update compares a new sweep
 * with the previous one, so a press is a control present now and absent before. Update, Complete,
 * Cancel and Dispose share the _finished flag: whichever comes first ends the operation, and Start
 * does not clear it.
 */
#include "ui/screens/settings/interactive_rebinding.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_control.h"
#include "engine/input/keyboard.h"

namespace orvo {

InteractiveRebindingOperation::InteractiveRebindingOperation(InputAction& action, int bindingIndex)
    : _action(action), _bindingIndex(bindingIndex) {}

InteractiveRebindingOperation& InteractiveRebindingOperation::WithMagnitudeHavingToBeGreaterThan(float magnitude) {
    _magnitude = magnitude;
    return *this;
}
InteractiveRebindingOperation& InteractiveRebindingOperation::WithControlsExcluding(std::string path) {
    _excluded.push_back(std::move(path));
    return *this;
}
InteractiveRebindingOperation& InteractiveRebindingOperation::WithCancelingThrough(std::string path) {
    _cancelPath = std::move(path);
    return *this;
}
InteractiveRebindingOperation& InteractiveRebindingOperation::OnCancel(Callback callback) {
    _onCancel = std::move(callback);
    return *this;
}
InteractiveRebindingOperation& InteractiveRebindingOperation::OnComplete(Callback callback) {
    _onComplete = std::move(callback);
    return *this;
}

// The order of these paths matters: when several controls go down between two updates, the first
// one met in the sweep wins. A touchscreen yields an empty list, so it can never supply a binding.
// Key codes without a name are left out because no path could be formed for them.
std::vector<std::string> InteractiveRebindingOperation::CandidatePaths(DeviceKind kind) {
    std::vector<std::string> paths;
    switch (kind) {
        case DeviceKind::Keyboard:
            for (int code = 1; code < Keyboard::kKeyCount; ++code) {
                std::string name = Keyboard::KeyName(static_cast<Key>(code));
                if (!name.empty())
                    paths.push_back("<Keyboard>/" + name);
            }
            break;
        case DeviceKind::Mouse:
            for (const char* name : {"leftButton", "rightButton", "middleButton"})
                paths.push_back(std::string("<Mouse>/") + name);
            break;
        case DeviceKind::Gamepad:
            for (const char* name : {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "select", "start",
                                     "leftStickPress", "rightStickPress", "leftShoulder", "rightShoulder", "dpad/up",
                                     "dpad/down", "dpad/left", "dpad/right", "leftTrigger", "rightTrigger"})
                paths.push_back(std::string("<Gamepad>/") + name);
            break;
        case DeviceKind::Touchscreen:
            break;
    }
    return paths;
}

// Compares whole strings, so an excluded path must be spelled exactly as CandidatePaths builds it,
// such as "<Keyboard>/k".
bool InteractiveRebindingOperation::IsExcluded(const std::string& path) const {
    return std::find(_excluded.begin(), _excluded.end(), path) != _excluded.end();
}

namespace {

template <typename Visit>
void ForEachActuated(const std::vector<std::shared_ptr<InputDevice>>& devices, float magnitude, Visit visit) {
    for (const auto& device : devices) {
        if (!device || !device->IsEnabled())
            continue;
        for (const std::string& path : InteractiveRebindingOperation::CandidatePaths(device->Kind())) {
            ControlPath control;
            try {
                control = ControlPath::Parse(path);
            } catch (const std::invalid_argument&) {
                continue;  // a key name the binding syntax cannot carry
            }
            // The length of the reading is compared, and a value equal to the threshold counts: at
            // 0.5 a trigger read as 0.3 is ignored and one read as 0.5 is visited. A visitor that
            // returns true ends the whole sweep, not just the current device.
            if (glm::length(control.Read(*device)) >= magnitude && visit(*device, path))
                return;
        }
    }
}

}  // namespace

void InteractiveRebindingOperation::Start(const std::vector<std::shared_ptr<InputDevice>>& devices) {
    _started = true;
    _held.clear();
    ForEachActuated(devices, _magnitude, [this](const InputDevice& device, const std::string& path) {
        _held.emplace_back(device.Id(), path);
        return false;
    });
}

void InteractiveRebindingOperation::Update(const std::vector<std::shared_ptr<InputDevice>>& devices) {
    if (!_started || _finished)
        return;
    std::vector<std::pair<int, std::string>> heldNow;
    std::optional<RebindingChosenControl> pressed;
    bool cancel = false;
    ForEachActuated(devices, _magnitude, [&](const InputDevice& device, const std::string& path) {
        heldNow.emplace_back(device.Id(), path);
        // Device id and path are matched together, so the same button on a second gamepad is still
        // a new press.
        const bool wasHeld = std::find(_held.begin(), _held.end(), heldNow.back()) != _held.end();
        // The sweep goes on after a choice is made so that heldNow lists everything actuated, but
        // later presses no longer change the result.
        if (wasHeld || pressed || cancel)
            return false;
        if (path == _cancelPath)
            cancel = true;
        else if (!IsExcluded(path))
            pressed = RebindingChosenControl{path, device.Kind()};
        return false;
    });
    // Replacing the old list drops released controls, which can then be chosen when pressed again.
    // An excluded control that stays down is remembered here too.
    _held = std::move(heldNow);
    if (cancel) {
        Cancel();
        return;
    }
    if (!pressed)
        return;
    _selected = *pressed;
    // Set before the callback, so a callback that calls Complete or Cancel does not start a second
    // ending. The override is also in place by the time the callback reads the action.
    _finished = true;
    _action.SetBindingOverride(_bindingIndex, _selected->path);
    if (_onComplete)
        _onComplete(*this);
}

void InteractiveRebindingOperation::Complete() {
    if (_finished)
        return;
    _finished = true;
    // The empty selection is how the completion callback tells this ending from one in which a
    // control was pressed.
    _selected.reset();
    if (_onComplete)
        _onComplete(*this);
}

void InteractiveRebindingOperation::Cancel() {
    if (_finished)
        return;
    _finished = true;
    if (_onCancel)
        _onCancel(*this);
}

}  // namespace orvo
