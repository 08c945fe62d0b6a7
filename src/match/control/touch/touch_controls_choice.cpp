/*
 * Counts the machine's input devices from SDL and from the input system, then decides from that
 * count and the person's setting whether the touch controls show.
 */
#include "match/control/touch/touch_controls_choice.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/input_system.h"

namespace orvo {

InputDeviceSummary InputDeviceSummary::Of(const InputSystem* input) {
    InputDeviceSummary summary;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        summary.touchscreens = std::max(0, SDL_GetNumTouchDevices());
    if (input == nullptr)
        return summary;
    for (const auto& device : input->Devices()) {
        switch (device->Kind()) {
            case DeviceKind::Touchscreen:
                // Raises the count to at least 1 instead of adding, since SDL may have counted the
                // same screen already: 2 stays 2, and 0 becomes 1.
                summary.touchscreens = std::max(summary.touchscreens, 1);
                break;
            case DeviceKind::Gamepad:
                ++summary.gamepads;
                break;
            case DeviceKind::Keyboard:
            case DeviceKind::Mouse:
                summary.keyboardOrMouse = true;
                break;
        }
    }
    return summary;
}

bool ShouldShowTouchControls(const InputDeviceSummary& devices, bool touchControlsSetting) {
    return touchControlsSetting || devices.touchscreens > 0;
}

}  // namespace orvo
