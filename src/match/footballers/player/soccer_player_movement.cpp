/*
 * Moves and turns a footballer once per network tick, on the instance with state authority.
 * FixedUpdateNetwork turns the stick into a velocity, lets the current state override it, and
 * keeps the step inside the boundaries. Speed, direction and multiplier are then derived from the
 * step really taken. They and the position must be stored before UpdateRotation runs, because the
 * strafe checks and the turn angle read them back.
 */
#include "match/footballers/player/soccer_player_movement.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/net/network_runner.h"
#include "foundation/audio/studio_event_emitter.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shared/ground_angles.h"

namespace orvo {

ORVO_REGISTER(MPSoccerPlayerMovement) {
    type.Field("_direction", &MPSoccerPlayerMovement::_direction)
        .Field("_speed", &MPSoccerPlayerMovement::_speed)
        .Field("_inputMultiplier", &MPSoccerPlayerMovement::_inputMultiplier)
        .Field("_previousInputMultiplier", &MPSoccerPlayerMovement::_previousInputMultiplier);
    type.Field("_maxLeanAngle", &MPSoccerPlayerMovement::_maxLeanAngle)
        .Field("_strafeRotateRate", &MPSoccerPlayerMovement::_strafeRotateRate)
        .Field("_maximumStrafeSpeed", &MPSoccerPlayerMovement::_maximumStrafeSpeed)
        .Field("_movementInputDeadzone", &MPSoccerPlayerMovement::_movementInputDeadzone)
        .Field("_movementAudio", &MPSoccerPlayerMovement::_movementAudio);
}

namespace {

constexpr float kSmallLength = 0.00001f;
using ground::NormalizedOrZero;

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees, TurnLimit& limit) {
    if (from == to)
        return to;  // already facing it (most ticks): what the angle test below gives, without the acos
    // The absolute value is needed because a quaternion and its negative are the same rotation;
    // without it, a small turn could measure as nearly a full circle.
    float dot = std::clamp(std::abs(glm::dot(from, to)), 0.0f, 1.0f);
    // A yes here skips the acos; a no settles nothing and leaves the exact test below to decide.
    if (limit.SurelyWithin(dot, maxDegrees))
        return to;  // as the tests below answer
    float angle = glm::degrees(2.0f * std::acos(dot));
    if (angle < 0.000001f || 1.0f - dot < 0.000001f)
        return to;
    if (angle <= maxDegrees)
        return to;
    // The angle is above maxDegrees here, so the fraction stays below 1: 90 degrees to go with 18
    // allowed covers 0.2 of the arc this tick.
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

MPSoccerPlayer& MPSoccerPlayerMovement::FindPlayer() const {
    _player = GetSceneObject().GetComponent<MPSoccerPlayer>();
    if (_player == nullptr)
        throw InvalidOperationError("MPSoccerPlayerMovement is not on an outfield footballer's object.");
    return *_player;
}

// Without a runner the tick has no length, so positions and turns do not advance.
float MPSoccerPlayerMovement::TickLength() const {
    return Runner() != nullptr ? Runner()->DeltaTime() : 0.0f;
}

bool MPSoccerPlayerMovement::CanMove() const {
    return CanMove(Player().CurrentState());
}

// Needs open play, a state that permits movement and input that is not paused. A missing state
// forbids moving, whereas CanRotate treats it as permission to turn.
bool MPSoccerPlayerMovement::CanMove(const MPSoccerPlayerActionStateBehaviour* state) const {
    IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    if (field == nullptr || !field->IsInOpenPlay())
        return false;
    return state != nullptr && state->CanMove() && !Player().IsInputPaused();
}

bool MPSoccerPlayerMovement::CanRotate() const {
    return CanRotate(Player().CurrentState());
}

bool MPSoccerPlayerMovement::CanRotate(const MPSoccerPlayerActionStateBehaviour* state) {
    return state == nullptr || state->CanRotate();
}

void MPSoccerPlayerMovement::StopMoving() {
    _direction = glm::vec3(0);
    _speed = 0.0f;
    _inputMultiplier = 0.0f;
    _previousInputMultiplier = 0.0f;
    // Taking the present facing as the target drops a turn still under way; otherwise the
    // footballer would go on swinging round while standing still.
    _targetRotation = GetTransform().Rotation();
}

void MPSoccerPlayerMovement::FixedUpdateNetwork() {
    if (!HasStateAuthority())
        return;
    MPSoccerPlayer& player = Player();
    // Nothing in this tick's movement changes the state or the possession: each is looked up once.
    MPSoccerPlayerActionStateBehaviour* state = player.CurrentState();
    const float dt = TickLength();
    // The host reads its own input record (what ReadableInputData gives it).
    const MPPlayerInput* source = player.PlayerInput();
    const PlayerInputData* input = source != nullptr ? &source->InputData() : nullptr;
    if (!CanMove(state)) {
        // StopMoving comes first so that UpdateRotation finds the target equal to the facing and
        // holds it.
        StopMoving();
        UpdateRotation(false, state, glm::vec3(0), 0.0f, dt, input);
        return;
    }
    glm::vec2 stick(0);
    float magnitude = 0;
    if (input != nullptr) {
        stick = input->MovementDirection;
        magnitude = input->MovementMagnitude;
    }
    // The tick works on its own copies of the networked values and writes each once at the end: no state
    // reads them in between (an override velocity takes them as arguments).
    const SoccerPlayerGlobalStats& tuning = player.GlobalStats();
    // Asked for once at multiplier 1 and scaled afterwards: a range of 2 to 8 becomes 1 to 4 at a
    // stick magnitude of 0.5. Its unscaled top also serves as the reference for the multiplier
    // below.
    const Range unitRange = player.CalculateSpeedRange(1.0f, tuning);
    // Must be copied before _inputMultiplier receives this tick's value further down.
    _previousInputMultiplier = _inputMultiplier.Get();
    // Normalised so that stick strength counts once, through the magnitude; a centred stick gives
    // a zero direction.
    glm::vec3 direction = NormalizedOrZero(glm::vec3(stick.x, 0, stick.y));
    // The footballer's CalculateSpeedRange(magnitude), from the range it gives for a multiplier of 1.
    const float pace =
        player.CalculateSpeed(_speed.Get(), {unitRange.Min * magnitude, unitRange.Max * magnitude}, tuning);

    glm::vec3 velocity = pace * direction;
    if (state != nullptr) {
        glm::vec3 overridden;
        if (state->TryGetOverrideVelocity(magnitude, direction, overridden))
            velocity = overridden;
    }
    const glm::vec3 position = GetTransform().Position();
    glm::vec3 next = position + velocity * dt;
    if (IPlayerBoundaries* bounds = GameplayMatchSystems::PlayerBoundaries) {
        if (!bounds->IsWithinPlayerBoundaries(next)) {
            next = bounds->GetPositionWithinPlayerBoundaries(next);
            // Velocity is recomputed from the corrected step. From x = 49.9 at speed 10 with a
            // tick of 0.02, the step would reach 50.1; a limit at 50 leaves a step of 0.1 and a
            // speed of 5.
            velocity = dt > 0 ? (next - position) / dt : glm::vec3(0);  // the blocked part is gone
        }
    }
    const float speed = glm::length(velocity);
    // Taken from the real motion, not the stick, so a footballer sliding along a boundary faces
    // the way it slides.
    direction = speed > kSmallLength ? velocity / speed : glm::vec3(0);
    const float maxSpeed = unitRange.Max;  // the top of CalculateSpeedRange()
    // The share of top speed actually reached, for example 6 of 8 gives 0.75. The clamp covers
    // override velocities above the top, and a top of zero gives 0 instead of a division by zero.
    const float multiplier = maxSpeed > 0 ? std::clamp(speed / maxSpeed, 0.0f, 1.0f) : 0.0f;
    _speed = speed;
    _direction = direction;
    _inputMultiplier = multiplier;
    // Set before the rotation update, since the strafe angle to the ball is measured from the new
    // position.
    GetTransform().SetPosition(next);
    UpdateRotation(true, state, direction, multiplier, dt, input);
}

bool MPSoccerPlayerMovement::CanStrafe() const {
    return CanStrafe(Player().GetCurrentActionStateKey());
}

// inputKnown separates "there is no input" from "the input was not looked up": with it true, a
// null input is final and is not fetched again.
bool MPSoccerPlayerMovement::CanStrafe(ActionStateKey current, const PlayerInputData* input,
                                       bool inputKnown) const {
    // Only these states strafe: the others need not look for the ball.
    if (current != ActionStateKey::FirstTimePassBuildUp && current != ActionStateKey::Move &&
        current != ActionStateKey::TackleBuildUp)
        return false;
    // Strafing needs a ball in play; a computer footballer strafes only when its input asks, which is
    // checked first (it rarely does) since neither question changes anything.
    const IReadOnlySoccerBall* ball = nullptr;
    // Also fills the outer ball pointer, which the distance test below relies on, so that test
    // must stay behind a successful call.
    const auto ballInPlay = [&ball] {
        ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
        ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
        return ball != nullptr && ball->IsActiveAndEnabled();
    };
    if (current == ActionStateKey::FirstTimePassBuildUp)
        return ballInPlay();
    MPSoccerPlayer& player = Player();
    if (player.ControlState() == ControlState::AI) {
        if (!inputKnown)
            input = player.ReadableInputData();
        return input != nullptr && input->HasFlag(PlayerInputFlags::AIStrafe) && ballInPlay();
    }
    // A footballer not steered by the computer strafes only while its multiplier is zero; as soon
    // as it moves by input, it faces its running direction.
    if (!ballInPlay() || _inputMultiplier.Get() > 0)
        return false;
    IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    if (field != nullptr && field->IsDefending(player)) {
        // The locator needs no null check here, because ballInPlay could only succeed through it.
        if (GameplayMatchSystems::PlayingFieldLocator->IsGoalSide(player))
            return true;
        return glm::distance(ball->Position(), player.Position()) <
               player.GlobalStats().SlideTackleProximityDistance;
    }
    if (player.HasPossession())
        return false;
    // What remains is a footballer without the ball whose side is not defending; it may face the
    // ball while slower than the strafe limit.
    return _speed.Get() < _maximumStrafeSpeed;
}

float MPSoccerPlayerMovement::GetSignedStrafeTurnAngle() const {
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    if (ball == nullptr)
        return 0;
    glm::vec3 toBall = ball->Position() - GetTransform().Position();
    return ground::SignedAngle(GetTransform().Forward(), toBall);
}

void MPSoccerPlayerMovement::UpdateRotation(bool canMove, const MPSoccerPlayerActionStateBehaviour* state,
                                            glm::vec3 direction, float multiplier, float dt,
                                            const PlayerInputData* input) {
    const bool turn = CanRotate(state);
    const glm::quat current = GetTransform().Rotation();
    // Direction is either a unit vector or zero, so this simply tells moving from standing.
    const bool aiming = canMove && glm::dot(direction, direction) > 0.001f;
    // Strafing picks the target while aiming and the rate of a turn still under way; a footballer that
    // does neither need not ask.
    const bool strafe =
        (aiming || (turn && current != _targetRotation)) &&
        CanStrafe(state != nullptr ? state->ActionStateKey() : ActionStateKey::None, input, true);
    const float rate = strafe ? _strafeRotateRate : kTurnRateDegrees;
    if (aiming) {
        // While strafing, the ball sets the target, and an angle within 2 degrees leaves it alone,
        // which avoids constant tiny corrections. Otherwise the running direction sets it, but a
        // footballer not steered by the computer must exceed a tenth of its top speed first.
        if (strafe) {
            float angle = GetSignedStrafeTurnAngle();
            if (std::abs(angle) > 2.0f && turn)
                _targetRotation = current * glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
        } else if (turn && (Player().ControlState() == ControlState::AI || multiplier > 0.1f)) {
            if (direction != _lookedDirection) {  // the same direction gives the same rotation
                _lookedDirection = direction;
                _lookedRotation = LookRotation(direction);
            }
            _targetRotation = _lookedRotation;
        }
    }
    // The turn is limited to rate * dt degrees each tick, so a large one spreads over several.
    // When turning is forbidden, the target falls back to the present facing, and no old turn
    // resumes once it is allowed again.
    if (turn)
        GetTransform().SetRotation(RotateTowards(current, _targetRotation, rate * dt, _turnLimit));
    else
        _targetRotation = current;
}

}  // namespace orvo
