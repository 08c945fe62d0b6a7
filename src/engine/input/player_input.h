// The component through which a player's actions reach gameplay code: it owns an action asset, enables
// its default map, calls listeners per action, and plays with one control scheme and its devices at a time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/actions/input_action_asset.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class InputSystem;

class PlayerInput : public Behaviour {
public:
    PlayerInput();
    ~PlayerInput() override;

    /// The asset read from `actions` (a content path) at Awake, or one set here.
    void SetActions(std::shared_ptr<InputActionAsset> asset);
    const std::shared_ptr<InputActionAsset>& Actions() const { return _asset; }
    void SetInputSystem(InputSystem* system) { _system = system; }

    /// Calls `listener` for every phase change of the action "Map/Action" (or "Action"). Throws
    /// std::invalid_argument naming an action the asset does not have.
    int AddActionListener(std::string_view action, InputAction::Listener listener);
    void RemoveActionListener(int id);

    /// Plays with the bindings of `scheme` on exactly `devices`; false (nothing changes) for an unknown scheme.
    bool SwitchCurrentControlScheme(std::string_view scheme, std::vector<std::shared_ptr<InputDevice>> devices);
    /// Plays with the scheme's bindings on every device the input system has of the scheme's kinds.
    bool SwitchCurrentControlScheme(std::string_view scheme);
    const std::string& CurrentControlScheme() const { return _scheme; }
    const std::vector<std::shared_ptr<InputDevice>>& Devices() const { return _devices; }
    /// While off, using a device outside the current scheme switches to the narrowest scheme that has it
    /// (the on-screen controls' gamepad excepted).
    bool neverAutoSwitchControlSchemes = false;

    /// Reads the devices and reports the actions' phases now; Update does this each frame.
    void UpdateInput(double now);

    int ExecutionOrder() const override { return -50; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    InputSystem* System() const;
    void OnDeviceUsed(const std::shared_ptr<InputDevice>& device);

    std::string _actionsPath;
    std::string _defaultActionMap;
    std::string _defaultControlScheme;
    std::shared_ptr<InputActionAsset> _asset;
    InputSystem* _system = nullptr;
    std::weak_ptr<void> _systemLifetime;
    int _usedListener = 0;
    std::string _scheme;
    std::vector<std::shared_ptr<InputDevice>> _devices;
    std::vector<std::pair<int, std::pair<InputAction*, int>>> _listeners;
    int _nextListener = 1;

    ORVO_TYPE(PlayerInput, Behaviour);
};

}  // namespace orvo
