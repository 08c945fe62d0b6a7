/*
 * Answers where a position lies on the pitch and moves it back when it lies outside. The wall
 * checks for ball and players only supply their own buffers to one shared test and one shared
 * clamp, and both of these use the same corner check to round the box. Goal areas are plain
 * rectangles without rounding. The measurements are reached through a remembered lookup with
 * built-in values to fall back on. The motion formulas at the end use no field data; the one for
 * time relies on the quadratic solver.
 */
#include "match/core/field/field_boundaries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace orvo {

// PitchScale is not registered with the stored measurements, since it is set in code.
ORVO_REGISTER(FieldBoundaries) {
    type.Field("m_MinX", &FieldBoundaries::m_MinX)
        .Field("m_MaxX", &FieldBoundaries::m_MaxX)
        .Field("m_MinY", &FieldBoundaries::m_MinY)
        .Field("m_MaxY", &FieldBoundaries::m_MaxY)
        .Field("m_MinZ", &FieldBoundaries::m_MinZ)
        .Field("m_MaxZ", &FieldBoundaries::m_MaxZ)
        .Field("_arcRadius", &FieldBoundaries::_arcRadius)
        .Field("m_GoalMinZ", &FieldBoundaries::m_GoalMinZ)
        .Field("m_GoalMaxZ", &FieldBoundaries::m_GoalMaxZ)
        .Field("m_MinGoalPost", &FieldBoundaries::m_MinGoalPost)
        .Field("m_MaxGoalPost", &FieldBoundaries::m_MaxGoalPost)
        .Field("m_GoalPostHeight", &FieldBoundaries::m_GoalPostHeight)
        .Field("m_HomeMinGoalAreaX", &FieldBoundaries::m_HomeMinGoalAreaX)
        .Field("m_HomeMaxGoalAreaX", &FieldBoundaries::m_HomeMaxGoalAreaX)
        .Field("m_HomeMinGoalAreaZ", &FieldBoundaries::m_HomeMinGoalAreaZ)
        .Field("m_HomeMaxGoalAreaZ", &FieldBoundaries::m_HomeMaxGoalAreaZ)
        .Field("m_AwayMinGoalAreaX", &FieldBoundaries::m_AwayMinGoalAreaX)
        .Field("m_AwayMaxGoalAreaX", &FieldBoundaries::m_AwayMaxGoalAreaX)
        .Field("m_AwayMinGoalAreaZ", &FieldBoundaries::m_AwayMinGoalAreaZ)
        .Field("m_AwayMaxGoalAreaZ", &FieldBoundaries::m_AwayMaxGoalAreaZ)
        .Field("m_BallBufferX", &FieldBoundaries::m_BallBufferX)
        .Field("m_BallBufferZ", &FieldBoundaries::m_BallBufferZ)
        .Field("m_BallBufferY", &FieldBoundaries::m_BallBufferY)
        .Field("m_PlayerBufferX", &FieldBoundaries::m_PlayerBufferX)
        .Field("m_PlayerBufferZ", &FieldBoundaries::m_PlayerBufferZ);
}

namespace {
// The asset Get() last found; see there. Kept outside the function so that the common read passes no
// guard of a function's statics.
std::weak_ptr<const FieldBoundaries> s_remembered;
// May be dereferenced only while s_remembered has not expired, which is why Get() tests that
// before it calls IsDestroyed(). It stays null after a failed lookup, so the next call searches
// again.
const FieldBoundaries* s_rememberedRaw = nullptr;
std::uint64_t s_rememberedAt = 0;
}  // namespace

const FieldBoundaries& FieldBoundaries::Get() {
    // The asset last found, kept while the slot has not changed since and the asset is alive and not
    // destroyed: the rules ask for it many times a tick, and a lookup locks the slot twice. A change of
    // the slot (filled, emptied, destroyed) or the asset's release looks it up again.
    if (s_rememberedRaw != nullptr && s_rememberedAt == SlotChanges() && !s_remembered.expired() &&
        !s_rememberedRaw->IsDestroyed())
        return *s_rememberedRaw;
    // Made before the first lookup, as ever: the starting values stand in while the content holds none.
    static const FieldBoundaries defaults;
    const std::shared_ptr<FieldBoundaries> found = Instance().Lock();
    s_remembered = found;
    s_rememberedRaw = found.get();
    // Read after the lookup, so that a change made during the lookup is not mistaken for a later
    // one on the next call.
    s_rememberedAt = SlotChanges();
    return found != nullptr ? *found : defaults;
}

// Length runs from goal line to goal line, width between the side walls less the player buffer on
// both sides. The starting values give 40 by 24 - 1 = 23. The buffer does not grow with
// PitchScale: at scale 2 the size is 80 by 47.
glm::vec2 FieldBoundaries::PitchSize() const {
    return {AwayMaxGoalAreaX() - HomeMinGoalAreaX(), MaxZ() - MinZ() - 2 * m_PlayerBufferZ};
}

