/*
 * Carries the ball's motion from launch to the end of its flight. A launch method works out
 * velocity, acceleration and flight time from the current position, then stamps state and kick
 * time through Launch. After that Step drives everything: it asks CalculateAcceleration for the
 * state's acceleration, integrates, mirrors the ball off walls and ends timed flights. The
 * position must be set before a launch, because ground contact and distances are read from it.
 * Rotate works from what Step left behind, so it belongs after it in a tick.
 */
#include "match/ball/flight/ball_flight.h"

#include <algorithm>
#include <cmath>

#include "match/ball/rules/gameplay_utils_passing.h"

namespace orvo {

namespace {
// Gives zero for a vector too short to have a direction, so a resting ball gets no friction
// instead of NaN.
glm::vec3 Normalised(glm::vec3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0);
}
glm::vec3 Horizontal(glm::vec3 v) {
    return {v.x, 0, v.z};
}
// The tolerance grows with the values, about 1e-5 at 10. The tiny floor is what lets two zeros
// compare equal under the strict less-than.
bool ApproximatelyEqual(float a, float b) {
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * 1.401298e-45f);
}
}  // namespace

BallFlight::BallFlight(const FieldBoundaries& field, BallFlightSettings settings)
    : _field(field), _settings(settings), _boundariesCheckTimer(settings.BoundariesCheckInterval) {
    _lobPositionCache.reserve(4);
    // Going through SetState takes the collection radius from the given settings instead of the
    // member's default.
    SetState(BallState::Idle);
    _previousState = BallState::Idle;
}

void BallFlight::SetState(BallState state) {
    // Setting the state the ball is already in overwrites the previous state with it, which Reset
    // uses on purpose by calling twice.
    _previousState = _state;
    _state = state;
    _collectionRadius = state == BallState::Pass   ? _settings.PassingCollectionRadius
                        : state == BallState::Shot ? _settings.ShootingCollectionRadius
                                                   : _settings.IdleCollectionRadius;
}

void BallFlight::SetVelocity(glm::vec3 v) {
    // Tested against the position held at the time of the call. Without it gravity would pile up
    // downward speed on a resting ball, 0.196 m/s for each 0.02 s tick.
    if (IsOnGround() && v.y < 0)
        v.y = 0;
    _velocity = v;
}

void BallFlight::Reset() {
    SetState(BallState::Idle);
    SetState(BallState::Idle);
    _position = _respawnPosition;
    _velocity = glm::vec3(0);
    _acceleration = Gravity;
}

// Not a pure query: the Idle and ThroughBall cases may rewrite _velocity, so calling it has
// effects beyond the returned value.
glm::vec3 BallFlight::CalculateAcceleration(float now) {
    const float f = _settings.PassHorizontalFriction;
    // Looser than IsOnGround: with a radius of 0.11 this accepts heights up to 0.21, against 0.112
    // there.
    bool onGrass = _position.y <= _settings.Radius + VerticalHeightBuffer;
    glm::vec3 n = Normalised(Horizontal(_velocity));
    switch (_state) {
        case BallState::Idle:
            if (!onGrass)
                return Gravity;
            if (_field.IsWithinPlayerBoundaries(_position))
                return Gravity - f * n;
            // Outside the players' area there is no friction, and a ball slower than 3 m/s is sent
            // back inwards at that speed, so it does not come to rest where no player can reach
            // it.
            if (glm::length(_velocity) < IdleBoundaryMinimumSpeed) {
                glm::vec3 towards =
                    Normalised(_field.GetPositionWithinPlayerBoundaries(_position) - _position);
                SetVelocity(towards * IdleBoundaryMinimumSpeed);
            }
            return Gravity;
        case BallState::Pass:
            return IsOnGround() ? Gravity - f * n : Gravity;
        case BallState::Goal:
            if (!onGrass)
                return Gravity;
            // Drag in proportion to speed: at 4 m/s and a factor of 1.5 it is 6 m/s², fading as
            // the ball slows.
            return {-_settings.HorizontalBallDecelerationMult * _velocity.x, -9.81f,
                    -_settings.HorizontalBallDecelerationMult * _velocity.z};
        case BallState::ThroughBall:
            if (now - _kickTimestamp <= _throughBallTime)
                return _acceleration;
            // A ball rolled to a stop has stopped: ticks do not fall on the stopping time, and what is left
            // of the deceleration's last tick would otherwise carry it past its destination.
            if (_throughBallStops)
                _velocity.x = _velocity.z = 0;
            // Cleared so that the stop happens once and a velocity set later in this state is not
            // wiped.
            _throughBallStops = false;
            return Gravity;
        // A shot or a pull keeps the constant acceleration stored at its launch.
        default:
            return _acceleration;
    }
}

