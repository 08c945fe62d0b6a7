/*
 * Chooses who receives a pass and works out how the ball gets there, directly or off a wall.
 * CalculatePassingTarget first looks for a direct mate, then lets CalculateWallPassTarget replace
 * that choice if a bounce fits the stick better. Each bounce is solved by reflecting the mate
 * across the wall, so that two legs become one straight line, and then working backwards through
 * friction and the bounce to the kick speed. Lobs are traced separately, wall by wall, along their
 * ballistic flight. Results come back through reference parameters that hold usable values only on
 * success.
 */
#include "match/ball/rules/gameplay_utils_passing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/transform.h"
#include "match/footballers/shared/player_stats.h"
#include "match/footballers/shared/soccer_player_global_stats.h"

namespace orvo {

namespace {
constexpr float Gravity = -9.81f;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0, v.z};
}
// Ground direction from one point to the other, or the zero vector when they share a ground
// position, so callers don't divide by zero.
glm::vec3 FlatDirection(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = Flat(to - from);
    float len = glm::length(d);
    return len > 1e-5f ? d / len : glm::vec3(0);
}
glm::vec3 Stick(glm::vec2 input) {
    return {input.x, 0, input.y};
}
bool NearlyEqual(float a, float b) {
    // Float comparison within a few ulps of the larger magnitude.
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1754944e-38f * 8);
}
}  // namespace

// Angle in degrees: (1, 0, 0) and (1, 0, 1) give 45. A zero vector gives 0, which counts as a
// perfect match in the comparisons below. The clamp stops rounding just past 1 from turning acos
// into NaN.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f)
        return 0;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * 57.29578f;
}

GameplayUtilsPassing::GameplayUtilsPassing(const FieldBoundaries& fieldBoundaries, BallSource ball,
                                           KickOffSource waitingForKickOff)
    : _fieldBoundaries(fieldBoundaries),
      _ball(std::move(ball)),
      _waitingForKickOff(std::move(waitingForKickOff)) {}

float GameplayUtilsPassing::BallRadius() const {
    const IReadOnlySoccerBall* ball = SoccerBall();
    return ball ? ball->GetRadius() : 0.11f;
}

glm::vec3 GameplayUtilsPassing::BallOrigin(const IReadOnlyBasePlayer& player) const {
    Transform* t = player.GetBallTransform();
    return t ? t->Position() : player.Position();
}

// Solves for the time at which a ball of constant ground speed s from p meets a target at t moving
// with v. Height is ignored. For a still target 10 away and s = 10: a = -100, b = 0, c = 100, root
// = 200, so r1 = -1, r2 = 1 and the answer is 1.
float GameplayUtilsPassing::CalculateTargetInterceptionTime(glm::vec3 p, float s, glm::vec3 t,
                                                            glm::vec3 v) const {
    float a = v.x * v.x + v.z * v.z - s * s;
    // Equal speeds leave no quadratic to solve; NaN then reports no answer, as it does for a
    // negative discriminant.
    if (a == 0)
        return NaN;
    float dx = t.x - p.x, dz = t.z - p.z;
    float b = 2 * (dx * v.x + dz * v.z);
    float c = dx * dx + dz * dz;
    float disc = b * b - 4 * a * c;
    float root = disc < 0 ? NaN : std::sqrt(disc);
    float r1 = (root - b) / (2 * a);
    float r2 = (-b - root) / (2 * a);
    // A negative root lies in the past, so the other one is returned. That one may be negative
    // too, which IsPassValid turns down.
    if (r1 < 0)
        return r2;
    if (r2 < 0)
        return r1;
    return std::min(r1, r2);  // NaN stays NaN: both comparisons above are false for NaN
}

glm::vec3 GameplayUtilsPassing::CalculatePassDestination(const IReadOnlySoccerPlayer& target,
                                                         glm::vec3 runDir, float passTime,
                                                         float targetSpeed) const {
    return target.Position() + runDir * passTime * targetSpeed;
}

// The height is set to the ball's radius, that of a ball lying on the ground, whatever the
// target's own height.
glm::vec3 GameplayUtilsPassing::CalculateHorizontalPassDestination(glm::vec3 t, glm::vec3 v, float T) const {
    return {t.x + v.x * T, BallRadius(), t.z + v.z * T};
}

bool GameplayUtilsPassing::IsPassValid(float T, glm::vec3 D) const {
    // Written as !(T > 0) so that NaN fails as well. T is tested before D because D is computed
    // from it.
    if (!(T > 0) || std::isinf(T))
        return false;
    return _fieldBoundaries.IsWithinPlayerBoundaries(D);
}

