// Every outfield footballer's special ability: the input lifecycle the footballer drives on the host
// (start, update, execute, cancel), the cooldown that fills with Running time from the footballer's skill
// stat, the usability rule, and local feedback from the local person's own input on every peer.
#pragma once
#include "engine/net/network_behaviour.h"
#include "engine/net/networked.h"
#include "match/core/shared/network_input.h"
#include "match/core/shared/read_only_views.h"
#include "match/footballers/abilities/ability_data.h"

namespace orvo {

class IAbilityBall;
class IAbilityMatch;
class MatchAbilityBridge;
class MPSoccerPlayer;

class AbilityBase : public NetworkBehaviour, public IReadOnlyAbility {
public:
    int ExecutionOrder() const override { return orvo::ExecutionOrder::SoccerPlayer + 1; }

    // IReadOnlyAbility
    /// The sprite named ButtonIconName, loaded on first use and held for the ability's life; none when it
    /// cannot be loaded (logged once).
    Sprite* ButtonIcon() const override;
    std::string AbilityLocalizedId() const override;
    bool CanUseAbility() const override;
    float GetCooldownRemainingDuration() const override;
    float GetCooldownRatio() const override;

    const std::string& ButtonIconName() const;
    virtual const MPAbilityData& AbilityData() const = 0;

    /// Host, at the footballer's initialisation (after its state machine): cooldown zero, length fixed.
    virtual void Initialize();
    /// Host: the footballer's Ability action of this tick, by its state (start, charging, execute).
    void ProcessInput(const PlayerInputData& input);
    void OnAbilityInputStart(const PlayerInputData& input);
    void OnAbilityInputUpdate(const PlayerInputData& input);
    void OnAbilityInputEnd(const PlayerInputData& input);
    /// Host: the footballer cancelled a charging Ability action.
    void CancelAbility();
    virtual void OnSuccessfulTackle() {}
    virtual void OnGainedPossession() {}

    /// Skill stat S in 0..1 (not clamped): base - min - (max - min) x S^factor.
    float CalculateCooldownDuration() const;
    void StartCooldown() { _cooldownProgress = 0; }
    void UpdateCooldown();
    bool IsInputActive() const { return _isInputActive; }
    orvo::ControlState ControlState() const { return _controlState; }
    float CooldownProgress() const { return _cooldownProgress; }
    float CooldownDuration() const { return _cooldownDuration; }

    AbilityBase();
    ~AbilityBase() override;
    void FixedUpdateNetwork() final;
    void Render() override;

    MPSoccerPlayer& Player() const { return _player != nullptr ? *_player : FindPlayer(); }

protected:
    virtual void OnAbilityInputStart(const InputActionData& data) {}
    virtual void OnAbilityInputUpdate(const InputActionData& data) {}
    virtual void OnAbilityInputEnd(const InputActionData& data) {}
    virtual void OnClientInput(const PlayerInputData& input) {}
    /// Extended by every ability with its effect's cancel trigger.
    virtual void OnAbilityInputCancel() { _isInputActive = false; }
    /// The ability's own per-tick work, after the base step (host).
    virtual void AbilityFixedUpdate() {}

    /// The base rule: open play, a full cooldown (the overridden ratio), not stunned, tackling or shooting.
    bool BaseCanUseAbility() const;
    float BaseCooldownRatio() const;
    float Now() const;
    /// The installed match, else the match's own objects through this footballer's runner.
    IAbilityMatch* Match() const;
    IAbilityBall* Ball() const;
    void NotifyTriggered();

    Networked<float> _cooldownProgress;

private:
    MPSoccerPlayer& FindPlayer() const;

    Networked<bool> _isInputActive;
    Networked<orvo::ControlState> _controlState{orvo::ControlState::AI};
    Networked<float> _cooldownDuration;
    mutable MPSoccerPlayer* _player = nullptr;
    mutable std::unique_ptr<MatchAbilityBridge> _bridge;
    mutable std::shared_ptr<const Sprite> _buttonIcon;
    mutable bool _buttonIconTried = false;

    ORVO_TYPE(AbilityBase, NetworkBehaviour);
};

/// The footballer without an ability: never usable, never active, ratio 0, no aim.
class NoAbility : public AbilityBase {
public:
    AbilityEnum AbilityType() const override { return AbilityEnum::NoAbility; }
    const MPAbilityData& AbilityData() const override;
    bool CanUseAbility() const override { return false; }
    bool IsAbilityActive() const override { return false; }
    float GetCooldownRatio() const override { return 0; }
    InputActionData CalculateInputActionData(glm::vec2) const override { return {}; }

private:
    std::shared_ptr<NoAbilityData> _abilityData;

    ORVO_TYPE(NoAbility, AbilityBase);
};

}  // namespace orvo
