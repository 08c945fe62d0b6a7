/*
 * Runs the two halves of a sliding tackle: a steered sprint whose pace follows a curve, then a
 * slide locked to one direction and speed. The slide's timing, speed and direction are fixed in
 * OnPreEnterState; OnEnterState and the velocity override then read those same fields. Winning the
 * ball during the slide changes only its duration, and only on the state authority. Visual effects
 * and sounds run apart from this in the client hooks, where a held effect reference marks an
 * effect as already running.
 */
#include "match/footballers/action_states/tackle_states.h"

#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/core/random.h"
#include "engine/net/network_runner.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/transform.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(MPActionState_TackleBuildUp) {
    type.Field("_tacklePressAudio", &MPActionState_TackleBuildUp::_tacklePressAudio)
        .Field("_tackleHoldAudio", &MPActionState_TackleBuildUp::_tackleHoldAudio)
        .Field("_holdAudioMovementThreshold", &MPActionState_TackleBuildUp::_holdAudioMovementThreshold);
}
ORVO_REGISTER(MPActionState_SlideTackle) {
    type.Field("_possessionGained", &MPActionState_SlideTackle::_possessionGained)
        .Field("_slideTackleSpeed", &MPActionState_SlideTackle::_slideTackleSpeed)
        .Field("_slideTackleDir", &MPActionState_SlideTackle::_slideTackleDir)
        .Field("_slideTackleAudio", &MPActionState_SlideTackle::_slideTackleAudio);
}

namespace {

/// Hands a playing effect back to the effects manager and forgets it.
void ReleaseEffect(Ref<VFXComponent>& effect) {
    if (!effect)
        return;
    // The reference is dropped even when no manager exists; otherwise the next start would take
    // the effect for a running one and skip it.
    if (Ref<FXManager> effects = FXManager::Instance())
        effects->ReleaseVFXComponent(effect.Get());
    effect = Ref<VFXComponent>();
}

}  // namespace

// ---------------------------------------------------------------------------------------------- build-up

MPActionState_TackleBuildUp::MPActionState_TackleBuildUp() = default;
// The header only forward-declares VFXComponent, so members that may need its full type are
// defined here.
MPActionState_TackleBuildUp::~MPActionState_TackleBuildUp() = default;

bool MPActionState_TackleBuildUp::HasSprintEffect() const {
    return static_cast<bool>(_sprintVFX);
}

void MPActionState_TackleBuildUp::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    SetEnterStateAnim(PlayerAnimationStates::Sprint);
}

bool MPActionState_TackleBuildUp::CanEnter(orvo::ActionStateKey fromState) {
    const MPSoccerPlayer& player = Player();
    if (player.IsSlideTackleCoolingDown() || player.IsReceivingBall() || player.HasPossession())
        return false;
    return fromState == ActionStateKey::Move || fromState == ActionStateKey::ControlBall;
}

bool MPActionState_TackleBuildUp::TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection,
                                                         glm::vec3& velocity) {
    // Progress is not capped: with a charge time of 2 s it is 0.25 after 0.5 s and 1.5 after 3 s,
    // so the curve must also give a usable value beyond 1.
    const SoccerPlayerGlobalStats& stats = Player().GlobalStats();
    const float chargeTime = stats.TackleTotalChargeTime;
    const float elapsed = SimulationTime() - ActionStartedTimestamp();
    // A charge time of 0 or less is over at once.
    const float progress = chargeTime > 0 ? elapsed / chargeTime : 1.0f;
    const float m = stats.SlideTackleBuildUpMovementMult.Evaluate(progress);
    // The curve scales both ends of the pace range, and the stick picks a point between them. With
    // speeds 2 and 6, a curve value of 1.5 and half input, this is the middle of 3 and 9, so 6.
    const float speed =
        glm::mix(stats.OffBallMinSpeed * m, stats.OffBallMaxSpeed * m, std::clamp(inputMult, 0.0f, 1.0f));
    // The direction is not normalised here, so its length scales the pace too, and a zero
    // direction stands still.
    velocity = inputDirection * speed;
    return true;
}

void MPActionState_TackleBuildUp::OnStartClientFX() {
    if (_sprintVFX)
        return;  // the predicted start and the host's entry share one effect
    Ref<FXManager> effects = FXManager::Instance();
    MPSoccerPlayer& player = Player();
    if (effects) {
        // Without a container of its own, the effect follows the footballer's root transform.
        Transform* anchor =
            player.CenterVFXContainer() != nullptr ? player.CenterVFXContainer() : &player.GetTransform();
        const FXKey key =
            player.IsOnLocalHumanTeam() ? FXKey::SlideTackle_Sprint : FXKey::SlideTackle_SprintAway;
        _sprintVFX = Ref<VFXComponent>(&effects->PlayVfx(key, anchor));
        ++_sprintEffectsStarted;
    }
    PlayStateSound(_tacklePressAudio);
    PlayStateSound(_tackleHoldAudio);
}

void MPActionState_TackleBuildUp::OnStopClientFX() {
    StopStateSound(_tacklePressAudio);
    StopStateSound(_tackleHoldAudio);
    ReleaseEffect(_sprintVFX);
}

