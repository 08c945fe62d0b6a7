// The arena's geometry on a known box: limits inclusive, rounded corners, walls, goal areas, solvers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/core/field/field_boundaries.h"

namespace orvo {
namespace {

/// x -20..20, y 0..10, z -12..12, corners of radius 3, goal areas 5 deep and 10 wide, no buffers.
void NoBuffers(FieldBoundaries& field) {
    field.m_BallBufferX = field.m_BallBufferY = field.m_BallBufferZ = 0;
    field.m_PlayerBufferX = field.m_PlayerBufferZ = 0;
}

TEST(FieldBoundaries, LimitsAreInclusiveAndRoundedCornersCutTheBox) {
    FieldBoundaries field;
    NoBuffers(field);
    struct Case {
        glm::vec3 p;
        bool inside;
    };
    const Case cases[] = {
        {{20, 0, 0}, true},           // on the end wall
        {{20.01f, 5, 0}, false},
        {{0, 10, 12}, true},          // ceiling and side wall
        {{17, 0, 12}, true},          // where the corner arc meets the side wall
        {{20, 0, 12}, false},         // the box's corner lies outside the arc
        {{17 + 3 * 0.7071f, 0, 9 + 3 * 0.7071f}, true},  // on the arc
        {{17 + 3 * 0.72f, 0, 9 + 3 * 0.72f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field.IsWithinBufferBoundaries(c.p, 0, 0, 0), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
    // Across the goal mouth anything counts, even behind the goal line and above the ceiling.
    EXPECT_TRUE(field.IsWithin({30, 50, 2.9f}));
    EXPECT_FALSE(field.IsWithin({30, 5, 3}));
    // The clamp moves a corner point onto the arc.
    glm::vec3 clamped = field.GetPositionWithinBufferBoundaries({25, 4, 20}, 0, 0, 0);
    EXPECT_NEAR(glm::length(glm::vec2(clamped.x - 17, clamped.z - 9)), 3, 1e-4);
    EXPECT_EQ(clamped.y, 4);
    EXPECT_TRUE(field.IsWithinTeamHalf({-0.1f, 0, 0}, TeamSide::Home));
    EXPECT_FALSE(field.IsWithinTeamHalf({0, 0, 0}, TeamSide::Home));
    EXPECT_FALSE(field.IsWithinTeamHalf({0, 0, 0}, TeamSide::Away));
    EXPECT_EQ(field.GetPercentageFieldLength({-25, 0, 0}), 0);
    EXPECT_EQ(field.GetPercentageFieldLength({25, 0, 0}), 1);
    EXPECT_FLOAT_EQ(field.GetPercentageFieldLength({0, 0, 0}), 0.5f);
}

// Between the corner bands the answer is found without looking for a corner; on the bands' edges, just
// either side of them and beyond the walls it must still be the corner rule's and the box's, with buffers
// and a scaled pitch too.
TEST(FieldBoundaries, WithinBuffersAgreesWithTheCornerRuleOnEveryBandEdge) {
    FieldBoundaries field;
    field.PitchScale = 1.25f;
    struct Buffers {
        float x, y, z;
    };
    for (const Buffers b : {Buffers{0, 0, 0}, Buffers{0.5f, 0, 0.5f}, Buffers{0.11f, 0.11f, 0.11f}}) {
        const float minX = field.MinX() + b.x, maxX = field.MaxX() - b.x;
        const float minZ = field.MinZ() + b.z, maxZ = field.MaxZ() - b.z;
        const float r = field.ArcRadius();
        std::vector<float> xs{0}, zs{0};
        for (float edge : {minX, minX + r, maxX - r, maxX})
            for (float x :
                 {edge, std::nextafter(edge, -1e9f), std::nextafter(edge, 1e9f), edge - 0.3f, edge + 0.3f})
                xs.push_back(x);
        for (float edge : {minZ, minZ + r, maxZ - r, maxZ})
            for (float z :
                 {edge, std::nextafter(edge, -1e9f), std::nextafter(edge, 1e9f), edge - 0.3f, edge + 0.3f})
                zs.push_back(z);
        for (float x : xs)
            for (float z : zs)
                for (float y : {b.y, -0.01f, field.MaxY() - b.y + 0.01f}) {
                    const glm::vec3 p(x, y, z);
                    glm::vec3 arc;
                    const bool expected = !field.IsOutsideCorner(p, minX, maxX, minZ, maxZ, arc) &&
                                          minX <= x && x <= maxX && field.MinY() + b.y <= y &&
                                          y <= field.MaxY() - b.y && minZ <= z && z <= maxZ;
                    EXPECT_EQ(field.IsWithinBufferBoundaries(p, b.x, b.y, b.z), expected)
                        << x << "," << y << "," << z;
                }
    }
}

TEST(FieldBoundaries, WallsMirrorsAndGoalAreas) {
    FieldBoundaries field;
    NoBuffers(field);
    std::optional<float> x, z;
    field.GetWall({1, 0}, x, z);
    EXPECT_EQ(x, 20.0f);
    EXPECT_FALSE(z);
    for (glm::vec2 direction : {glm::vec2(0.7071f, 0.7071f), glm::vec2(0.5f, 0)}) {
        field.GetWall(direction, x, z);
        EXPECT_FALSE(x || z);
    }
    EXPECT_EQ(field.GetMirrorPosition({18, 1, 0}, 20.0f, std::nullopt), glm::vec3(22, 1, 0));
    EXPECT_EQ(field.GetMirrorPosition({0, 1, -10}, std::nullopt, -12.0f), glm::vec3(0, 1, -14));
    EXPECT_THROW(field.GetMirrorPosition({0, 0, 0}, std::nullopt, std::nullopt), std::invalid_argument);
    EXPECT_EQ(field.GetMirrorVelocity({1, 2, 3}, std::nullopt, 12.0f), glm::vec3(1, 2, -3));

    FieldRect away = field.GetGoalAreaBoundaries(TeamSide::Away);
    EXPECT_LT(away.width, 0);
    EXPECT_EQ(away.x + away.width, field.AwayMinGoalAreaX());
    EXPECT_EQ(field.ClampWithinGoalArea({0, 1, 9}, TeamSide::Away), glm::vec3(15, 1, 5));
    EXPECT_EQ(field.ClampWithinGoalArea({3, 1, 3}, TeamSide::None), glm::vec3(0, 1, 0));
    EXPECT_EQ(field.ClampOutsideGoalArea({-19, 0, 0}), glm::vec3(-15, 0, 0));
    EXPECT_EQ(field.ClampOutsideGoalArea({-19, 0, 8}), glm::vec3(-19, 0, 8));
    field.PitchScale = 2;
    EXPECT_EQ(field.MaxX(), 40);
    EXPECT_EQ(field.m_GoalPostHeight, 2.2f);  // the posts are not scaled
}

TEST(MathPhysicsSolverUtils, QuadraticRootsAndTimeToCoverADistance) {
    using namespace MathPhysicsSolverUtils;
    struct Case {
        double a, b, c;
        bool ok;
        double r1, r2;
    };
    const Case cases[] = {{1, -3, 2, true, 2, 1}, {1, 2, 1, true, -1, -1}, {0, 2, 1, false, 0, 0},
                          {1, 0, 1, false, 0, 0}, {2, 4, 0, true, 0, -2}};
    for (const Case& c : cases) {
        double r1 = 9, r2 = 9;
        EXPECT_EQ(QuadraticEquationSolver(c.a, c.b, c.c, r1, r2), c.ok);
        EXPECT_DOUBLE_EQ(r1, c.r1);
        EXPECT_DOUBLE_EQ(r2, c.r2);
    }
    float t = 0;
    EXPECT_TRUE(KinematicsHelperSolveForT(10, 10, 0, t));
    EXPECT_FLOAT_EQ(t, 1);
    EXPECT_TRUE(KinematicsHelperSolveForT(9, 10, -2, t));
    EXPECT_FLOAT_EQ(t, 9);
    float v = 1;
    EXPECT_FALSE(KinematicsHelperTrySolveForInitialSpeed(10, 1, 1, v));
    EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace orvo
