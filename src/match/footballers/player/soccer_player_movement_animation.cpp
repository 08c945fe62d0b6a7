// The footballer's locomotion animation, every rendered frame on every peer: lean into turns, run and
// strafe blends, run starts, turns and stops. Nothing here changes game state.
#include <glm/gtx/quaternion.hpp>

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "engine/scene/transform.h"
#include "foundation/audio/studio_event_emitter_extensions.h"
#include "match/footballers/action_states/action_state_behaviour.h"
#include "match/footballers/animation/player_animator.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/player/soccer_player_movement.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/shared/ground_angles.h"
#include "match/footballers/shared/same_rotation.h"

namespace orvo {
namespace {

constexpr float kLeanFactor = 0.3f;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void MPSoccerPlayerMovement::Render() {
    AnimateMovement();
    UpdateMovementAudio();
}

void MPSoccerPlayerMovement::UpdateMovementAudio() {
    NetworkRunner* runner = Runner();
    if (runner == nullptr || !runner->IsPlayer() || !_movementAudio)
        return;  // a dedicated server plays no dribbling sound
    MPSoccerPlayer& player = Player();
    const bool dribbling = player.HasPossession() && player.GetCurrentActionStateKey() == ActionStateKey::Move &&
                           _inputMultiplier.Get() > _movementInputDeadzone;
    // The emitter's failures are ignored: a missing sound never stops the match.
    StudioEventEmitterExtensions::TryPerformAction(_movementAudio, [dribbling](StudioEventEmitter& emitter) {
        if (dribbling && !emitter.IsPlaying())
            emitter.Play();
        else if (!dribbling)
            emitter.Stop();
    });
}

void MPSoccerPlayerMovement::AnimateMovement() {
    MPSoccerPlayer& player = Player();
    if (_animator == nullptr)
        _animator = player.Animator();
    if (_visuals == nullptr && _animator != nullptr)
        _visuals = &_animator->GetTransform();
    if (_animator == nullptr || _visuals == nullptr)
        return;
    // The frame's presentation changes no state: it is looked up once.
    const MPSoccerPlayerActionStateBehaviour* state = player.CurrentState();
    const ActionStateKey current = state != nullptr ? state->ActionStateKey() : ActionStateKey::None;
    const bool canMove = CanMove(state);
    const float frameTime = Clock::Main().DeltaTime();
    NetworkRunner* runner = Runner();
    const bool ownInput = runner != nullptr && runner->IsPlayer() && player.IsOwnedByLocalUserThisFrame();
    if (ownInput) {
        if (!canMove) {
            _clientPreviousInputMagnitude = _clientInputMultiplier = 0;
            _clientDirection = glm::vec3(0);
        } else {
            // Owned here, so readable: read in place, no input component reading as no input.
            static const PlayerInputData kNoInput{};
            const MPPlayerInput* source = player.PlayerInput();
            const PlayerInputData& input = source != nullptr ? source->InputData() : kNoInput;
            _clientPreviousInputMagnitude = _clientInputMultiplier;
            _clientInputMultiplier = input.MovementMagnitude;
            _clientDirection = glm::vec3(input.MovementDirection.x, 0, input.MovementDirection.y);
        }
    }
    if (!canMove) {
        _clientVisualsRotation = player.GetTransform().Rotation();
        _animSpeed = _animSpeedSide = _animSpeedTurn = _animRawInputSpeed = 0;
    } else {
        if (!ownInput) {
            _clientDirection = _direction;
            _clientInputMultiplier = _inputMultiplier;
            _clientPreviousInputMagnitude = _previousInputMultiplier;
        }
        _smoothedInput += (_direction.Get() - _smoothedInput) * Clamp01(2 * frameTime);
        const bool inMove = current == ActionStateKey::Move;
        const bool strafes = CanStrafe(current);
        // Read once: nothing in a frame's presentation changes who steers the footballer.
        const bool computerSteered = player.ControlState() == ControlState::AI;
        // The boundary test only tells two run blends apart where the local stick asks for more than the
        // host's input, and whether a run start may play, which a computer-steered footballer never does.
        const bool boundsMatter = inMove && (!computerSteered ||
                                             (!strafes && _clientInputMultiplier > _inputMultiplier.Get()));
        bool inBounds = false;
        if (boundsMatter) {
            IPlayerBoundaries* bounds = GameplayMatchSystems::PlayerBoundaries;
            const glm::vec3 ahead = player.GetTransform().Position() + _clientDirection * 0.1f;
            inBounds = bounds == nullptr || bounds->IsWithinPlayerBoundaries(ahead);
        }
        bool startAllowed = false, strafingNow = false;
        if (strafes) {
            StrafeBlend(frameTime, CanRotate(state));
            strafingNow = true;
            startAllowed = inMove && inBounds;
        } else if (inMove && inBounds) {
            RunBlend(std::max(_clientInputMultiplier, _inputMultiplier.Get()), frameTime, computerSteered);
            startAllowed = true;
        } else {
            RunBlend(_inputMultiplier, frameTime, computerSteered);
        }
        _animRawInputSpeed = _inputMultiplier;
        if (inMove)
            UpdateAnimationStates(startAllowed, strafingNow);
        else
            _clientVisualsRotation = player.GetTransform().Rotation();
    }
    SoccerPlayerAnimator::Values values(*_animator);
    values.SetFloat(SoccerPlayerAnimationFloat::Speed, _animSpeed);
    values.SetFloat(SoccerPlayerAnimationFloat::RawInputSpeed, _animRawInputSpeed);
    values.SetFloat(SoccerPlayerAnimationFloat::SpeedSide, _animSpeedSide);
    values.SetFloat(SoccerPlayerAnimationFloat::SpeedTurn, _animSpeedTurn);
    // The model faces the chosen way and rolls into the turn about its own forward axis.
    const float roll = -std::clamp(_leanAngle * kLeanFactor, -_maxLeanAngle, _maxLeanAngle);
    PoseVisuals(roll, player.GetTransform());
}

void MPSoccerPlayerMovement::PoseVisuals(float rollDegrees, const Transform& body) {
    // No lean (a computer-steered footballer never leans) is no roll: the turn is the facing itself.
    const bool rolls = rollDegrees != 0.0f;
    const glm::quat roll = rolls ? glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0, 0, 1)) : glm::quat(1, 0, 0, 0);
    // The rig under the body facing the body's own way holds only the roll: set as its local rotation,
    // without the round trip through the body's inverse (the same to rounding). A rig already so posed
    // is left alone.
    if (_visuals->Parent() == &body && body.Parent() == nullptr &&
        SameRotation(_clientVisualsRotation, body.LocalRotation())) {
        if (!SameRotation(_visuals->LocalRotation(), roll))
            _visuals->SetLocalRotation(roll);
        return;
    }
    _visuals->SetRotation(rolls ? _clientVisualsRotation * roll : _clientVisualsRotation);
}

