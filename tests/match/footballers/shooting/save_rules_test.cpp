/*
 * Judges shots at goal in three steps: where the goalkeeper meets the ball, how much damage the
 * shot does there, and which outcome that damage gives. CalculateDiveDestination asks ShotAtX for
 * the crossing point, and the distance from GoalkeeperTarget to it sets the dive multiplier.
 * Damage is the quality's damage times that multiplier, plus stat damage and bonuses, less the
 * distance reduction. A Miss, an automatic goal or a false GoalkeeperInMove settles the outcome
 * whatever the damage is. The cases run on hand-set numbers, apart from the last test, which loads
 * its tuning from content.
 */
#include <gtest/gtest.h>

#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "match/footballers/shared/soccer_player_global_stats.h"
#include "match/footballers/shooting/save_rules.h"

#include "engine/content/content.h"

namespace orvo {
namespace {

// Ball at x 0, the goalkeeper's goal at x 10 and his positioning target at (9, 0, 0); the shot crosses every
// x at height 0 and the row's z, so the dive is |z| long. The shooter stands 10 from goal.
struct SaveFixture {
    MPGoalkeeperGlobalStats keeper;
    SoccerPlayerGlobalStats shooter;
    SaveSituation situation;
    ShotData shot;
    float crossingZ = 0;

