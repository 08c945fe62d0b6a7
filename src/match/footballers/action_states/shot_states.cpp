/*
 * Carries a shot from the held charge to the kick. Entering the kick copies what it needs from the
 * shot kind into networked fields, and the later fixed updates and render callbacks read those
 * fields instead of the entry record. The charging state stores no charge of its own: it asks the
 * footballer for it whenever a velocity is wanted. The first-time wind-up only chooses an
 * animation and a longest length, then hands both to the shared EnterBuildUp.
 */
#include "match/footballers/action_states/shot_states.h"

#include "engine/net/network_runner.h"
#include "engine/scene/transform.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/shot_types.h"

namespace orvo {

ORVO_REGISTER(MPActionState_ShotBuildUp) {
    type.Field("_shotHoldAudio", &MPActionState_ShotBuildUp::_shotHoldAudio);
}
ORVO_REGISTER(MPActionState_Shot) {
    type.Field("_animHasFollowThrough", &MPActionState_Shot::_animHasFollowThrough)
        .Field("_animIsRightFoot", &MPActionState_Shot::_animIsRightFoot)
        .Field("_animShot", &MPActionState_Shot::_animShot)
        .Field("_startDirection", &MPActionState_Shot::_startDirection)
        .Field("_endDirection", &MPActionState_Shot::_endDirection)
        .Field("_directionLerpT", &MPActionState_Shot::_directionLerpT)
        .Field("_overridePlayerRotation", &MPActionState_Shot::_overridePlayerRotation)
        .Field("_rotateCharacterDuration", &MPActionState_Shot::_rotateCharacterDuration)
        .Field("_shotAudio", &MPActionState_Shot::_shotAudio);
}
// Nothing to list: the class declares no fields of its own, and its state lives in
// MPFirstTimeKickBuildUp.
ORVO_REGISTER(MPActionState_FirstTimeShotBuildUp) {}

// ---------------------------------------------------------------------------------------------- build-up

bool MPActionState_ShotBuildUp::CanEnter(orvo::ActionStateKey fromState) {
    // Receiving counts as well as possession, so charging can begin before the ball arrives.
    // ReceivingPass itself is not in the list, though, so a footballer in that state is refused.
    const MPSoccerPlayer& player = Player();
    return (player.IsReceivingBall() || player.HasPossession()) &&
           IsOneOf(fromState, {ActionStateKey::Move, ActionStateKey::Skill, ActionStateKey::Tackle,
                               ActionStateKey::ControlBall, ActionStateKey::BruteCharge});
}

bool MPActionState_ShotBuildUp::TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection,
                                                       glm::vec3& velocity) {
    const MPSoccerPlayer& player = Player();
    const SoccerPlayerGlobalStats& stats = player.GlobalStats();
    float m = stats.ChargingShotMovementMult;
    const float charge = player.CalculateShotCharge(player.ChargingTime());
    const float w = player.GetAwesomeShotMaxTiming();
    // With w = 0.8 and a charge of 0.9, u is 0.1 / 0.2 = 0.5, the middle of the curve.
    if (charge > w) {
        // Over-charged: the designers' curve over the rest of the charge; nothing is left of it when w is 1.
        const float u = w < 1 ? std::clamp((charge - w) / (1 - w), 0.0f, 1.0f) : 0.0f;
        // The curve's value replaces the charging multiplier rather than scaling it; a curve
        // without keys leaves that multiplier in force.
        m = stats.OverChargingShotMovementMult.keys.empty() ? m
                                                            : stats.OverChargingShotMovementMult.Evaluate(u);
    }
    // With on-ball speeds of 4 and 8, m = 0.5 and half input, this blends 2 and 4 to 3.
    const float speed =
        glm::mix(stats.OnBallMinSpeed * m, stats.OnBallMaxSpeed * m, std::clamp(inputMult, 0.0f, 1.0f));
    // The direction is not normalised here, so its length scales the pace too, and a zero
    // direction stands still.
    velocity = inputDirection * speed;
    return true;
}

void MPActionState_ShotBuildUp::OnEnterStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnEnterStateRender();
    Player().SetAnimationKickBuildUp(true);
}

void MPActionState_ShotBuildUp::OnExitStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnExitStateRender();
    Player().SetAnimationKickBuildUp(false);
}

// The target marker is for the local human team only, while the sound and the charge effect play
// for either side. OnStopClientFX undoes the same three things under the same condition.
void MPActionState_ShotBuildUp::OnStartClientFX() {
    if (Player().IsOnLocalHumanTeam())
        Player().SetShootingTargetVisibility(true);
    PlayStateSound(_shotHoldAudio);
    _chargeVFX.StartChargeVFX(Player());
}

void MPActionState_ShotBuildUp::OnStopClientFX() {
    if (Player().IsOnLocalHumanTeam())
        Player().SetShootingTargetVisibility(false);
    StopStateSound(_shotHoldAudio);
    // Runs whenever the effects stop, whether or not a kick follows.
    _chargeVFX.OnShotFired();
}

