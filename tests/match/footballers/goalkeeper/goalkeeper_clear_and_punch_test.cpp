/*
 * Checks the goalkeeper's clearing kick and the delay before his punch stuns, using default tuning
 * apart from one kick height set to zero.
 */
#include <gtest/gtest.h>

#include "match/footballers/goalkeeper/goalkeeper_clear_and_punch.h"
#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"

namespace orvo {
namespace {

TEST(GoalkeeperClearAndPunch, ClearanceSpeedAndDirection) {
    MPGoalkeeperGlobalStats tuning;  // 8.25 to 12, 35% affected, height 0.7
    const glm::vec3 forward{1, 0, 0};
    // Even at 0 the affected share of the range is added: 8.25 + 0.35 * (12 - 8.25) = 9.5625.
    // Without a stick the kick goes along forward.
    EXPECT_NEAR(glm::length(CalculateClearBallVelocity(tuning, 0, {0, 0}, forward)), 9.5625f, 1e-4f);
    const glm::vec3 full = CalculateClearBallVelocity(tuning, 1, {0, 2}, forward);
    EXPECT_NEAR(glm::length(full), 12, 1e-4f);
    EXPECT_NEAR(full.y / full.z, 0.35f, 1e-5f);  // the stick (0, 2) normalised with the 0.7 lift
    EXPECT_EQ(full.x, 0);
    tuning.ClearKickHeight = 0;
    EXPECT_EQ(CalculateClearBallVelocity(tuning, 1, {0, 0}, {0, 1, 0}), glm::vec3(0));  // no direction at all
}

TEST(GoalkeeperClearAndPunch, StunLandsWhenThePunchArrives) {
    MPGoalkeeperGlobalStats tuning;  // 0.3 s, contact at 1
    // Fits 0.3 * (1 - 1 / 2) = 0.15. Up to the contact distance of 1 there is no delay, and far
    // away it approaches the full 0.3.
    EXPECT_FLOAT_EQ(CalculateStunDelay(tuning, 2), 0.15f);
    EXPECT_FLOAT_EQ(CalculateStunDelay(tuning, 0.5f), 0);
    EXPECT_FLOAT_EQ(CalculateStunDelay(tuning, 0), 0);
    EXPECT_FLOAT_EQ(CalculateStunDelay(tuning, 1e9f), 0.3f);
}

}  // namespace
}  // namespace orvo
