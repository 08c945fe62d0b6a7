// The ball's own physics on the host: per-state accelerations, the integration step, the wall bounce,
// the boundary check that returns a lost ball to its spawn point, and the launch of every kind of pass.
// Metres and seconds; gravity (0, -9.81, 0). It knows no players: the networked ball feeds it the
// receiver's position and velocity and acts on what a step reports (bounce effects, flight ends, goals).
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "match/core/field/field_boundaries.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class IGameplayUtilsPassing;
class IReadOnlySoccerPlayer;
class IReadOnlyBasePlayer;

/// The ball object's settings; the defaults are the class's own.
struct BallFlightSettings {
    float Radius = 0.11f;               // of the solid collider
    float BoundariesCheckInterval = 1;  // seconds
    float BounceDampenMult = 0.5f;      // horizontal speed kept on a wall bounce
    float HorizontalBallDecelerationMult = 1.5f;
    float PassHorizontalFriction = 3;             // m/s²
    float MaxShotReboundSpeed = 6;                // m/s
    float ThroughBallDecelerationMagnitude = 20;  // m/s²
    float IdleCollectionRadius = 1.2f, PassingCollectionRadius = 1.2f, ShootingCollectionRadius = 0.6f;
    float BallInterceptHeight = 1.3f;
};

/// What one step did, for the networked ball to raise its sounds, effects and events.
struct BallStepResult {
    bool Integrated = false;            // false: a kick this tick, or the ball is held or spinning
    bool WallBounce = false;            // the ball met a wall (the sound, camera shake and effect fire)
    glm::vec3 BounceDir{0};             // zero for a shot that does not bounce
    bool LeftThroughGoalMouth = false;  // outside the ball area but inside a goal: the caller scores
    bool FlightTimeOver = false;        // Pass, ThroughBall, MagnetPass: the flight's time ran out
    bool ReceiverTook = false;
    bool PositionWritten = false;
};

class BallFlight {
public:
    static constexpr glm::vec3 Gravity{0, -9.81f, 0};
    static constexpr float VerticalHeightBuffer = 0.1f;
    static constexpr float IdleBoundaryMinimumSpeed = 3.0f;

    BallFlight(const FieldBoundaries& field, BallFlightSettings settings = {});

    const BallFlightSettings& Settings() const { return _settings; }
    BallState State() const { return _state; }
    BallState PreviousState() const { return _previousState; }
    /// Records the previous state; the pick-up radius follows the state.
    void SetState(BallState state);
    float CollectionRadius() const { return _collectionRadius; }

    glm::vec3 Position() const { return _position; }
    void SetPosition(glm::vec3 position) { _position = position; }
    glm::vec3 Velocity() const { return _velocity; }
    /// The vertical component is dropped when the ball lies on the ground and it points down.
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 Acceleration() const { return _acceleration; }
    void SetAcceleration(glm::vec3 acceleration) { _acceleration = acceleration; }
    float GroundHeight() const { return _settings.Radius + 0.002f; }
    bool IsYValueOnGround(float y) const { return y <= GroundHeight(); }
    bool IsOnGround() const { return IsYValueOnGround(_position.y); }

    float KickTimestamp() const { return _kickTimestamp; }
    float TotalKickTime() const { return _totalKickTime; }
    float RemainingKickTime(float now) const { return _totalKickTime - (now - _kickTimestamp); }
    /// A shot of quality Miss bounces off walls; any other shot flies through them.
    void SetShotIsMiss(bool miss) { _shotIsMiss = miss; }
    glm::vec3 PassDestination() const { return _passDestination; }
    const std::vector<glm::vec3>& LobBounces() const { return _lobPositionCache; }

    /// The spawn point a reset returns the ball to.
    void SetRespawnPosition(glm::vec3 position) { _respawnPosition = position; }
    /// Back at the spawn point, Idle (also the previous state), still, under gravity.
    void Reset();

