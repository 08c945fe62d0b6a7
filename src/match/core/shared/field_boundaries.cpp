/*
 * Tests points against the arena, moves them back inside, and solves constant-acceleration
 * equations. Ball and player checks differ in the buffers they pass to two shared routines, one
 * that tests and one that corrects, and both leave the rounded corners to IsOutsideCorner. GetWall
 * yields the wall that the two mirror functions take. The queries leave the boundaries unchanged,
 * so they need no call order.
 */
#include "match/core/shared/field_boundaries.h"

#include <algorithm>
#include <cmath>

namespace orvo {

ORVO_REGISTER(FieldBoundaries) {
    using F = FieldBoundaries;
    type.Field("m_MinX", &F::m_MinX).Field("m_MaxX", &F::m_MaxX);
    type.Field("m_MinY", &F::m_MinY).Field("m_MaxY", &F::m_MaxY);
    type.Field("m_MinZ", &F::m_MinZ).Field("m_MaxZ", &F::m_MaxZ);
    type.Field("_arcRadius", &F::_arcRadius);
    type.Field("m_GoalMinZ", &F::m_GoalMinZ).Field("m_GoalMaxZ", &F::m_GoalMaxZ);
    type.Field("m_MinGoalPost", &F::m_MinGoalPost).Field("m_MaxGoalPost", &F::m_MaxGoalPost);
    type.Field("m_GoalPostHeight", &F::m_GoalPostHeight);
    type.Field("m_HomeMinGoalAreaX", &F::m_HomeMinGoalAreaX)
        .Field("m_HomeMaxGoalAreaX", &F::m_HomeMaxGoalAreaX);
    type.Field("m_HomeMinGoalAreaZ", &F::m_HomeMinGoalAreaZ)
        .Field("m_HomeMaxGoalAreaZ", &F::m_HomeMaxGoalAreaZ);
    type.Field("m_AwayMinGoalAreaX", &F::m_AwayMinGoalAreaX)
        .Field("m_AwayMaxGoalAreaX", &F::m_AwayMaxGoalAreaX);
    type.Field("m_AwayMinGoalAreaZ", &F::m_AwayMinGoalAreaZ)
        .Field("m_AwayMaxGoalAreaZ", &F::m_AwayMaxGoalAreaZ);
    type.Field("m_BallBufferX", &F::m_BallBufferX).Field("m_BallBufferZ", &F::m_BallBufferZ);
    type.Field("m_BallBufferY", &F::m_BallBufferY);
    type.Field("m_PlayerBufferX", &F::m_PlayerBufferX).Field("m_PlayerBufferZ", &F::m_PlayerBufferZ);
    type.Field("PitchScale", &F::PitchScale);
}

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

float Range::Lerp(float t) const {
    return Min + Clamp01(t) * (Max - Min);
}
float Range::InverseLerp(float value) const {
    // Equal ends would divide by zero. A reversed range still works: from 10 to 0, the value 4
    // gives -6 / -10 = 0.6.
    return Min == Max ? 0 : Clamp01((value - Min) / (Max - Min));
}
float Range::Clamp(float value) const {
    return value < Min ? Min : (value > Max ? Max : value);
}

glm::vec2 FieldBoundaries::PitchSize() const {
    // The buffer is not scaled: the defaults give 40 by 23, but PitchScale 2 gives 80 by 47.
    return {AwayMaxGoalAreaX() - HomeMinGoalAreaX(), MaxZ() - MinZ() - 2 * PlayerBufferZ()};
}

bool FieldBoundaries::IsWithin(glm::vec3 p) const {
    if (p.z > GoalMinZ() && p.z < GoalMaxZ())
        return true;
    return IsWithinBufferBoundaries(p, 0, 0, 0);
}

// The limits arrive already shrunk by the buffers, so the arc's centre moves inwards while its
// radius stays the same. With the default limits and no buffers, one centre is x 17, z 9: a point
// at 19.5, 11.5 is 3.54 away and outside radius 3, while 19, 11 is 2.83 away and inside.
bool FieldBoundaries::IsOutsideCorner(glm::vec3 p, float minX, float maxX, float minZ, float maxZ,
                                      glm::vec3& arcCenter) const {
    float r = ArcRadius();
    arcCenter = glm::vec3(0);
    float cx;
    if (p.x >= maxX - r)
        cx = maxX - r;
    else if (p.x <= minX + r)
        cx = minX + r;
    else
        return false;
    if (p.z <= minZ + r)
        arcCenter = {cx, 0, minZ + r};
    else if (p.z >= maxZ - r)
        arcCenter = {cx, 0, maxZ - r};
    // A centre still at zero means that x was near an end but z near neither side, so no corner
    // applies.
    if (glm::dot(arcCenter, arcCenter) < 1e-10f)
        return false;
    glm::vec2 d(p.x - arcCenter.x, p.z - arcCenter.z);
    return glm::length(d) > r;
}

// Edges count as inside, and a positive buffer shrinks the box from both sides.
bool FieldBoundaries::IsWithinBufferBoundaries(glm::vec3 p, float xb, float yb, float zb) const {
    float minX = MinX() + xb, maxX = MaxX() - xb, minZ = MinZ() + zb, maxZ = MaxZ() - zb;
    glm::vec3 arc;
    if (IsOutsideCorner(p, minX, maxX, minZ, maxZ, arc))
        return false;
    return p.x >= minX && p.x <= maxX && p.y >= MinY() + yb && p.y <= MaxY() - yb && p.z >= minZ &&
           p.z <= maxZ;
}

bool FieldBoundaries::IsWithinBallBoundaries(glm::vec3 p) const {
    return IsWithinBufferBoundaries(p, BallBufferX(), BallBufferY(), BallBufferZ());
}
bool FieldBoundaries::IsWithinBallBoundaries(glm::vec3 p, float r) const {
    return IsWithinBufferBoundaries(p, BallBufferX() + r, BallBufferY(), BallBufferZ() + r);
}
glm::vec3 FieldBoundaries::GetPositionInBallBoundaries(glm::vec3 p) const {
    return GetPositionWithinBufferBoundaries(p, BallBufferX(), BallBufferY(), BallBufferZ());
}
glm::vec3 FieldBoundaries::GetPositionInBallBoundaries(glm::vec3 p, float r) const {
    return GetPositionWithinBufferBoundaries(p, BallBufferX() + r, BallBufferY(), BallBufferZ() + r);
}

// Clamps to the box first, then pulls a point beyond a rounded corner onto its arc, towards the
// arc's centre. With default limits and no buffers, (30, 1, 30) becomes (20, 1, 12), then about
// (19.12, 1, 11.12).
glm::vec3 FieldBoundaries::GetPositionWithinBufferBoundaries(glm::vec3 p, float xb, float yb,
                                                             float zb) const {
    float minX = MinX() + xb, maxX = MaxX() - xb, minZ = MinZ() + zb, maxZ = MaxZ() - zb;
    // std::clamp needs ordered bounds; when the buffers exceed the box, std::max collapses the
    // interval to its low end.
    glm::vec3 c{std::clamp(p.x, minX, std::max(minX, maxX)),
                std::clamp(p.y, MinY() + yb, std::max(MinY() + yb, MaxY() - yb)),
                std::clamp(p.z, minZ, std::max(minZ, maxZ))};
    glm::vec3 arc;
    if (!IsOutsideCorner(c, minX, maxX, minZ, maxZ, arc))
        return c;
    glm::vec2 d(c.x - arc.x, c.z - arc.z);
    float len = glm::length(d);
    if (len < 1e-5f)
        return {arc.x, c.y, arc.z};
    d *= ArcRadius() / len;
    return {arc.x + d.x, c.y, arc.z + d.y};
}

bool FieldBoundaries::IsWithinPlayerBoundaries(glm::vec3 p) const {
    return IsWithinBufferBoundaries(p, PlayerBufferX(), 0, PlayerBufferZ());
}
glm::vec3 FieldBoundaries::GetPositionWithinPlayerBoundaries(glm::vec3 p) const {
    return GetPositionWithinBufferBoundaries(p, PlayerBufferX(), 0, PlayerBufferZ());
}

bool FieldBoundaries::IsWithinGoalArea(glm::vec3 p, TeamSide side) const {
    if (side == TeamSide::Home)
        return p.x >= HomeMinGoalAreaX() && p.x <= HomeMaxGoalAreaX() && p.z >= HomeMinGoalAreaZ() &&
               p.z <= HomeMaxGoalAreaZ();
    if (side == TeamSide::Away)
        return p.x >= AwayMinGoalAreaX() && p.x <= AwayMaxGoalAreaX() && p.z >= AwayMinGoalAreaZ() &&
               p.z <= AwayMaxGoalAreaZ();
    return false;
}

bool FieldBoundaries::IsWithinTeamHalf(glm::vec3 p, TeamSide side) const {
    // The centre line x = 0 belongs to neither half.
    return side == TeamSide::Home ? p.x < 0 : p.x > 0;
}

// The result is a fraction from 0 to 1: by default x = -10 gives 10 / 40 = 0.25.
float FieldBoundaries::GetPercentageFieldLength(glm::vec3 p) const {
    float len = AwayMaxGoalAreaX() - HomeMinGoalAreaX();
    return len == 0 ? 0 : Clamp01((p.x - HomeMinGoalAreaX()) / len);
}

bool FieldBoundaries::IsWithinGoalPosts(glm::vec3 p) const {
    // x is not tested, so a true result says nothing about crossing the goal line.
    return p.z >= MinGoalPost() && p.z <= MaxGoalPost() && p.y < GoalPostHeight();
}

void FieldBoundaries::GetWall(glm::vec2 d, std::optional<float>& xWall, std::optional<float>& zWall) const {
    xWall.reset();
    zWall.reset();
    // The direction must be a unit vector to within 1e-5, so (0, 2) matches no wall. Its second
    // component is world z.
    auto is = [&](glm::vec2 axis) { return glm::dot(d - axis, d - axis) < 1e-10f; };
    if (is({0, 1}))
        zWall = MaxZ() - BallBufferZ();
    else if (is({0, -1}))
        zWall = MinZ() + BallBufferZ();
    else if (is({-1, 0}))
        xWall = MinX() + BallBufferX();
    else if (is({1, 0}))
        xWall = MaxX() - BallBufferX();
}

// The wall's sign tells which way is outwards. From x = 15 with a wall at 19.8 the step is 9.6,
// giving 24.6. An x wall wins if both are given.
glm::vec3 FieldBoundaries::GetMirrorPosition(glm::vec3 p, std::optional<float> xWall,
                                             std::optional<float> zWall) {
    if (xWall) {
        float d = 2 * std::abs(*xWall - p.x);
        return {*xWall >= 0 ? p.x + d : p.x - d, p.y, p.z};
    }
    if (zWall) {
        float d = 2 * std::abs(*zWall - p.z);
        return {p.x, p.y, *zWall >= 0 ? p.z + d : p.z - d};
    }
    return p;
}

// The z wall is not read: without an x wall, z is flipped.
glm::vec3 FieldBoundaries::GetMirrorVelocity(glm::vec3 v, std::optional<float> xWall, std::optional<float>) {
    return xWall ? glm::vec3(-v.x, v.y, v.z) : glm::vec3(v.x, v.y, -v.z);
}

GoalAreaRect FieldBoundaries::GetGoalAreaBoundaries(TeamSide side) const {
    if (side == TeamSide::Home)
        return {HomeMinGoalAreaX(), HomeMinGoalAreaZ(), HomeMaxGoalAreaX() - HomeMinGoalAreaX(),
                HomeMaxGoalAreaZ() - HomeMinGoalAreaZ()};
    // Starting from the goal line makes the away width negative: by default X is 20 and Width is
    // 15 - 20 = -5.
    if (side == TeamSide::Away)
        return {AwayMaxGoalAreaX(), AwayMinGoalAreaZ(), AwayMinGoalAreaX() - AwayMaxGoalAreaX(),
                AwayMaxGoalAreaZ() - AwayMinGoalAreaZ()};
    return {};
}

glm::vec3 FieldBoundaries::ClampWithinGoalArea(glm::vec3 p, TeamSide side) const {
    GoalAreaRect r = GetGoalAreaBoundaries(side);
    // The away width is negative, so the edges are put in order for std::clamp. By default, (0, y,
    // 9) becomes (15, y, 5) for Away.
    float x0 = std::min(r.X, r.X + r.Width), x1 = std::max(r.X, r.X + r.Width);
    float z0 = std::min(r.Z, r.Z + r.Height), z1 = std::max(r.Z, r.Z + r.Height);
    return {std::clamp(p.x, x0, x1), p.y, std::clamp(p.z, z0, z1)};
}

glm::vec3 FieldBoundaries::ClampOutsideGoalArea(glm::vec3 p) const {
    // The home z range serves both ends, so the two areas must share it. By default, x = 18 at z =
    // 2 moves to 15.
    if (p.z > HomeMinGoalAreaZ() && p.z < HomeMaxGoalAreaZ())
        p.x = std::clamp(p.x, HomeMaxGoalAreaX(), std::max(HomeMaxGoalAreaX(), AwayMinGoalAreaX()));
    return p;
}

float FieldBoundaries::GetGoalXClosestToCenter(TeamSide side) const {
    return side == TeamSide::Away ? AwayMinGoalAreaX() : HomeMaxGoalAreaX();
}

bool MathPhysicsSolverUtils::KinematicsHelperTrySolveForInitialSpeed(float displacement, float finalSpeed,
                                                                     float acceleration,
                                                                     float& initialSpeed) {
    // Final speed squared is initial speed squared plus 2 * acceleration * displacement. Stopping
    // after 10 at acceleration -5 gives q = 100 and speed 10; at +5, q is -100 and no real speed
    // fits.
    float q = finalSpeed * finalSpeed - 2 * acceleration * displacement;
    if (q < 0) {
        initialSpeed = 0;
        return false;
    }
    initialSpeed = std::sqrt(q);
    return true;
}

// The roots are not sorted: 1, -3, 2 gives 2 then 1, while a negative a puts the smaller first. On
// failure both are 0.
bool MathPhysicsSolverUtils::QuadraticEquationSolver(double a, double b, double c,
                                                     std::pair<double, double>& roots) {
    constexpr double eps = 1.401298464324817e-45;
    roots = {0, 0};
    double disc = b * b - 4 * a * c;
    // A zero a would divide by zero, so KinematicsHelperSolveForT handles the linear case before
    // calling.
    if (disc < 0 || std::abs(a) <= eps)
        return false;
    if (std::abs(c) <= eps)
        roots = {0, -b / a};
    else if (disc <= eps)
        roots = {-b / (2 * a), -b / (2 * a)};
    else
        roots = {(std::sqrt(disc) - b) / (2 * a), (-b - std::sqrt(disc)) / (2 * a)};
    return true;
}

bool MathPhysicsSolverUtils::KinematicsHelperSolveForT(float dist, float v0, float a, float& t) {
    t = 0;
    if (std::abs(a) <= Epsilon) {
        t = dist / v0;
        return true;
    }
    std::pair<double, double> r;
    if (!QuadraticEquationSolver(0.5 * a, v0, -dist, r))
        return false;
    if (r.first < 0 && r.second < 0)
        return false;
    // Two positive roots mean the distance is passed twice, and the later time is taken: distance
    // 3, speed 4, acceleration -2 gives 1 and 3, so t is 3. With opposite signs the positive root
    // is taken.
    if (r.first > 0 && r.second > 0)
        t = static_cast<float>(std::max(r.first, r.second));
    else
        t = static_cast<float>(r.first > 0 ? r.first : r.second);
    return true;
}

}  // namespace orvo