// Compares the point with its clamped copy to learn which walls were crossed. With a wall at x =
// 10, a point at 10.3 lands at 9.7, and a speed of 8 along x becomes -4. Both horizontal
// components are damped, even when one wall was hit; the vertical one is kept.
glm::vec3 BallFlight::GetPositionAfterBounce(glm::vec3 p, glm::vec3& velocity, glm::vec3& bounceDir) {
    velocity = _velocity;
    bounceDir = glm::vec3(0);
    if (_state == BallState::Shot && !_shotIsMiss)
        return p;
    glm::vec3 c = _field.GetPositionInBallBoundaries(p);
    glm::vec3 before = velocity;
    if (!ApproximatelyEqual(p.x, c.x))
        velocity.x = -velocity.x;
    if (!ApproximatelyEqual(p.z, c.z))
        velocity.z = -velocity.z;
    // Taken before damping, so it points straight away from the wall. Damping first would mix in
    // the speed lost along it.
    bounceDir = Normalised(velocity - before);
    velocity.x *= _settings.BounceDampenMult;
    velocity.z *= _settings.BounceDampenMult;
    // Has to come before the state change below, which would hide that this was a shot. The limit
    // applies to the whole speed, vertical part included.
    if (_state == BallState::Shot && glm::length(velocity) > _settings.MaxShotReboundSpeed)
        velocity = glm::normalize(velocity) * _settings.MaxShotReboundSpeed;
    // A pass stays a pass after the wall and keeps its friction and flight time. Other states turn
    // Idle, so Step no longer checks their flight time.
    if (_state != BallState::Pass)
        SetState(BallState::Idle);
    return p + 2.0f * (c - p);
}

BallStepResult BallFlight::Step(float dt, float now, const std::function<bool()>& receiverTakes,
                                const std::function<bool(glm::vec3)>& inGoal) {
    BallStepResult r;
    // The half millisecond of slack keeps the tick of the kick from also moving the ball; the
    // first movement comes on a later tick.
    if (now < _kickTimestamp + 0.0005f)
        return r;
    if (_state == BallState::Possessed || _state == BallState::TornadoSpin)
        return r;
    r.Integrated = true;
    // Must precede the read of _velocity below, since this call may replace it.
    glm::vec3 a = CalculateAcceleration(now);
    _acceleration = a;
    glm::vec3 u = _velocity;
    glm::vec3 w = u + a * dt;
    SetVelocity(w);
    // The mean of old and new velocity is exact for constant acceleration: from 10 m/s at -3 m/s²
    // over 0.02 s the ball moves 0.1994 m.
    glm::vec3 p = _position + (u + w) * 0.5f * dt;
    // The ground gives no rebound. The ball is held at its radius, and the next tick's SetVelocity
    // drops the remaining downward speed.
    p.y = std::max(p.y, _settings.Radius);
    if (_state != BallState::Goal) {
        if (!_field.IsWithinBallBoundaries(p)) {
            if (inGoal && inGoal(p)) {
                r.LeftThroughGoalMouth = true;
            } else {
                glm::vec3 velocity, dir;
                p = GetPositionAfterBounce(p, velocity, dir);
                SetVelocity(velocity);
                r.WallBounce = true;
                r.BounceDir = dir;
            }
        }
        // Read after the bounce, which may just have turned the flight Idle.
        bool flight =
            _state == BallState::Pass || _state == BallState::ThroughBall || _state == BallState::MagnetPass;
        if (flight && now - _kickTimestamp > _totalKickTime) {
            r.FlightTimeOver = true;
            if (!receiverTakes)
                return r;  // the ball stops being moved until something else happens
            // When the receiver takes the ball the step still goes on to write p, replacing any
            // position the callback may have set.
            r.ReceiverTook = receiverTakes();
            if (!r.ReceiverTook) {
                SetState(BallState::Idle);
                return r;
            }
        }
    }
    _position = p;
    r.PositionWritten = true;
    return r;
}

