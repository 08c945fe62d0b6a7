// The states that carry the ball from one footballer to another: the kick of a pass or clearance (Pass),
// running to where a pass arrives (ReceivingPass), the first touch of a ball just gained (ControlBall) and
// the wind-up of a first-time pass that goes off when the ball arrives (FirstTimePassBuildUp).
#pragma once
#include <array>

#include "match/footballers/action_states/action_state_behaviour.h"
#include "match/footballers/presentation/shot_charge_effects.h"

namespace orvo {

/// Whether `key` is one of `keys`: the from-state lists of the entry rules.
bool IsOneOf(ActionStateKey key, std::initializer_list<ActionStateKey> keys);
/// Turns the footballer to look along the straight blend of two directions at t (clamped to 0..1), its
/// up vector kept; a blend of nothing leaves the facing.
void TurnAlongBlend(MPSoccerPlayer& player, glm::vec3 from, glm::vec3 to, float t);

class MPActionState_Pass : public MPSoccerPlayerActionStateBehaviour {
public:
    static constexpr PlayerAnimationStates BasePassAnimationState = PlayerAnimationStates::KickR;
    /// Forward, left, right, back: the animation of direction i is KickR + i.
    static inline const std::array<glm::vec3, 4> _localPassDirections{
        glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)};

    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Pass; }
    void Initialize() override;
    /// The cooldown rule, with the ball, from Move, Dash, Skill, ActivateSuperTactic, Ability, ControlBall,
    /// FirstTimePassBuildUp or BruteCharge.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    /// Throws for a record that is not a PassActionStateData.
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    /// A rotating kick, a header or a volley turns the footballer from its old facing to the kick's side.
    void OnFixedUpdate() override;
    bool CanMove() const override { return false; }
    /// The enter animation, and the kick's sound on a peer with a local player.
    void OnEnterStateRender() override;

    /// The index in _localPassDirections nearest to a local direction; ties keep the earlier entry.
    static int NearestLocalDirection(glm::vec3 localDirection);
    float TurnProgress() const { return _t; }
    PlayerAnimationStates KickAnimation() const { return StateEnterAnimation(); }

    Ref<StudioEventEmitter> _passAudio;

private:
    Networked<glm::vec3> _startDirection;
    Networked<glm::vec3> _endDirection;
    Networked<float> _t;

    ORVO_TYPE(MPActionState_Pass, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_ReceivingPass : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::ReceivingPass; }
    void Initialize() override;
    /// Runs at the speed that reaches the destination as the pass does.
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    bool CanRotate() const override { return false; }
    /// Ends at once when the ball no longer names the footballer as its pass target.
    void OnFixedUpdate() override;
    /// On a peer with a local player: the ring timing the incoming pass for a first-time shot.
    void OnEnterStateRender() override;
    /// The reception sound, on a peer with a local player, once the footballer holds the ball.
    void OnExitStateRender() override;
    const VFXShotChargeController& ChargeEffects() const { return _chargeVFX; }

    float _rotationDistanceThreshold = 0.5f;
    Ref<StudioEventEmitter> _passRecievedAudio;

protected:
    void OnClientAfterRender() override { _chargeVFX.OnRenderUpdate(); }

private:
    Networked<glm::vec3> _velocity;
    VFXShotChargeController _chargeVFX;

    ORVO_TYPE(MPActionState_ReceivingPass, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_ControlBall : public MPSoccerPlayerActionStateBehaviour {
public:
    struct ControlDirection {
        glm::vec3 m_Direction{0};
        PlayerAnimationStates m_ControlAnimation = PlayerAnimationStates::ControlFront;
        ControlDirection(glm::vec3 direction, PlayerAnimationStates controlAnimation)
            : m_Direction(direction), m_ControlAnimation(controlAnimation) {}
    };
    static inline const std::array<ControlDirection, 4> _controlDirections{
        ControlDirection(glm::vec3(0, 0, 1), PlayerAnimationStates::ControlFront),
        ControlDirection(glm::vec3(0, 0, -1), PlayerAnimationStates::ControlBack),
        ControlDirection(glm::vec3(1, 0, 0), PlayerAnimationStates::ControlRight),
        ControlDirection(glm::vec3(-1, 0, 0), PlayerAnimationStates::ControlLeft)};

    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::ControlBall; }
    void Initialize() override;
    /// From Move or ReceivingPass only; its cooldown is never consulted.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    /// A ball above chest height is met with the chest, else with the touch towards its side.
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    void OnEnterStateRender() override;
    PlayerAnimationStates Animation() const { return _animation; }

    float _duration = 0.7f;
    float _minimumChestHeight = 0.8f;

private:
    Networked<PlayerAnimationStates> _animation{PlayerAnimationStates::ControlFront};

    ORVO_TYPE(MPActionState_ControlBall, MPSoccerPlayerActionStateBehaviour);
};

/// The wind-up of a first-time kick, shared by the first-time pass and shot: it lasts until the ball is due
/// and plays its animation so that it ends as the ball arrives.
class MPFirstTimeKickBuildUp : public MPSoccerPlayerActionStateBehaviour {
public:
    void Initialize() override;
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    void OnEnterStateRender() override;
    void OnRender() override;
    PlayerAnimationStates KickAnimation() const { return _kickAnim; }
    float AnimKickDuration() const { return _animKickDuration; }
    bool HasPlayedKickAnim() const { return _hasPlayedKickAnim; }

protected:
    /// The cooldown rule, from ReceivingPass, while the footballer still receives the ball.
    bool CanEnterBuildUp(orvo::ActionStateKey fromState);
    /// Duration: the ball's remaining kick time; the wind-up takes at most `maximumAnimation` of it.
    void EnterBuildUp(PlayerAnimationStates kickAnimation, float maximumAnimation);

private:
    Networked<glm::vec3> _velocity;
    Networked<float> _animKickDuration;
    Networked<PlayerAnimationStates> _kickAnim{PlayerAnimationStates::QuickKickStart};
    float _kickStartTime = 0;
    bool _hasPlayedKickAnim = false;

    ORVO_TYPE(MPFirstTimeKickBuildUp, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_FirstTimePassBuildUp : public MPFirstTimeKickBuildUp {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::FirstTimePassBuildUp; }
    bool CanEnter(orvo::ActionStateKey fromState) override { return CanEnterBuildUp(fromState); }
    /// Volley for a medium pass, header for a high one, else a quick kick.
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    /// The wind-up, and its sound on a peer with a local player.
    void OnEnterStateRender() override;

    float _maximumKickDuration = 0.25f;
    Ref<StudioEventEmitter> _passBuildUpAudio;

    ORVO_TYPE(MPActionState_FirstTimePassBuildUp, MPFirstTimeKickBuildUp);
};

}  // namespace orvo
