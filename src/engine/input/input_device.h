// A keyboard, mouse, touch screen or game controller, as the input system knows it.
#pragma once
#include <cstdint>
#include <string>

namespace orvo {

enum class DeviceKind { Keyboard, Mouse, Touchscreen, Gamepad };

const char* DeviceKindName(DeviceKind kind);

/// Devices are shared: the input system drops a removed device from its list and marks it disconnected,
/// while holders keep a valid object. Ids are unique within a run and never reused.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    int Id() const { return _id; }
    DeviceKind Kind() const { return _kind; }
    const std::string& Name() const { return _name; }
    bool IsConnected() const { return _connected; }
    /// A disabled device stays listed but takes no part in play (no haptics, no actions).
    bool IsEnabled() const { return _enabled && _connected; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    /// Dual-motor rumble. Speeds run from 0 (still) to 1 (full), low-frequency motor first.
    virtual bool SupportsRumble() const { return false; }
    virtual void SetMotorSpeeds(float low, float high) {}
    /// Stops the motors, remembering their speeds for ResumeHaptics.
    virtual void PauseHaptics() {}
    virtual void ResumeHaptics() {}
    /// Stops the motors and forgets their speeds.
    virtual void ResetHaptics() {}

    /// Called by the input system at each frame start, before the frame's events.
    virtual void BeginFrame() {}
    void MarkDisconnected() { _connected = false; }

protected:
    InputDevice(int id, DeviceKind kind, std::string name) : _id(id), _kind(kind), _name(std::move(name)) {}

private:
    int _id;
    DeviceKind _kind;
    std::string _name;
    bool _connected = true;
    bool _enabled = true;
};

}  // namespace orvo
