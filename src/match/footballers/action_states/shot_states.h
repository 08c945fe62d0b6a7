// The states around a shot: charging it while Shoot is held (ShotBuildUp), the kick (Shot) and the wind-up
// of a first-time shot that goes off when the ball arrives (FirstTimeShotBuildUp).
#pragma once
#include "match/footballers/action_states/pass_states.h"
#include "match/footballers/presentation/shot_charge_effects.h"

namespace orvo {

class MPActionState_ShotBuildUp : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::ShotBuildUp; }
    /// With the ball or receiving it, from Move, Skill, Tackle, ControlBall or BruteCharge; no cooldown.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    /// On-ball pace scaled by ChargingShotMovementMult, slowing further once the shot is over-charged.
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    void OnEnterStateRender() override;
    void OnExitStateRender() override;

    Ref<StudioEventEmitter> _shotHoldAudio;
    /// The charge ring and body colour this state shows on a peer with a local player.
    const VFXShotChargeController& ChargeEffects() const { return _chargeVFX; }

protected:
    void OnStartClientFX() override;
    void OnStopClientFX() override;
    void OnClientAfterRender() override;

private:
    VFXShotChargeController _chargeVFX;

    ORVO_TYPE(MPActionState_ShotBuildUp, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_Shot : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Shot; }
    void Initialize() override;
    /// The cooldown rule, with the ball, from Move, Dash, Skill, Ability, ShotBuildUp, ControlBall,
    /// ReceivingPass, BruteCharge or FirstTimeShotBuildUp.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    /// Takes its duration, animation and turn from the shot kind of a ShotActionStateData.
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    /// A kind that turns the shooter turns him to the shot's destination over its rotate duration.
    void OnFixedUpdate() override;
    void OnEnterStateRender() override;
    bool CanMove() const override { return false; }
    bool CanRotate() const override { return !_overridePlayerRotation.Get(); }
    float DirectionLerp() const { return _directionLerpT; }

    Ref<StudioEventEmitter> _shotAudio;

private:
    Networked<bool> _animHasFollowThrough;
    Networked<bool> _animIsRightFoot;
    Networked<ShotAnimation> _animShot{ShotAnimation::CutIn};
    Networked<glm::vec3> _startDirection;
    Networked<glm::vec3> _endDirection;
    Networked<float> _directionLerpT;
    Networked<bool> _overridePlayerRotation;
    Networked<float> _rotateCharacterDuration{0.5f};

    ORVO_TYPE(MPActionState_Shot, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_FirstTimeShotBuildUp : public MPFirstTimeKickBuildUp {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::FirstTimeShotBuildUp; }
    bool CanEnter(orvo::ActionStateKey fromState) override { return CanEnterBuildUp(fromState); }
    /// The queued shot kind of a FirstTimeShotBuildUpActionStateData picks the wind-up and its longest
    /// length.
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    bool CanRotate() const override { return false; }

    ORVO_TYPE(MPActionState_FirstTimeShotBuildUp, MPFirstTimeKickBuildUp);
};

}  // namespace orvo
