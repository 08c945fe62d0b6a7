// Whether a match shows its on-screen touch controls: they are for a machine a person plays by touch. A
// keyboard, a mouse or a gamepad has its own bindings, and the on-screen set would take the input scheme
// from them at kick-off.
#pragma once

namespace orvo {

class InputSystem;

/// The devices a person could play with on this machine.
struct InputDeviceSummary {
    int touchscreens = 0;
    int gamepads = 0;
    bool keyboardOrMouse = false;

    /// The touch screens the platform reports (none without a video subsystem) joined with the devices
    /// the input system lists; `input` may be null.
    static InputDeviceSummary Of(const InputSystem* input);
};

/// True with a touch screen present or when the person's setting asks for the touch controls anyway;
/// keyboard, mouse and gamepads alone keep them hidden.
bool ShouldShowTouchControls(const InputDeviceSummary& devices, bool touchControlsSetting);

}  // namespace orvo