bool FieldBoundaries::IsWithin(glm::vec3 position) const {
    // Decided by z alone, so a ball in the net still counts as within. The limits are exclusive:
    // at exactly GoalMaxZ the box test decides.
    if (GoalMinZ() < position.z && position.z < GoalMaxZ())
        return true;
    return IsWithinBufferBoundaries(position, 0, 0, 0);
}

bool FieldBoundaries::IsOutsideCorner(glm::vec3 p, float minX, float maxX, float minZ, float maxZ,
                                      glm::vec3& arcCenter) const {
    float r = ArcRadius();
    // The zero vector doubles as the mark for no corner; it is replaced only when both x and z lie
    // in a corner band.
    arcCenter = glm::vec3(0);
    std::optional<float> cx;
    if (p.x >= maxX - r)
        cx = maxX - r;
    else if (p.x <= minX + r)
        cx = minX + r;
    if (cx) {
        if (p.z <= minZ + r)
            arcCenter = {*cx, 0, minZ + r};
        else if (p.z >= maxZ - r)
            arcCenter = {*cx, 0, maxZ - r};
    }
    if (glm::dot(arcCenter, arcCenter) < 1e-10f)
        return false;
    // Height plays no part. With the starting box, the corner at x 20, z 12 has its centre at x
    // 17, z 9. A point at x 19.5, z 11.5 is 2.5 away on each axis, about 3.54 in all and more than
    // the radius of 3, so it is outside.
    glm::vec2 d(p.x - arcCenter.x, p.z - arcCenter.z);
    return glm::length(d) > r;
}

bool FieldBoundaries::IsWithinBufferBoundaries(glm::vec3 p, float xBuffer, float yBuffer,
                                               float zBuffer) const {
    // The buffers move the walls inwards but leave the corner radius alone, so the corner centres
    // move in with the walls.
    float minX = MinX() + xBuffer, maxX = MaxX() - xBuffer;
    float minZ = MinZ() + zBuffer, maxZ = MaxZ() - zBuffer;
    // A position strictly between the corner bands along x, or along z, is in no corner: IsOutsideCorner
    // finds no centre for it (the same comparisons, negated) and answers false, so only the box is left.
    const float r = ArcRadius();
    const bool betweenCorners = (minX + r < p.x && p.x < maxX - r) || (minZ + r < p.z && p.z < maxZ - r);
    glm::vec3 arc;
    if (!betweenCorners && IsOutsideCorner(p, minX, maxX, minZ, maxZ, arc))
        return false;
    return minX <= p.x && p.x <= maxX && MinY() + yBuffer <= p.y && p.y <= MaxY() - yBuffer && minZ <= p.z &&
           p.z <= maxZ;
}

// The radius widens only the x and z buffers; the height limits use m_BallBufferY alone.
bool FieldBoundaries::IsWithinBallBoundaries(glm::vec3 position, float horizontalRadius) const {
    return IsWithinBufferBoundaries(position, m_BallBufferX + horizontalRadius, m_BallBufferY,
                                    m_BallBufferZ + horizontalRadius);
}

glm::vec3 FieldBoundaries::GetPositionInBallBoundaries(glm::vec3 position, float horizontalRadius) const {
    return GetPositionWithinBufferBoundaries(position, m_BallBufferX + horizontalRadius, m_BallBufferY,
                                             m_BallBufferZ + horizontalRadius);
}

// Clamps to the box first and then pulls a point left in a cut-off corner onto the arc. The
// buffers must leave each lower limit no greater than its upper one, as std::clamp requires.
glm::vec3 FieldBoundaries::GetPositionWithinBufferBoundaries(glm::vec3 p, float xBuffer, float yBuffer,
                                                             float zBuffer) const {
    float minX = MinX() + xBuffer, maxX = MaxX() - xBuffer;
    float minZ = MinZ() + zBuffer, maxZ = MaxZ() - zBuffer;
    glm::vec3 c(std::clamp(p.x, minX, maxX), std::clamp(p.y, MinY() + yBuffer, MaxY() - yBuffer),
                std::clamp(p.z, minZ, maxZ));
    glm::vec3 arc;
    if (!IsOutsideCorner(c, minX, maxX, minZ, maxZ, arc))
        return c;
    glm::vec2 d(c.x - arc.x, c.z - arc.z);
    float length = glm::length(d);
    // Keeps the division below away from a length near zero.
    if (length <= 1e-5f)
        return {arc.x, c.y, arc.z};
    // Stretches the offset to exactly one radius. With player buffers, x 25, z 15 is clamped to
    // 19.5 and 11.5; the centre is at 16.5 and 8.5, so the offset 3, 3 shrinks to about 2.12, 2.12
    // and the result is x 18.62, z 10.62.
    d *= ArcRadius() / length;
    return {arc.x + d.x, c.y, arc.z + d.y};
}

