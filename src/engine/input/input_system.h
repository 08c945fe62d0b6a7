// The list of input devices, kept current from platform events, with added, removed and used notices.
#pragma once
#include <memory>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/input/touchscreen.h"
#include "engine/platform/listener_list.h"

namespace orvo {

class EventPump;

enum class DeviceChange { Added, Removed };

/// Reads devices from the events the pump delivers (never from polled state), so injected events
/// behave like real ones. Main thread only.
class InputSystem {
public:
    using DeviceChangeListener = std::function<void(const std::shared_ptr<InputDevice>&, DeviceChange)>;
    using InputUsedListener = std::function<void(const std::shared_ptr<InputDevice>&)>;

    /// Starts with a keyboard and a mouse; game controllers join as the platform reports them, a touch
    /// screen at its first touch.
    explicit InputSystem(EventPump& pump);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// Every connected device, in the order it joined.
    const std::vector<std::shared_ptr<InputDevice>>& Devices() const { return _devices; }
    std::shared_ptr<InputDevice> FindDevice(int id) const;
    Keyboard& GetKeyboard() { return *_keyboard; }
    Mouse& GetMouse() { return *_mouse; }
    /// Null until the first touch.
    Touchscreen* GetTouchscreen() { return _touchscreen.get(); }
    std::vector<std::shared_ptr<Gamepad>> Gamepads() const;
    /// The gamepad used last (a real one or a virtual one written to), null when none was.
    std::shared_ptr<Gamepad> CurrentGamepad() const { return _currentGamepad.lock(); }

    /// Lists a device that no platform reports (the on-screen controls' virtual gamepad) with an Added
    /// notice; RemoveVirtualDevice drops it again with a Removed one.
    void AddVirtualDevice(std::shared_ptr<InputDevice> device);
    void RemoveVirtualDevice(const std::shared_ptr<InputDevice>& device);
    /// A fresh id for a device made outside the system.
    int NextDeviceId() { return _nextId++; }
    /// Reports a virtual device as used, as its platform events do for a real one.
    void MarkUsed(const std::shared_ptr<InputDevice>& device) { Used(device); }

    int AddDeviceChangeListener(DeviceChangeListener listener) {
        return _deviceChanged.Add(std::move(listener));
    }
    void RemoveDeviceChangeListener(int id) { _deviceChanged.Remove(id); }
    /// Raised when a device is actuated: a key, button or finger pressed, a wheel turned, a stick or
    /// trigger pushed past half way.
    int AddInputUsedListener(InputUsedListener listener) { return _inputUsed.Add(std::move(listener)); }
    void RemoveInputUsedListener(int id) { _inputUsed.Remove(id); }

    /// The system the running program uses; null when none exists.
    static InputSystem* Main();
    /// Expires when the system is destroyed, so that listeners which outlive it do not touch it.
    std::weak_ptr<void> Lifetime() const { return _alive; }

private:
    struct Sink;
    friend struct Sink;

    void BeginFrame();
    void AddDevice(std::shared_ptr<InputDevice> device);
    void RemoveDevice(const std::shared_ptr<InputDevice>& device);
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int instanceId);
    std::shared_ptr<Gamepad> FindGamepad(int instanceId) const;
    Touchscreen& EnsureTouchscreen();
    void Used(const std::shared_ptr<InputDevice>& device);

    EventPump& _pump;
    std::weak_ptr<void> _pumpLifetime;
    std::unique_ptr<Sink> _sink;
    std::vector<std::shared_ptr<InputDevice>> _devices;
    std::shared_ptr<Keyboard> _keyboard;
    std::shared_ptr<Mouse> _mouse;
    std::shared_ptr<Touchscreen> _touchscreen;
    std::weak_ptr<Gamepad> _currentGamepad;
    ListenerList<const std::shared_ptr<InputDevice>&, DeviceChange> _deviceChanged;
    ListenerList<const std::shared_ptr<InputDevice>&> _inputUsed;
    int _nextId = 1;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace orvo