    SaveFixture() {
        shooter.WeakShotDamge = 20;
        shooter.CommonShotDamage = 40;
        shooter.AwesomeShotDamage = 60;
        shooter.MaxDistanceDamageReduction = 0;  // distance reduces nothing unless a case says so
        StatDamage(0);
        // The situation keeps plain pointers to the two tuning members, and ShotAtX keeps this, so
        // a fixture has to stay where it was built. A copy would go on reading the first one's
        // values.
        situation.GoalkeeperTuning = &keeper;
        situation.ShooterTuning = &shooter;
        situation.GoalkeeperTarget = {9, 0, 0};
        situation.OppositionGoalPosition = {10, 0, 0};
        situation.ShooterPosition = {0, 0, 0};
        // Set to 0 and not left empty: a missing lead is worth 1 damage and would shift the
        // expected figures by that much.
        situation.PossessionLead = 0.0f;
        // Reads crossingZ when it is called, so a test can move the crossing after construction.
        // The time to reach any x is a fixed 0.5.
        situation.ShotAtX = [this](float x) { return ShotCrossing{{x, 0, crossingZ}, 0.5f}; };
        shot.shotDestination = {10, 1, 0};
    }
    // Equal ends give the same stat damage whatever the shooting stat is, so a case can add an
    // exact amount.
    void StatDamage(float damage) { shooter.ShotStatMinDamage = shooter.ShotStatMaxDamage = damage; }
};

TEST(SaveRules, OutcomesFollowDamageAroundEachThreshold) {
    struct Case {
        const char* what;
        ShotTimingQuality quality;
        // The sign of diveZ does not matter: 0.5 and -0.5 both give the multiplier half-way
        // between 0.75 and 1.5, which is 1.125.
        float diveZ, statDamage;
        int handling = 0, goalLead = 0, totalSaves = 0, recentSaves = 0;
        // Worked out by hand from the other columns: the half dive below parry is 40 x 1.125 +
        // 4.99 = 49.99, and the five-save row is 60 x 0.75 + 14.99 + 5 + 5 = 69.99.
        float expectedDamage;
        // A threshold belongs to the worse outcome for the goalkeeper: exactly 50 is a Parry and
        // exactly 70 a Concede.
        SaveOutcome expected;
        // Last and with a default, so that only the rows about the goal threshold need to name it.
        int diving = 0;
    };
    // Thresholds with handling 0 and diving 0: parry 50, goal 70. Dive multiplier 0.75 standing,
    // 1.5 at a dive of 1 or more.
    const Case cases[] = {
        {"just below parry", ShotTimingQuality::Awesome, 0, 4.99f, 0, 0, 0, 0, 49.99f, SaveOutcome::Catch},
        {"on parry threshold", ShotTimingQuality::Awesome, 0, 5, 0, 0, 0, 0, 50, SaveOutcome::Parry},
        {"just below goal", ShotTimingQuality::Awesome, 0, 24.99f, 0, 0, 0, 0, 69.99f, SaveOutcome::Parry},
        {"on goal threshold", ShotTimingQuality::Awesome, 0, 25, 0, 0, 0, 0, 70, SaveOutcome::Concede},
        {"weak shot, long dive", ShotTimingQuality::Weak, 1, 0, 0, 0, 0, 0, 30, SaveOutcome::Catch},
        {"common shot, long dive", ShotTimingQuality::Common, 2, 0, 0, 0, 0, 0, 60, SaveOutcome::Parry},
        {"awesome shot, long dive", ShotTimingQuality::Awesome, 1, 0, 0, 0, 0, 0, 90, SaveOutcome::Concede},
        {"half dive below parry", ShotTimingQuality::Common, 0.5f, 4.99f, 0, 0, 0, 0, 49.99f,
         SaveOutcome::Catch},
        {"half dive on parry", ShotTimingQuality::Common, -0.5f, 5, 0, 0, 0, 0, 50, SaveOutcome::Parry},
        {"best handling raises parry to 60", ShotTimingQuality::Awesome, 0, 14.99f, 100, 0, 0, 0, 59.99f,
         SaveOutcome::Catch},
        {"on the raised parry threshold", ShotTimingQuality::Awesome, 0, 15, 100, 0, 0, 0, 60,
         SaveOutcome::Parry},
        {"a five-goal lead adds 5", ShotTimingQuality::Awesome, 0, 0, 0, 5, 0, 0, 50, SaveOutcome::Parry},
        {"a trailing keeper gets no bonus", ShotTimingQuality::Awesome, 0, 0, 0, -3, 0, 0, 45,
         SaveOutcome::Catch},
        {"five saves add 5 twice", ShotTimingQuality::Awesome, 0, 14.99f, 0, 0, 5, 5, 69.99f,
         SaveOutcome::Parry},
        {"half-way saves on the curve", ShotTimingQuality::Common, 0, 17.5f, 0, 0, 0, 0, 47.5f,
         SaveOutcome::Catch},
        {"best diving raises goal to 80", ShotTimingQuality::Awesome, 0, 34.99f, 0, 0, 0, 0, 79.99f,
         SaveOutcome::Parry, 100},
        {"on the raised goal threshold", ShotTimingQuality::Awesome, 0, 35, 0, 0, 0, 0, 80,
         SaveOutcome::Concede, 100},
    };
    for (const Case& c : cases) {
        SaveFixture f;
        f.StatDamage(c.statDamage);
        f.crossingZ = c.diveZ;
        f.shot.ShotQuality = c.quality;
        f.situation.GoalkeeperStats.HandlingBase = c.handling;
        f.situation.GoalkeeperStats.DivingBase = c.diving;
        f.situation.GoalDifference = static_cast<float>(c.goalLead);
        f.situation.TotalShotsFaced = c.totalSaves;
        f.situation.RecentShotsFaced = c.recentSaves;
        float diveTime = 0;
        const glm::vec3 destination = MatchUtils::CalculateDiveDestination(f.situation, f.shot, diveTime);
        // The damage call needs the dive length handed in, while CalculateSaveData below gets only
        // the situation and the shot. Checking both on one row ties the figure to the outcome.
        const float damage = MatchUtils::CalculateShotDamage(
            glm::distance(f.situation.GoalkeeperTarget, destination), f.situation, f.shot);
        // The tolerance is far below the 0.01 that separates the rows on either side of a
        // threshold, so 49.99 cannot pass for 50.
        EXPECT_NEAR(damage, c.expectedDamage, 1e-4f) << c.what;
        EXPECT_EQ(MatchUtils::CalculateSaveData(f.situation, f.shot).SaveOutcome, c.expected) << c.what;
    }
}

TEST(SaveRules, BonusesAndDistanceReductionAddUp) {
    SaveFixture f;
    f.shot.ShotQuality = ShotTimingQuality::Common;  // 0.75 x 40 = 30
    f.situation.GoalDifference = 2.5f;               // ease-in-out at 0.5: 2.5
    f.situation.PossessionLead = 30.0f;              // top of 5..30 s: 5
    f.shooter.MinDistanceDamageReduction = 0;
    f.shooter.MaxDistanceDamageReduction = 10;
    // The reduction grows from 0 to 10 between these two distances, so a shooter 15 out is
    // half-way and loses 5.
    f.shooter.MinimumSweetSpotDistance = 10;
    f.shooter.MaximumSweetSpotDistance = 20;
    f.situation.ShooterPosition = {-5, 0, 0};  // 15 from goal: reduction 5
    // A dive length of 0 keeps the multiplier at 0.75.
    const ShotDamageInfo info = MatchUtils::CalculateShotDamageInfo(0, f.situation, f.shot);
    EXPECT_FLOAT_EQ(info.GoalDifferenceBonusDamage, 2.5f);
    EXPECT_FLOAT_EQ(info.LessPossessionBonusDamage, 5);
    EXPECT_FLOAT_EQ(info.TotalShotsBonusDamage, 0);
    EXPECT_FLOAT_EQ(info.TotalDamage, 30 + 2.5f + 5 - 5);

    f.situation.PossessionLead.reset();  // either team's statistics missing
    // An empty lead gives a flat 1, unlike a lead of 0, which gives nothing.
    EXPECT_FLOAT_EQ(MatchUtils::CalculateLessPossessionBonusDamage(f.situation), 1);

    // Equal ends of an x range give the curve at 0.
    AnimationCurve constant = AnimationCurve::Linear(0, 0.4f, 1, 0.4f);
    // The curve's 0.4 is applied to the output range 0 to 10, giving 4. The 7 plays no part, as an
    // x range without width has no position to work out.
    EXPECT_FLOAT_EQ(MatchUtils::CalculateBonusDamage(7, constant, {3, 3}, {0, 10}), 4);
}

TEST(SaveRules, MissAutomaticGoalsAndBusyKeepers) {
    SaveFixture f;
    f.shot.ShotQuality = ShotTimingQuality::Miss;
    f.situation.GoalAutomaticallyScored = true;
    // Both conditions hold here, and the Miss wins over the automatic goal.
    EXPECT_EQ(MatchUtils::CalculateSaveData(f.situation, f.shot).SaveOutcome, SaveOutcome::Miss);

    f.shot.ShotQuality = ShotTimingQuality::Weak;  // damage 15, an easy catch otherwise
    EXPECT_EQ(MatchUtils::CalculateSaveData(f.situation, f.shot).SaveOutcome, SaveOutcome::Concede);
    f.situation.GoalAutomaticallyScored = false;
    // The same 15 damage now concedes for another reason: with this flag false the damage is not
    // what decides.
    f.situation.GoalkeeperInMove = false;
    const GoalkeeperSaveData conceded = MatchUtils::CalculateSaveData(f.situation, f.shot);
    EXPECT_EQ(conceded.SaveOutcome, SaveOutcome::Concede);
    // The dive takes 1.4 times the ball's 0.5 to the crossing, 0.7 in all, so it ends after the
    // ball has passed. The catch below takes exactly 0.5.
    EXPECT_FLOAT_EQ(conceded.DiveTime, 0.5f * 1.4f);
    EXPECT_FLOAT_EQ(conceded.RecoveryTime, 1);
    EXPECT_FLOAT_EQ(conceded.DamageTaken, 0);

    f.situation.GoalkeeperInMove = true;
    const GoalkeeperSaveData caught = MatchUtils::CalculateSaveData(f.situation, f.shot);
    EXPECT_EQ(caught.SaveOutcome, SaveOutcome::Catch);
    EXPECT_FLOAT_EQ(caught.DiveTime, 0.5f);
}

TEST(SaveRules, ParryRecoveryFollowsTheRecoveryStat) {
    SaveFixture f;
    // A straight line makes the recovery time follow the stat evenly, so the middling 50 can be
    // checked without knowing the default curve's shape.
    f.keeper.ParryRecoveryCurve = AnimationCurve::Linear(0, 0, 1, 1);
    f.situation.GoalkeeperStats.RecoveryBase = 50;
    f.shot.ShotQuality = ShotTimingQuality::Awesome;
    f.StatDamage(10);  // 55: parried
    const GoalkeeperSaveData save = MatchUtils::CalculateSaveData(f.situation, f.shot);
    EXPECT_EQ(save.SaveOutcome, SaveOutcome::Parry);
    EXPECT_FLOAT_EQ(save.RecoveryTime, 2.5f);
}

TEST(SaveRules, WhereTheGoalkeeperMeetsTheShot) {
    SaveFixture f;
    std::vector<float> asked;
    // Replaces the fixture's crossing with one that depends on x, and records each x asked for so
    // that the order of the questions can be checked too. The ball is 3 high before x 9.2 and 1
    // high from there on.
    f.situation.ShotAtX = [&](float x) {
        asked.push_back(x);
        return ShotCrossing{{x, x < 9.2f ? 3.0f : 1.0f, 0}, x / 10};
    };
    f.shot.shotDestination = {10, 1, 0};
    // At his x (9) the shot is 3 high, above the 2 he can reach: met 0.5 before the goal line.
    float diveTime = 0;
    glm::vec3 at = MatchUtils::CalculateDiveDestination(f.situation, f.shot, diveTime);
    // Exactly two questions: his own x first, then 10 - 0.5 = 9.5 because the first answer was too
    // high. The dive time comes from the second answer, 9.5 / 10 = 0.95.
    EXPECT_EQ(asked, (std::vector<float>{9, 9.5f}));
    EXPECT_FLOAT_EQ(at.x, 9.5f);
    EXPECT_FLOAT_EQ(diveTime, 0.95f);

    // Positioned behind the ball (a shot from behind his line): halfway between ball and destination.
    asked.clear();
    // His x of 9 no longer lies between the ball at 9.5 and the destination at 10.5, so the
    // middle, 10, is asked for first. The ball is 1 high there, within reach, and the point is
    // kept.
    f.situation.BallPosition = {9.5f, 0, 0};
    f.shot.shotDestination = {10.5f, 1, 0};
    at = MatchUtils::CalculateDiveDestination(f.situation, f.shot, diveTime);
    EXPECT_FLOAT_EQ(asked.front(), 10);
    EXPECT_FLOAT_EQ(at.x, 10);

    // The end point itself does not count as between the two. The check works in both directions
    // along x: -9 lies between 0 and -10.
    EXPECT_FALSE(MatchUtils::IsValidSaveXValue(10, {10, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(MatchUtils::IsValidSaveXValue(-9, {-10, 0, 0}, {0, 0, 0}));
}

// The shipped tuning: a standing goalkeeper of middling stats, a shooter of middling shooting, the shot
// crossing his line at the row's z. A well-timed shot into a corner beats him; one at him does not.
TEST(SaveRules, OnTheShippedTuningAGoodShotIntoACornerBeatsAStandingGoalkeeper) {
    // These rows hold the real tuning to its intended feel, so a change to either settings file
    // can turn an outcome and fail here without any change to the code.
    const auto keeper = Content::Main().LoadSettings<MPGoalkeeperGlobalStats>("MPGoalkeeperGlobalStats");
    const auto shooter = Content::Main().LoadSettings<SoccerPlayerGlobalStats>("SoccerPlayerGlobalStats");
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(shooter, nullptr);
    struct Case {
        const char* what;
        ShotTimingQuality quality;
        float metresOut;
        glm::vec2 crossing;  // height and z where it crosses his line
        SaveOutcome expected;
    };
    // The same corner shot from a common hit is parried from 10 m and scores from 4 m, which shows
    // distance taking damage away. The last row's outcome comes from its Miss quality, not from
    // its height.
    const Case cases[] = {
        {"awesome, corner, 10 m", ShotTimingQuality::Awesome, 10, {1, 2.5f}, SaveOutcome::Concede},
        {"awesome, corner, 18 m", ShotTimingQuality::Awesome, 18, {1.5f, -2.5f}, SaveOutcome::Concede},
        {"awesome, at his feet, 10 m", ShotTimingQuality::Awesome, 10, {0.11f, 0}, SaveOutcome::Parry},
        {"common, corner, 10 m", ShotTimingQuality::Common, 10, {1, 2.5f}, SaveOutcome::Parry},
        {"common, corner, 4 m", ShotTimingQuality::Common, 4, {1, 2.5f}, SaveOutcome::Concede},
        {"common, at his feet, 10 m", ShotTimingQuality::Common, 10, {0.11f, 0}, SaveOutcome::Catch},
        {"weak, corner, 4 m", ShotTimingQuality::Weak, 4, {1, 2.5f}, SaveOutcome::Catch},
        {"over the bar", ShotTimingQuality::Miss, 10, {2.6f, 2.5f}, SaveOutcome::Miss},
    };
    for (const Case& c : cases) {
        // The flags for automatic goals and GoalkeeperInMove keep their defaults, under which
        // damage decides the outcome.
        SaveSituation s;
        s.GoalkeeperTuning = keeper.get();
        s.GoalkeeperStats.HandlingBase = s.GoalkeeperStats.DivingBase = s.GoalkeeperStats.RecoveryBase = 50;
        // He stands 1.5 in front of his line at x 20. The nearest shooter, 4 m out at x 16, is
        // still on the far side of him, so the shot is met at his own x.
        s.GoalkeeperTarget = {18.5f, 0, 0};
        s.OppositionGoalPosition = {20, 0, 0};
        s.PossessionLead = 0.0f;
        s.ShooterTuning = shooter.get();
        s.ShootingStat = 0.5f;
        s.ShooterPosition = {20 - c.metresOut, 0, 0};
        s.BallPosition = s.ShooterPosition;
        // In crossing, x is the height and y the z, so they land in the second and third places
        // here. The lambda refers to the row, which outlives the situation made for it.
        s.ShotAtX = [&c](float x) { return ShotCrossing{{x, c.crossing.x, c.crossing.y}, 0.4f}; };
        ShotData shot;
        shot.ShotQuality = c.quality;
        shot.shotDestination = {20, c.crossing.x, c.crossing.y};
        EXPECT_EQ(MatchUtils::CalculateSaveData(s, shot).SaveOutcome, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace orvo
