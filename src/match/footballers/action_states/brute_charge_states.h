// The brute charge's two states: the charging run, steered by the stick at the ability's speed, and the
// short impact after it has knocked an opponent down, which resumes the run while the charge has time.
#pragma once
#include "match/footballers/action_states/action_state_behaviour.h"

namespace orvo {

class MPActionState_BruteCharge : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::BruteCharge; }
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    /// Input direction x input multiplier x the charge's speed.
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    float Speed() const { return _speed; }

private:
    Networked<float> _speed;

    ORVO_TYPE(MPActionState_BruteCharge, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_BruteChargeHit : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::BruteChargeHit; }
    void Initialize() override;
    /// The cooldown rule, and only out of the charge.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;

private:
    Networked<float> _speed;
    float _duration = 0.3f;  // seconds of the impact

    ORVO_TYPE(MPActionState_BruteChargeHit, MPSoccerPlayerActionStateBehaviour);
};

}  // namespace orvo
