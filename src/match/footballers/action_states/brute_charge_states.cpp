/*
 * Moves a footballer at the ability's own speed during the charge and during the impact that
 * interrupts it. Both states copy that speed from their entry record and answer the velocity query
 * with it and the current input. The impact can be entered from the charge alone, and a charge
 * entered from the impact keeps the running animation instead of starting it again.
 */
#include "match/footballers/action_states/brute_charge_states.h"

namespace orvo {

ORVO_REGISTER(MPActionState_BruteCharge) {
    type.Field("_speed", &MPActionState_BruteCharge::_speed);
}
ORVO_REGISTER(MPActionState_BruteChargeHit) {
    type.Field("_speed", &MPActionState_BruteChargeHit::_speed)
        .Field("_duration", &MPActionState_BruteChargeHit::_duration);
}

void MPActionState_BruteCharge::OnPreEnterState(const ActionStateData& actionStateData) {
    // A record of another type leaves the previous speed and duration in place; the animation
    // choice below still runs.
    if (const auto* data = As<BruteChargeActionStateData>(actionStateData)) {
        _speed = data->Speed;
        SetDuration(data->Duration);
    }
    // Resuming after a hit plays nothing new: the run simply goes on.
    if (actionStateData.FromActionStateKey == ActionStateKey::BruteChargeHit)
        ClearEnterStateAnim();
    else
        SetEnterStateAnim(PlayerAnimationStates::AbilityBruteCharge);
}

bool MPActionState_BruteCharge::TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection,
                                                       glm::vec3& velocity) {
    // The input still scales the run: a multiplier of 0.5 at speed 8 gives 4, and a zero direction
    // stops him.
    velocity = inputDirection * inputMult * _speed.Get();
    return true;
}

void MPActionState_BruteChargeHit::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    SetEnterStateAnim(PlayerAnimationStates::AbilityBruteChargeHit);
    SetDuration(_duration);
}

bool MPActionState_BruteChargeHit::CanEnter(orvo::ActionStateKey fromState) {
    return MPSoccerPlayerActionStateBehaviour::CanEnter(fromState) &&
           fromState == ActionStateKey::BruteCharge;
}

void MPActionState_BruteChargeHit::OnPreEnterState(const ActionStateData& actionStateData) {
    if (const auto* data = As<BruteChargeHitActionStateData>(actionStateData))
        _speed = data->Speed;
}

bool MPActionState_BruteChargeHit::TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection,
                                                          glm::vec3& velocity) {
    velocity = inputDirection * inputMult * _speed.Get();
    return true;
}

}  // namespace orvo