bool FieldBoundaries::IsWithinPlayerBoundaries(glm::vec3 position) const {
    return IsWithinBufferBoundaries(position, m_PlayerBufferX, 0, m_PlayerBufferZ);
}

glm::vec3 FieldBoundaries::GetPositionWithinPlayerBoundaries(glm::vec3 position) const {
    return GetPositionWithinBufferBoundaries(position, m_PlayerBufferX, 0, m_PlayerBufferZ);
}

// The edges belong to the area, and height is not tested. A side that is neither Home nor Away has
// no area.
bool FieldBoundaries::IsWithinGoalArea(glm::vec3 p, TeamSide side) const {
    if (side == TeamSide::Home)
        return HomeMinGoalAreaX() <= p.x && p.x <= HomeMaxGoalAreaX() && HomeMinGoalAreaZ() <= p.z &&
               p.z <= HomeMaxGoalAreaZ();
    if (side == TeamSide::Away)
        return AwayMinGoalAreaX() <= p.x && p.x <= AwayMaxGoalAreaX() && AwayMinGoalAreaZ() <= p.z &&
               p.z <= AwayMaxGoalAreaZ();
    return false;
}

bool FieldBoundaries::IsWithinTeamHalf(glm::vec3 p, TeamSide side) const {
    return side == TeamSide::Home ? p.x < 0 : p.x > 0;
}

// A fraction from 0 to 1, measured from home's goal line whichever team asks: x = 10 gives (10 +
// 20) / 40 = 0.75. Positions behind a goal line are held at 0 or 1.
float FieldBoundaries::GetPercentageFieldLength(glm::vec3 p) const {
    float length = AwayMaxGoalAreaX() - HomeMinGoalAreaX();
    return std::clamp((p.x - HomeMinGoalAreaX()) / length, 0.0f, 1.0f);
}

// Does not look at x, so the caller must know that the point is at a goal line. The posts count as
// inside, the crossbar height does not: y must be below 2.2.
bool FieldBoundaries::IsWithinGoalPosts(glm::vec3 p) const {
    return m_MinGoalPost <= p.z && p.z <= m_MaxGoalPost && p.y < m_GoalPostHeight;
}

void FieldBoundaries::GetWall(glm::vec2 direction, std::optional<float>& xWall,
                              std::optional<float>& zWall) const {
    xWall.reset();
    zWall.reset();
    // The direction must have unit length, since it is compared with the unit axes to within 1e-5:
    // (0, 2) finds no wall. Its second component is z.
    auto is = [&](glm::vec2 axis) {
        glm::vec2 d = direction - axis;
        return glm::dot(d, d) < 1e-10f;
    };
    if (is({0, 1}))
        zWall = MaxZ() - m_BallBufferZ;
    else if (is({0, -1}))
        zWall = MinZ() + m_BallBufferZ;
    else if (is({-1, 0}))
        xWall = MinX() + m_BallBufferX;
    else if (is({1, 0}))
        xWall = MaxX() - m_BallBufferX;
}

glm::vec3 FieldBoundaries::GetMirrorPosition(glm::vec3 p, std::optional<float> xWall,
                                             std::optional<float> zWall) const {
    if (xWall) {
        // Moves the point by twice its distance to the wall, and the wall's sign tells which way
        // is outwards. For a wall at 19.89 and x = 15, d is 9.78 and the image lies at 24.78. This
        // holds for points on the inner side of the wall.
        float d = 2 * std::abs(*xWall - p.x);
        return {*xWall >= 0 ? p.x + d : p.x - d, p.y, p.z};
    }
    if (!zWall)
        throw std::invalid_argument("FieldBoundaries::GetMirrorPosition: a wall is needed");
    float d = 2 * std::abs(*zWall - p.z);
    return {p.x, p.y, *zWall >= 0 ? p.z + d : p.z - d};
}

glm::vec3 FieldBoundaries::GetMirrorVelocity(glm::vec3 v, std::optional<float> xWall,
                                             std::optional<float>) const {
    // Only the presence of the x wall matters; without it the z component is turned round. Speed
    // and height are unchanged.
    return xWall ? glm::vec3(-v.x, v.y, v.z) : glm::vec3(v.x, v.y, -v.z);
}