const IReadOnlySoccerPlayer* GameplayUtilsPassing::CalculatePassingTarget(const IReadOnlySoccerPlayer& passer,
                                                                          glm::vec2 input, PassType passType,
                                                                          std::optional<float>& xWall,
                                                                          std::optional<float>& zWall) const {
    xWall.reset();
    zWall.reset();
    const SoccerPlayerGlobalStats& stats = passer.GlobalStats();
    // This compares a squared length, so a stick shorter than 0.00001 counts as no input. The
    // angle limit is then lifted and the passer's facing direction stands in for the stick.
    bool noInput = glm::dot(input, input) <= 1e-10f;
    float angleLimit = noInput ? NoAngle : stats.MaximumSwipePassAngle;
    if (_waitingForKickOff && _waitingForKickOff())
        angleLimit = NoAngle;
    if (noInput)
        input = {passer.Forward().x, passer.Forward().z};
    float angle = NoAngle;
    const IReadOnlySoccerPlayer* target = nullptr;
    // A Lob matches neither branch, so its target stays null and the function returns before the
    // wall search.
    if (passType == PassType::Normal)
        target = CalculateGroundPassTarget(passer, input, angleLimit, angle);
    else if (passType == PassType::Charged)
        target =
            CalculateChargedPassTarget(passer, input, stats.DesiredChargedPassDistance, angleLimit, angle);
    if (noInput || passType == PassType::Lob || !passer.HasPossession())
        return target;
    // A bounce has to beat the direct mate on both counts. With that mate 12 away at 20 degrees
    // and an accuracy of 30, the bounce point must be nearer than 12 and less than 20 degrees off
    // the stick.
    float maxDistance =
        target ? glm::distance(passer.Position(), target->Position()) : stats.MaximumDistaceToBounce;
    std::optional<float> xw, zw;
    const IReadOnlySoccerPlayer* wallTarget = CalculateWallPassTarget(
        passer, input, maxDistance, std::min(angle, stats.WallPassSwipeAngleAccuracy), xw, zw);
    if (!wallTarget)
        return target;
    // The walls are filled in only together with a wall target; empty walls tell the caller that
    // the pass is direct.
    xWall = xw;
    zWall = zw;
    return wallTarget;
}

const IReadOnlySoccerPlayer* GameplayUtilsPassing::CalculateGroundPassTarget(
    const IReadOnlySoccerPlayer& passer, glm::vec2 input, float maxAngle, float& smallestAngle) const {
    smallestAngle = NoAngle;
    const IReadOnlyTeam* team = passer.Team();
    if (!team)
        return nullptr;
    const IReadOnlySoccerPlayer* candidate =
        team->GetPlayerClosestToDirection(passer.Position(), Stick(input), smallestAngle, &passer);
    if (!candidate || smallestAngle > maxAngle) {
        // The rejected mate's angle is wiped, otherwise the wall search would be held to an angle
        // nobody was chosen for.
        smallestAngle = NoAngle;
        return nullptr;
    }
    return candidate;
}

const IReadOnlySoccerPlayer* GameplayUtilsPassing::CalculateChargedPassTarget(
    const IReadOnlySoccerPlayer& passer, glm::vec2 input, float desiredDistance, float maxAngle,
    float& angleToTarget) const {
    angleToTarget = NoAngle;
    const IReadOnlyTeam* team = passer.Team();
    if (!team)
        return nullptr;
    // The input is not normalised here, so a shorter stick brings the probe closer: (0, 0.5) with
    // a desired distance of 20 lands 10 along z.
    glm::vec3 probe = passer.Position() + Stick(input) * desiredDistance;
    float distance = 0;
    const IReadOnlySoccerPlayer* candidate = team->GetNearestPlayer(
        probe, distance, &passer, ActionStateKey::Stunned, std::numeric_limits<float>::max());
    if (!candidate)
        return nullptr;
    // Only the mate nearest to the probe is tested; if that one is outside the angle there is no
    // second choice.
    float angle = AngleBetween(Stick(input), candidate->Position() - passer.Position());
    if (angle > maxAngle)
        return nullptr;
    angleToTarget = angle;
    return candidate;
}

