// Controls of devices as bindings name them: "<Gamepad>/leftStick", "<Keyboard>/space",
// "<Mouse>/position", "<Touchscreen>/primaryTouch/position". Every value reads as a vector: buttons and
// axes in x. Sticks and the d-pad read y up.
#pragma once
#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_device.h"

namespace orvo {

class Gamepad;

enum class ControlLayout { Button, Axis, Vector2 };

/// A parsed control path: which kind of device, and which of its controls.
struct ControlPath {
    DeviceKind device = DeviceKind::Gamepad;
    int control = 0;  // an index into the kind's own table
    ControlLayout layout = ControlLayout::Button;

    /// Throws std::invalid_argument naming an unknown device or control.
    static ControlPath Parse(std::string_view path);
    /// The value on `device`; zero when the device is of another kind or disconnected.
    glm::vec2 Read(const InputDevice& device) const;
    /// Writes `value` into a virtual gamepad's control (y up, as read). Only gamepad controls are writable;
    /// others are ignored.
    void Write(Gamepad& pad, glm::vec2 value) const;
    bool operator==(const ControlPath&) const = default;
};

/// A button counts as pressed from this magnitude on.
inline constexpr float kDefaultPressPoint = 0.5f;

}  // namespace orvo