void BallFlight::Rotate(float dt) {
    if (_canRotate) {
        constexpr float Pi = 3.14159265f;
        glm::vec3 moved = _position - _previousPosition;
        glm::vec3 d = Normalised(moved);
        float radius = _settings.Radius;
        float degrees = 0;
        glm::vec3 axis{0};
        if (IsOnGround() || _state == BallState::Possessed) {
            // Perpendicular to the motion and level: movement along +x turns the ball about -z. A
            // move of 0.11 m at that radius gives about 28.6 degrees.
            axis = {d.z, 0, -d.x};
            degrees = glm::length(moved) * 90 / (Pi * radius);
        } else {
            // The opposite sense to the rolling axis, so a ball in the air spins backwards.
            glm::vec3 side = Normalised(glm::cross(d, glm::vec3(0, 1, 0)));
            glm::vec3 a{_acceleration.x, 0, _acceleration.z};
            glm::vec3 v = _velocity;
            glm::vec3 curl{0};
            float u = 0;
            if (glm::length(a) > 0) {
                curl = Normalised({0, a.x * v.z - a.z * v.x, 0});
                // Weighs sideways curl against spin along the flight. Acceleration square to the
                // velocity gives 1, a turn about the vertical alone; a dot product of 1 or more
                // gives 0, backspin alone.
                u = 1 - std::min(std::abs(a.x * v.x + a.z * v.z), 1.0f);
            }
            axis = Normalised(side * (1 - u) + curl * u);
            degrees = (glm::length(a) + glm::length(v) * 90 / (Pi * radius)) * dt;
        }
        // A zero axis cannot be normalised and would spoil the rotation for good.
        if (glm::length(axis) > 0 && degrees != 0)
            _rotation = glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * _rotation;
    }
    // Updated even while rotation is off, so switching it on does not turn the ball for the
    // distance covered meanwhile.
    _previousPosition = _position;
}

bool BallFlight::BoundaryCheck(float dt, bool held, bool inScoredGoal) {
    _boundariesCheckTimer -= dt;
    if (_boundariesCheckTimer >= 0)
        return false;
    // Restarts before the exemptions are looked at, so a held ball is next examined a full
    // interval later.
    _boundariesCheckTimer = _settings.BoundariesCheckInterval;
    if (inScoredGoal || held || _field.IsWithin(_position))
        return false;
    Reset();
    return true;
}

// The kick time is the zero point for Step's skipped tick, the total flight time and the through
// ball's braking time.
void BallFlight::Launch(BallState state, float now) {
    SetState(state);
    _kickTimestamp = now;
}

void BallFlight::ReceivePhysicsKick(glm::vec3 velocity, float now) {
    SetVelocity(velocity);
    _acceleration = Gravity;
    Launch(BallState::Idle, now);
}

