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

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    if (from == to)
        return to;  // already facing it (most ticks): what the angle test below gives, without the acos
    float dot = std::clamp(std::abs(glm::dot(from, to)), 0.0f, 1.0f);
    float angle = glm::degrees(2.0f * std::acos(dot));
    if (angle < 0.000001f || 1.0f - dot < 0.000001f)
        return to;
    if (angle <= maxDegrees)
        return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

MPSoccerPlayer& MPSoccerPlayerMovement::FindPlayer() const {
    _player = GetSceneObject().GetComponent<MPSoccerPlayer>();
    if (_player == nullptr)
        throw InvalidOperationError("MPSoccerPlayerMovement is not on an outfield footballer's object.");
    return *_player;
}

float MPSoccerPlayerMovement::TickLength() const {
    return Runner() != nullptr ? Runner()->DeltaTime() : 0.0f;
}

bool MPSoccerPlayerMovement::CanMove() const {
    return CanMove(Player().CurrentState());
}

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
    _targetRotation = GetTransform().Rotation();
}

void MPSoccerPlayerMovement::UpdateMovementValues(glm::vec2 direction, float magnitude, Range unitRange) {
    _previousInputMultiplier = _inputMultiplier.Get();
    _inputMultiplier = magnitude;
    _direction = NormalizedOrZero(glm::vec3(direction.x, 0, direction.y));
    // The footballer's CalculateSpeedRange(magnitude), from the range it gives for a multiplier of 1.
    _speed = Player().CalculateSpeed(_speed, {unitRange.Min * magnitude, unitRange.Max * magnitude});
}

void MPSoccerPlayerMovement::FixedUpdateNetwork() {
    if (!HasStateAuthority())
        return;
    MPSoccerPlayer& player = Player();
    // Nothing in this tick's movement changes the state or the possession: each is looked up once.
    MPSoccerPlayerActionStateBehaviour* state = player.CurrentState();
    if (!CanMove(state)) {
        StopMoving();
        UpdateRotation(false, state);
        return;
    }
    const MPPlayerInput* source = player.PlayerInput();
    const glm::vec2 stick = source != nullptr ? source->InputData().MovementDirection : glm::vec2(0);
    const float magnitude = source != nullptr ? source->InputData().MovementMagnitude : 0.0f;
    const Range unitRange = player.CalculateSpeedRange(1.0f);
    UpdateMovementValues(stick, magnitude, unitRange);

    glm::vec3 velocity = _speed.Get() * _direction.Get();
    if (state != nullptr) {
        glm::vec3 overridden;
        if (state->TryGetOverrideVelocity(_inputMultiplier, _direction, overridden))
            velocity = overridden;
    }
    const float dt = TickLength();
    const glm::vec3 position = GetTransform().Position();
    glm::vec3 next = position + velocity * dt;
    if (IPlayerBoundaries* bounds = GameplayMatchSystems::PlayerBoundaries) {
        if (!bounds->IsWithinPlayerBoundaries(next)) {
            next = bounds->GetPositionWithinPlayerBoundaries(next);
            velocity = dt > 0 ? (next - position) / dt : glm::vec3(0);  // the blocked part is gone
        }
    }
    const float speed = glm::length(velocity);
    _speed = speed;
    _direction = speed > kSmallLength ? velocity / speed : glm::vec3(0);
    const float maxSpeed = unitRange.Max;  // the top of CalculateSpeedRange()
    _inputMultiplier = maxSpeed > 0 ? std::clamp(speed / maxSpeed, 0.0f, 1.0f) : 0.0f;
    GetTransform().SetPosition(next);
    UpdateRotation(true, state);
}

bool MPSoccerPlayerMovement::CanStrafe() const {
    return CanStrafe(Player().GetCurrentActionStateKey());
}

bool MPSoccerPlayerMovement::CanStrafe(ActionStateKey current) const {
    // Only these states strafe: the others need not look for the ball.
    if (current != ActionStateKey::FirstTimePassBuildUp && current != ActionStateKey::Move &&
        current != ActionStateKey::TackleBuildUp)
        return false;
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    if (ball == nullptr || !ball->IsActiveAndEnabled())
        return false;
    MPSoccerPlayer& player = Player();
    switch (current) {
        case ActionStateKey::FirstTimePassBuildUp:
            return true;
        case ActionStateKey::Move:
        case ActionStateKey::TackleBuildUp: {
            if (player.ControlState() == ControlState::AI) {
                const PlayerInputData* input = player.ReadableInputData();
                return input != nullptr && input->HasFlag(PlayerInputFlags::AIStrafe);
            }
            if (_inputMultiplier.Get() > 0)
                return false;
            IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
            if (field != nullptr && field->IsDefending(player)) {
                if (GameplayMatchSystems::PlayingFieldLocator->IsGoalSide(player))
                    return true;
                return glm::distance(ball->Position(), player.Position()) <
                       player.GlobalStats().SlideTackleProximityDistance;
            }
            if (player.HasPossession())
                return false;
            return _speed.Get() < _maximumStrafeSpeed;
        }
        default:
            return false;
    }
}

float MPSoccerPlayerMovement::GetSignedStrafeTurnAngle() const {
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    if (ball == nullptr)
        return 0;
    glm::vec3 toBall = ball->Position() - GetTransform().Position();
    return ground::SignedAngle(GetTransform().Forward(), toBall);
}

void MPSoccerPlayerMovement::UpdateRotation(bool canMove, const MPSoccerPlayerActionStateBehaviour* state) {
    const bool turn = CanRotate(state);
    const glm::vec3 direction = _direction;
    const glm::quat current = GetTransform().Rotation();
    const bool aiming = canMove && glm::dot(direction, direction) > 0.001f;
    // Strafing picks the target while aiming and the rate of a turn still under way; a footballer that
    // does neither need not ask.
    const bool strafe = (aiming || (turn && current != _targetRotation)) &&
                        CanStrafe(state != nullptr ? state->ActionStateKey() : ActionStateKey::None);
    const float rate = strafe ? _strafeRotateRate : kTurnRateDegrees;
    if (aiming) {
        if (strafe) {
            float angle = GetSignedStrafeTurnAngle();
            if (std::abs(angle) > 2.0f && turn)
                _targetRotation = current * glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
        } else if (turn && (Player().ControlState() == ControlState::AI || _inputMultiplier.Get() > 0.1f)) {
            if (direction != _lookedDirection) {  // the same direction gives the same rotation
                _lookedDirection = direction;
                _lookedRotation = LookRotation(direction);
            }
            _targetRotation = _lookedRotation;
        }
    }
    if (turn)
        GetTransform().SetRotation(RotateTowards(current, _targetRotation, rate * TickLength()));
    else
        _targetRotation = current;
}

}  // namespace orvo
