/*
 * Connects one action asset to the input system and to gameplay listeners. Awake loads the asset,
 * OnEnable picks the default scheme, enables the default map and listens for device use, and each
 * Update lets the asset read the devices. Using a device outside the current scheme can switch
 * schemes through OnDeviceUsed. Listener ids are kept because the asset and the system can both
 * outlive this component.
 */
#include "engine/input/player_input.h"

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(PlayerInput) {
    type.Field("actions", &PlayerInput::_actionsPath)
        .Field("defaultActionMap", &PlayerInput::_defaultActionMap)
        .Field("defaultControlScheme", &PlayerInput::_defaultControlScheme)
        .Field("neverAutoSwitchControlSchemes", &PlayerInput::neverAutoSwitchControlSchemes);
}

PlayerInput::PlayerInput() = default;

PlayerInput::~PlayerInput() {
    for (auto& [id, entry] : _listeners)
        entry.first->RemoveListener(entry.second);
    // The used listener captures `this` and must go. _system is a plain pointer, so the lifetime
    // is checked before it is followed.
    if (_usedListener && !_systemLifetime.expired())
        _system->RemoveInputUsedListener(_usedListener);
}

InputSystem* PlayerInput::System() const { return _system ? _system : InputSystem::Main(); }

void PlayerInput::SetActions(std::shared_ptr<InputActionAsset> asset) {
    // The entries point into the old asset, so they are removed before _asset lets go of it. Ids
    // given out earlier stop working, and listeners must be added again.
    for (auto& [id, entry] : _listeners)
        entry.first->RemoveListener(entry.second);
    _listeners.clear();
    _asset = std::move(asset);
}

void PlayerInput::Awake() {
    // An asset set before Awake wins over the path. If loading fails, _asset stays null, which the
    // other methods check for.
    if (_asset || _actionsPath.empty())
        return;
    try {
        SetActions(InputActionAsset::Load(Content::Main().Root() / _actionsPath));
    } catch (const InputAssetError& error) {
        Log::Error("input", "{}: {}", GetSceneObject().Path(), error.what());
    }
}

void PlayerInput::OnEnable() {
    if (!_system)
        _system = InputSystem::Main();
    if (_system && !_usedListener) {
        _systemLifetime = _system->Lifetime();
        _usedListener = _system->AddInputUsedListener([this](const auto& device) { OnDeviceUsed(device); });
    }
    if (!_asset)
        return;
    // A scheme chosen earlier survives disabling and enabling; the default applies when none is
    // set.
    if (_scheme.empty() && !_defaultControlScheme.empty())
        SwitchCurrentControlScheme(_defaultControlScheme);
    if (InputActionMap* map = _asset->FindMap(_defaultActionMap))
        map->Enable();
    else if (!_defaultActionMap.empty())
        Log::Warning("input", "{}: no action map \"{}\"", GetSceneObject().Path(), _defaultActionMap);
}

void PlayerInput::OnDisable() {
    if (_usedListener && !_systemLifetime.expired())
        _system->RemoveInputUsedListener(_usedListener);
    _usedListener = 0;
    if (!_asset)
        return;
    // The copy keeps the maps alive through the loop even if _asset is replaced meanwhile. All
    // maps are disabled, including ones enabled by other code.
    auto keep = _asset;
    for (auto& map : keep->Maps())
        map->Disable();
}

void PlayerInput::Update() { UpdateInput(Clock::Main().UnscaledTime()); }

void PlayerInput::UpdateInput(double now) {
    InputSystem* system = System();
    if (!_asset || !system)
        return;
    // Holds the asset alive in case a listener calls SetActions during the update.
    auto keep = _asset;
    keep->Update(system->Devices(), now, -1);
}

int PlayerInput::AddActionListener(std::string_view name, InputAction::Listener listener) {
    InputAction* action = _asset ? _asset->FindAction(name) : nullptr;
    if (!action)
        throw std::invalid_argument(fmt::format("{}: no action \"{}\"", GetSceneObject().Path(), name));
    int id = _nextListener++;
    // Our own id stands for the action and its listener id together, so RemoveActionListener needs
    // one number.
    _listeners.push_back({id, {action, action->AddListener(std::move(listener))}});
    return id;
}

void PlayerInput::RemoveActionListener(int id) {
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
        if (it->first == id) {
            it->second.first->RemoveListener(it->second.second);
            _listeners.erase(it);
            return;
        }
    }
}

bool PlayerInput::SwitchCurrentControlScheme(std::string_view scheme,
                                             std::vector<std::shared_ptr<InputDevice>> devices) {
    if (!_asset || !_asset->FindControlScheme(scheme))
        return false;
    // Copied first, as `scheme` may view _scheme itself; the lines below use the copy.
    _scheme = std::string(scheme);
    _devices = std::move(devices);
    _asset->SetBindingMask(_scheme);
    _asset->SetDevices(_devices);
    Log::Debug("input", "Control scheme {} with {} device(s)", _scheme, _devices.size());
    return true;
}

bool PlayerInput::SwitchCurrentControlScheme(std::string_view scheme) {
    const InputControlScheme* found = _asset ? _asset->FindControlScheme(scheme) : nullptr;
    InputSystem* system = System();
    if (!found || !system)
        return false;
    // A snapshot: a device that joins later is not in it until the next switch, which its first
    // use can set off through OnDeviceUsed.
    std::vector<std::shared_ptr<InputDevice>> devices;
    for (const auto& device : system->Devices()) {
        if (found->Uses(device->Kind()))
            devices.push_back(device);
    }
    return SwitchCurrentControlScheme(scheme, std::move(devices));
}

void PlayerInput::OnDeviceUsed(const std::shared_ptr<InputDevice>& device) {
    if (neverAutoSwitchControlSchemes || !_asset || _scheme.empty())
        return;
    if (std::find(_devices.begin(), _devices.end(), device) != _devices.end())
        return;
    // The on-screen controls' gamepad is driven by touches, which choose their own scheme.
    if (device->Kind() == DeviceKind::Gamepad && static_cast<const Gamepad&>(*device).IsVirtual())
        return;
    // The narrowest scheme that plays with the device: a real gamepad goes to "Gamepad", not to a scheme
    // that also takes touches.
    const InputControlScheme* best = nullptr;
    for (const auto& scheme : _asset->ControlSchemes()) {
        // Strictly fewer devices wins, so a tie keeps the scheme listed first. With {Gamepad} and
        // {Gamepad, Touchscreen}, a gamepad compares 1 with 2 and takes the first.
        if (scheme.Uses(device->Kind()) && (!best || scheme.devices.size() < best->devices.size()))
            best = &scheme;
    }
    if (best)
        SwitchCurrentControlScheme(best->name);
}

}  // namespace orvo
