/*
 * Moves and turns the goalkeeper one network tick at a time. On the state authority a tick first
 * checks that he may move, then one of three steering methods writes _direction and _speed, Move
 * turns them into a clamped position and writes back what he really did, and Rotate turns him.
 * Steering therefore has to come before Move, which reads those two fields. Render only reads the
 * networked values, so it can run on a peer that never simulated the tick.
 */
#include "match/footballers/goalkeeper/goalkeeper_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/net/network_runner.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/animation/player_animator.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/goalkeeper/goalkeeper_positioning.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/shooting/match_ball.h"

namespace orvo {

// Only the Networked fields are registered; the cached target and the cached facing are plain
// members, local to the peer that works them out.
ORVO_REGISTER(MPGoalkeeperMovement) {
    type.Field("_direction", &MPGoalkeeperMovement::_direction)
        .Field("_speed", &MPGoalkeeperMovement::_speed)
        .Field("_inputMultiplier", &MPGoalkeeperMovement::_inputMultiplier)
        .Field("_previousInputMultiplier", &MPGoalkeeperMovement::_previousInputMultiplier);
}

namespace {

// Shared by FlatUnitOrZero and Move: a length up to this counts as no direction, so neither
// divides by almost nothing.
constexpr float kNormalizeEpsilon = 0.00001f;
constexpr float kRetargetDistance =
    1.0f;                           // a positioning target closer than this to the cached one is ignored
constexpr float kStopSpeed = 0.8f;  // slower than this he stands

// Height is dropped before measuring, so it cannot shorten the ground direction: (3, 2, 4) has
// ground length 5 and gives (0.6, 0, 0.8).
glm::vec3 FlatUnitOrZero(glm::vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : glm::vec3(0);
}

// Turns by at most maxDegrees: with 90 degrees to go and 10 allowed, it slerps 1/9 of the way.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees, TurnLimit& limit) {
    if (from == to)
        return to;  // already facing it: what the angle test below gives, without the acos
    // q and -q are the same rotation, hence the absolute value; the clamp keeps a rounding result
    // just above 1 from making acos return NaN.
    const float dot = std::clamp(std::abs(glm::dot(from, to)), 0.0f, 1.0f);
    if (limit.SurelyWithin(dot, maxDegrees))
        return to;  // as the test below answers
    const float angle = glm::degrees(2.0f * std::acos(dot));
    // The second test snaps the last sliver, about 0.16 degrees, even when the allowance is
    // smaller or zero.
    if (angle <= maxDegrees || 1.0f - dot < 0.000001f)
        return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

/// Home x < 0 and away x >= 0 halves: x = 0 counts as positive.
bool SameHalf(float a, float b) {
    return (a >= 0) == (b >= 0);
}

}  // namespace

// Runs only while the cache is empty; the pointer found is kept from then on, so both components
// must stay on the same object.
MPGoalkeeper& MPGoalkeeperMovement::FindGoalkeeper() const {
    _goalkeeper = GetSceneObject().GetComponent<MPGoalkeeper>();
    if (_goalkeeper == nullptr)
        throw InvalidOperationError("MPGoalkeeperMovement needs an MPGoalkeeper on its object.");
    return *_goalkeeper;
}

// Zero without a runner, which makes Move cover no distance and allows Rotate no turn; code
// dividing by it has to test it first.
float MPGoalkeeperMovement::TickLength() const {
    return Runner() != nullptr ? Runner()->DeltaTime() : 0.0f;
}

bool MPGoalkeeperMovement::CanMove() const {
    return CanMove(Goalkeeper().CurrentState());
}

// A missing state or a missing playing field does not block him; only a present one that refuses
// does.
bool MPGoalkeeperMovement::CanMove(const MPGoalkeeperActionStateBehaviour* state) const {
    if (Goalkeeper().IsInputPaused())
        return false;
    if (state != nullptr && !state->CanMove())
        return false;
    const IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    return field == nullptr || field->IsInOpenPlay();
}

bool MPGoalkeeperMovement::CanRotate() const {
    return CanRotate(Goalkeeper().CurrentState());
}

bool MPGoalkeeperMovement::CanRotate(const MPGoalkeeperActionStateBehaviour* state) {
    return state == nullptr || state->CanRotate();
}

// Zeroes the networked values as well as stopping him, so Render feeds the animator zero speed
// instead of the last run.
void MPGoalkeeperMovement::StopMoving() {
    _direction = glm::vec3(0);
    _speed = 0.0f;
    _inputMultiplier = 0.0f;
    _previousInputMultiplier = 0.0f;
}

void MPGoalkeeperMovement::FixedUpdateNetwork() {
    if (!HasStateAuthority())
        return;
    MPGoalkeeper& keeper = Goalkeeper();
    MPGoalkeeperActionStateBehaviour* state = keeper.CurrentState();
    // Leaving here skips Rotate too: a goalkeeper who may not move does not turn either, whatever
    // CanRotate would say.
    if (!CanMove(state)) {
        StopMoving();
        return;
    }
    // His own possession is tested first, because a ball he owns can also count as friendly, and
    // he would then be steered instead of following the stick.
    if (keeper.HasPossession()) {
        PlayerInputData input;
        if (MPPlayerInput* playerInput = keeper.PlayerInput())
            input = playerInput->InputData();
        GoalkeeperPossessionMovement(input);
    } else if (IsInFriendlyPossession()) {
        FriendlyPossessionMovement();
    } else {
        OppositionPossessionMovement();
    }
    Move(state);
    if (CanRotate(state))
        Rotate();
}

// Chooses between the two steering methods used without the ball; no ball, or a state not listed
// here, counts as the opposition's.
bool MPGoalkeeperMovement::IsInFriendlyPossession() const {
    const IMatchBall* ball = IMatchBall::Current();
    if (ball == nullptr)
        return false;
    const IReadOnlySoccerBall& view = ball->View();
    const TeamSide side = Goalkeeper().TeamSide();
    switch (view.GetState()) {
        // A loose ball is friendly while it lies in the other half: for a goalkeeper at x = -30, a
        // ball at x = 0 is friendly and one at x = -5 is not.
        case BallState::Idle:
            return !SameHalf(view.Position().x, Goalkeeper().Position().x);
        // A pass is judged by its receiver, not by who played it; without a receiver it is not
        // friendly.
        case BallState::Pass: {
            const IReadOnlySoccerPlayer* target = view.GetPassingTarget();
            return target != nullptr && target->TeamSide() == side;
        }
        case BallState::Possessed: {
            const IReadOnlyBasePlayer* owner = view.Owner();
            return owner != nullptr && owner->TeamSide() == side;
        }
        default:
            return false;
    }
}

glm::vec3 MPGoalkeeperMovement::DetermineGoalkeeperTargetPosition() const {
    const IMatchBall* ball = IMatchBall::Current();
    const glm::vec3 ballPosition = ball != nullptr ? ball->View().Position() : glm::vec3(0);
    // The orvo:: prefix is needed: inside the class the bare name finds this method and hides the
    // free function. Without a ball the target is worked out for one at the origin.
    return orvo::DetermineGoalkeeperTargetPosition(
        Goalkeeper().GlobalStats(), ballPosition,
        FieldBoundaries::Get().GetGoalAreaBoundaries(Goalkeeper().TeamSide()));
}

// Speed is the full MoveSpeed however far the stick is pushed; the magnitude goes into
// _inputMultiplier, which Move hands to the state for its override. A centred stick gives a zero
// direction and so no movement.
void MPGoalkeeperMovement::GoalkeeperPossessionMovement(const PlayerInputData& input) {
    _previousInputMultiplier = _inputMultiplier.Get();
    _inputMultiplier = input.MovementMagnitude;
    _direction = FlatUnitOrZero({input.MovementDirection.x, 0, input.MovementDirection.y});
    _speed = Goalkeeper().GlobalStats().MoveSpeed;
}

void MPGoalkeeperMovement::SteerTowards(glm::vec3 target, float speed) {
    _direction = FlatUnitOrZero(target - Goalkeeper().Position());
    _speed = speed;
}

// Keeps him behind his deepest team-mate, on his own goal's side, and drifting with the ball's z.
// With the defaults, a Home team-mate at x = -20 asks for x = -21, and a ball at z = 10 asks for z
// = 3, before the goal area clamps both.
void MPGoalkeeperMovement::FriendlyPossessionMovement() {
    MPGoalkeeper& keeper = Goalkeeper();
    const MPGoalkeeperGlobalStats& tuning = keeper.GlobalStats();
    const FieldBoundaries& field = FieldBoundaries::Get();
    const TeamSide side = keeper.TeamSide();
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlySoccerPlayer* deepest = locator != nullptr ? locator->GetDeepestPlayer(side) : nullptr;
    const IMatchBall* ball = IMatchBall::Current();
    const FieldRect area = field.GetGoalAreaBoundaries(side);
    float x = deepest != nullptr ? deepest->Position().x : area.x;
    x += side == TeamSide::Home ? -tuning.FriendlyPossessionXOffset : tuning.FriendlyPossessionXOffset;
    const float ballZ = ball != nullptr ? ball->View().Position().z : 0.0f;
    // std::clamp needs its bounds in order, so min and max sort the two edges in case the height
    // is negative.
    const float z = std::clamp(ballZ * tuning.FriendlyBallZWeight, std::min(area.z, area.z + area.height),
                               std::max(area.z, area.z + area.height));
    const glm::vec3 target = field.ClampWithinGoalArea({x, 0, z}, side);
    glm::vec3 offset = target - keeper.Position();
    offset.y = 0;
    const float tick = TickLength();
    // The speed that would cover the whole offset in one tick: 0.05 units at a tick of 0.02 s
    // gives 2.5. Without this cap he would overshoot and swing around the target.
    const float reach = tick > 0 ? glm::length(offset) / tick : 0.0f;
    SteerTowards(target, std::min(tuning.MoveSpeed, reach));  // he arrives exactly within one tick's reach
}

void MPGoalkeeperMovement::OppositionPossessionMovement() {
    const MPGoalkeeperGlobalStats& tuning = Goalkeeper().GlobalStats();
    const glm::vec3 target = DetermineGoalkeeperTargetPosition();
    if (glm::length(target - _cachedTargetPosition) > kRetargetDistance)
        _cachedTargetPosition = target;  // small ball movements do not make him twitch
    glm::vec3 offset = _cachedTargetPosition - Goalkeeper().Position();
    offset.y = 0;
    // The remaining distance doubles as the speed, so he eases in: 8 units away he runs at 5 by
    // default, 3 units away at 3, and under 0.8 away he stands.
    float speed = std::min(tuning.MoveSpeed, glm::length(offset));
    if (std::abs(speed) < kStopSpeed)
        speed = 0;
    SteerTowards(_cachedTargetPosition, speed);
}

void MPGoalkeeperMovement::Move() {
    Move(Goalkeeper().CurrentState());
}

// Applies the steering for one tick. A velocity from the state replaces the steered one entirely
// but passes through the same clamps.
void MPGoalkeeperMovement::Move(MPGoalkeeperActionStateBehaviour* state) {
    MPGoalkeeper& keeper = Goalkeeper();
    const float tick = TickLength();
    // Each networked value is read once: the state takes them as arguments and writes none of them.
    const glm::vec3 direction = _direction.Get();
    glm::vec3 velocity = _speed.Get() * direction;
    if (state != nullptr) {
        glm::vec3 overridden;
        if (state->TryGetOverrideVelocity(_inputMultiplier, direction, overridden))
            velocity = overridden;
    }
    const glm::vec3 position = keeper.Position();
    glm::vec3 next = position + velocity * tick;
    const FieldBoundaries& field = FieldBoundaries::Get();
    const TeamSide side = keeper.TeamSide();
    bool clamped = false;
    if (!field.IsWithinPlayerBoundaries(next)) {
        next = field.GetPositionWithinPlayerBoundaries(next);
        clamped = true;
    }
    // The goal area is clamped last, so it has the final word on where he ends up.
    if (!field.IsWithinGoalArea(next, side)) {
        next = field.ClampWithinGoalArea(next, side);
        clamped = true;
    }
    // With 0.04 units left to the edge and a tick of 0.02 s, a run at 5 is reported as 2, so the
    // animation does not keep running against the boundary. A zero tick keeps the velocity, as
    // there is nothing to divide by.
    if (clamped && tick > 0)
        velocity = (next - position) / tick;  // report only the movement he made
    const float speed = glm::length(velocity);
    _speed = speed;
    _direction = speed > kNormalizeEpsilon ? velocity / speed : glm::vec3(0);
    keeper.GetTransform().SetPosition(next);
}

// With the ball he faces the pass target, or up-field when none is set or it cannot be found: +x
// for Home, -x for Away. Without it he faces the ball.
void MPGoalkeeperMovement::Rotate() {
    MPGoalkeeper& keeper = Goalkeeper();
    glm::vec3 facing(0);
    if (keeper.HasPossession()) {
        NetworkBehaviour* target = nullptr;
        const NetworkBehaviourID targetId = keeper.GetPassingTargetId();
        if (!targetId.IsNone() && Runner() != nullptr && Runner()->TryFindBehaviour(targetId, target))
            facing = target->GetTransform().Position() - keeper.Position();
        else
            facing = keeper.TeamSide() == TeamSide::Home ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
    } else if (const IMatchBall* ball = IMatchBall::Current()) {
        facing = ball->View().Position() - keeper.Position();
    }
    facing = FlatUnitOrZero(facing);
    // No ball, or one straight above him, gives no ground direction; he keeps his rotation and the
    // cached facing stays valid.
    if (facing == glm::vec3(0))
        return;
    if (facing != _lookedFacing) {
        _lookedFacing = facing;
        _lookedRotation = LookRotation(facing);
    }
    // At 500 degrees per second and a tick of 0.02 s this allows 10 degrees, so a quarter turn
    // takes nine ticks.
    const float maxDegrees = keeper.GlobalStats().RotationRate * TickLength();
    keeper.GetTransform().SetRotation(
        RotateTowards(keeper.GetTransform().Rotation(), _lookedRotation, maxDegrees, _turnLimit));
}

void MPGoalkeeperMovement::Render() {
    GoalkeeperAnimator* animator = Goalkeeper().Animator();
    if (animator == nullptr)
        return;
    const float moveSpeed = Goalkeeper().GlobalStats().MoveSpeed;
    // A share of MoveSpeed, not capped at 1: an override velocity faster than MoveSpeed goes above
    // it. The test avoids dividing by a zero tuning value.
    const float share = moveSpeed > 0 ? _speed.Get() / moveSpeed : 0.0f;
    const glm::vec3 direction = _direction;
    const glm::quat facing = Goalkeeper().GetTransform().Rotation();  // once for both axes
    GoalkeeperAnimator::Values values(*animator);
    // The movement is split along his own axes: at half speed straight along his local x, Speed is
    // 0 and SpeedSide is 0.5.
    values.SetFloat(GoalkeeperAnimationFloat::Speed,
                    share * glm::dot(direction, facing * glm::vec3(0, 0, 1)));
    values.SetFloat(GoalkeeperAnimationFloat::SpeedSide,
                    share * glm::dot(direction, facing * glm::vec3(1, 0, 0)));
}

}  // namespace orvo
