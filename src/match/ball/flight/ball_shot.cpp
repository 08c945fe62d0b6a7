#include "match/ball/flight/ball_shot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/transform.h"

namespace orvo {

namespace {
glm::vec3 Normalised(glm::vec3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0);
}
constexpr float TinyAcceleration = 1.4e-45f;
constexpr float FallbackShotTime = 2;  // seconds, when no flight time can be solved

/// The smallest time t >= 0 with x0 + v t + a t^2 / 2 = edge; false when there is none. Solved in the form
/// that keeps its precision when `a` is tiny (a straight shot's curl leaves a crumb of it along x): the
/// textbook form then divides a cancelled difference by almost nothing.
bool SmallestTimeTo(float edge, float x0, float v, float a, float& t) {
    const float c = x0 - edge;  // (a / 2) t^2 + v t + c = 0
    const float half = a / 2;
    float first = std::numeric_limits<float>::quiet_NaN(), second = first;
    if (half == 0) {
        first = v != 0 ? -c / v : first;
    } else {
        const float disc = v * v - 4 * half * c;
        if (!(disc >= 0))
            return false;
        const float q = -0.5f * (v + std::copysign(std::sqrt(disc), v));
        first = q != 0 ? c / q : 0.0f;
        second = q / half;
    }
    const bool firstOk = first >= 0 && std::isfinite(first), secondOk = second >= 0 && std::isfinite(second);
    if (!firstOk && !secondOk)
        return false;
    t = firstOk && secondOk ? std::min(first, second) : (firstOk ? first : second);
    return true;
}
}  // namespace

glm::vec3 BallShot::CalculateCurveDirection(glm::vec3 dir, glm::vec3 forward) {
    glm::vec3 c = Normalised(glm::cross(Normalised(dir), glm::vec3(0, 1, 0)));
    if (glm::dot(forward, c) > 0)
        c = -c;
    return c;
}

glm::vec3 BallShot::CalculateShotVelocity(glm::vec3 p, glm::vec3 D, glm::vec3 a, float T) {
    if (!(T > 0))
        return glm::vec3(0);
    return (D - p) / T - a * (T / 2);
}

ShotSimulationData BallShot::GetShotSimulationData(glm::vec3 D, glm::vec3 forward,
                                                   const ShotPhysicsData& ph) const {
    glm::vec3 p = _flight.Position();
    glm::vec3 d = D - p;
    float L = glm::length(d);
    glm::vec3 dir = Normalised(d);
    glm::vec3 hdir = Normalised({d.x, 0, d.z});
    glm::vec3 curve = CalculateCurveDirection(dir, forward);
    float Va = ph.VerticalAcceleration;
    glm::vec3 a = glm::vec3(0, -Va, 0) + curve * ph.HorizontalAcceleration - hdir * ph.GroundFriction;
    // A shot kind without a speed would never arrive: it takes the fallback time instead.
    float T = ph.Speed > 0 ? L / ph.Speed : FallbackShotTime;
    if (!(T > 0))
        T = FallbackShotTime;
    glm::vec3 v = CalculateShotVelocity(p, D, a, T);
    if (_flight.IsKickOutOfYBounds(v.y, T, -Va)) {
        float vmax = _flight.CalculateMaximumVerticalSpeed(p.y, Va);
        float q = vmax * vmax - 2 * Va * (D.y - p.y);
        if (q < 0 || !(Va > TinyAcceleration)) {
            T = FallbackShotTime;
        } else {
            float t1 = (vmax + std::sqrt(q)) / Va, t2 = (vmax - std::sqrt(q)) / Va;
            T = t1 < 0 ? t2 : (t2 < 0 ? t1 : std::max(t1, t2));
        }
        v = CalculateShotVelocity(p, D, a, T);
    }
    if (_flight.IsKickOutOfZBounds(v.z, T, a.z)) {
        a = glm::vec3(0, -Va, 0) - hdir * ph.GroundFriction;
        v = CalculateShotVelocity(p, D, a, T);
    }
    ShotSimulationData sim;
    sim.CurrentVelocity = sim.InitialShotVelocity = v;
    sim.Acceleration = sim.InitialShotAcceleration = a;
    sim.InitialShotPosition = p;
    sim.TotalShotTime = T;
    return sim;
}

void BallShot::StartShot(glm::vec3 target, glm::vec3 forward, const ShotPhysicsData& physics, bool isMiss,
                         float now) {
    _sim = GetShotSimulationData(target, forward, physics);
    _target = target;
    _flight.SetVelocity(_sim.InitialShotVelocity);
    _sim.InitialShotVelocity = _flight.Velocity();
    _flight.SetAcceleration(_sim.Acceleration);
    _flight.SetShotIsMiss(isMiss);
    // The ball leaves the foot facing its target; its spin in the air starts from there.
    if (const glm::vec3 aim = Normalised(target - _flight.Position()); aim != glm::vec3(0))
        _flight.SetRotation(LookRotation(aim));
    _flight.LaunchShot(_sim.TotalShotTime, now);
    _shotCompleteTime = now + _sim.TotalShotTime;
    _saving = false;
}

bool BallShot::MarkShotForSave(SaveOutcome outcome, float diveTime, float now) {
    if (_flight.State() != BallState::Shot)
        return _saving;
    if (outcome == SaveOutcome::Concede || outcome == SaveOutcome::Miss) {
        _saving = false;
        return false;
    }
    _saving = true;
    _shotCompleteTime = now + diveTime;
    return true;
}

glm::vec3 BallShot::GetShotDestinationAtX(float X, float now, float& timeTilX) const {
    float x0 = _sim.InitialShotPosition.x, vx = _sim.InitialShotVelocity.x,
          ax = _sim.InitialShotAcceleration.x;
    float b = std::numeric_limits<float>::quiet_NaN();
    SmallestTimeTo(X, x0, vx, ax, b);
    // A decelerating shot's trajectory turns back: a point behind the start is "crossed" again long after
    // the shot has ended. Such a crossing, like one that cannot be computed, is answered with the target.
    if (!(b > 0) || std::isinf(b) || b > _sim.TotalShotTime) {
        timeTilX = _flight.TotalKickTime();
        return _target;
    }
    timeTilX = b - (now - _flight.KickTimestamp());
    return GetShotPositionAtT(b);
}

glm::vec3 BallShot::CalculateCollectionPosition(float t) const {
    return _flight.Position() + _flight.Velocity() * t + _flight.Acceleration() * (t * t / 2);
}

bool BallShot::TryCalculateTimeTilBoundary(float edge, float x0, float v, float a, float& t) {
    if (a == 0) {
        t = (edge - x0) / v;
        return !std::isnan(t) && t > 0;
    }
    t = 0;
    return SmallestTimeTo(edge, x0, v, a, t);
}

}  // namespace orvo
