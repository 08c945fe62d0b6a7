// The shipped tuning assets and the classes' own defaults hold the designers' starting values, read against
// tables written out here rather than against the code that declares them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "match/core/match/client_state_duration_config.h"
#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "match/footballers/shared/soccer_player_global_stats.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/shot_damage_config.h"
#include "match/footballers/shooting/shot_types.h"

namespace orvo {
namespace {

/// One tuning value: its name, the shipped asset's value, the class default and the starting value.
struct Value {
    // Holds the field's name as text, used only in failure messages.
    const char* name;
    // The three numbers stay apart so that a failure tells whether the asset or the class default
    // has drifted from the written-out value.
    float shipped, classDefault, expected;
};

// Takes values already read and loads nothing itself; asset is only a label for the messages. Both
// checks are EXPECT, so one run reports each wrong row of a table instead of ending at the first.
void ExpectValues(const std::string& asset, const std::vector<Value>& values) {
    for (const Value& v : values) {
        // EXPECT_FLOAT_EQ allows a few float steps of difference, enough for a value such as 0.35
        // that has no exact binary form, but far too little to hide a changed setting.
        EXPECT_FLOAT_EQ(v.shipped, v.expected) << asset << "." << v.name << " as shipped";
        EXPECT_FLOAT_EQ(v.classDefault, v.expected) << asset << "." << v.name << " as the class starts it";
    }
}

// Needs two locals in scope at the point of use: s for the shipped asset and d for a
// default-constructed object of the same class. ORVO_VALUE(DashSpeed, 10) becomes a Value of
// "DashSpeed", s.DashSpeed, d.DashSpeed and 10. The casts matter because a non-constant integer or
// double may not narrow to float inside braces, while a literal such as 10 may, since it converts
// exactly. Taking the name from the field itself keeps the message and the value read in step.
#define ORVO_VALUE(FIELD, EXPECTED)                                                \
    Value {                                                                        \
        #FIELD, static_cast<float>(s.FIELD), static_cast<float>(d.FIELD), EXPECTED \
    }

// A deliberate change to a tuning value has to be made in three places to pass: the asset, the
// class default and the row here. A field without a row is not compared, so a new field needs a
// new row to be covered.
TEST(ShippedTuning, TheFootballersSharedTuningHoldsItsStartingValues) {
    const auto shipped = Content::Main().LoadSettings<SoccerPlayerGlobalStats>("SoccerPlayerGlobalStats");
    // ASSERT rather than EXPECT, because the next line dereferences the pointer and must not run
    // when the asset failed to load.
    ASSERT_NE(shipped, nullptr);
    // A reference to what shipped points at, not a copy, so shipped has to stay in scope as long
    // as s is read.
    const SoccerPlayerGlobalStats& s = *shipped;
    // Built without any asset, so its fields hold what the class itself starts them with.
    const SoccerPlayerGlobalStats d;
    // The damage rows are worth reading beside the goalkeeper's table, which has a parry threshold
    // of 50 and a goal threshold of 70. Before any bonus or reduction, the weak 20 lies under
    // both, the common 50 equals the first and the awesome 80 is over both. Moving a number in one
    // table shifts that balance without failing the other test.
    ExpectValues("SoccerPlayerGlobalStats",
                 {
                     // movement
                     ORVO_VALUE(OffBallMinSpeed, 4),
                     ORVO_VALUE(OffBallMaxSpeed, 5.5f),
                     ORVO_VALUE(OnBallMinSpeed, 3.5f),
                     ORVO_VALUE(OnBallMaxSpeed, 5),
                     ORVO_VALUE(PassTargetArrivalRadius, 0.25f),
                     ORVO_VALUE(PassTargetMaxDistance, 7),
                     ORVO_VALUE(MoveToPassTargetSpeedMin, 0.25f),
                     ORVO_VALUE(MoveToPassTargetSpeedMax, 1),
                     ORVO_VALUE(ChargingShotMovementMult, 0.8f),
                     ORVO_VALUE(AccelerationBase, 0.5f),
                     ORVO_VALUE(PassMoveMultiplier, 0.5f),
                     ORVO_VALUE(DashSpeed, 10),
                     ORVO_VALUE(DashingCooldown, 2),
                     // shot damage, on the goalkeeper's threshold scale
                     ORVO_VALUE(WeakShotDamge, 20),
                     ORVO_VALUE(CommonShotDamage, 50),
                     ORVO_VALUE(AwesomeShotDamage, 80),
                     ORVO_VALUE(ShotStatMinDamage, 0),
                     ORVO_VALUE(ShotStatMaxDamage, 15),
                     ORVO_VALUE(MinDistanceDamageReduction, 0),
                     ORVO_VALUE(MaxDistanceDamageReduction, 20),
                     ORVO_VALUE(ShotRatingMin, 50),
                     ORVO_VALUE(ShotRatingMax, 100),
                     // shot flight; the first-time windows grow from Weak to Awesome
                     ORVO_VALUE(MinimumShotSpeed, 10),
                     ORVO_VALUE(MaximumShotSpeed, 20),
                     ORVO_VALUE(AwesomeShotSpeed, 25),
                     ORVO_VALUE(MaximumCurveDistance, 10),
                     ORVO_VALUE(MinimumSweetSpotDistance, 2),
                     ORVO_VALUE(MaximumSweetSpotDistance, 20),
                     ORVO_VALUE(SweetSpotDamageMult, 1.25f),
                     ORVO_VALUE(CommonShotDamageMult, 0.5f),
                     ORVO_VALUE(ShotBuildUpDuration, 0.2f),
                     ORVO_VALUE(ShotStunDuration, 1),
                     ORVO_VALUE(ShotDeflectDampening, 0.5f),
                     ORVO_VALUE(MaximumStunSpeed, 7.5f),
                     ORVO_VALUE(AwesomeFirstTimeShotMaxTiming, 1),
                     ORVO_VALUE(CommonFirstTimeShotMaxTiming, 0.8f),
                     ORVO_VALUE(WeakFirstTimeShotMaxTiming, 0.2f),
                     // passing
                     ORVO_VALUE(ChargedPassSpeedMin, 10),
                     ORVO_VALUE(ChargedPassSpeedMax, 15),
                     ORVO_VALUE(GroundPassSpeedMin, 12.5f),
                     ORVO_VALUE(GroundPassSpeedMax, 17.5f),
                     ORVO_VALUE(MissedPassSpeedMin, 6),
                     ORVO_VALUE(MissedPassSpeedMax, 14),
                     ORVO_VALUE(LobPassSpeedMin, 4),
                     ORVO_VALUE(LobPassSpeedMax, 12.5f),
                     ORVO_VALUE(LobPassSpeedRangeAffected, 0.4f),
                     ORVO_VALUE(ClearKickSpeedMin, 7.75f),
                     ORVO_VALUE(ClearKickSpeedMax, 11.5f),
                     ORVO_VALUE(ClearKickSpeedRangeAffected, 0.35f),
                     ORVO_VALUE(WallPassSwipeAngleAccuracy, 30),
                     ORVO_VALUE(MaximumWallPassSpeed, 1),
                     ORVO_VALUE(MaximumDistaceToBounce, 12),
                     ORVO_VALUE(WallPassSpeedMult, 1.25f),
                     ORVO_VALUE(ThroughBallPassSpeedMult, 0.6f),
                     ORVO_VALUE(PassBufferTime, 0.05f),
                     ORVO_VALUE(ChargedPassChargeTime, 0.3f),
                     ORVO_VALUE(TotalPassChargeTime, 0.5f),
                     ORVO_VALUE(LobPassActivationTime, 0.3f),
                     ORVO_VALUE(MaximumSwipePassAngle, 45),
                     ORVO_VALUE(DesiredChargedPassDistance, 15),
                     ORVO_VALUE(LobPassUpFactor, 0.7f),
                     ORVO_VALUE(SwapDelay, 0.1f),
                     // tackling
                     ORVO_VALUE(SlideTackleMinSpeed, 2.5f),
                     ORVO_VALUE(SlideTackleMaxSpeed, 6),
                     ORVO_VALUE(SlideTackleMinDuration, 0.4f),
                     ORVO_VALUE(SlideTackleMaxDuration, 0.8f),
                     ORVO_VALUE(SlideTackleMinImpactSpeed, 1.5f),
                     ORVO_VALUE(SlideTackleMaxImpactSpeed, 3.5f),
                     ORVO_VALUE(SlideTackleImpactRadius, 2),
                     ORVO_VALUE(SlideOnBallTargetAngle, 20),
                     ORVO_VALUE(SlideOffBallTargetAngle, 20),
                     ORVO_VALUE(SlideTackleCooldown, 0.3f),
                     ORVO_VALUE(SlideTackleRecoverTime, 0.1f),
                     ORVO_VALUE(SlideTackleStunTime, 2),
                     ORVO_VALUE(SlideTackleDistanceAfterBallGainMin, 1),
                     ORVO_VALUE(SlideTackleDistanceAfterBallGainMax, 1.25f),
                     ORVO_VALUE(SlideTackleProximityDistance, 2),
                     // actions and stamina
                     ORVO_VALUE(KickDuration, 0.6f),
                     ORVO_VALUE(KickCooldown, 0.3f),
                     ORVO_VALUE(StunDeceleration, 4),
                     ORVO_VALUE(RecoverDuration, 1),
                     ORVO_VALUE(ShootTotalChargeTime, 1),
                     ORVO_VALUE(TackleTotalChargeTime, 1),
                     ORVO_VALUE(SkillDuration, 1.5f),
                     ORVO_VALUE(SkillMinCooldown, 1.5f),
                     ORVO_VALUE(SkillMaxCooldown, 4),
                     ORVO_VALUE(SkillMovementSpeed, 8),
                     ORVO_VALUE(StartingStamina, 100),
                     ORVO_VALUE(MinStaminaLevel, 0),
                     ORVO_VALUE(MaxStaminaLevel, 100),
                 });
    // The tackler's Defence is compared as a fraction, so the shipped threshold is the starting 75 on that
    // scale: only the strongest defenders give big stuns.
    EXPECT_FLOAT_EQ(d.MinBigStunStrengthStat, 75);
    // This field stays out of the table because ExpectValues wants one number for both sides,
    // while here the class starts at 75 and the asset holds 75 / 100 = 0.75. A row expecting
    // either number would fail on the other side.
    EXPECT_FLOAT_EQ(s.MinBigStunStrengthStat, 0.75f);
    // Only the shipped curve is sampled, at its ends and middle. A straight line gives the same
    // three results as a smooth ease, so these points fix the range and the midpoint but not the
    // shape between them.
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_FLOAT_EQ(s.PassChargeCurve.Evaluate(t), t) << "an ease from (0, 0) to (1, 1)";
}

// Some field names also occur in the footballers' table with other numbers: ClearKickSpeedMin is
// 8.25 here and 7.75 there. The two classes hold separate values, so changing one leaves the other
// as it was.
TEST(ShippedTuning, TheGoalkeepersSharedTuningExistsAndHoldsItsStartingValues) {
    const auto shipped = Content::Main().LoadSettings<MPGoalkeeperGlobalStats>("MPGoalkeeperGlobalStats");
    // Stops the test before s is bound to a missing asset.
    ASSERT_NE(shipped, nullptr) << "the save rules read this asset";
    const MPGoalkeeperGlobalStats& s = *shipped;
    const MPGoalkeeperGlobalStats d;
    // The macro picks up this test's own s and d, so the same ORVO_VALUE row reads the
    // goalkeeper's class here and the footballers' class in the test before.
    ExpectValues("MPGoalkeeperGlobalStats", {
                                                ORVO_VALUE(MoveSpeed, 5),
                                                ORVO_VALUE(RotationRate, 500),
                                                ORVO_VALUE(FriendlyPossessionXOffset, 1),
                                                ORVO_VALUE(FriendlyBallZWeight, 0.3f),
                                                ORVO_VALUE(OppositionBallXWeight, 0.2f),
                                                ORVO_VALUE(OppositionBallZWeight, 0.8f),
                                                ORVO_VALUE(PassSpeedMin, 15),
                                                ORVO_VALUE(PassSpeedMax, 20),
                                                ORVO_VALUE(MaxPassAngle, 360),
                                                ORVO_VALUE(PossessionTimeLimit, 5),
                                                ORVO_VALUE(PassAnimDuration, 1),
                                                ORVO_VALUE(ThrownPassChargeTime, 0.3f),
                                                ORVO_VALUE(TotalPassChargeTime, 0.5f),
                                                ORVO_VALUE(ClearKickSpeedMin, 8.25f),
                                                ORVO_VALUE(ClearKickSpeedMax, 12),
                                                ORVO_VALUE(ClearKickSpeedRangeAffected, 0.35f),
                                                ORVO_VALUE(ClearKickHeight, 0.7f),
                                                ORVO_VALUE(GroundShotHeight, 0.4f),
                                                ORVO_VALUE(HighShotHeight, 0.8f),
                                                ORVO_VALUE(HighShotXBuffer, 0.5f),
                                                ORVO_VALUE(ProximitySaveDistance, 2),
                                                ORVO_VALUE(MissedDiveTimeMult, 1.4f),
                                                ORVO_VALUE(MaximumDiveSpeed, 10),
                                                ORVO_VALUE(MaximumDiveTime, 0.4f),
                                                ORVO_VALUE(MaximumSaveHeight, 2),
                                                ORVO_VALUE(SidewaysSaveMinDot, 0.5f),
                                                ORVO_VALUE(BasicRecoveryDuration, 1),
                                                ORVO_VALUE(ParryRecoveryMinDuration, 1),
                                                ORVO_VALUE(ParryRecoveryMaxDuration, 4),
                                                ORVO_VALUE(ShortDiveMult, 0.75f),
                                                ORVO_VALUE(LongDiveMult, 1.5f),
                                                ORVO_VALUE(ShotDiveDistance, 1),
                                                ORVO_VALUE(ParryDefenceThreshold, 50),
                                                ORVO_VALUE(ParryMinDefenceBonus, 0),
                                                ORVO_VALUE(ParryMaxDefenceBonus, 10),
                                                ORVO_VALUE(GoalDefenceThreshold, 70),
                                                ORVO_VALUE(GoalMinDefenceBonus, 0),
                                                ORVO_VALUE(GoalMaxDefenceBonus, 10),
                                                ORVO_VALUE(MinGoalDifference, 0),
                                                ORVO_VALUE(MaxGoalDifference, 5),
                                                ORVO_VALUE(MinBonusDamageGD, 0),
                                                ORVO_VALUE(MaxBonusDamageGD, 5),
                                                ORVO_VALUE(MinTotalShotsFaced, 0),
                                                ORVO_VALUE(MaxTotalShotsFaced, 5),
                                                ORVO_VALUE(MinBonusDamageTS, 0),
                                                ORVO_VALUE(MaxBonusDamageTS, 5),
                                                ORVO_VALUE(RecentShotTimeWindow, 20),
                                                ORVO_VALUE(MinRecentShotsFaced, 0),
                                                ORVO_VALUE(MaxRecentShotsFaced, 5),
                                                ORVO_VALUE(MinBonusDamageRS, 0),
                                                ORVO_VALUE(MaxBonusDamageRS, 5),
                                                ORVO_VALUE(LessPossessionMinDuration, 5),
                                                ORVO_VALUE(LessPossessionMaxDuration, 30),
                                                ORVO_VALUE(MinBonusDamagePossession, 0),
                                                ORVO_VALUE(MaxBonusDamagePossession, 5),
                                                ORVO_VALUE(IdleBallDiveTime, 0.3f),
                                                ORVO_VALUE(CollectionTimeMult, 0.8f),
                                                ORVO_VALUE(MaxCollectionTime, 0.1f),
                                                ORVO_VALUE(ParrySpeedDampenMult, 0.5f),
                                                ORVO_VALUE(PunchImpactSpeed, 5),
                                                ORVO_VALUE(PunchStunSeconds, 3.5f),
                                                ORVO_VALUE(TackleAnimDuration, 0.3f),
                                                ORVO_VALUE(TackleRecoverAnimDuration, 1),
                                                ORVO_VALUE(TackleContactDistance, 1),
                                            });
    // The parry recovery curve has no starting value; the asset sets it so a better Recovery gets up sooner.
    ASSERT_FALSE(s.ParryRecoveryCurve.keys.empty());
    // The comparison is strict, so a flat curve fails as well as a rising one. Only the two ends
    // are read, which leaves the values between them free to be tuned. Just the asset's curve is
    // checked, as the class has no starting value to compare.
    EXPECT_GT(s.ParryRecoveryCurve.Evaluate(0), s.ParryRecoveryCurve.Evaluate(1));
    // The three curves must return their input at 0, 0.5 and 1. As in the footballers' test this
    // covers the shipped curves alone, and d's curves are not read.
    for (float t : {0.0f, 0.5f, 1.0f}) {
        EXPECT_FLOAT_EQ(s.ParryDefenceBonusCurve.Evaluate(t), t);
        EXPECT_FLOAT_EQ(s.GoalDefenceBonusCurve.Evaluate(t), t);
        EXPECT_FLOAT_EQ(s.PassSpeedStatCurve.Evaluate(t), t);
    }
}

// The three archetypes are held to one shared table, so they start out identical in these fields.
// Tuning one of them apart from the others means giving it its own expected values instead of the
// common rows.
TEST(ShippedTuning, EveryShootingArchetypeHoldsTheStartingWindowsAndChargeTime) {
    // Made once outside the loop, since all three assets are of this class and are compared with
    // the same defaults.
    const ArchetypeStats d;
    // The names are the last part of the asset path, and they are added to the messages because
    // the same checks run for each archetype.
    for (const char* name : {"Balanced", "Fast", "Heavy"}) {
        const auto shipped = Content::Main().LoadSettings<ArchetypeStats>(std::string("Archetypes/") + name);
        // A failed ASSERT leaves the whole test, not just this round. If "Fast" were missing,
        // "Heavy" would not be checked in that run.
        ASSERT_NE(shipped, nullptr) << name;
        const ArchetypeStats& s = *shipped;
        // Three of the windows have equal base and maximum positions, 0.2, 0.8 and 0.99, while the
        // sweet window's size goes from 0.2 to 0.6. The rows are checked one by one, so nothing
        // here compares one window with another; a change to one position should be weighed
        // against its neighbours by hand.
        ExpectValues(std::string("Archetypes/") + name, {
                                                            ORVO_VALUE(WeakShotWindowBasePosition, 0.2f),
                                                            ORVO_VALUE(WeakShotWindowMaxPosition, 0.2f),
                                                            ORVO_VALUE(MissShotWindowBasePosition, 0.8f),
                                                            ORVO_VALUE(MissShotWindowMaxPosition, 0.8f),
                                                            ORVO_VALUE(AutoShotWindowBasePosition, 0.99f),
                                                            ORVO_VALUE(AutoShotWindowMaxPosition, 0.99f),
                                                            ORVO_VALUE(SweetShotBaseWindowSize, 0.2f),
                                                            ORVO_VALUE(SweetShotMaxWindowSize, 0.6f),
                                                            ORVO_VALUE(ShootTotalChargeTime, 1),
                                                        });
        // Only the middle of the charge curve is checked, so its ends and its shape are not pinned
        // here.
        EXPECT_FLOAT_EQ(s.ShootChargeCurve.Evaluate(0.5f), 0.5f) << name;
        // Without this check an archetype with no shots would pass, because the loop below would
        // have nothing to run over.
        EXPECT_FALSE(s.ShotTypes.empty()) << name;
        EXPECT_NE(s.DefaultShot, nullptr) << name;
        // Every shot kind keeps the durations it starts with; the first-time shot also its speed and curl.
        const FirstTimeShot firstTime;
        for (const auto& kind : s.ShotTypes) {
            // Has to come before the cast: dynamic_cast on a null pointer gives null, so an empty
            // entry would fall into the else branch and be dereferenced there.
            ASSERT_NE(kind, nullptr) << name;
            // Sorts the entries by their real class. A FirstTimeShot, or anything derived from it,
            // gets its own numbers, and every other kind must hold the common durations of 0.5.
            if (const auto* queued = dynamic_cast<const FirstTimeShot*>(kind.get())) {
                EXPECT_FLOAT_EQ(queued->_shotSpeed, 15) << name;
                EXPECT_FLOAT_EQ(queued->_shotCurve, 15) << name;
                EXPECT_FLOAT_EQ(queued->_maxQueuedShotDuration, 0.5f) << name;
                // Compared with the class default instead of a literal. The check after the loop
                // pins that default to 2, so the two together require 2 from the asset as well,
                // and a failure shows which of them moved.
                EXPECT_FLOAT_EQ(queued->_shotDuration, firstTime._shotDuration) << name;
            } else {
                // These literals are held against the asset's entries only; the defaults of the
                // other shot classes are not read. The rotation time below is likewise checked
                // just for these kinds, not for the first-time shot.
                EXPECT_FLOAT_EQ(kind->_shotDuration, 0.5f) << name;
                EXPECT_FLOAT_EQ(kind->_shotRotatePlayerDuration, 0.5f) << name;
            }
        }
        // Checks the class, not an asset, so it gives the same answer in each round of the
        // archetype loop.
        EXPECT_FLOAT_EQ(firstTime._shotDuration, 2);
    }
}

TEST(ShippedTuning, TheMatchFlowDurationsAndTheDamagePopupHoldTheirStartingValues) {
    {
        // The enclosing braces end the names shipped, s and d before the second config needs them
        // again. ORVO_VALUE works only with those exact names, so two configs in one test need
        // separate scopes.
        const auto shipped =
            Content::Main().LoadSettings<ClientStateDurationConfig>("Singleton/ClientStateDurationConfig");
        // Leaves the whole test and not just the braces, so the damage popup's values go unchecked
        // when this asset does not load.
        ASSERT_NE(shipped, nullptr);
        const ClientStateDurationConfig& s = *shipped;
        const ClientStateDurationConfig d;
        // Each duration is checked by itself. TimeUntilScreenFullyCovered at 0.7 is half of
        // SwipeTransitionDuration at 1.4, but no row ties the two together, so changing one does
        // not flag the other.
        ExpectValues("ClientStateDurationConfig", {
                                                      ORVO_VALUE(PreKickOffDuration, 1.8f),
                                                      ORVO_VALUE(_goalCelebrationDurationDefault, 2.5f),
                                                      ORVO_VALUE(OwnGoalReactDuration, 3.6f),
                                                      ORVO_VALUE(TimeUntilScreenFullyCovered, 0.7f),
                                                      ORVO_VALUE(SwipeTransitionDuration, 1.4f),
                                                      ORVO_VALUE(GoalExplosionDuration, 2),
                                                  });
    }
    // Loaded by its path and not through ShotDamageConfig::Instance(), so the numbers compared are
    // those of the asset at this path.
    const auto shipped = Content::Main().LoadSettings<ShotDamageConfig>("Singleton/ShotDamageConfig");
    ASSERT_NE(shipped, nullptr);
    const ShotDamageConfig& s = *shipped;
    const ShotDamageConfig d;
    // HighestQualityDamageValue is the damage that counts as a full share in the player canvas
    // test: against 25, a shot of 12.5 is recorded as 0.5, and one of 50 is held at 1. That test
    // reads the value from the config and falls back to 25 when there is none, so a new value here
    // calls for the same change to its fallback.
    ExpectValues("ShotDamageConfig", {
                                         ORVO_VALUE(HighestQualityDamageValue, 25),
                                         ORVO_VALUE(m_GoalkeeperJumpDistance, 2),
                                         ORVO_VALUE(m_MultiplierAtGoalkeeperShortJump, 0.5f),
                                         ORVO_VALUE(m_MultiplierAtGoalkeeperLongJump, 1),
                                     });
}

#undef ORVO_VALUE

}  // namespace
}  // namespace orvo