bool BallFlight::StartGroundPass(const IGameplayUtilsPassing& passing, glm::vec3 receiverPosition,
                                 glm::vec3 receiverVelocity, float s, float now) {
    const float f = _settings.PassHorizontalFriction;
    glm::vec3 ball = _position;
    float T = passing.CalculateTargetInterceptionTime(ball, s, receiverPosition, receiverVelocity);
    glm::vec3 D = passing.CalculateHorizontalPassDestination(receiverPosition, receiverVelocity, T);
    glm::vec3 dir = Normalised(Horizontal(D - ball));
    // Written as a negation so that a NaN time is caught too; the pass then aims at where the
    // receiver stands now.
    if (!_field.IsWithinPlayerBoundaries(D) || !(T > 0)) {
        T = glm::distance(receiverPosition, ball) / s;
        D = receiverPosition;
    }
    float v = s;
    // The time to fall to the ground, during which friction does not act. A drop of 1.226 m takes
    // 0.5 s.
    float H = IsOnGround() ? 0 : std::sqrt(2 * (ball.y - _settings.Radius) / 9.81f);
    if (T > H && f > 0) {
        float rest = T - H;
        // Adds the distance friction will take away. With s = 10, T = 1, H = 0 and f = 3 the
        // launch is 11.5 m/s, and the ball still covers 10 m, arriving at 8.5.
        float raised = s + rest * rest * f / (2 * T);
        if (raised - rest * f >= 0) {
            v = raised;
        } else {
            // The ball would stop before T, so this solves for the speed that stops it exactly at
            // D: v·H + v²/(2f) = L. For L = 6, H = 0 and f = 3 that is 6 m/s, arriving after 2 s.
            float L = glm::length(Horizontal(D - ball));
            std::pair<double, double> roots;
            bool ok = MathPhysicsSolverUtils::QuadraticEquationSolver(1, 2 * f * H, -2 * f * L, roots.first,
                                                                      roots.second);
            if (!ok || (roots.first < 0 && roots.second < 0)) {
                ReceivePhysicsKick({dir.x * s, 0, dir.z * s}, now);
                return false;
            }
            v = static_cast<float>(roots.first > 0 ? roots.first : roots.second);
            T = H + v / f;
        }
    }
    _totalKickTime = T;
    glm::vec3 n = Normalised(Horizontal(D - ball));
    SetVelocity({n.x * v, 0, n.z * v});
    _acceleration = Gravity - f * n;
    Launch(BallState::Pass, now);
    _passDestination = D;
    return true;
}

bool BallFlight::StartWallBounce(const IGameplayUtilsPassing& passing, const IReadOnlySoccerPlayer& target,
                                 float s, std::optional<float> xWall, std::optional<float> zWall,
                                 float missedSpeed, float now) {
    float passTime;
    glm::vec3 destination, velocity, bounce;
    if (!passing.TryCalcaulateBouncePass(_position, s, target, xWall, zWall, passTime, destination, velocity,
                                         bounce)) {
        // The direction comes from the refused solution, so the solver has to fill in velocity
        // even when it returns false.
        ReceivePhysicsKick(Normalised(velocity) * missedSpeed, now);
        return false;
    }
    SetVelocity(velocity);
    _acceleration = Gravity - _settings.PassHorizontalFriction * Normalised(velocity);
    _totalKickTime = passTime;
    Launch(BallState::Pass, now);
    _passDestination = destination;
    return true;
}

bool BallFlight::StartLobPass(const IGameplayUtilsPassing& passing, const IReadOnlyBasePlayer& passer,
                              glm::vec3 kickDir, float s, float now) {
    glm::vec3 destination;
    float total;
    if (!passing.TryCalculateLobWallPassPosition(passer, kickDir, s, _position.y, destination, total,
                                                 _lobPositionCache)) {
        ReceivePhysicsKick(kickDir * s, now);
        return false;
    }
    _totalKickTime = total;
    _acceleration = Gravity;
    // kickDir is not normalised here; its length scales the launch speed.
    SetVelocity(kickDir * s);
    _passDestination = destination;
    Launch(BallState::Pass, now);
    return true;
}