void MPActionState_TackleBuildUp::OnClientAfterRender() {
    // A speed exactly at the threshold counts as standing. Comparing with the playing state means
    // the sound is started or stopped only on a change, not every frame.
    const bool moving = glm::length(Player().GetVelocity()) > _holdAudioMovementThreshold;
    const bool playing = IsSoundPlaying(_tackleHoldAudio);
    if (moving && !playing)
        PlayStateSound(_tackleHoldAudio);
    else if (!moving && playing)
        StopStateSound(_tackleHoldAudio);
}

// ---------------------------------------------------------------------------------------------- slide

MPActionState_SlideTackle::MPActionState_SlideTackle() = default;
MPActionState_SlideTackle::~MPActionState_SlideTackle() = default;

bool MPActionState_SlideTackle::HasSlideEffect() const {
    return static_cast<bool>(_slideTackleVFX);
}

void MPActionState_SlideTackle::OnStartClientFX() {
    MPSoccerPlayer& player = Player();
    Ref<FXManager> effects = FXManager::Instance();
    // A repeated start keeps the effect already held but still asks for the sound again.
    if (effects && !_slideTackleVFX) {
        Transform* anchor =
            player.BottomVFXContainer() != nullptr ? player.BottomVFXContainer() : &player.GetTransform();
        const FXKey key =
            player.IsOnLocalHumanTeam() ? FXKey::SlideTackle_Slide : FXKey::SlideTackle_SlideAway;
        _slideTackleVFX = Ref<VFXComponent>(&effects->PlayVfx(key, anchor));
    }
    PlayStateSound(_slideTackleAudio);
}

void MPActionState_SlideTackle::OnStopClientFX() {
    StopStateSound(_slideTackleAudio);
    ReleaseEffect(_slideTackleVFX);
}

void MPActionState_SlideTackle::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    SetEnterStateAnim(PlayerAnimationStates::SlideTackle);
}

bool MPActionState_SlideTackle::CanEnter(orvo::ActionStateKey fromState) {
    return !Player().HasPossession() && MPSoccerPlayerActionStateBehaviour::CanEnter(fromState) &&
           fromState == ActionStateKey::TackleBuildUp;
}

// Data of another type leaves speed and direction as they were; duration and cooldown are set in
// either case.
void MPActionState_SlideTackle::OnPreEnterState(const ActionStateData& actionStateData) {
    MPSoccerPlayer& player = Player();
    SetDuration(player.CalculateSlideTackleDuration());
    SetCooldown(player.GlobalStats().SlideTackleCooldown);
    if (const auto* data = As<SlideTackleActionStateData>(actionStateData)) {
        _slideTackleSpeed = data->_slideTackleSpeed;
        _slideTackleDir = data->_slideTackleDir;
    }
}

void MPActionState_SlideTackle::OnEnterState() {
    MPSoccerPlayerActionStateBehaviour::OnEnterState();
    // Cleared on entry, so that each slide can react once to winning the ball.
    _possessionGained = false;
    const glm::vec3 direction = _slideTackleDir;
    // Skips a direction too short to give a facing. The squared limit 1e-10 matches the length
    // limit 0.00001 in TryGetOverrideVelocity.
    if (glm::dot(direction, direction) > 1e-10f)
        Player().GetTransform().SetRotation(LookRotation(direction));
}

bool MPActionState_SlideTackle::TryGetOverrideVelocity(float, glm::vec3, glm::vec3& velocity) {
    const glm::vec3 direction = _slideTackleDir;
    const float length = glm::length(direction);
    // Normalising keeps the pace independent of the stored vector's length: (3, 0, 4) at speed 10
    // gives (6, 0, 8). Without a direction the result is zero, and it still overrides, so the
    // stick cannot steer the slide.
    velocity = length > 0.00001f ? direction / length * _slideTackleSpeed.Get() : glm::vec3(0);
    return true;
}

void MPActionState_SlideTackle::OnFixedUpdate() {
    // The flag lets this through once per slide; without it every tick with the ball would draw a
    // new distance and push the end further away.
    if (HasStateAuthority() && IsActive() && !_possessionGained.Get() && Player().HasPossession()) {
        _possessionGained = true;
        const SoccerPlayerGlobalStats& stats = Player().GlobalStats();
        const float distance = Random::Main().Range(stats.SlideTackleDistanceAfterBallGainMin,
                                                    stats.SlideTackleDistanceAfterBallGainMax);
        // The duration counts from the start of the action, so the time already spent is added. At
        // speed 10, a drawn distance of 2 that begins 0.4 s into the slide gives 0.2 + 0.4 = 0.6
        // s. This replaces the old duration without comparing the two.
        const float speed = _slideTackleSpeed;
        // A slide without speed carries the ball nowhere: it ends as it would have.
        if (speed > 0)
            SetDuration(distance / speed + (SimulationTime() - ActionStartedTimestamp()));
    }
    // Called last, so the new duration is already in place when the base update runs in this tick.
    MPSoccerPlayerActionStateBehaviour::OnFixedUpdate();
}

}  // namespace orvo