void MPActionState_ShotBuildUp::OnClientAfterRender() {
    MPSoccerPlayer& player = Player();
    _chargeVFX.OnRenderUpdate();
    PlayerInputData input;
    // Without input for this footballer the marker is not moved and stays where it was last put.
    if (player.IsOnLocalHumanTeam() && player.TryGetPlayerInputData(input))
        player.SetShootingTargetPosition(input.ActionData.ActionVector);
}

// ---------------------------------------------------------------------------------------------- shot

void MPActionState_Shot::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    // The kick is animated by PlayShotAnimation in OnEnterStateRender, so the state carries no
    // enter animation besides it.
    ClearEnterStateAnim();
}

bool MPActionState_Shot::CanEnter(orvo::ActionStateKey fromState) {
    return MPSoccerPlayerActionStateBehaviour::CanEnter(fromState) && Player().HasPossession() &&
           IsOneOf(fromState, {ActionStateKey::Move, ActionStateKey::Dash, ActionStateKey::Skill,
                               ActionStateKey::Ability, ActionStateKey::ShotBuildUp,
                               ActionStateKey::ControlBall, ActionStateKey::ReceivingPass,
                               ActionStateKey::BruteCharge, ActionStateKey::FirstTimeShotBuildUp});
}

void MPActionState_Shot::OnPreEnterState(const ActionStateData& actionStateData) {
    const auto* data = As<ShotActionStateData>(actionStateData);
    if (data == nullptr || data->_shotType == nullptr)
        return;  // no shot kind: the state keeps the values of the last shot
    IShotType& kind = *data->_shotType;
    SetDuration(kind.ShotDuration());
    _rotateCharacterDuration = kind.ShotRotatePlayerDuration();
    ShotAnimationConfig config;
    kind.GetAnimationConfig(data->_shotData, config);
    _animHasFollowThrough = config.HasFollowThrough;
    _animIsRightFoot = config.IsRightFoot;
    _animShot = config.ShotAnim;
    // Each shot restarts the turn; a leftover 1 would snap the footballer straight to the end
    // direction.
    _directionLerpT = 0;
    _overridePlayerRotation = kind.ShouldRotateCharacter();
    MPSoccerPlayer& player = Player();
    // Taken before any fixed update turns the footballer, because the blend needs the facing he
    // had on entry.
    _startDirection = player.Forward();
    glm::vec3 offset = data->_shotData.shotDestination - player.Position();
    // Height is dropped so that the turn stays level: an offset of (3, 2, 4) becomes (3, 0, 4),
    // length 5, direction (0.6, 0, 0.8).
    offset.y = 0;
    const float length = glm::length(offset);
    // A destination right above or below the footballer gives a zero vector. Blending towards it
    // only shortens the start direction, so the facing holds.
    _endDirection = length > 0.00001f ? offset / length : glm::vec3(0);
}

void MPActionState_Shot::OnFixedUpdate() {
    MPSoccerPlayerActionStateBehaviour::OnFixedUpdate();
    if (!HasStateAuthority() || !IsActive() || !_overridePlayerRotation.Get() || Runner() == nullptr)
        return;
    const float duration = _rotateCharacterDuration;
    // A duration of 0.5 with ticks of 0.02 adds 0.04 a tick and completes the turn in 25. The
    // clamp then holds it at 1 for the rest of the state, and a duration of zero completes it on
    // the first tick.
    _directionLerpT = duration > 0
                          ? std::clamp(_directionLerpT.Get() + Runner()->DeltaTime() / duration, 0.0f, 1.0f)
                          : 1.0f;
    // Blends from the stored start, not the current facing, so the result depends on the progress
    // alone and does not compound from tick to tick.
    TurnAlongBlend(Player(), _startDirection, _endDirection, _directionLerpT);
}

void MPActionState_Shot::OnEnterStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnEnterStateRender();
    Player().PlayShotAnimation(_animHasFollowThrough, _animIsRightFoot, _animShot);
    PlayStateSound(_shotAudio);
}

// ---------------------------------------------------------------------------------------------- first time

void MPActionState_FirstTimeShotBuildUp::OnPreEnterState(const ActionStateData& actionStateData) {
    const auto* data = As<FirstTimeShotBuildUpActionStateData>(actionStateData);
    // Without a queued shot the wind-up still starts, as a quick kick limited to 0.25.
    if (data == nullptr || data->QueuedShot == nullptr) {
        EnterBuildUp(PlayerAnimationStates::QuickKickStart, 0.25f);
        return;
    }
    EnterBuildUp(data->QueuedShot->GetQueueShotAnimation(data->ShotData),
                 data->QueuedShot->GetMaximumQueuedShotAnimationDuration(data->ShotData));
}

}  // namespace orvo
