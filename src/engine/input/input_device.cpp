/*
 * Turns a device kind into fixed text, with "?" for a value outside the enum.
 */
#include "engine/input/input_device.h"

namespace orvo {

const char* DeviceKindName(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Keyboard:
            return "Keyboard";
        case DeviceKind::Mouse:
            return "Mouse";
        case DeviceKind::Touchscreen:
            return "Touchscreen";
        case DeviceKind::Gamepad:
            return "Gamepad";
    }
    return "?";
}

}  // namespace orvo