void MPSoccerPlayerMovement::RunBlend(float target, float frameTime, bool computerSteered) {
    const float rate = _animSpeed < target ? _animSpeedAcceleration : _animSpeedDeceleration;
    const float step = rate * frameTime;
    _animSpeed = _animSpeed < target ? std::min(target, _animSpeed + step) : std::max(target, _animSpeed - step);
    _animSpeedSide = 0;
    _animSpeedTurn = 0;
    if (computerSteered) {
        _leanAngle = 0;
        return;
    }
    const float targetLean = ground::SignedAngle(_smoothedInput, _direction, 0.1f);
    _leanAngle += (targetLean - _leanAngle) * Clamp01(4 * frameTime);
}

void MPSoccerPlayerMovement::StrafeBlend(float frameTime, bool canRotate) {
    const glm::vec3 velocity = _direction.Get() * _inputMultiplier.Get();
    const glm::quat inverse = glm::inverse(Player().GetTransform().Rotation());
    const glm::vec3 local = inverse * velocity;
    _animSpeed = local.z;
    _animSpeedSide = local.x;
    const float turnTarget = std::abs(GetSignedStrafeTurnAngle()) > 2.0f && canRotate ? 1.0f : 0.0f;
    _animSpeedTurn += (turnTarget - _animSpeedTurn) * Clamp01(TickLength());
    _leanAngle = 0;
}

void MPSoccerPlayerMovement::UpdateAnimationStates(bool startAllowed, bool strafingNow) {
    MPSoccerPlayer& player = Player();
    SoccerPlayerAnimator& animator = *_animator;
    const int playing = animator.CurrentStateHash(0);  // only which state plays is asked
    // Asked only where a run start or turn faces the stick (a few frames).
    const auto hasDirection = [this] { return _clientDirection != glm::vec3(0); };
    const glm::quat rotation = player.GetTransform().Rotation();  // once for the facing and the rig
    if (animator.IsAnimatorInState(playing, PlayerAnimationStates::RunStart) ||
        animator.IsAnimatorInState(playing, PlayerAnimationStates::RunStartTurn)) {
        if (hasDirection())
            _clientVisualsRotation = LookRotation(glm::normalize(_clientDirection));
    } else {
        _clientVisualsRotation = rotation;
    }
    // Asked only where a run start may play (never for a computer-steered footballer).
    const auto mayStartRun = [&] {
        const bool inMoveState = animator.IsAnimatorInState(playing, PlayerAnimationStates::Move) ||
                                 animator.IsAnimatorInState(playing, PlayerAnimationStates::DribbleStop) ||
                                 animator.IsAnimatorInState(playing, PlayerAnimationStates::RunStop);
        return inMoveState && !animator.IsInTransition(0);
    };
    const float facing = glm::dot(rotation * glm::vec3(0, 0, 1), _clientDirection);
    const float speedParameter = animator.GetFloat(SoccerPlayerAnimationFloat::Speed);
    if (speedParameter < 0.1f && _clientInputMultiplier > _movementInputDeadzone) {
        if (startAllowed && player.ControlState() != ControlState::AI && mayStartRun()) {
            animator.PlayAnimation(facing <= -0.25f ? PlayerAnimationStates::RunStartTurn : PlayerAnimationStates::RunStart);
            if (hasDirection())
                _clientVisualsRotation = LookRotation(glm::normalize(_clientDirection));
        }
    } else if (_inputMultiplier.Get() < _movementInputDeadzone && _clientInputMultiplier < _movementInputDeadzone &&
               _previousInputMultiplier.Get() > _movementInputDeadzone) {
        const PlayerAnimationStates stop =
            player.HasPossession() ? PlayerAnimationStates::DribbleStop : PlayerAnimationStates::RunStop;
        if (!strafingNow && !animator.IsAnimatorInState(playing, stop))
            animator.PlayAnimation(stop);
    } else if (facing <= -0.25f && !animator.IsAnimatorInState(playing, PlayerAnimationStates::RunStartTurn)) {
        animator.PlayAnimation(PlayerAnimationStates::RunStartTurn);
        if (hasDirection())
            _clientVisualsRotation = LookRotation(glm::normalize(_clientDirection));
    }
}

}  // namespace orvo