const IReadOnlySoccerPlayer* GameplayUtilsPassing::CalculateWallPassTarget(
    const IReadOnlySoccerPlayer& passer, glm::vec2 input, float maxDistance, float maxAngle,
    std::optional<float>& xWall, std::optional<float>& zWall) const {
    xWall.reset();
    zWall.reset();
    const IReadOnlyTeam* team = passer.Team();
    if (!team)
        return nullptr;
    const SoccerPlayerGlobalStats& stats = passer.GlobalStats();
    // Pass skill blends between the two speeds: with 10 and 20 as limits, a skill of 0.25 gives
    // 12.5.
    float speed = stats.GroundPassSpeedMin + (stats.GroundPassSpeedMax - stats.GroundPassSpeedMin) *
                                                 std::clamp(passer.Stats().Pass(), 0.0f, 1.0f);
    // Starting from the limit and comparing with a strict less-than means a mate exactly at the
    // limit is refused, and on a tie the earlier find stays.
    float bestAngle = maxAngle;
    const IReadOnlySoccerPlayer* result = nullptr;
    glm::vec3 origin = BallOrigin(passer);
    for (glm::vec2 w : WallDirs) {
        if (!(AngleBetween(Stick(input), Stick(w)) < 45))
            continue;
        std::optional<float> xw, zw;
        _fieldBoundaries.GetWall(w, xw, zw);
        for (std::int32_t i = 0; i < team->PlayerCount(); ++i) {
            const IReadOnlySoccerPlayer* mate = team->GetSoccerPlayer(i);
            if (!mate || mate == &passer)
                continue;
            float time;
            glm::vec3 destination, velocity, bounce;
            if (!TryCalcaulateBouncePass(origin, speed, *mate, xw, zw, time, destination, velocity, bounce))
                continue;
            // The negated comparison also drops a NaN speed.
            if (!(glm::length(velocity) < stats.MaximumWallPassSpeed))
                continue;
            float a = AngleBetween(Stick(input), FlatDirection(origin, bounce));
            if (glm::distance(origin, bounce) < maxDistance && a < bestAngle) {
                bestAngle = a;
                result = mate;
                xWall = xw;
                zWall = zw;
            }
        }
    }
    return result;
}

// Treats the bounce as a straight pass to the mate's mirror image. With a wall at x = 20 and a
// mate at x = 12 the image is at x = 28, so a ball from x = 10 covers 18. The velocity is mirrored
// too, so that the image runs as the mate does.
float GameplayUtilsPassing::CalculateBouncePassTime(glm::vec3 start, const IReadOnlySoccerPlayer& target,
                                                    float speed, std::optional<float> xWall,
                                                    std::optional<float> zWall) const {
    return CalculateTargetInterceptionTime(
        start, speed, _fieldBoundaries.GetMirrorPosition(target.Position(), xWall, zWall),
        _fieldBoundaries.GetMirrorVelocity(target.GetVelocity(), xWall, zWall));
}

glm::vec3 GameplayUtilsPassing::CalculateBouncePosition(glm::vec3 b, glm::vec3 r, std::optional<float> xWall,
                                                        std::optional<float> zWall, float& pre,
                                                        float& post) const {
    // k is the share of the line from b to r that lies before the wall, and x wins if both walls
    // are given. For b.x = 10, r.x = 28, equal z and a wall at 20, k is 10/18, so pre = 10 and
    // post = 8.
    float k = xWall ? (*xWall - b.x) / (r.x - b.x) : (zWall ? (*zWall - b.z) / (r.z - b.z) : 0.0f);
    float D = glm::length(Flat(r - b));
    pre = D * k;
    post = D - pre;
    if (D <= 1e-5f)
        return b;
    return b + pre * FlatDirection(b, r);
}

bool GameplayUtilsPassing::TryCalcaulateBouncePass(glm::vec3 origin, float s,
                                                   const IReadOnlySoccerPlayer& target,
                                                   std::optional<float> xWall, std::optional<float> zWall,
                                                   float& passTime, glm::vec3& passDestination,
                                                   glm::vec3& passVelocity, glm::vec3& bouncePosition) const {
    passTime = 0;
    passDestination = passVelocity = bouncePosition = glm::vec3(0);
    if (!xWall && !zWall)
        return false;  // no wall to play off
    if (!(s > 0))
        return false;
    float T = CalculateBouncePassTime(origin, target, s, xWall, zWall);
    passDestination = CalculateHorizontalPassDestination(target.Position(), target.GetVelocity(), T);
    glm::vec3 mirror = _fieldBoundaries.GetMirrorPosition(passDestination, xWall, zWall);
    // Without a usable meeting point the pass goes to where the mate stands now, and the mirror
    // must be recomputed to match.
    if (!IsPassValid(T, passDestination)) {
        passDestination = target.Position();
        mirror = _fieldBoundaries.GetMirrorPosition(passDestination, xWall, zWall);
        T = glm::distance(target.Position(), origin) / s;
    }
    float pre = 0, post = 0;
    bouncePosition = CalculateBouncePosition(origin, mirror, xWall, zWall, pre, post);
    if (xWall && _fieldBoundaries.IsWithinGoalPosts(bouncePosition))
        return false;
    const IReadOnlySoccerBall* ball = SoccerBall();
    float f = ball ? ball->PassHorizontalFriction() : 3.0f;
    float m = ball ? ball->BounceDampenMult() : 0.5f;
    if (!(f > 0) || !(m > 0))
        return false;  // the backwards solution divides by both
    // Works back from arrival: v is the final speed, e the speed just after the wall, e / m just
    // before it, and F the kick speed. With s = 10, T = 1.8, f = 3, m = 0.5, pre = 10 and post =
    // 8: v = 7.3, e is about 10.06, e / m 20.13 and F 21.57. Each leg lasts its speed loss divided
    // by f, together about 1.4.
    float v = std::max(0.0f, s - f * T / 2);
    float e = std::sqrt(v * v + 2 * f * post);
    float F = std::sqrt((e / m) * (e / m) + 2 * f * pre);
    passTime = (e - v) / f + (F - e / m) / f;
    passVelocity = F * FlatDirection(origin, mirror);
    return std::isfinite(passTime);
}

