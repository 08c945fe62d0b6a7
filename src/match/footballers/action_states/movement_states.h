// The outfield footballer's ordinary states: Move (running under its input), Stunned (the knock-back
// after a tackle, punch or hit), Recover (the get-up that always follows a stun) and GoalScored (standing
// while a goal is celebrated).
#pragma once
#include "engine/core/ref.h"
#include "match/footballers/action_states/action_state_behaviour.h"

namespace orvo {

class VFXComponent;

class MPActionState_Move : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Move; }
    void Initialize() override;
    /// The cooldown rule, and never straight out of a stun.
    bool CanEnter(orvo::ActionStateKey fromState) override;

    ORVO_TYPE(MPActionState_Move, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_Stunned : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Stunned; }
    void Initialize() override;
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    /// No override during the stun's delay; then the knock-back, slowing from the state's entry on.
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    bool CanExit() override;
    void OnEnterStateRender() override;
    void OnRender() override;
    void OnExitStateRender() override;

    bool StunAnimationPlayed() const { return _stunAnimPlayed; }

private:
    void PlayImpactEffect();
    void ReleaseImpactEffect();

    Networked<glm::vec3> _direction;
    Networked<float> _speed;
    Networked<float> _stunStartTime;
    Networked<PlayerAnimationStates> _stunAnim{PlayerAnimationStates::Stunned};
    Networked<bool> _playSlideImpactVFX;
    bool _stunAnimPlayed = false;
    Ref<VFXComponent> _impactVFX;

    ORVO_TYPE(MPActionState_Stunned, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_Recover : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Recover; }
    void Initialize() override;
    /// The cooldown rule, and only out of a stun.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    bool CanMove() const override { return false; }

    ORVO_TYPE(MPActionState_Recover, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_GoalScored : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::GoalScored; }
    /// The scorer of a goal for its own side celebrates; everyone else plays nothing new.
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    bool CanMove() const override { return false; }

    ORVO_TYPE(MPActionState_GoalScored, MPSoccerPlayerActionStateBehaviour);
};

}  // namespace orvo
