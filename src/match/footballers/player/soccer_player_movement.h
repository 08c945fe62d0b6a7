// Moves an outfield footballer on the host, kinematically: each tick its movement input becomes a speed
// that eases towards a stat-dependent target, the current action state may override the velocity, the
// footballer is kept inside the players' boundaries, and it turns towards its movement or, strafing,
// towards the ball.
#pragma once
#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/network_input.h"
#include "match/footballers/shared/turn_limit.h"

namespace orvo {

class MPSoccerPlayer;
class MPSoccerPlayerActionStateBehaviour;
struct Range;
class SoccerPlayerAnimator;
class Transform;
class StudioEventEmitter;

class MPSoccerPlayerMovement : public NetworkBehaviour {
public:
    int ExecutionOrder() const override { return orvo::ExecutionOrder::SoccerPlayerMovement; }
    void FixedUpdateNetwork() override;
    /// Every peer: the locomotion animation from the replicated movement (and the local stick for the
    /// local user's own footballers).
    void Render() override;

    void StopMoving();
    glm::vec3 GetVelocity() const { return _speed.Get() * _direction.Get(); }
    glm::vec3 Direction() const { return _direction; }
    float Speed() const { return _speed; }
    float InputMultiplier() const { return _inputMultiplier; }
    float PreviousInputMultiplier() const { return _previousInputMultiplier; }

    /// Open play, a current state that allows moving, input not paused.
    bool CanMove() const;
    /// The current state's answer; true without a state.
    bool CanRotate() const;
    /// Whether the footballer keeps facing the ball while it moves (decided anew each time).
    bool CanStrafe() const;
    /// Degrees about the vertical from the footballer's forward to the ball; positive to its right.
    float GetSignedStrafeTurnAngle() const;

    static constexpr float kTurnRateDegrees = 720;  // per second, outside strafing

    /// From the character model's facade: the typed animator and the rig the lean and turns rotate.
    void SetAnimator(SoccerPlayerAnimator* animator) { _animator = animator; }
    void SetVisuals(Transform* visuals) { _visuals = visuals; }
    float LeanAngle() const { return _leanAngle; }
    float AnimSpeed() const { return _animSpeed; }

private:
    MPSoccerPlayer& Player() const { return _player != nullptr ? *_player : FindPlayer(); }
    MPSoccerPlayer& FindPlayer() const;
    // The queries above for a current state already looked up: a tick or a frame looks it up once.
    bool CanMove(const MPSoccerPlayerActionStateBehaviour* state) const;
    static bool CanRotate(const MPSoccerPlayerActionStateBehaviour* state);
    bool CanStrafe(ActionStateKey current) const { return CanStrafe(current, nullptr, false); }
    /// With `inputKnown`, `input` is the footballer's readable input (the host's tick has it at hand);
    /// otherwise it is looked up when needed.
    bool CanStrafe(ActionStateKey current, const PlayerInputData* input, bool inputKnown) const;
    /// `direction` and `multiplier` are this tick's (as just written to the networked values); `dt` its
    /// length; `input` the footballer's input record on the host (null without an input component).
    void UpdateRotation(bool canMove, const MPSoccerPlayerActionStateBehaviour* state, glm::vec3 direction,
                        float multiplier, float dt, const PlayerInputData* input);
    float TickLength() const;
    void AnimateMovement();
    /// A computer-steered footballer never leans.
    [[gnu::always_inline]] void RunBlend(float target, float frameTime, bool computerSteered);
    void StrafeBlend(float frameTime, bool canRotate);
    void UpdateAnimationStates(bool startAllowed, bool strafingNow);
    void UpdateMovementAudio();
    /// Turns the rig to `_clientVisualsRotation` rolled by `rollDegrees` about its forward axis.
    void PoseVisuals(float rollDegrees, const Transform& body);

    Networked<glm::vec3> _direction;
    Networked<float> _speed;
    Networked<float> _inputMultiplier;
    Networked<float> _previousInputMultiplier;

    float _maxLeanAngle = 30;       // degrees
    float _strafeRotateRate = 720;  // degrees per second while strafing
    float _maximumStrafeSpeed = 5;  // below it a human attacker without the ball may strafe
    float _movementInputDeadzone = 0.05f;
    Ref<StudioEventEmitter> _movementAudio;  // the dribbling sound
    glm::quat _targetRotation{1, 0, 0, 0};
    // The last direction turned to and its rotation: LookRotation of an unchanged direction, remembered.
    glm::vec3 _lookedDirection{0};
    glm::quat _lookedRotation{1, 0, 0, 0};  // never used for the zero direction above
    TurnLimit _turnLimit;
    mutable MPSoccerPlayer* _player = nullptr;

    // Client side (Render), never networked
    SoccerPlayerAnimator* _animator = nullptr;
    Transform* _visuals = nullptr;
    glm::vec3 _clientDirection{0};
    float _clientInputMultiplier = 0;
    float _clientPreviousInputMagnitude = 0;
    glm::vec3 _smoothedInput{0};
    float _leanAngle = 0;
    glm::quat _clientVisualsRotation{1, 0, 0, 0};
    float _animSpeed = 0, _animSpeedSide = 0, _animSpeedTurn = 0, _animRawInputSpeed = 0;
    float _animSpeedAcceleration = 5;   // per second, rising
    float _animSpeedDeceleration = 10;  // per second, falling

    ORVO_TYPE(MPSoccerPlayerMovement, NetworkBehaviour);
};

}  // namespace orvo
