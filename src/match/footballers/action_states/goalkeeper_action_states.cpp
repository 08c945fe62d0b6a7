/*
 * Runs the goalkeeper's throw, clearance, punch, save and get-up as timed states. For a punch or a
 * dive the entry record fixes velocity, facing and animation at the start; from then on the
 * velocity query ignores the stick and answers from the stored values. Rendering follows the same
 * values: sounds start on entry, while the dive animation is held back so that it ends together
 * with the state. The states reach the keeper and his tuning through Player(), which accepts
 * nothing but a goalkeeper.
 */
#include "match/footballers/action_states/goalkeeper_action_states.h"

#include "engine/net/network_runner.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/match_ball.h"

namespace orvo {

ORVO_REGISTER(MPGoalkeeperActionStateBehaviour) {}
ORVO_REGISTER(MPGoalkeeperActionStateMachine) {}
ORVO_REGISTER(GKActionState_Move) {}
ORVO_REGISTER(GKActionState_Pass) {
    type.Field("_passAudio", &GKActionState_Pass::_passAudio);
}
ORVO_REGISTER(GKActionState_Clear) {
    type.Field("_kickClearAudio", &GKActionState_Clear::_kickClearAudio);
}
ORVO_REGISTER(GKActionState_Tackle) {}
ORVO_REGISTER(GKActionState_Dive) {
    type.Field("_diveVelocity", &GKActionState_Dive::_diveVelocity)
        .Field("_animDiveTime", &GKActionState_Dive::_animDiveTime)
        .Field("_diveAnim", &GKActionState_Dive::_diveAnim)
        .Field("_playCatchAudio", &GKActionState_Dive::_playCatchAudio)
        .Field("_catchAudio", &GKActionState_Dive::_catchAudio);
}
ORVO_REGISTER(GKActionState_Recover) {}
ORVO_REGISTER(GKActionState_GoalScored) {}

namespace {

constexpr float kNormalizeEpsilon = 0.00001f;
/// A timed state whose time is not positive would never end by itself: it ends at the next tick instead.
constexpr float kShortestDuration = 0.0001f;

float TimedDuration(float seconds) {
    return seconds > kShortestDuration ? seconds : kShortestDuration;
}

// Up to the epsilon the result is exactly zero, which avoids dividing by almost nothing and is the
// very value Face() tests for.
glm::vec3 UnitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : glm::vec3(0);
}

/// Turns the goalkeeper at once to look along `direction` (nothing for a zero direction).
void Face(MPGoalkeeper& keeper, glm::vec3 direction) {
    if (direction != glm::vec3(0))
        keeper.GetTransform().SetRotation(LookRotation(direction));
}

}  // namespace

// Checks the type on each call and throws instead of returning null, so callers use the reference
// without a test of their own.
MPGoalkeeper& MPGoalkeeperActionStateBehaviour::Player() const {
    auto* keeper = dynamic_cast<MPGoalkeeper*>(&BasePlayer());
    if (keeper == nullptr) {
        throw InvalidOperationError(
            fmt::format("The goalkeeper state {} is not on a goalkeeper.", GetType().Name()));
    }
    return *keeper;
}

// The enum overload in the class casts to an integer and lands here, where the value is cast back,
// so both ways of asking for an animation end in the same keeper call.
void MPGoalkeeperActionStateBehaviour::PlayAnimation(std::int32_t animation) {
    Player().PlayAnimation(static_cast<GoalkeeperAnimationState>(animation));
}

// ---- Pass and KickClear ----

void GKActionState_Pass::Initialize() {
    MPGoalkeeperActionStateBehaviour::Initialize();
    SetEnterStateAnim(GoalkeeperAnimationState::Throw);
    // Reads the keeper's tuning, so the state must already be on a goalkeeper when it is
    // initialised, or Player() throws.
    SetDuration(Player().GlobalStats().PassAnimDuration);
}

bool GKActionState_Pass::CanEnter(orvo::ActionStateKey fromState) {
    return MPGoalkeeperActionStateBehaviour::CanEnter(fromState) && fromState == ActionStateKey::Move;
}

void GKActionState_Pass::OnEnterStateRender() {
    MPGoalkeeperActionStateBehaviour::OnEnterStateRender();
    // EnterSound() is virtual: the clearance inherits this method and the entry rule above, yet
    // plays its own kick sound.
    PlayStateSound(EnterSound());
}

void GKActionState_Clear::Initialize() {
    // Has to come first: it sets the throw animation, which the next line replaces, and the
    // duration, which the clearance keeps.
    GKActionState_Pass::Initialize();
    SetEnterStateAnim(GoalkeeperAnimationState::Kick);
}

// ---- Tackle (the punch) ----

void GKActionState_Tackle::Initialize() {
    MPGoalkeeperActionStateBehaviour::Initialize();
    SetEnterStateAnim(GoalkeeperAnimationState::Throw);
    const MPGoalkeeperGlobalStats& tuning = Player().GlobalStats();
    // One duration covers both phases: with 0.3 s of punch and 0.5 s of recovery the state lasts
    // 0.8 s, and he moves only in the first 0.3 s.
    SetDuration(tuning.TackleAnimDuration + tuning.TackleRecoverAnimDuration);
}

bool GKActionState_Tackle::CanEnter(orvo::ActionStateKey fromState) {
    return MPGoalkeeperActionStateBehaviour::CanEnter(fromState) && fromState == ActionStateKey::Move;
}

