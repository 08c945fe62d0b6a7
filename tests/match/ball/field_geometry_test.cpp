/*
 * Checks the equation solvers and the field's limits, corners, walls, mirrors and goal areas
 * against values worked out by hand. The field is default-constructed, so these expectations
 * depend on its default dimensions.
 */
#include <gtest/gtest.h>

#include "match/core/shared/field_boundaries.h"

namespace orvo {
namespace {

TEST(FieldGeometry, QuadraticAndKinematics) {
    struct Q {
        double a, b, c;
        bool ok;
        double r1, r2;
    };
    // The larger root comes first. A zero leading coefficient is refused even though 2x + 1 has a
    // root, and a refused case leaves the pair at zero.
    const Q cases[] = {{1, -3, 2, true, 2, 1},
                       {1, 2, 1, true, -1, -1},
                       {0, 2, 1, false, 0, 0},
                       {1, 0, 1, false, 0, 0},
                       {2, 4, 0, true, 0, -2}};
    for (const Q& q : cases) {
        std::pair<double, double> r;
        EXPECT_EQ(MathPhysicsSolverUtils::QuadraticEquationSolver(q.a, q.b, q.c, r), q.ok);
        EXPECT_DOUBLE_EQ(r.first, q.r1);
        EXPECT_DOUBLE_EQ(r.second, q.r2);
    }
    float t;
    ASSERT_TRUE(MathPhysicsSolverUtils::KinematicsHelperSolveForT(10, 10, 0, t));
    EXPECT_FLOAT_EQ(t, 1);
    // 9 = 10t - t² holds at t = 1 and at t = 9, and the later time is the one expected.
    ASSERT_TRUE(MathPhysicsSolverUtils::KinematicsHelperSolveForT(9, 10, -2, t));
    EXPECT_NEAR(t, 9, 1e-4f);
    // A range of no width would divide by zero; 0 is expected instead.
    EXPECT_FLOAT_EQ(Range(2, 2).InverseLerp(5), 0);
}

TEST(FieldGeometry, LimitsCornersWallsAndMirrors) {
    FieldBoundaries f;  // x ±20, z ±12, corner radius 3
    EXPECT_TRUE(f.IsWithinBufferBoundaries({20, 0, 0}, 0, 0, 0));
    EXPECT_TRUE(f.IsWithin({30, 0, 1}));  // across the goal mouth, behind the line
    glm::vec3 arc;
    EXPECT_FALSE(f.IsOutsideCorner({17, 0, 6}, -20, 20, -12, 12, arc));
    EXPECT_FALSE(f.IsOutsideCorner({20, 0, 9}, -20, 20, -12, 12, arc));  // exactly r from the arc centre
    // The arc centre is (17, 9), one radius in from both lines. This point is 2.9 away on each
    // axis, about 4.1 in all, so it lies beyond the radius of 3.
    EXPECT_TRUE(f.IsOutsideCorner({19.9f, 0, 11.9f}, -20, 20, -12, 12, arc));
    glm::vec3 in = f.GetPositionWithinBufferBoundaries({25, 1, 25}, 0, 0, 0);
    EXPECT_NEAR(glm::distance(glm::vec2(in.x, in.z), glm::vec2(17, 9)), 3, 1e-4f);
    std::optional<float> x, z;
    f.GetWall({0.5f, 0}, x, z);
    EXPECT_FALSE(x || z);
    f.GetWall({1, 0}, x, z);
    ASSERT_TRUE(x);
    EXPECT_FLOAT_EQ(*x, 20 - f.BallBufferX());
    // Mirroring about z = -10 gives 2·(-10) - 2 = -22; the axis without a mirror line keeps its
    // value.
    EXPECT_EQ(FieldBoundaries::GetMirrorPosition({4, 0, 2}, std::nullopt, -10.0f), glm::vec3(4, 0, -22));
    GoalAreaRect away = f.GetGoalAreaBoundaries(TeamSide::Away);
    // The away area has a negative width: X is its larger edge and the width runs back toward
    // smaller x.
    EXPECT_LT(away.Width, 0);
    EXPECT_FLOAT_EQ(away.X + away.Width, f.AwayMinGoalAreaX());
    EXPECT_FLOAT_EQ(f.GetPercentageFieldLength({-30, 0, 0}), 0);
    EXPECT_FLOAT_EQ(f.GetPercentageFieldLength({30, 0, 0}), 1);
    // The exact centre belongs to neither half.
    EXPECT_FALSE(f.IsWithinTeamHalf({0, 0, 0}, TeamSide::Home));
    EXPECT_FALSE(f.IsWithinTeamHalf({0, 0, 0}, TeamSide::Away));
}

}  // namespace
}  // namespace orvo
