// The goalkeeper's own actions on the host: charging and releasing a throw or a clearance, and the punch.
#include "engine/net/network_runner.h"
#include "match/core/field/peer_request_checks.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/goalkeeper/goalkeeper_clear_and_punch.h"
#include "match/footballers/goalkeeper/goalkeeper_passing.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/match_ball.h"

namespace orvo {

namespace {

// At or below this distance the offset to a punched opponent gives no usable direction, so the
// stun gets a zero direction instead of a division by nearly zero.
constexpr float kNormalizeEpsilon = 0.00001f;

}  // namespace

// ---- charging, passing and clearing ----

bool MPGoalkeeper::CanUseAction(InputActionName action) const {
    if (action == InputActionName::Clear)
        return CanClearBall();
    if (action == InputActionName::Pass)
        return CanPass();
    // Any other action, None included, is refused, so it can never become the charging action.
    return false;
}

// None in the action name is what the other methods read as "nothing is charging"; time and vector
// go back to zero with it so that no stale charge is networked.
void MPGoalkeeper::ClearChargingData() {
    _chargingActionName = InputActionName::None;
    _chargingTime = 0.0f;
    _chargingVector = glm::vec3(0);
}

void MPGoalkeeper::CancelAction(InputActionName action) {
    // Only a pass marks a receiver, so cancelling a clearance leaves the marking alone.
    if (action == InputActionName::Pass)
        MarkPassingTarget(orvo::NetworkBehaviourID::None(), false);
    ClearChargingData();
}

// Whatever is charging is dropped before the new action is checked. A refused start therefore
// leaves nothing charging: a start for Clear during a Pass charge ends the Pass even when
// CanClearBall says no.
void MPGoalkeeper::StartAction(const PlayerInputData& input) {
    if (_chargingActionName.Get() != InputActionName::None)
        CancelAction(_chargingActionName);
    if (!CanUseAction(input.ActionName))
        return;
    if (input.ActionName == InputActionName::Pass)
        MarkPassingTarget(input.ActionData.TargetId, false);
    _chargingActionName = input.ActionName;
    _chargingTime = input.ActionData.Time;
    _chargingVector = input.ActionData.ActionVector;
}

void MPGoalkeeper::UpdateAction(const PlayerInputData& input) {
    // An update for an action other than the charging one counts as its start. A charge thus
    // begins even without a separate start, and one that was refused is tried again on the next
    // update.
    if (input.ActionName != _chargingActionName.Get()) {
        if (_chargingActionName.Get() != InputActionName::None)
            CancelAction(_chargingActionName);
        StartAction(input);
        return;
    }
    // Permission is asked again on every update, because it can end in the middle of a charge.
    if (!CanUseAction(input.ActionName)) {
        CancelAction(input.ActionName);
        return;
    }
    if (input.ActionName == InputActionName::Pass)
        MarkPassingTarget(input.ActionData.TargetId, false);
    _chargingTime = input.ActionData.Time;
    // The raw stick goes into x and y with z at 0, whereas StartAction stores the input's
    // ActionVector.
    _chargingVector = glm::vec3(input.ActionData.RawInput.x, input.ActionData.RawInput.y, 0);
}

// The release works from its own input, not from the networked charge, so it also goes through
// when nothing was charging. Permission is checked once more here, and both ways out leave the
// charging data cleared.
void MPGoalkeeper::ExecuteAction(const PlayerInputData& input) {
    const InputActionName charging = _chargingActionName;
    if (charging != InputActionName::None && charging != input.ActionName)
        CancelAction(charging);
    if (!CanUseAction(input.ActionName)) {
        CancelAction(input.ActionName);
        return;
    }
    if (input.ActionName == InputActionName::Clear)
        ClearBall(input);
    else if (input.ActionName == InputActionName::Pass)
        Pass(input);
    ClearChargingData();
}

void MPGoalkeeper::Pass(const PlayerInputData& input) {
    MPGoalkeeperPassing* passing = Passing();
    if (passing == nullptr)
        return;
    const orvo::NetworkBehaviourID target = input.ActionData.TargetId;
    if (target.IsNone()) {
        const glm::vec3 vector = input.ActionData.ActionVector;
        // The vector's y becomes world z: (0.6, 0.8) throws along (0.6, 0, 0.8).
        passing->StartPass(glm::vec3(vector.x, 0, vector.y));
    } else {
        // The target comes from a peer's input: only his own team-mate is thrown to.
        MPSoccerPlayer* receiver = nullptr;
        if (Runner() != nullptr && Runner()->TryFindBehaviour(target, receiver) &&
            IsPassTargetValid(*this, receiver))
            passing->StartPass(target);
    }
    // Reached for a refused receiver too, so the mark does not outlive the release.
    MarkPassingTarget(orvo::NetworkBehaviourID::None(), false);
}

glm::vec3 MPGoalkeeper::CalculateClearBallVelocity(const PlayerInputData& input) const {
    return orvo::CalculateClearBallVelocity(GlobalStats(), Stats().Passing(), input.ActionData.RawInput,
                                            Forward());
}

// Only prepares the kick: the velocity is kept in _clearKickVelocity, and the ball leaves when
// OnBallKicked reads it. It has to be stored before KickClear is entered, since the kick event
// belongs to that state.
void MPGoalkeeper::ClearBall(const PlayerInputData& input) {
    _clearKickVelocity = CalculateClearBallVelocity(input);
    const float speed = glm::length(_clearKickVelocity);
    const PassActionStateData data(CurrentState(), speed > 0 ? _clearKickVelocity / speed : glm::vec3(0));
    if (SetState(ActionStateKey::KickClear, &data))
        PlaySound(GoalkeeperAudioName::ClearBall);
}

void MPGoalkeeper::OnBallKicked() {
    // The event may come after he lost the ball or left KickClear; the stored velocity would then
    // belong to a kick that no longer takes place.
    if (!HasPossession() || GetCurrentActionStateKey() != ActionStateKey::KickClear)
        return;
    IMatchBall* ball = IMatchBall::Current();
    if (ball == nullptr)
        return;
    const float speed = glm::length(_clearKickVelocity);
    ball->StartLobPass(*this, speed > 0 ? _clearKickVelocity / speed : glm::vec3(0), speed);
}

// ---- punching ----

bool MPGoalkeeper::TryTackleTarget(MPSoccerPlayer& target) {
    const GKTackleActionStateData data(CurrentState(), target.NetworkBehaviourID());
    // The state change comes first, so a refusal leaves the recovery time, the target and the ball
    // untouched.
    if (!SetState(ActionStateKey::Tackle, &data))
        return false;
    const MPGoalkeeperGlobalStats& tuning = GlobalStats();
    glm::vec3 offset = target.Position() - Position();
    const float distance = glm::length(offset);
    const glm::vec3 direction = distance > kNormalizeEpsilon ? offset / distance : glm::vec3(0);
    // The stun carries its own delay, matched to the distance, so it is handed over now but lands
    // when the punch arrives.
    const TackleStunData stun(tuning.PunchStunSeconds, direction, tuning.PunchImpactSpeed, false,
                              TackleType::Punch, CalculateStunDelay(tuning, distance),
                              SoccerPlayerAudioName::None);
    // The Recover state that follows Tackle runs on this time, so a value left by an earlier save
    // is overwritten.
    _recoveryTime = tuning.BasicRecoveryDuration;
    if (BallPlayRules::Tackling != nullptr) {
        PerformTackle(target, stun);
        return true;
    }
    // Without the match's tackling rules a punch lands as they would have it: it stuns, and takes the ball
    // from a holder.
    if (target.HasPossession()) {
        IMatchBall* ball = IMatchBall::Current();
        OnSuccessfulTackle(ball != nullptr ? &ball->Possessable() : target.HeldBall(), stun);
    }
    target.ReceiveStun(stun);
    return true;
}

void MPGoalkeeper::OnSuccessfulTackle(IPossessableBall* ball, const TackleStunData& stun) {
    if (ball == nullptr)
        return;
    if (IMatchBall* match = IMatchBall::Current()) {
        // The ball argument only shows that there was one to win; the current match ball is what
        // he collects. Passing the stun's delay makes him gather it as the punch lands.
        match->GoalkeeperTackleCollectBall(*this, stun.StunDelay);
        PlaySound(GoalkeeperAudioName::Catch);
    }
}

}  // namespace orvo