void GKActionState_Tackle::OnPreEnterState(const ActionStateData& actionStateData) {
    const auto* data = As<GKTackleActionStateData>(actionStateData);
    if (data == nullptr)
        return;
    MPGoalkeeper& keeper = Player();
    MPSoccerPlayer* target = nullptr;
    NetworkRunner* runner = Runner();
    if (runner == nullptr || !runner->TryFindBehaviour(data->TargetID, target)) {
        // No footballer by that id: the punch swings at the spot he stands on.
        _velocity = glm::vec3(0);
        _recoverStartTime = SimulationTime() + keeper.GlobalStats().TackleAnimDuration;
        SetEnterStateAnim(GoalkeeperAnimationState::Punch);
        return;
    }
    // The order decides: a target on the ball counts before the keeper's own possession, and the
    // plain punch is what remains.
    if (target->HasPossession())
        SetEnterStateAnim(GoalkeeperAnimationState::PunchCatchLow);
    else if (keeper.HasPossession())
        SetEnterStateAnim(GoalkeeperAnimationState::PunchHoldingBall);
    else
        SetEnterStateAnim(GoalkeeperAnimationState::Punch);
    const MPGoalkeeperGlobalStats& tuning = keeper.GlobalStats();
    _velocity = CalculatePunchVelocity(tuning, keeper.Position(), target->Position());
    _recoverStartTime = SimulationTime() + tuning.TackleAnimDuration;
    // With a zero velocity UnitOrZero gives zero and Face() does nothing, so he keeps his facing.
    Face(keeper, UnitOrZero(_velocity));
}

bool GKActionState_Tackle::TryGetOverrideVelocity(float, glm::vec3, glm::vec3& velocity) {
    // Returns true in both phases, so the stick cannot move him even while he stands and recovers.
    velocity = SimulationTime() > _recoverStartTime ? glm::vec3(0) : _velocity;
    return true;
}

// ---- Dive ----

bool GKActionState_Dive::CanEnter(orvo::ActionStateKey fromState) {
    return MPGoalkeeperActionStateBehaviour::CanEnter(fromState) && Player().CanDive();
}

void GKActionState_Dive::OnPreEnterState(const ActionStateData& actionStateData) {
    const auto* data = As<GKDiveActionStateData>(actionStateData);
    if (data == nullptr)
        return;
    MPGoalkeeper& keeper = Player();
    const MPGoalkeeperGlobalStats& tuning = keeper.GlobalStats();
    const GoalkeeperSaveData& save = data->GoalkeeperSaveData;
    const bool isCatch = save.SaveOutcome == SaveOutcome::Catch;
    _playCatchAudio = isCatch;
    const IMatchBall* ball = IMatchBall::Current();
    SaveAnimationInput input;
    input.GoalkeeperPosition = keeper.Position();
    // Has to be read before Face() turns him below; afterwards "right" would be measured from the
    // line to the ball and the save animation could come out differently.
    input.GoalkeeperRight = GetTransform().Right();  // his facing before this entry
    input.Destination = save.DiveDestination;
    input.Catch = isCatch;
    // No ball counts as not idle, and the turn towards it below is then skipped.
    input.BallIdle = ball != nullptr && ball->View().GetState() == BallState::Idle;
    _diveAnim = DetermineSaveAnimation(tuning, input);
    if (ball != nullptr) {
        glm::vec3 toBall = ball->View().Position() - keeper.Position();
        // Dropping the height keeps him upright when the ball is in the air.
        toBall.y = 0;
        Face(keeper, UnitOrZero(toBall));
    }
    // A dive without time moves him nowhere instead of dividing by zero.
    _diveVelocity = CalculateDiveVelocity(keeper.Position(), save.DiveDestination, save.DiveTime);
    SetDuration(TimedDuration(save.DiveTime));
    // This can be shorter than the slide itself; OnEnterStateRender() turns the difference into a
    // delay before the animation.
    _animDiveTime = CalculateAnimDiveTime(tuning, save.DiveTime);
    keeper.SetAnimationPlaybackSpeed(_animDiveTime);
}

bool GKActionState_Dive::TryGetOverrideVelocity(float, glm::vec3, glm::vec3& velocity) {
    velocity = _diveVelocity;
    return true;
}

void GKActionState_Dive::OnEnterStateRender() {
    MPGoalkeeperActionStateBehaviour::OnEnterStateRender();
    _hasPlayedDiveAnim = false;
    // Counts back from the end of the state: entered at 10.0 with a duration of 1.2 s and 0.5 s of
    // animation, the dive animation starts after 10.7.
    _diveStartTime = ActionStartedTimestamp() + Duration() - _animDiveTime.Get();
    if (_playCatchAudio)
        PlayStateSound(_catchAudio);
}

void GKActionState_Dive::OnRender() {
    // OnRender() runs repeatedly, so the flag limits the animation to one start per entry; without
    // a runner there is no time to compare with.
    if (_hasPlayedDiveAnim || Runner() == nullptr)
        return;
    if (Runner()->SimulationTime() > _diveStartTime) {
        PlayAnimation(_diveAnim.Get());
        _hasPlayedDiveAnim = true;
    }
}

// ---- Recover ----

bool GKActionState_Recover::CanEnter(orvo::ActionStateKey fromState) {
    return MPGoalkeeperActionStateBehaviour::CanEnter(fromState) &&
           (fromState == ActionStateKey::Move || fromState == ActionStateKey::Tackle ||
            fromState == ActionStateKey::Dive);
}

void GKActionState_Recover::OnPreEnterState(const ActionStateData& actionStateData) {
    const auto* data = As<GKRecoverActionStateData>(actionStateData);
    // Without a matching record the duration of the previous recovery stays.
    if (data == nullptr)
        return;
    SetDuration(TimedDuration(data->RecoverTime));
    Player().SetAnimationPlaybackSpeed(data->RecoverTime);
}

}  // namespace orvo
