/*
 * Turns phase changes of input actions into gameplay events, letting one button or skill action be
 * active at a time. BindActions routes each action to a callback; apart from movement, each
 * callback asks ShouldProcessAction whether the control flags and the active action admit the
 * phase. Direction callbacks store an aim, and the matching button callback claims the active slot
 * on start, sends its event when performed and frees the slot again. ApplyControlFlags can end an
 * active action from outside. Separately, device notices and a per-frame check on mobile choose
 * between the on-screen and the gamepad control scheme.
 */
#include "match/control/gameplay/gameplay_player_input.h"

#include <algorithm>

#include "engine/input/gamepad.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"

namespace orvo {

ORVO_REGISTER(GameplayPlayerInput) {}

namespace {

// Vector equality with an epsilon of 1e-5 on the distance.
bool IsZero(glm::vec2 v) {
    // The squared length is compared, which avoids a square root: (0.000005, 0) gives 2.5e-11 and
    // counts as zero, while (0.00002, 0) gives 4e-10 and does not.
    return glm::dot(v, v) < 1e-10f;
}

bool Has(InputControlFlags flags, InputControlFlags flag) {
    return HasAnyFlag(flags, flag);
}

}  // namespace

GameplayPlayerInput::~GameplayPlayerInput() {
    // The registered action listeners capture `this`, so they must not outlive the object.
    UnbindActions();
}

void GameplayPlayerInput::SetPlayerInput(PlayerInput* playerInput, InputSystem* system) {
    // The listener ids belong to the old component and have to be removed before the pointer
    // changes. BindActions must be called again to listen to the new one.
    UnbindActions();
    _playerInput = playerInput;
    _system = system;
}

InputSystem* GameplayPlayerInput::System() const {
    // An explicitly given system wins. Otherwise the main one is looked up on each call, and the
    // result can be null, which callers check.
    if (_system != nullptr)
        return _system;
    return InputSystem::Main();
}

void GameplayPlayerInput::BindActions() {
    // Makes a repeated call replace the bindings instead of doubling every callback. If there is
    // no component or no action asset, nothing stays bound.
    UnbindActions();
    if (_playerInput == nullptr || !_playerInput->Actions())
        return;
    using Callback = void (GameplayPlayerInput::*)(const InputCallbackContext&);
    const std::pair<const char*, Callback> bindings[] = {
        {"Player/Move", &GameplayPlayerInput::OnInputMove},
        {"Player/SwitchDirection", &GameplayPlayerInput::OnInputSwitchDirection},
        {"Player/Switch", &GameplayPlayerInput::OnInputSwitch},
        {"Player/PassDirection", &GameplayPlayerInput::OnInputPassDirection},
        {"Player/Pass", &GameplayPlayerInput::OnInputPass},
        {"Player/ShootDirection", &GameplayPlayerInput::OnInputShootDirection},
        {"Player/Shoot", &GameplayPlayerInput::OnInputShoot},
        {"Player/ClearDirection", &GameplayPlayerInput::OnInputClearDirection},
        {"Player/Clear", &GameplayPlayerInput::OnInputClear},
        {"Player/Tackle", &GameplayPlayerInput::OnInputTackle},
        {"Player/SkillDirection", &GameplayPlayerInput::OnInputSkillDirection},
        {"Player/SkillButton", &GameplayPlayerInput::OnInputSkillButton},
        {"Player/Ability", &GameplayPlayerInput::OnInputAbility},
        {"Player/AbilityDirection", &GameplayPlayerInput::OnInputAbilityDirection},
    };
    // The table is local to this function, so each lambda copies its member pointer. The returned
    // ids are kept for UnbindActions.
    for (const auto& [action, callback] : bindings) {
        _actionListeners.push_back(_playerInput->AddActionListener(
            action, [this, callback](const InputCallbackContext& context) { (this->*callback)(context); }));
    }
}

void GameplayPlayerInput::UnbindActions() {
    // A component that is set must still be alive here, since its listeners are removed through
    // the pointer.
    if (_playerInput != nullptr)
        for (int id : _actionListeners)
            _playerInput->RemoveActionListener(id);
    _actionListeners.clear();
}

void GameplayPlayerInput::Start() {
    if (_playerInput != nullptr)
        _playerInput->SetEnabled(true);
    // None is taken as "not set yet" and replaced by a basic set; flags applied before Start are
    // kept.
    if (_gameplayInputControlFlags == InputControlFlags::None)
        _gameplayInputControlFlags = InputControlFlags::Movement | InputControlFlags::Switch | InputControlFlags::Tackle;
    // Removal goes through the remembered system, because System() may give a different one after
    // SetPlayerInput. It also keeps a second Start from registering twice.
    if (_deviceListenerSystem != nullptr)
        _deviceListenerSystem->RemoveDeviceChangeListener(_deviceListener);
    _deviceListenerSystem = System();
    if (_deviceListenerSystem != nullptr) {
        _deviceListener = _deviceListenerSystem->AddDeviceChangeListener(
            [this](const std::shared_ptr<InputDevice>& device, DeviceChange change) {
                OnDeviceChange(device, static_cast<int>(change));
            });
    }
}

void GameplayPlayerInput::Update() {
    if (isMobilePlatform)
        DetectAndToggleMobileControlScheme();
}

void GameplayPlayerInput::OnDestroy() {
    if (_deviceListenerSystem != nullptr)
        _deviceListenerSystem->RemoveDeviceChangeListener(_deviceListener);
    // Cleared so that the listener cannot be removed a second time.
    _deviceListenerSystem = nullptr;
    UnbindActions();
}

void GameplayPlayerInput::OnDeviceChange(const std::shared_ptr<InputDevice>& device, int change) {
    // Only a newly added gamepad matters; other devices and other kinds of change leave the scheme
    // alone.
    if (_playerInput == nullptr || device == nullptr || device->Kind() != DeviceKind::Gamepad ||
        change != static_cast<int>(DeviceChange::Added))
        return;
    auto* gamepad = dynamic_cast<Gamepad*>(device.get());
    if (gamepad != nullptr && gamepad->IsVirtual())
        return;  // the on-screen controls' own device is not a gamepad that a person picked up
    // The scheme receives every gamepad the system lists, not just the new one.
    std::vector<std::shared_ptr<InputDevice>> gamepads;
    if (InputSystem* system = System())
        for (const auto& each : system->Devices())
            if (each->Kind() == DeviceKind::Gamepad)
                gamepads.push_back(each);
    _playerInput->SwitchCurrentControlScheme(RealGamepadControlsSchemeName, std::move(gamepads));
}

void GameplayPlayerInput::DetectAndToggleMobileControlScheme() {
    // The optional stays empty until SetOnScreenControlsScheme has run, so before that there is
    // nothing to toggle between.
    if (!_onScreenControlsDevices || _playerInput == nullptr)
        return;
    InputSystem* system = System();
    std::shared_ptr<Gamepad> current = system != nullptr ? system->CurrentGamepad() : nullptr;
    // Devices are matched by identity: the current gamepad must be the very object handed over
    // with the on-screen controls. No current gamepad counts as not on-screen.
    bool onScreen = current != nullptr &&
                    std::any_of(_onScreenControlsDevices->begin(), _onScreenControlsDevices->end(),
                                [&](const std::shared_ptr<InputDevice>& device) { return device == current; });
    if (onScreen) {
        // This runs each frame, so the scheme is switched only when it differs from the wanted
        // one.
        if (_playerInput->CurrentControlScheme() != OnScreenControlsSchemeName)
            _playerInput->SwitchCurrentControlScheme(OnScreenControlsSchemeName, *_onScreenControlsDevices);
    } else if (_playerInput->CurrentControlScheme() != RealGamepadControlsSchemeName && system != nullptr) {
        _playerInput->SwitchCurrentControlScheme(RealGamepadControlsSchemeName, system->Devices());
    }
}

void GameplayPlayerInput::SetOnScreenControlsScheme(std::vector<std::shared_ptr<InputDevice>> devices) {
    if (_playerInput == nullptr)
        return;
    // Stops the component from changing schemes on its own, which would compete with the choice
    // made in this class.
    _playerInput->neverAutoSwitchControlSchemes = true;
    // The member is filled first and then passed on, because `devices` is empty of use once moved
    // from.
    _onScreenControlsDevices = std::move(devices);
    _playerInput->SwitchCurrentControlScheme(OnScreenControlsSchemeName, *_onScreenControlsDevices);
}

void GameplayPlayerInput::EnablePlayerInputActions(bool enable) {
    if (_playerInput == nullptr || !_playerInput->Actions())
        return;
    // The map also holds the Move action, so disabling it stops movement input along with the
    // buttons.
    InputActionMap* map = _playerInput->Actions()->FindMap(PlayerActionMapName);
    if (map == nullptr)
        return;
    if (enable)
        map->Enable();
    else
        map->Disable();
}

void GameplayPlayerInput::ApplyControlFlags(InputControlFlags flags) {
    // The previous flags are needed below to tell a newly granted charge flag from one that was
    // already there.
    InputControlFlags old = _gameplayInputControlFlags;
    _gameplayInputControlFlags = flags;
    if (_currentActiveControlAction == InputControlFlags::None)
        return;
    // The flag of the held action was withdrawn, so the slot is freed without raising an event.
    // Its later performed or cancelled phase is then refused by ShouldProcessAction.
    if (!Has(flags, _currentActiveControlAction)) {
        _currentActiveControlAction = InputControlFlags::None;
        return;
    }
    // Announces the charge again when charging becomes allowed while the button is already held.
    // Going from Pass to Pass | PassCharge during a held pass raises PassChargeStart with the
    // current aim; applying the same flags once more raises nothing, as `old` then has the charge
    // flag.
    if (_currentActiveControlAction == InputControlFlags::Pass && Has(flags, InputControlFlags::PassCharge) &&
        !Has(old, InputControlFlags::PassCharge)) {
        PassChargeStart.Invoke(_passVector);
    } else if (_currentActiveControlAction == InputControlFlags::Shoot &&
               Has(flags, InputControlFlags::ShootCharge) && !Has(old, InputControlFlags::ShootCharge)) {
        ShootChargeStart.Invoke(_shootVector);
    }
}

bool GameplayPlayerInput::ShouldProcessAction(InputControlFlags actionFlag, const InputCallbackContext& context) const {
    // The flag comes before everything else, so even a cancel is refused once its flag is gone.
    // That does not leave the slot taken, because ApplyControlFlags has already freed it.
    if (!Has(_gameplayInputControlFlags, actionFlag))
        return false;
    if (_currentActiveControlAction == actionFlag && context.canceled())
        return true;
    // Another action holds the slot. With Pass active, a Shoot start ends here, and so do its
    // later phases for as long as Pass stays active.
    if (_currentActiveControlAction != InputControlFlags::None && _currentActiveControlAction != actionFlag)
        return false;
    if (context.started())
        return true;
    // A performed phase counts only for the action that holds the slot. With nothing active,
    // performed and cancelled phases are both refused, so a button whose start was refused cannot
    // fire later.
    return context.performed() && _currentActiveControlAction == actionFlag;
}

void GameplayPlayerInput::OnInputMove(const InputCallbackContext& context) {
    // Stored without asking ShouldProcessAction, so movement goes on while another action is
    // active.
    _movementInput = context.value;
}

namespace {

// The direction stick of a charged action: captured on start, replaced by non-zero values, cleared on cancel.
template <typename Update>
void DirectionPhase(const InputCallbackContext& context, glm::vec2& vector, Update&& raiseUpdate) {
    // A start is admitted while no action is active, so an aim can be captured before the button
    // goes down. The direction itself never takes the active slot, which is left to the button.
    if (context.started()) {
        vector = context.value;
    } else if (context.performed()) {
        // A stick that returns to the centre keeps the last aim, yet the update is still raised.
        // After (0.6, 0.8), a performed value of (0, 0) leaves the vector alone and reports (0.6,
        // 0.8) again.
        if (!IsZero(context.value))
            vector = context.value;
        raiseUpdate();
    } else if (context.canceled()) {
        vector = glm::vec2(0);
    }
}

}  // namespace

void GameplayPlayerInput::OnInputSwitchDirection(const InputCallbackContext& context) {
    if (ShouldProcessAction(InputControlFlags::Switch, context))
        DirectionPhase(context, _switchVector, [] {});
}

void GameplayPlayerInput::OnInputSwitch(const InputCallbackContext& context) {
    if (!ShouldProcessAction(InputControlFlags::Switch, context))
        return;
    if (context.started()) {
        _currentActiveControlAction = InputControlFlags::Switch;
    } else if (context.performed()) {
        // The slot is freed before the event, so a listener that answers by changing the control
        // flags finds no active action in ApplyControlFlags. The other button callbacks keep this
        // order too.
        _currentActiveControlAction = InputControlFlags::None;
        SwitchFootballer.Invoke(_switchVector);
        // Reset only after the event has carried the aim, so that the next switch does not inherit
        // it.
        _switchVector = glm::vec2(0);
    } else if (context.canceled()) {
        _currentActiveControlAction = InputControlFlags::None;
        _switchVector = glm::vec2(0);
    }
}

void GameplayPlayerInput::OnInputPassDirection(const InputCallbackContext& context) {
    if (ShouldProcessAction(InputControlFlags::Pass, context))
        DirectionPhase(context, _passVector, [this] { PassChargeUpdate.Invoke(_passVector); });
}

void GameplayPlayerInput::OnInputPass(const InputCallbackContext& context) {
    if (!ShouldProcessAction(InputControlFlags::Pass, context))
        return;
    if (context.started()) {
        _currentActiveControlAction = InputControlFlags::Pass;
        // Carries the aim captured before the press, or zero if there was none. For example, a
        // stick start at (1, 0) and then the press raise PassChargeStart(1, 0); a stick value of
        // (0, 1) raises PassChargeUpdate(0, 1); performing the button raises Pass(0, 1) and resets
        // the aim.
        PassChargeStart.Invoke(_passVector);
    } else if (context.performed()) {
        _currentActiveControlAction = InputControlFlags::None;
        Pass.Invoke(_passVector);
        _passVector = glm::vec2(0);
    } else if (context.canceled()) {
        // A cancelled pass gives up the slot and the aim without raising Pass.
        _currentActiveControlAction = InputControlFlags::None;
        _passVector = glm::vec2(0);
    }
}

void GameplayPlayerInput::OnInputShootDirection(const InputCallbackContext& context) {
    if (ShouldProcessAction(InputControlFlags::Shoot, context))
        DirectionPhase(context, _shootVector, [this] { ShootChargeUpdate.Invoke(_shootVector); });
}

void GameplayPlayerInput::OnInputShoot(const InputCallbackContext& context) {
    if (!ShouldProcessAction(InputControlFlags::Shoot, context))
        return;
    // Follows the same steps as OnInputPass, with its own aim, so a direction stored for a pass
    // never leaks into a shot.
    if (context.started()) {
        _currentActiveControlAction = InputControlFlags::Shoot;
        ShootChargeStart.Invoke(_shootVector);
    } else if (context.performed()) {
        _currentActiveControlAction = InputControlFlags::None;
        Shoot.Invoke(_shootVector);
        _shootVector = glm::vec2(0);
    } else if (context.canceled()) {
        _currentActiveControlAction = InputControlFlags::None;
        _shootVector = glm::vec2(0);
    }
}

void GameplayPlayerInput::OnInputClearDirection(const InputCallbackContext& context) {
    if (ShouldProcessAction(InputControlFlags::ClearBall, context))
        DirectionPhase(context, _clearVector, [this] { ClearChargeUpdate.Invoke(_clearVector); });
}

void GameplayPlayerInput::OnInputClear(const InputCallbackContext& context) {
    if (!ShouldProcessAction(InputControlFlags::ClearBall, context))
        return;
    if (context.started()) {
        _currentActiveControlAction = InputControlFlags::ClearBall;
        ClearChargeStart.Invoke(_clearVector);
    } else if (context.performed()) {
        _currentActiveControlAction = InputControlFlags::None;
        // This event has no argument: listeners learn the direction of a clearance only from
        // ClearChargeStart and ClearChargeUpdate.
        ClearBall.Invoke();
        _clearVector = glm::vec2(0);
    } else if (context.canceled()) {
        _currentActiveControlAction = InputControlFlags::None;
        _clearVector = glm::vec2(0);
    }
}

void GameplayPlayerInput::OnInputTackle(const InputCallbackContext& context) {
    if (!ShouldProcessAction(InputControlFlags::Tackle, context))
        return;
    // A tackle has no aim, and it is the one action here that reports its cancellation with an
    // event.
    if (context.started()) {
        _currentActiveControlAction = InputControlFlags::Tackle;
        TackleChargeStart.Invoke();
    } else if (context.performed()) {
        _currentActiveControlAction = InputControlFlags::None;
        Tackle.Invoke();
    } else if (context.canceled()) {
        // A tackle that never performs must not keep every other action locked out, nor leave its
        // begun charge held by the controller.
        _currentActiveControlAction = InputControlFlags::None;
        TackleCancel.Invoke();
    }
}

void GameplayPlayerInput::OnInputSkillDirection(const InputCallbackContext& context) {
    if (!ShouldProcessAction(InputControlFlags::Skill, context))
        return;
    if (context.started()) {
        // The skill stick is its own trigger, so unlike the other direction callbacks it takes the
        // active slot itself.
        _currentActiveControlAction = InputControlFlags::Skill;
    } else if (context.performed()) {
        // A performed value near zero raises no skill but still frees the slot.
        if (!IsZero(context.value))
            Skill.Invoke(context.value);
        _currentActiveControlAction = InputControlFlags::None;
    } else if (context.canceled()) {
        _currentActiveControlAction = InputControlFlags::None;  // as the skill button does
    }
}

void GameplayPlayerInput::OnInputSkillButton(const InputCallbackContext& context) {
    if (!ShouldProcessAction(InputControlFlags::Skill, context))
        return;
    if (context.started()) {
        _currentActiveControlAction = InputControlFlags::Skill;
    } else if (context.performed()) {
        _currentActiveControlAction = InputControlFlags::None;
        // Zero marks a skill without a direction. The stick callback never sends a value that near
        // to zero, so listeners can tell the two apart. Both callbacks use the Skill flag, so
        // neither locks the other out.
        Skill.Invoke(glm::vec2(0));
    } else if (context.canceled()) {
        _currentActiveControlAction = InputControlFlags::None;
    }
}

void GameplayPlayerInput::OnInputAbilityDirection(const InputCallbackContext& context) {
    if (!ShouldProcessAction(InputControlFlags::Ability, context))
        return;
    // DirectionPhase is not used because the ability also raises an update on start. As a start is
    // admitted with nothing active, AbilityChargeUpdate can come before AbilityChargeStart.
    if (context.started()) {
        _abilityVector = context.value;
        AbilityChargeUpdate.Invoke(context.value);
    } else if (context.performed()) {
        // As with the other aims, a centred stick keeps the last direction, and the update reports
        // that stored one.
        if (!IsZero(context.value))
            _abilityVector = context.value;
        AbilityChargeUpdate.Invoke(_abilityVector);
    } else if (context.canceled()) {
        _abilityVector = glm::vec2(0);
    }
}

void GameplayPlayerInput::OnInputAbility(const InputCallbackContext& context) {
    if (!ShouldProcessAction(InputControlFlags::Ability, context))
        return;
    if (context.started()) {
        _currentActiveControlAction = InputControlFlags::Ability;
        // An aim taken by OnInputAbilityDirection before the press is sent along here; without one
        // the charge starts at zero.
        AbilityChargeStart.Invoke(_abilityVector);
    } else if (context.performed()) {
        _currentActiveControlAction = InputControlFlags::None;
        Ability.Invoke(_abilityVector);
        _abilityVector = glm::vec2(0);
    } else if (context.canceled()) {
        _currentActiveControlAction = InputControlFlags::None;
        // Clears the aim of an ability that was not performed, so the next charge does not start
        // with it.
        _abilityVector = glm::vec2(0);
    }
}

}  // namespace orvo
