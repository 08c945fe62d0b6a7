// The local client's one door from the player's input to the control of a team: relays the player
// input's gameplay events, offers the movement stick, holds the control flags and spreads each new value
// to the player input, the on-screen controls and the cooldown indicators, shows the on-screen controls
// for the client match states and enables the gameplay actions only while the match can be played.
#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class GameplayPlayerInput;
class ILocalClient;
class InputDevice;
class SceneObject;
/// The highlight marker of an on-screen control (the tutorial points at controls with it).
class UIHighlightMarker;

/// The on-screen controls seen from the input manager.
class ITouchInputSource {
public:
    virtual ~ITouchInputSource() = default;
    virtual void ApplyControlFlags(InputControlFlags flags) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    /// The virtual device the on-screen sticks and buttons write into; null when none is made yet.
    virtual std::shared_ptr<InputDevice> InputDevice() const = 0;
    /// Starts following the saved button layout.
    virtual void Initialize() = 0;
    virtual bool TryGetUIHighlightMarker(UIInputHighlightElement element, UIHighlightMarker*& marker) const = 0;
    virtual SceneObject& Object() = 0;
};

/// The cooldown indicators seen from the input manager.
class ICooldownIndicators {
public:
    virtual ~ICooldownIndicators() = default;
    virtual void ApplyControlFlags(InputControlFlags flags) = 0;
    virtual SceneObject& Object() = 0;
};

class IGameplayInputManager {
public:
    virtual ~IGameplayInputManager() = default;
    virtual glm::vec2 MovementInput() const = 0;
    Event<glm::vec2> SwitchPlayerInput;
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
    /// The tackle button was let go without a tackle: whoever holds a begun tackle drops it.
    Event<> TackleCancel;
    virtual InputControlFlags ControlFlags() const = 0;
    virtual void SetControlFlags(InputControlFlags flags) = 0;
    virtual bool TryGetUIHighlightMarker(UIInputHighlightElement element, UIHighlightMarker*& marker) const = 0;
    virtual void OnPreMatchEnd() = 0;
};

class GameplayInputManager : public Behaviour, public IGameplayInputManager {
public:
    void SetPlayerInput(GameplayPlayerInput* playerInput) { _gameplayPlayerInput = playerInput; }
    void SetTouchInputSource(ITouchInputSource* source) { _touchInputSource = source; }
    void SetCooldownIndicators(ICooldownIndicators* indicators) { _cooldownIndicators = indicators; }
    /// The local client whose runner the match status lives on (the local client slot when none is set).
    void SetLocalClient(const ILocalClient* client) { _localClient = client; }
    GameplayPlayerInput* PlayerInputComponent() const { return _gameplayPlayerInput; }
    bool isMobilePlatform = false;

    glm::vec2 MovementInput() const override;
    InputControlFlags ControlFlags() const override { return _controlFlags; }
    void SetControlFlags(InputControlFlags flags) override;
    bool TryGetUIHighlightMarker(UIInputHighlightElement element, UIHighlightMarker*& marker) const override;
    /// Stops gameplay input before the match ends.
    void OnPreMatchEnd() override;

    void Initialize();
    /// Starts following the match state of `status` (it exists once the local user object has spawned).
    void OnUserObjectSpawned(IMatchStatus& status);
    bool Visible() const;
    void SetVisible(bool visible);
    void SetInputsAccordingToMatchState(MatchStateName state);
    void DeInit();
    /// Whether the gameplay actions of the map "Player" are enabled for `state`.
    static bool AreActionsEnabledIn(MatchStateName state);

protected:
    void OnDisable() override;

private:
    void RegisterCallbacksToPlayerInput(GameplayPlayerInput& input);
    void UnRegisterCallbacksToPlayerInput();
    void SetActiveTouchInput();
    void StopFollowingMatchState();

    ITouchInputSource* _touchInputSource = nullptr;
    GameplayPlayerInput* _gameplayPlayerInput = nullptr;
    ICooldownIndicators* _cooldownIndicators = nullptr;
    InputControlFlags _controlFlags = InputControlFlags::None;
    std::vector<Disposable> _relays;
    IMatchStatus* _status = nullptr;
    const ILocalClient* _localClient = nullptr;
    int _stateListener = 0;

    ORVO_TYPE(GameplayInputManager, Behaviour);
};

}  // namespace orvo
