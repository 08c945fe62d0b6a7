// Between the player-input component and the gameplay input manager: each action of the map "Player"
// reaches one callback here, which admits its phase change under the control flags and the rule of one
// active action at a time, keeps the action's stick direction and raises a gameplay event. It also picks
// the player-input component's control scheme (on-screen controls or a real gamepad).
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/actions/input_action.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class InputDevice;
class InputSystem;
class PlayerInput;

class GameplayPlayerInput : public Behaviour {
public:
    static constexpr const char* PlayerActionMapName = "Player";
    static constexpr const char* OnScreenControlsSchemeName = "OnScreenControls";
    static constexpr const char* RealGamepadControlsSchemeName = "Gamepad";

    ~GameplayPlayerInput() override;

    /// The player-input component whose actions call the callbacks below; the input system for the
    /// current gamepad and device notices (the player input's own when none is given).
    void SetPlayerInput(PlayerInput* playerInput, InputSystem* system = nullptr);
    /// The player-input component whose actions (with the player's own bindings) this listens to, or null.
    PlayerInput* Source() const { return _playerInput; }
    /// Whether the platform is a phone: only there the scheme follows the last used gamepad each frame.
    bool isMobilePlatform = false;

    glm::vec2 MovementInput() const { return _movementInput; }
    InputControlFlags ControlFlags() const { return _gameplayInputControlFlags; }
    InputControlFlags CurrentActiveControlAction() const { return _currentActiveControlAction; }

    void ApplyControlFlags(InputControlFlags flags);
    void EnablePlayerInputActions(bool enable);
    void SetOnScreenControlsScheme(std::vector<std::shared_ptr<InputDevice>> devices);
    /// Each frame on a phone, once the on-screen devices are known.
    void DetectAndToggleMobileControlScheme();

    void OnInputMove(const InputCallbackContext& context);
    void OnInputSwitchDirection(const InputCallbackContext& context);
    void OnInputSwitch(const InputCallbackContext& context);
    void OnInputPassDirection(const InputCallbackContext& context);
    void OnInputPass(const InputCallbackContext& context);
    void OnInputShootDirection(const InputCallbackContext& context);
    void OnInputShoot(const InputCallbackContext& context);
    void OnInputClearDirection(const InputCallbackContext& context);
    void OnInputClear(const InputCallbackContext& context);
    void OnInputTackle(const InputCallbackContext& context);
    void OnInputSkillDirection(const InputCallbackContext& context);
    void OnInputSkillButton(const InputCallbackContext& context);
    void OnInputAbility(const InputCallbackContext& context);
    void OnInputAbilityDirection(const InputCallbackContext& context);

    Event<glm::vec2> SwitchFootballer;
    Event<> TackleChargeStart;
    Event<> Tackle;
    Event<glm::vec2> ClearChargeStart;
    Event<glm::vec2> ClearChargeUpdate;
    Event<> ClearBall;
    Event<glm::vec2> PassChargeStart;
    Event<glm::vec2> PassChargeUpdate;
    Event<glm::vec2> Pass;
    Event<glm::vec2> ShootChargeStart;
    Event<glm::vec2> ShootChargeUpdate;
    Event<glm::vec2> Shoot;
    Event<glm::vec2> Skill;
    Event<glm::vec2> AbilityChargeStart;
    Event<glm::vec2> AbilityChargeUpdate;
    Event<glm::vec2> Ability;
    /// A begun tackle ended without being performed (the button was cancelled): the held tackle is dropped.
    Event<> TackleCancel;

    /// Binds the fourteen callbacks to the actions of the map "Player" (named as in the action asset).
    void BindActions();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool ShouldProcessAction(InputControlFlags actionFlag, const InputCallbackContext& context) const;
    void OnDeviceChange(const std::shared_ptr<InputDevice>& device, int change);
    InputSystem* System() const;
    void UnbindActions();

    PlayerInput* _playerInput = nullptr;
    InputSystem* _system = nullptr;
    glm::vec2 _movementInput{0};
    glm::vec2 _switchVector{0}, _passVector{0}, _clearVector{0}, _shootVector{0}, _abilityVector{0};
    InputControlFlags _gameplayInputControlFlags = InputControlFlags::None;
    InputControlFlags _currentActiveControlAction = InputControlFlags::None;
    std::optional<std::vector<std::shared_ptr<InputDevice>>> _onScreenControlsDevices;
    int _deviceListener = 0;
    InputSystem* _deviceListenerSystem = nullptr;
    std::vector<int> _actionListeners;

    ORVO_TYPE(GameplayPlayerInput, Behaviour);
};

}  // namespace orvo
