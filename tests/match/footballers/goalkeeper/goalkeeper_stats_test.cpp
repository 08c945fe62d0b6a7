/*
 * Checks how the goalkeeper's stats turn into damage thresholds, recovery times and throw speed,
 * and how his shot counter follows saves and goals.
 */
#include <gtest/gtest.h>

#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "match/footballers/goalkeeper/goalkeeper_stats.h"

namespace orvo {
namespace {

TEST(GoalkeeperStats, ThresholdsRecoveryAndThrowSpeedByStat) {
    MPGoalkeeperGlobalStats tuning;
    // A straight line makes the recovery times easy to work out: halfway between 1 and 4 is 2.5.
    tuning.ParryRecoveryCurve = AnimationCurve::Linear(0, 0, 1, 1);
    struct Case {
        int base;
        float parry, goal, parryRecovery, passSpeed;
    };
    // Each value runs evenly from base 0 to base 100, so the middle row is the average of the
    // outer two, such as (15 + 20) / 2 = 17.5 for the throw.
    const Case cases[] = {{0, 50, 70, 1, 15}, {50, 55, 75, 2.5f, 17.5f}, {100, 60, 80, 4, 20}};
    for (const Case& c : cases) {
        MPGameGoalkeeperStats stats{c.base, c.base, c.base, c.base};
        EXPECT_FLOAT_EQ(GetParryDamageThreshold(tuning, stats), c.parry) << c.base;
        EXPECT_FLOAT_EQ(GetGoalDamageThreshold(tuning, stats), c.goal) << c.base;
        EXPECT_FLOAT_EQ(CalculateParryRecoveryTime(tuning, stats), c.parryRecovery) << c.base;
        EXPECT_FLOAT_EQ(CalculateGoalkeeperPassSpeed(tuning, stats), c.passSpeed) << c.base;
    }
    EXPECT_FLOAT_EQ(GetBasicRecoveryTime(tuning), 1);
}

// The total counts shots he kept out; the recent count is a streak that lasts while saves follow
// each other within 20 s. The calls share one counter, so their order and times matter.
TEST(GoalkeeperStats, ShotCounterCountsSavesAndStreaks) {
    MPGoalkeeperGlobalStats tuning;
    MPGoalkeeperShotCounter counter(tuning);
    counter.OnSave(SaveOutcome::Catch, 5);  // within 20 s of the start: counts as recent
    EXPECT_EQ(counter.GetTotalShotsFaced(), 1);
    EXPECT_EQ(counter.GetRecentShotsFaced(), 1);
    // Neither a miss nor a concession through OnSave adds to the total.
    counter.OnSave(SaveOutcome::Miss, 6);
    counter.OnSave(SaveOutcome::Concede, 7);
    EXPECT_EQ(counter.GetTotalShotsFaced(), 1);
    counter.OnSave(SaveOutcome::Parry, 25);  // exactly 20 s later: the streak goes on
    EXPECT_EQ(counter.GetRecentShotsFaced(), 2);
    // 45.1 - 25 = 20.1 s. This save still adds to the total, which makes 3, but it does not count
    // towards the new streak.
    counter.OnSave(SaveOutcome::Catch, 45.1f);  // more than 20 s: the streak restarts at 0
    EXPECT_EQ(counter.GetRecentShotsFaced(), 0);
    EXPECT_EQ(counter.GetTotalShotsFaced(), 3);

    counter.OnGoalScored(TeamSide::Home, TeamSide::Home);  // his own team scored
    EXPECT_EQ(counter.GetTotalShotsFaced(), 3);
    // A goal by the other side clears both counts.
    counter.OnGoalScored(TeamSide::Away, TeamSide::Home);
    EXPECT_EQ(counter.GetTotalShotsFaced(), 0);
    EXPECT_EQ(counter.GetRecentShotsFaced(), 0);
    counter.OnSave(SaveOutcome::Catch, 50);  // the last save's time was kept: 4.9 s ago
    EXPECT_EQ(counter.GetRecentShotsFaced(), 1);
}

}  // namespace
}  // namespace orvo
