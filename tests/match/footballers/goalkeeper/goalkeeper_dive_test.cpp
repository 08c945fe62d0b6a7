/*
 * Checks which save animation a dive gets, how fast the goalkeeper moves in a dive or punch, and
 * where he stands for a given ball. The functions are called directly with the default tuning, so
 * changing those defaults changes the expected values here.
 */
#include <gtest/gtest.h>

#include "match/footballers/goalkeeper/goalkeeper_dive.h"
#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "match/footballers/goalkeeper/goalkeeper_positioning.h"

namespace orvo {
namespace {

using A = GoalkeeperAnimationState;

TEST(GoalkeeperDive, SaveAnimationByHeightSideCatchAndProximity) {
    // Goalkeeper at the origin, his right +x. Ground below 0.4, high above 0.8, sideways beyond a dot of
    // 0.5, a proximity save within 2.
    struct Case {
        const char* what;
        glm::vec3 destination;
        bool caught, ballIdle;
        A expected;
    };
    // Straight ahead there is neither left nor right: a near catch then takes the right-hand clip,
    // while a far catch or a miss has a central one. The first and fifth rows share a destination
    // and differ in the idle ball, which turns the slight dive into a full one.
    const Case cases[] = {
        {"near low catch, left", {-1, 0.2f, 0.5f}, true, false, A::DiveLowSlightLeftCatch},
        {"near low catch, ahead", {0, 0.2f, 1}, true, false, A::DiveLowSlightRightCatch},
        {"near medium catch, right", {1, 0.6f, 0.2f}, true, false, A::DiveSlightRightCatch},
        {"near medium catch, left", {-1, 0.6f, 0.2f}, true, false, A::DiveSlightLeftCatch},
        {"near catch of an idle ball", {-1, 0.2f, 0.5f}, true, true, A::DiveLowLeftCatch},
        {"far low catch, centre", {0, 0.2f, 3}, true, false, A::DiveLowCentreCatch},
        {"far medium catch, right", {3, 0.5f, 0}, true, false, A::DiveRightCatch},
        {"near high catch", {-1, 1, 0}, true, false, A::DiveHighLeftCatch},
        {"high parry, right", {3, 1.5f, 0}, false, false, A::DiveHighRight},
        {"medium miss, ahead", {0, 0.5f, 3}, false, false, A::DiveFront},
        {"low miss, left", {-3, 0, 0}, false, false, A::DiveLowLeft},
    };
    MPGoalkeeperGlobalStats tuning;
    for (const Case& c : cases) {
        // Just the fields that vary are set; the goalkeeper's own place and facing keep the
        // defaults of the input type.
        SaveAnimationInput input;
        input.Destination = c.destination;
        input.Catch = c.caught;
        input.BallIdle = c.ballIdle;
        EXPECT_EQ(DetermineSaveAnimation(tuning, input), c.expected) << c.what;
    }
}

TEST(GoalkeeperDive, VelocitiesWithoutDividingByZero) {
    MPGoalkeeperGlobalStats tuning;
    // The way is (2, 2, -1) in half a second, which would be (4, 4, -2); a dive drops the vertical
    // part. A time of zero gives no velocity instead of infinity.
    EXPECT_EQ(CalculateDiveVelocity({1, 0, 1}, {3, 2, 0}, 0.5f), glm::vec3(4, 0, -2));
    EXPECT_EQ(CalculateDiveVelocity({1, 0, 1}, {3, 2, 0}, 0), glm::vec3(0));
    // The animation follows the dive time up to a limit of 0.4.
    EXPECT_FLOAT_EQ(CalculateAnimDiveTime(tuning, 1), 0.4f);
    EXPECT_FLOAT_EQ(CalculateAnimDiveTime(tuning, 0.25f), 0.25f);
    // Unlike a dive, a punch keeps its height: the offset divided by 0.3 s gives (1, 2, -1).
    EXPECT_EQ(CalculatePunchVelocity(tuning, {0, 0, 0}, {0.3f, 0.6f, -0.3f}), glm::vec3(1, 2, -1));
    tuning.TackleAnimDuration = 0;
    EXPECT_EQ(CalculatePunchVelocity(tuning, {0, 0, 0}, {1, 0, 0}), glm::vec3(0));
}

TEST(GoalkeeperPositioning, TargetFollowsTheBallWithinHisGoalArea) {
    MPGoalkeeperGlobalStats tuning;         // x weight 0.2, z weight 0.8
    const FieldRect home{-15, -5, -5, 10};  // edge at x -15, goal line at -20
    // The ball is far out, so x stops at the edge of the area, while z is 0.8 * 5 = 4. The ball's
    // height is ignored.
    EXPECT_EQ(DetermineGoalkeeperTargetPosition(tuning, {0, 1, 5}, home), glm::vec3(-15, 0, 4));
    // x is -15 + 0.2 * (-20 + 15) = -16. z would be 0.8 * -10 = -8 and is held at the side of the
    // area, -5.
    EXPECT_EQ(DetermineGoalkeeperTargetPosition(tuning, {-20, 0, -10}, home), glm::vec3(-16, 0, -5));
    const FieldRect away{15, -5, 5, 10};
    // The away area is mirrored, with its edge at 15: 15 + 0.2 * (25 - 15) = 17.
    EXPECT_EQ(DetermineGoalkeeperTargetPosition(tuning, {25, 0, 0}, away), glm::vec3(17, 0, 0));
}

}  // namespace
}  // namespace orvo
