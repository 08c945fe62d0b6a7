// The base of on-screen sticks and buttons: each writes into one control of a virtual gamepad that every
// on-screen control of the input system shares, so actions read on-screen controls like a gamepad's.
#pragma once
#include <glm/vec2.hpp>

#include <memory>
#include <string>

#include "engine/input/actions/input_control.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Gamepad;
class InputSystem;

class OnScreenControl : public Behaviour {
public:
    ~OnScreenControl() override;

    /// The control this widget writes ("<Gamepad>/leftStick"); set by each widget.
    virtual const std::string& ControlPathText() const = 0;
    /// The shared virtual gamepad; null while the control is not enabled.
    const std::shared_ptr<Gamepad>& Device() const { return _device; }
    /// The device the on-screen controls of `system` share, null when none is enabled.
    static std::shared_ptr<Gamepad> SharedDevice(InputSystem& system);

    void SetInputSystem(InputSystem* system) { _system = system; }

protected:
    /// Writes into the widget's control (and makes the virtual gamepad the current one).
    void SendValueToControl(glm::vec2 value);
    /// Writes the control's resting value (zero).
    void SendDefaultValueToControl() { SendValueToControl(glm::vec2(0)); }

    void OnEnable() override;
    /// Sends the resting value before letting go of the device, so that nothing stays pressed.
    void OnDisable() override;

private:
    void Release();

    InputSystem* _system = nullptr;
    std::shared_ptr<Gamepad> _device;
    std::optional<ControlPath> _path;
    std::string _pathText;  // what _path was parsed from
    bool _reportedPath = false;

    ORVO_TYPE(OnScreenControl, Behaviour);
};

}  // namespace orvo