bool GameplayUtilsPassing::TryCalculateLobWallPassPosition(const IReadOnlyBasePlayer& passer, glm::vec3 k,
                                                           float s, float y0, glm::vec3& destination,
                                                           float& totalPassTime,
                                                           std::vector<glm::vec3>& bounces) const {
    (void)passer;
    bounces.clear();
    destination = glm::vec3(0);
    totalPassTime = 0;
    const IReadOnlySoccerBall* ball = SoccerBall();
    float radius = BallRadius();
    float m = ball ? ball->BounceDampenMult() : 0.5f;
    float T;
    if (!MathPhysicsSolverUtils::KinematicsHelperSolveForT(radius - y0, k.y * s, Gravity, T))
        return false;
    totalPassTime = T;
    glm::vec3 start = ball ? ball->Position() : passer.Position();
    glm::vec3 v = k * s;
    destination = {start.x + v.x * T, start.y, start.z + v.z * T};
    float remaining = T;
    for (int made = 0;; ++made) {
        // Ends once the landing point is inside, after three bounces, or when no flight time is
        // left; after three bounces the point may still be outside.
        if (_fieldBoundaries.IsWithinBallBoundaries(destination) || made >= 3 || remaining <= 0)
            return true;
        float best = std::numeric_limits<float>::infinity();
        std::optional<float> bestX, bestZ;
        for (glm::vec2 w : WallDirs) {
            std::optional<float> xw, zw;
            _fieldBoundaries.GetWall(w, xw, zw);
            float t = -1;
            // Only walls that the landing point lies beyond are timed, and the earliest crossing
            // wins. From x = 15 at 10 per second, a wall at 20 is reached after 0.5.
            if (xw && ((*xw > 0 && destination.x > *xw) || (*xw < 0 && destination.x < *xw)))
                t = (*xw - start.x) / v.x;
            else if (zw && ((*zw > 0 && destination.z > *zw) || (*zw < 0 && destination.z < *zw)))
                t = (*zw - start.z) / v.z;
            if (t >= 0 && t < best) {
                best = t;
                bestX = xw;
                bestZ = zw;
            }
        }
        if (!std::isfinite(best))
            return true;
        float t = best;
        glm::vec3 crossing = start + v * t + glm::vec3(0, Gravity, 0) * t * t / 2.0f;
        glm::vec3 clamped = _fieldBoundaries.GetPositionInBallBoundaries(crossing);
        // False here leaves the destination, the time and earlier bounces filled in, so callers
        // must go by the return value.
        if (_fieldBoundaries.IsWithinGoalPosts(clamped))
            return false;
        // This has to follow the crossing, which needs the vertical speed from the start of the
        // leg. The walls never damp v.y, so the total flight time stays T.
        v.y += Gravity * t;
        if (NearlyEqual(crossing.x, clamped.x) && NearlyEqual(crossing.z, clamped.z)) {
            glm::vec3 mv = _fieldBoundaries.GetMirrorVelocity(v, bestX, bestZ) * m;
            v.x = mv.x;
            v.z = mv.z;
        } else {
            // The ball's limits lie inside the crossing point here, so each axis that was clamped
            // is turned round and both are damped: with m = 0.5, 10 becomes -5 on a clamped axis
            // and 5 on a free one.
            v.x *= crossing.x != clamped.x ? -m : m;
            v.z *= crossing.z != clamped.z ? -m : m;
        }
        // Reflects the overshoot back inside: a crossing at 20 clamped to 19.89 gives 19.78.
        glm::vec3 bounce = crossing + 2.0f * (clamped - crossing);
        bounces.push_back(bounce);
        remaining -= t;
        destination = bounce + v * remaining + glm::vec3(0, Gravity, 0) * remaining * remaining / 2.0f;
        // Keeps rounding or a low bounce from putting the landing point under the ground.
        destination.y = std::max(destination.y, radius);
        start = bounce;
    }
}

}  // namespace orvo
