// A game controller: buttons, sticks, triggers and two rumble motors.
#pragma once
#include "engine/input/input_device.h"

namespace orvo {

/// Face buttons by position: South is the bottom one.
enum class GamepadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepad : public InputDevice {
public:
    /// An axis beyond this counts as the pad being used.
    static constexpr float kUseThreshold = 0.5f;

    /// `controller` is the platform's open controller handle, closed with the gamepad.
    Gamepad(int id, std::string name, void* controller, int instanceId);
    ~Gamepad() override;

    bool IsPressed(GamepadButton button) const { return _held[Index(button)]; }
    bool WasPressedThisFrame(GamepadButton button) const { return _pressed[Index(button)]; }
    bool WasReleasedThisFrame(GamepadButton button) const { return _released[Index(button)]; }
    /// Sticks -1..1 (y positive down, as reported); triggers 0..1.
    float Axis(GamepadAxis axis) const { return _axes[static_cast<size_t>(axis)]; }
    int InstanceId() const { return _instanceId; }
    /// A gamepad without a platform controller: the on-screen controls' own.
    bool IsVirtual() const { return _controller == nullptr; }

    bool SupportsRumble() const override;
    void SetMotorSpeeds(float low, float high) override;
    void PauseHaptics() override;
    void ResumeHaptics() override;
    void ResetHaptics() override;
    /// The speeds last asked for (0 while paused or reset).
    float LowMotorSpeed() const { return _paused ? 0.0f : _low; }
    float HighMotorSpeed() const { return _paused ? 0.0f : _high; }

    void BeginFrame() override;
    /// Stops the motors and closes the platform handle (removal, or the input system shutting down).
    void Close();
    /// Returns true for a press.
    bool OnButton(GamepadButton button, bool down);
    /// Returns true when the axis crossed the use threshold.
    bool OnAxis(GamepadAxis axis, float value);

private:
    static size_t Index(GamepadButton button) { return static_cast<size_t>(button); }
    void SendRumble(float low, float high);

    void* _controller;
    int _instanceId;
    static constexpr size_t kButtons = static_cast<size_t>(GamepadButton::Count);
    bool _held[kButtons] = {}, _pressed[kButtons] = {}, _released[kButtons] = {};
    float _axes[static_cast<size_t>(GamepadAxis::Count)] = {};
    float _low = 0.0f, _high = 0.0f;
    bool _paused = false;
    std::uint64_t _rumbleSentAt = 0;
};

}  // namespace orvo