// Prefers to brake to a halt at D. For 10 m along x at 20 m/s² that means leaving at 20 m/s and
// stopping after 1 s. If passTime is shorter, say 0.5 s, the ball leaves at 25 m/s and passes D
// still doing 15.
void BallFlight::StartThroughBall(glm::vec3 D, float passTime, float now) {
    float dx = D.x - _position.x, dz = D.z - _position.z;
    glm::vec3 n = Normalised({dx, 0, dz});
    float M = _settings.ThroughBallDecelerationMagnitude;
    glm::vec3 a{-n.x * M, -9.81f, -n.z * M};
    float vx = std::sqrt(-2 * a.x * dx);
    if (a.x > 0)
        vx = -vx;
    float t = a.x != 0 ? -vx / a.x : std::nanf("");
    float vz;
    // The negated tests send a NaN time to the timed branch.
    _throughBallStops = !(!(t > 0) || t > passTime || std::isnan(t));
    if (!_throughBallStops) {
        float safeTime = passTime > 0 ? passTime : 1e-3f;  // a through ball needs some flight time
        t = safeTime;
        vx = dx / safeTime - a.x * safeTime / 2;
        vz = dz / safeTime - a.z * safeTime / 2;
    } else {
        vz = std::sqrt(-2 * a.z * dz);
        if (a.z > 0)
            vz = -vz;
    }
    _totalKickTime = passTime;
    _acceleration = a;
    _throughBallTime = t;
    SetVelocity({vx, 0, vz});
    Launch(BallState::ThroughBall, now);
    _passDestination = D;
}

// Speed, time and destination are not checked against each other; the caller must pass values that
// agree.
void BallFlight::StartChargedPass(glm::vec3 D, float v, float vy, float T, float now) {
    glm::vec3 n = Normalised(Horizontal(D - _position));
    _totalKickTime = T;
    SetVelocity({n.x * v, vy, n.z * v});
    _acceleration = Gravity;
    Launch(BallState::Pass, now);
    _passDestination = D;
}

// The velocity is left alone because the formula builds on it. From rest, 4 m in 2 s needs 2 m/s².
void BallFlight::StartPull(BallState state, glm::vec3 destination, float T, float now) {
    _totalKickTime = T;
    _passDestination = destination;
    // The constant acceleration that brings the ball from where it is, at its speed, to the point after T.
    _acceleration = T > 0 ? 2.0f * (destination - _position - _velocity * T) / (T * T) : glm::vec3(0);
    Launch(state, now);
}

// Solves the height equation under gravity for the launch speed, so T must not be zero. Ending at
// the starting height after 1 s takes 4.905 m/s.
float BallFlight::CalculateInitialVerticalPassSpeed(float h, float T) const {
    return (4.905f * T * T + h - _position.y) / T;
}

bool BallFlight::IsKickOutOfYBounds(float vy, float T, float a) const {
    if (std::abs(a) < 1.4e-45f)
        return false;
    float ceiling = _field.GetMaximumBallY();
    // The acceleration is signed, negative for downward: 9.81 m/s against -9.81 peaks 4.905 m
    // higher.
    float apex = _position.y + vy * vy / (-2 * a);
    return (ceiling < 0 ? apex < ceiling : apex > ceiling) && vy / a < T;
}

bool BallFlight::IsKickOutOfZBounds(float vz, float T, float a) const {
    float limit = vz > 0 ? _field.GetMaximumBallZ() : _field.GetMinimumBallZ();
    if (std::abs(a) < 1.4e-45f)
        return false;
    float reach = _position.z + vz * vz / (-2 * a);
    // The sign of the limit tells which way is out: for a limit of -7, a reach of -8 is beyond it.
    return (limit < 0 ? reach < limit : reach > limit) && vz / a < T;
}

// Finds the launch speed that is used up on reaching the ceiling. BallShot passes the downward
// acceleration as a positive number here, but negated to IsKickOutOfYBounds.
float BallFlight::CalculateMaximumVerticalSpeed(float y, float a) const {
    float speed = 0;
    MathPhysicsSolverUtils::KinematicsHelperTrySolveForInitialSpeed(y - _field.GetMaximumBallY(), 0, a,
                                                                    speed);
    return speed;
}

}  // namespace orvo
