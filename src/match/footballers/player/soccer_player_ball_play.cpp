// The footballer's passes, clearances, pass reception and tackles on the host, and what it does when it
// gains or loses the ball. What a peer names in its input (a receiver, a tackle target, a wall) is checked
// before use; a request that fails the check is dropped, never thrown in the tick.
#include <cmath>

#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/field/peer_request_checks.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/animation/player_animator.h"
#include "match/footballers/audio/soccer_audio_behaviour.h"
#include "match/footballers/passing/queued_receive_ball_handler.h"
#include "match/footballers/passing/soccer_player_passing.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/match_ball.h"
#include "match/footballers/shooting/soccer_player_shoot.h"
#include "match/footballers/tackling/soccer_player_tackle.h"

namespace orvo {

namespace {

/// Seconds after a predicted slide impact during which a skill move still counts as a dodge.
constexpr double kIncomingSlideTackleGrace = 0.15;

/// The walls a peer's pass names, clamped to the pitch; both empty when they name none or nonsense.
void ClampWalls(std::optional<float>& xWall, std::optional<float>& zWall) {
    if (!xWall && !zWall)
        return;
    Ref<FieldBoundaries> field = FieldBoundaries::Instance();
    // With no field, or when TryClampPassWall answers false, both walls are dropped together: the
    // pass then goes on as a plain one instead of being refused.
    if (!field || !TryClampPassWall(*field, xWall, zWall)) {
        xWall.reset();
        zWall.reset();
    }
}

}  // namespace

// Gives null without a runner, for the none id, and, through the dynamic_cast, for an id that
// belongs to another kind of behaviour, so callers must test the result before using it.
MPSoccerPlayer* MPSoccerPlayer::FindFootballer(orvo::NetworkBehaviourID id) const {
    NetworkRunner* runner = Runner();
    if (runner == nullptr || id.IsNone())
        return nullptr;
    return dynamic_cast<MPSoccerPlayer*>(runner->FindBehaviour(id));
}

// Looked up on first use and then kept. A lookup that finds nothing is not remembered, so it is
// tried again on the next call, and callers must be ready for null.
MPSoccerPlayerPassing* MPSoccerPlayer::Passing() const {
    if (_passBehaviour == nullptr)
        _passBehaviour = GetSceneObject().GetComponent<MPSoccerPlayerPassing>();
    return _passBehaviour;
}

MPSoccerPlayerTackle* MPSoccerPlayer::Tackling() const {
    if (_tackleBehaviour == nullptr)
        _tackleBehaviour = GetSceneObject().GetComponent<MPSoccerPlayerTackle>();
    return _tackleBehaviour;
}

// Unlike the two above, this searches the object's components on each call, so keep the result in
// a local as the callers here do.
MPSoccerPlayerShoot* MPSoccerPlayer::Shooting() const {
    return GetSceneObject().GetComponent<MPSoccerPlayerShoot>();
}

// ---------------------------------------------------------------------------------------------- passing

void MPSoccerPlayer::GetWallPassingData(glm::vec2 v, std::optional<float>& xWall,
                                        std::optional<float>& zWall) {
    // Both outputs are emptied first, so a caller's old wall cannot survive the early return.
    xWall.reset();
    zWall.reset();
    const bool hasX = v.x != 0, hasY = v.y != 0;
    // Exactly one component may be non-zero: (0, 12) gives a z wall at 12, (-8, 0) an x wall at
    // -8, and (3, 12) gives none. Zero means "not set", so a wall at coordinate 0 cannot be named.
    if (hasX == hasY)
        return;  // no wall, or both components set: a plain pass
    if (hasY)
        zWall = v.y;
    else
        xWall = v.x;
}

float MPSoccerPlayer::GetRawInputMagnitude(const PlayerInputData& input) {
    return glm::length(input.ActionData.RawInput);
}

glm::vec3 MPSoccerPlayer::CalculateLobPassDirection(const PlayerInputData& input) const {
    MPSoccerPlayerPassing* passing = Passing();
    return passing != nullptr ? passing->CalculateLobPassDirection(input.ActionData.RawInput) : glm::vec3(0);
}

// Picks one of three routes: a forced kick-off chooses its own receiver, a pass without a target
// id follows the stick, and a pass with one goes to that footballer once it is accepted. A forced
// call made when the field is not waiting for the kick-off pass is handled as an ordinary pass.
void MPSoccerPlayer::Pass(const PlayerInputData& input, bool isForcedKickOff) {
    MPSoccerPlayerPassing* passing = Passing();
    const glm::vec2 d(input.ActionData.ActionVector.x, input.ActionData.ActionVector.y);
    const PassType type = GetPassType(_chargingTime);
    IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    if (passing == nullptr) {
        // No passing component: nothing to kick with.
    } else if (isForcedKickOff && field != nullptr && field->IsWaitingForKickOffPass()) {
        // Receiver and walls come from CalculatePassingTarget rather than from ids in the input,
        // so this route skips ClampWalls and IsPassTargetValid. When no receiver is found, a null
        // footballer is passed on.
        std::optional<float> xWall, zWall;
        const IReadOnlySoccerPlayer* view = CalculatePassingTarget(d, _chargingTime, xWall, zWall);
        passing->Pass(view != nullptr ? FindFootballer(view->NetworkBehaviourID()) : nullptr, type, xWall,
                      zWall);
    } else {
        std::optional<float> xWall, zWall;
        GetWallPassingData(d, xWall, zWall);
        ClampWalls(xWall, zWall);
        // A pass without a receiver is steered by the raw stick alone; the walls worked out above
        // matter only when a target is named.
        if (input.ActionData.TargetId.IsNone()) {
            passing->Pass(input.ActionData.RawInput, type);
        } else if (MPSoccerPlayer* target = FindFootballer(input.ActionData.TargetId);
                   IsPassTargetValid(*this, target)) {
            passing->Pass(target, type, xWall, zWall);
        } else {
            Log::Warning("Pass", "{}'s pass named a receiver that is not a team-mate; refused",
                         GetSceneObject().GetName());
        }
    }
    // Every branch reaches this line, the refused pass and the missing component included, so no
    // marking outlives the attempt.
    MarkPassingTarget(orvo::NetworkBehaviourID::None(), false);  // the marking ends with the pass
}

// Uses the current input if there is an input component and a default one otherwise, so the
// kick-off does not depend on one being present. The pass type still follows from _chargingTime.
void MPSoccerPlayer::ForceKickOff() {
    PlayerInputData input;
    if (MPPlayerInput* playerInput = PlayerInput())
        input = playerInput->InputData();
    Pass(input, true);
}

glm::vec3 MPSoccerPlayer::CalculateClearKickDir(const PlayerInputData& input) const {
    glm::vec2 r = input.ActionData.RawInput;
    // The dot product is a squared length, so this catches sticks shorter than 0.01, which are too
    // short to give a direction; the ball is then cleared the way the footballer faces.
    if (glm::dot(r, r) < 0.0001f) {
        const glm::vec3 forward = Forward();
        r = glm::vec2(forward.x, forward.z);
    }
    // The elevation is highest for short stick input.
    const glm::vec3 dir(r.x, 0.7f, r.y);
    // The upward part stays 0.7 whatever the stick does, so normalising trades reach for height: a
    // stick of length 1 rises at about 35 degrees, one of length 0.5 at about 54.
    const float length = glm::length(dir);
    return length > 0.00001f ? dir / length : glm::vec3(0, 1, 0);
}

void MPSoccerPlayer::ClearBall(const PlayerInputData& input) {
    IMatchBall* ball = HasPossession() ? IMatchBall::Current() : nullptr;
    if (!CanClearBall() || ball == nullptr)
        return;
    const glm::vec3 dir = CalculateClearKickDir(input);
    const PassActionStateData data(CurrentState(), dir);
    // The state is requested before the ball is touched: if it is refused, there is neither a kick
    // nor a sound. The same dir goes to the state and the ball, so animation and flight agree.
    if (!RequestState(ActionStateKey::Pass, data))
        return;
    const SoccerPlayerGlobalStats& stats = GlobalStats();
    // ClearKickSpeedRangeAffected is the share of the range granted whatever the stat, and the
    // pass stat covers the rest. With a minimum of 10, a maximum of 30 and a share of 0.5, low is
    // 20, and a pass stat of 0.5 then gives 25.
    const float low = stats.ClearKickSpeedMin + (stats.ClearKickSpeedMax - stats.ClearKickSpeedMin) *
                                                    std::clamp(stats.ClearKickSpeedRangeAffected, 0.0f, 1.0f);
    const float speed = low + (stats.ClearKickSpeedMax - low) * std::clamp(Stats().Pass(), 0.0f, 1.0f);
    ball->StartLobPass(*this, dir, speed);
    if (auto* audio = GetSceneObject().GetComponent<MPSoccerPlayerAudioBehaviour>())
        audio->PlayAudio(SoccerPlayerAudioName::ClearBall);
}

void MPSoccerPlayer::StartReceivingPass(glm::vec3 passDestination, float passTime) {
    const ReceivingPassActionStateData data(CurrentState(), passDestination, passTime);
    // The first-time shot timings are worked out only after the state is accepted; a refused
    // request leaves them as they were.
    if (!RequestState(ActionStateKey::ReceivingPass, data))
        return;
    if (MPSoccerPlayerShoot* shooting = Shooting())
        shooting->DetermineFirstTimeShotTimings();
}

void MPSoccerPlayer::SetIsPassingTarget(bool isPassingTarget, bool isWallReceivingTarget) {
    _isPassingTarget = isPassingTarget;
    // The wall flag holds only together with the target flag, so clearing the target clears both
    // whatever the second argument says.
    _isWallReceivingTarget = isPassingTarget && isWallReceivingTarget;
    UpdateRaisedHand(isPassingTarget);
}

// The handler is resolved from its id on each call, and no pointer is kept between calls. Null
// means nothing is queued, or that the id no longer leads to a handler.
IQueuedReceiveBallHandler* MPSoccerPlayer::QueuedReceiveBallHandler() const {
    NetworkRunner* runner = Runner();
    const orvo::NetworkBehaviourID id = _queuedReceiveBallObject;
    if (runner == nullptr || id.IsNone())
        return nullptr;
    return dynamic_cast<IQueuedReceiveBallHandler*>(runner->FindBehaviour(id));
}

void MPSoccerPlayer::QueueReceiveBallHandler(IQueuedReceiveBallHandler* handler) {
    if (IQueuedReceiveBallHandler* queued = QueuedReceiveBallHandler()) {
        // The slot is emptied before the callback, so the cancelled handler no longer finds itself
        // queued. Queuing the same handler again does not cancel it, and passing null cancels the
        // queued one and leaves the slot empty.
        _queuedReceiveBallObject = orvo::NetworkBehaviourID::None();
        if (queued != handler)
            queued->OnQueuedReceiveBallActionCancelled();
    }
    // Held by id, as networked state is: a handler that is not a networked component is held as none.
    auto* behaviour = dynamic_cast<NetworkBehaviour*>(handler);
    _queuedReceiveBallObject = behaviour != nullptr ? behaviour->Id() : orvo::NetworkBehaviourID::None();
}

// ---------------------------------------------------------------------------------------------- possession

void MPSoccerPlayer::OnGainedPossession() {
    if (!HasPossession())
        return;
    if (IQueuedReceiveBallHandler* handler = QueuedReceiveBallHandler()) {
        // Emptied before the action runs, so the action is performed once and a handler queued
        // from inside it is not wiped afterwards.
        _queuedReceiveBallObject = orvo::NetworkBehaviourID::None();
        handler->OnPerformQueuedReceiveBallAction();  // the first-time pass or shot goes off at once
    }
    // Asked again because the queued action may already have sent the ball away; entering
    // ControlBall then would show a footballer controlling a ball it no longer has.
    if (HasPossession()) {
        const ActionStateData data(CurrentState());
        RequestState(ActionStateKey::ControlBall, data);
        SetAnimationPossessionState(true);
    }
}

void MPSoccerPlayer::OnLostPossession() {
    if (MPSoccerPlayerShoot* shooting = Shooting())
        shooting->OnLosePossession();
    SetAnimationPossessionState(false);
}

// ---------------------------------------------------------------------------------------------- tackling

void MPSoccerPlayer::SlideTackle(orvo::NetworkBehaviourID targetId) {
    MPSoccerPlayerTackle* tackle = Tackling();
    if (tackle != nullptr && CanSlideTackle())
        tackle->SlideTackle(targetId);
}

// The window's end is stored as a simulation time: a notice at 10.0 with 0.4 seconds to impact
// gives 10.55. A later notice replaces the earlier end.
void MPSoccerPlayer::NotifyIncomingSlideTackle(double timeToImpact) {
    if (Runner() != nullptr)
        _incomingSlideTackleWindowEndSimTime =
            Runner()->SimulationTime() + timeToImpact + kIncomingSlideTackleGrace;
}

bool MPSoccerPlayer::HasActiveIncomingSlideTackleThreat() const {
    // The window closes by comparison with the clock, so nothing has to clear it; the end moment
    // itself still counts.
    return Runner() != nullptr && _incomingSlideTackleWindowEndSimTime >= Runner()->SimulationTime();
}

// A punch succeeds whatever the footballer is doing. Other tackles fail while its current state is
// Skill or BruteCharge, so the answer depends on the state at the moment of asking.
bool MPSoccerPlayer::DetermineTackleSuccess(const IReadOnlyBasePlayer& tackler, TackleType tackleType,
                                            TackleInteraction interaction) const {
    if (tackleType == TackleType::Punch)
        return true;
    const ActionStateKey key = GetCurrentActionStateKey();
    return key != ActionStateKey::Skill && key != ActionStateKey::BruteCharge;
}

void MPSoccerPlayer::AvoidTackle(TackleType tackleType, TackleInteraction interaction) {
    if (tackleType != TackleType::Slide || interaction != TackleInteraction::OppositionOnBall)
        return;
    // The forward skill move of the dodge; the skill state takes its flick and timing from its own record.
    MPActionStateBehaviour* skill = nullptr;
    // A footballer without a Skill state is not asked to enter one. Where it exists, the request
    // may still be refused, and the dodge move then does not play.
    if (StateMachine().TryGetState(ActionStateKey::Skill, skill)) {
        const ActionStateData data(CurrentState());
        RequestState(ActionStateKey::Skill, data);
    }
}

void MPSoccerPlayer::OnSuccessfulTackle(IPossessableBall* ball, const TackleStunData& stun) {
    if (ball != nullptr)
        TakePossession(*ball);
}

}  // namespace orvo