FieldRect FieldBoundaries::GetGoalAreaBoundaries(TeamSide side) const {
    if (side == TeamSide::Home)
        return {HomeMinGoalAreaX(), HomeMinGoalAreaZ(), HomeMaxGoalAreaX() - HomeMinGoalAreaX(),
                HomeMaxGoalAreaZ() - HomeMinGoalAreaZ()};
    // Away's width comes out negative, 15 - 20 = -5, because the origin is on the goal line at x =
    // 20.
    if (side == TeamSide::Away)
        return {AwayMaxGoalAreaX(), AwayMinGoalAreaZ(), AwayMinGoalAreaX() - AwayMaxGoalAreaX(),
                AwayMaxGoalAreaZ() - AwayMinGoalAreaZ()};
    return {};
}

glm::vec3 FieldBoundaries::ClampWithinGoalArea(glm::vec3 p, TeamSide side) const {
    FieldRect r = GetGoalAreaBoundaries(side);
    // Sorts the edges, since away's signed width would otherwise hand std::clamp a lower limit
    // above the upper one: 20 and 20 - 5 become 15 and 20.
    float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    float z0 = std::min(r.z, r.z + r.height), z1 = std::max(r.z, r.z + r.height);
    return {std::clamp(p.x, x0, x1), p.y, std::clamp(p.z, z0, z1)};
}

glm::vec3 FieldBoundaries::ClampOutsideGoalArea(glm::vec3 p) const {
    // Moves the point along x only, to the centre end of the area: x = 18, z = 2 becomes x = 15,
    // while z = 6 is left alone.
    if (HomeMinGoalAreaZ() < p.z && p.z < HomeMaxGoalAreaZ())
        p.x = std::clamp(p.x, HomeMaxGoalAreaX(), AwayMinGoalAreaX());
    return p;
}

float FieldBoundaries::GetGoalXClosestToCenter(TeamSide side) const {
    return side == TeamSide::Away ? AwayMinGoalAreaX() : HomeMaxGoalAreaX();
}

namespace MathPhysicsSolverUtils {

float KinematicsHelperSolveForFinalSpeed(float initialSpeed, float acceleration, float time) {
    return initialSpeed + acceleration * time;
}

bool KinematicsHelperTrySolveForInitialSpeed(float displacement, float finalSpeed, float acceleration,
                                             float& initialSpeed) {
    // From v² = u² + 2as, solved for the starting speed. Stopping after 10 at an acceleration of
    // -5 gives 0 + 100, so the speed is 10. A negative value means that no real starting speed
    // fits, and the caller must check the returned flag.
    float q = finalSpeed * finalSpeed - 2 * acceleration * displacement;
    if (q < 0) {
        initialSpeed = 0;
        return false;
    }
    initialSpeed = std::sqrt(q);
    return true;
}

// The acceleration must not be zero, as it is the divisor. From speed 10 to 0 at -5 the result is
// -100 / -10 = 10.
float KinematicsHelperSolveForDisplacement(float initialSpeed, float finalSpeed, float acceleration) {
    return (finalSpeed * finalSpeed - initialSpeed * initialSpeed) / (2 * acceleration);
}

bool KinematicsHelperSolveForT(float deltaDistance, float initialSpeed, float acceleration, float& t) {
    t = 0;
    // Without acceleration the equation is no longer quadratic and the solver would refuse it, so
    // time is simply distance over speed.
    if (std::abs(acceleration) <= 1.401298e-45f) {
        t = deltaDistance / initialSpeed;
        return true;
    }
    double r1 = 0, r2 = 0;
    // Solves a/2 · t² + u · t - s = 0. Distance 8 from speed 2 at acceleration 2 gives the roots 2
    // and -4; the negative one lies in the past, so t is 2.
    if (!QuadraticEquationSolver(0.5 * acceleration, initialSpeed, -deltaDistance, r1, r2))
        return false;
    if (r1 < 0 && r2 < 0)
        return false;
    if (r1 > 0 && r2 > 0)
        t = static_cast<float>(std::max(r1, r2));
    else
        t = static_cast<float>(r1 > 0 ? r1 : r2);
    return true;
}

bool QuadraticEquationSolver(double a, double b, double c, double& root1, double& root2) {
    constexpr double epsilon = 1.401298464324817e-45;
    root1 = root2 = 0;
    double d = b * b - 4 * a * c;
    // No real root, or no quadratic term to divide by; both roots are then left at 0.
    if (d < 0 || std::abs(a) <= epsilon)
        return false;
    // With no constant term one root is exactly 0, so the other follows without a square root.
    if (std::abs(c) <= epsilon) {
        root1 = 0;
        root2 = -b / a;
    } else if (d <= epsilon) {
        root1 = root2 = -b / (2 * a);
    } else {
        // root1 is the larger one only for a positive a; a negative divisor reverses the order, so
        // callers must not rely on it.
        root1 = (std::sqrt(d) - b) / (2 * a);
        root2 = (-b - std::sqrt(d)) / (2 * a);
    }
    return true;
}

}  // namespace MathPhysicsSolverUtils

}  // namespace orvo