    glm::vec3 CalculateAcceleration(float now);
    /// One host tick: integrate, then bounce off walls (states other than Goal, Possessed, TornadoSpin).
    /// `inGoal` tells whether a position lies inside a goal. When a flight's time is over, `receiverTakes`
    /// (empty: the flight has no receiver, and the ball stops being moved) asks the receiver to take the
    /// ball; when he refuses the ball turns Idle where it was.
    BallStepResult Step(float dt, float now, const std::function<bool()>& receiverTakes = {},
                        const std::function<bool(glm::vec3)>& inGoal = {});
    /// The position mirrored into the ball area; velocity reversed on the clamped axes and damped.
    glm::vec3 GetPositionAfterBounce(glm::vec3 p, glm::vec3& velocity, glm::vec3& bounceDir);
    /// Counts down; when the interval has run out and the ball is outside the pitch (and not in the net it
    /// went into, and not held), resets it. True when it did.
    bool BoundaryCheck(float dt, bool held, bool inScoredGoal);

    // Launches; each leaves the ball in its flight state with the kick time = now.
    /// A free kick: gravity only, Idle.
    void ReceivePhysicsKick(glm::vec3 velocity, float now);
    /// A ground pass to a receiver at `receiverPosition` moving at `receiverVelocity`; false when it fell
    /// back to a free kick (the ball could not reach the receiver under friction).
    bool StartGroundPass(const IGameplayUtilsPassing& passing, glm::vec3 receiverPosition,
                         glm::vec3 receiverVelocity, float speed, float now);
    /// A pass played off a wall; false (and a free kick along `missedSpeed`) when the solution is refused.
    bool StartWallBounce(const IGameplayUtilsPassing& passing, const IReadOnlySoccerPlayer& target,
                         float speed, std::optional<float> xWall, std::optional<float> zWall,
                         float missedSpeed, float now);
    /// A lob along `kickDir` at `speed`; the landing point after wall bounces. False when there is none.
    bool StartLobPass(const IGameplayUtilsPassing& passing, const IReadOnlyBasePlayer& passer,
                      glm::vec3 kickDir, float speed, float now);
    /// A shot's launch: velocity and acceleration are set; the flight lasts `totalTime`.
    void LaunchShot(float totalTime, float now) {
        _totalKickTime = totalTime;
        Launch(BallState::Shot, now);
    }
    /// Rolled to `destination`, stopping there when it can within `passTime`.
    void StartThroughBall(glm::vec3 destination, float passTime, float now);
    /// A pass lifted to a receiver's control height: `horizontalSpeed` towards `destination` and
    /// `verticalSpeed` up, under gravity only, arriving after `passTime`.
    void StartChargedPass(glm::vec3 destination, float horizontalSpeed, float verticalSpeed, float passTime,
                          float now);
    /// Pulled at a constant acceleration to `destination`, arriving after `time` (magnet and tornado).
    void StartPull(BallState state, glm::vec3 destination, float time, float now);

    /// The ball's visual roll since the last tick (when it may rotate: loose or at an outfield
    /// footballer's feet); then the current position becomes the one the next roll starts from.
    void Rotate(float dt);
    void SetCanRotate(bool canRotate) { _canRotate = canRotate; }
    glm::quat Rotation() const { return _rotation; }
    void SetRotation(glm::quat rotation) { _rotation = rotation; }

    float CalculateInitialVerticalPassSpeed(float targetHeight, float passTime) const;
    bool IsKickOutOfYBounds(float verticalSpeed, float kickTime, float verticalAcceleration) const;
    bool IsKickOutOfZBounds(float initialSpeed, float kickTime, float acceleration) const;
    float CalculateMaximumVerticalSpeed(float initialY, float verticalAcceleration) const;

private:
    void Launch(BallState state, float now);

    const FieldBoundaries& _field;
    BallFlightSettings _settings;
    BallState _state = BallState::Idle;
    BallState _previousState = BallState::Idle;
    float _collectionRadius = 1.2f;
    glm::vec3 _position{0}, _velocity{0}, _acceleration{Gravity};
    glm::vec3 _respawnPosition{0};
    glm::vec3 _passDestination{0};
    float _kickTimestamp = 0;
    float _totalKickTime = 0;
    float _throughBallTime = 0;
    float _boundariesCheckTimer = 1;
    bool _shotIsMiss = false;
    bool _throughBallStops = false;
    bool _canRotate = true;
    glm::quat _rotation{1, 0, 0, 0};
    glm::vec3 _previousPosition{0};
    std::vector<glm::vec3> _lobPositionCache;
};

}  // namespace orvo
