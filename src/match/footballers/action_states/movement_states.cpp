/*
 * Carries an outfield footballer through running, being knocked back, getting up and standing
 * after a goal. The entry rules chain the states: a stun cannot lead straight to Move, and Recover
 * accepts a stun as its only source. On entry the stun stores its start time, direction, speed and
 * animation; the velocity query and the rendering both read them, so movement and animation wait
 * for the same delay. The impact effect belongs to the stun and is given back when the state is
 * left.
 */
#include "match/footballers/action_states/movement_states.h"

#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/render/particles/particle_system.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shared/footballer_layers.h"

namespace orvo {

ORVO_REGISTER(MPActionState_Move) {}
ORVO_REGISTER(MPActionState_Stunned) {
    type.Field("_direction", &MPActionState_Stunned::_direction)
        .Field("_speed", &MPActionState_Stunned::_speed)
        .Field("_stunStartTime", &MPActionState_Stunned::_stunStartTime)
        .Field("_stunAnim", &MPActionState_Stunned::_stunAnim)
        .Field("_playSlideImpactVFX", &MPActionState_Stunned::_playSlideImpactVFX);
}
ORVO_REGISTER(MPActionState_Recover) {}
ORVO_REGISTER(MPActionState_GoalScored) {}

// ---------------------------------------------------------------------------------------------- move

void MPActionState_Move::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    SetEnterStateAnim(PlayerAnimationStates::Move);
}

// The stun has to pass through Recover first; allowing it here would skip the get-up.
bool MPActionState_Move::CanEnter(orvo::ActionStateKey fromState) {
    return MPSoccerPlayerActionStateBehaviour::CanEnter(fromState) && fromState != ActionStateKey::Stunned;
}

// ---------------------------------------------------------------------------------------------- stunned

void MPActionState_Stunned::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    // No animation on entry, because the stun may begin with a delay; OnRender() starts the right
    // one when the delay is over.
    ClearEnterStateAnim();
    SetLayer(Layers::Stun());
}

void MPActionState_Stunned::OnPreEnterState(const ActionStateData& actionStateData) {
    const auto* data = As<StunnedActionStateData>(actionStateData);
    if (data == nullptr)
        return;  // another record: the values of the previous stun stay
    const TackleStunData& stun = data->TackleStunData;
    _stunAnim = stun.BigStun ? PlayerAnimationStates::StunnedBig : PlayerAnimationStates::Stunned;
    // The delay is part of the state's time: a stun of 1.0 s after a delay of 0.2 s lasts 1.2 s,
    // and the knock-back begins 0.2 s in.
    SetDuration(stun.StunDuration + stun.StunDelay);
    _stunStartTime = SimulationTime() + stun.StunDelay;
    _direction = stun.StunDirection;
    _speed = stun.StunSpeed;
    _playSlideImpactVFX = stun.TackleType == TackleType::Slide || stun.TackleType == TackleType::SplashSlide;
}

bool MPActionState_Stunned::TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) {
    const float now = SimulationTime();
    if (now < _stunStartTime.Get()) {
        velocity = glm::vec3(0);
        return false;  // still runs under its input during the delay
    }
    // The stored direction need not have unit length. It is normalised here so that the speed
    // alone sets the pace, and a zero direction leaves him on the spot.
    glm::vec3 direction = _direction;
    float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : glm::vec3(0);
    // The slowdown counts from the state's entry, not from the end of the delay.
    float speed = std::max(_speed.Get() - (now - ActionStartedTimestamp()) * Player().GlobalStats().StunDeceleration, 0.0f);
    // With speed 6, deceleration 10 and a delay of 0.2 s the knock-back begins at 4 and reaches
    // zero 0.6 s after entry; the clamp keeps it from running backwards.
    velocity = direction * speed;
    return true;
}

// Holds the state until its full duration, delay included, has passed; at exactly the duration he
// still cannot leave.
bool MPActionState_Stunned::CanExit() {
    return Duration() < SimulationTime() - ActionStartedTimestamp();
}

void MPActionState_Stunned::OnEnterStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnEnterStateRender();
    // The same state object serves each stun, so the flag is reset or a second stun would show no
    // animation.
    _stunAnimPlayed = false;
}

void MPActionState_Stunned::OnRender() {
    // Waits out the delay, then lets the animation and its effect start once per entry.
    if (_stunAnimPlayed || SimulationTime() <= _stunStartTime.Get())
        return;
    PlayAnimation(_stunAnim.Get());
    _stunAnimPlayed = true;
    if (_playSlideImpactVFX.Get())
        PlayImpactEffect();
}

void MPActionState_Stunned::OnExitStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnExitStateRender();
    ReleaseImpactEffect();
}

void MPActionState_Stunned::PlayImpactEffect() {
    // Gives back an effect still held, so that replacing the reference below cannot leave one
    // running without an owner.
    ReleaseImpactEffect();
    Ref<FXManager> effects = FXManager::Instance();
    if (!effects)
        return;  // no effects in this scene (a dedicated server, a tool)
    MPSoccerPlayer& player = Player();
    // At the footballer's medium-height control point when its model has one.
    SceneObject* point = player.GetSceneObject().FindChild("Model/ControlMedium");
    Transform* parent = point != nullptr ? &point->GetTransform() : &player.GetTransform();
    const FXKey key = player.IsOnLocalHumanTeam() ? FXKey::SlideTackle_ImpactAway : FXKey::SlideTackle_Impact;
    _impactVFX = Ref<VFXComponent>(&effects->PlayVfx(key, parent));
}

void MPActionState_Stunned::ReleaseImpactEffect() {
    if (!_impactVFX)
        return;
    if (Ref<FXManager> effects = FXManager::Instance())
        effects->ReleaseVFXComponent(_impactVFX.Get());
    // Cleared even when the manager is already gone, so a later call finds nothing to release.
    _impactVFX = Ref<VFXComponent>();
}

// ---------------------------------------------------------------------------------------------- recover

void MPActionState_Recover::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    SetEnterStateAnim(PlayerAnimationStates::Stunned_Recover);
}

bool MPActionState_Recover::CanEnter(orvo::ActionStateKey fromState) {
    return MPSoccerPlayerActionStateBehaviour::CanEnter(fromState) && fromState == ActionStateKey::Stunned;
}

// Takes the get-up time from the tuning on each entry and needs nothing from the record.
void MPActionState_Recover::OnPreEnterState(const ActionStateData& actionStateData) {
    SetDuration(Player().GlobalStats().RecoverDuration);
}

// ---------------------------------------------------------------------------------------------- goal scored

void MPActionState_GoalScored::OnPreEnterState(const ActionStateData& actionStateData) {
    const auto* data = As<GoalScoredActionStateData>(actionStateData);
    if (data == nullptr)
        return;
    const MPSoccerPlayer& self = Player();
    // Both tests are needed: after an own goal the scorer is this footballer but the scoring side
    // is the other one, so he does not celebrate. The cast makes both pointers the same interface
    // type before they are compared.
    const bool scoredForOwnSide = data->Scorer == static_cast<const IReadOnlyBasePlayer*>(&self) &&
                                  data->ScoringSide == self.TeamSide();
    if (scoredForOwnSide)
        SetEnterStateAnim(PlayerAnimationStates::Celebrate);
    else
        ClearEnterStateAnim();
}

}  // namespace orvo
