/*
 * Follows a shot from button to kind: hold time or pass progress becomes a charge from 0 to 1,
 * three window ends turn the charge into a quality, and ChooseShotType picks a kind that suits the
 * finished shot. The ends must not decrease, since each window starts where the previous one
 * stops, and two equal ends leave an empty window. Normal and first-time shots set the ends by
 * separate calls on the same ShotTimingWindows object, so the latest effective call counts.
 */
#include <gtest/gtest.h>

#include "match/footballers/shared/soccer_player_global_stats.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/shot_timing.h"

namespace orvo {
namespace {

TEST(ShotTiming, ChargeWindowsGiveTheShotKinds) {
    struct Case {
        const char* what;
        // The sweet spot is the Awesome window and is measured back from the Miss position: at
        // stat 0.5 it is 0.4 wide, so Common ends at 0.8 - 0.4 = 0.4.
        float stat, sweetMax;
        // In the last row the sweet spot starts at 0.8 - 0.7 = 0.1, ahead of the usual Weak end of
        // 0.2. The Weak end is pulled down to 0.1 to keep the ends in order.
        float weak, common, awesome;  // expected window ends
    };
    // Default archetype: Weak end 0.2, Miss position 0.8, sweet spot 0.2 growing to 0.6 with the stat.
    const Case cases[] = {
        {"stat 0", 0, 0.6f, 0.2f, 0.6f, 0.8f},
        {"stat 0.5", 0.5f, 0.6f, 0.2f, 0.4f, 0.8f},
        {"stat 1: no Common window", 1, 0.6f, 0.2f, 0.2f, 0.8f},
        {"sweet spot past the Weak end", 1, 0.7f, 0.1f, 0.1f, 0.8f},
    };
    for (const Case& c : cases) {
        ArchetypeStats archetype;
        archetype.SweetShotMaxWindowSize = c.sweetMax;
        ShotTimingWindows w;
        w.DetermineShotTimings(archetype, c.stat, true);
        EXPECT_NEAR(w.WeakShotMaxTiming, c.weak, 1e-6f) << c.what;
        EXPECT_NEAR(w.CommonShotMaxTiming, c.common, 1e-6f) << c.what;
        EXPECT_NEAR(w.AwesomeShotMaxTiming, c.awesome, 1e-6f) << c.what;
        EXPECT_NEAR(w.AutoShotTiming, 0.99f, 1e-6f) << c.what;

        // Taken from the computed ends and not from the row, because rounding may leave a sliver
        // between two ends that are equal on paper.
        const bool hasCommon = w.CommonShotMaxTiming > w.WeakShotMaxTiming;
        EXPECT_EQ(w.DetermineShotQuality(0), ShotTimingQuality::Weak) << c.what;
        EXPECT_EQ(w.DetermineShotQuality(w.WeakShotMaxTiming - 1e-4f), ShotTimingQuality::Weak) << c.what;
        // A charge exactly on an end belongs to the next window.
        EXPECT_EQ(w.DetermineShotQuality(w.WeakShotMaxTiming),
                  hasCommon ? ShotTimingQuality::Common : ShotTimingQuality::Awesome)
            << c.what;
        EXPECT_EQ(w.DetermineShotQuality(w.CommonShotMaxTiming), ShotTimingQuality::Awesome) << c.what;
        EXPECT_EQ(w.DetermineShotQuality(w.AwesomeShotMaxTiming - 1e-4f), ShotTimingQuality::Awesome)
            << c.what;
        EXPECT_EQ(w.DetermineShotQuality(w.AwesomeShotMaxTiming), ShotTimingQuality::Miss) << c.what;
        EXPECT_EQ(w.DetermineShotQuality(1), ShotTimingQuality::Miss) << c.what;
    }
}

TEST(ShotTiming, WindowsChangeOnlyWhenTheyMay) {
    ArchetypeStats archetype;
    ShotTimingWindows w;
    // With possession, stat 0 would move the Common end to 0.6 and the auto shot to 0.99, so the
    // 0.4 and 0.9 below show that nothing was written.
    w.DetermineShotTimings(archetype, 0, false);  // not in possession: the spawn values stay
    EXPECT_FLOAT_EQ(w.WeakShotMaxTiming, 0.2f);
    EXPECT_FLOAT_EQ(w.CommonShotMaxTiming, 0.4f);
    EXPECT_FLOAT_EQ(w.AutoShotTiming, 0.9f);

    SoccerPlayerGlobalStats stats;
    stats.WeakFirstTimeShotMaxTiming = 0.1f;
    stats.CommonFirstTimeShotMaxTiming = 0.3f;
    stats.AwesomeFirstTimeShotMaxTiming = 0.7f;
    w.DetermineFirstTimeShotTimings(stats, false);
    EXPECT_FLOAT_EQ(w.WeakShotMaxTiming, 0.2f);
    // The three ends are taken over as they stand in the stats. AutoShotTiming is left alone,
    // unlike in DetermineShotTimings.
    w.DetermineFirstTimeShotTimings(stats, true);
    EXPECT_FLOAT_EQ(w.WeakShotMaxTiming, 0.1f);
    EXPECT_FLOAT_EQ(w.CommonShotMaxTiming, 0.3f);
    EXPECT_FLOAT_EQ(w.AwesomeShotMaxTiming, 0.7f);
    EXPECT_FLOAT_EQ(w.AutoShotTiming, 0.9f);
}

TEST(ShotTiming, ChargeFromHoldTimeAndFromThePassProgress) {
    ArchetypeStats archetype;
    archetype.ShootTotalChargeTime = 2;
    EXPECT_FLOAT_EQ(CalculateShotCharge(archetype, 0), 0);
    EXPECT_FLOAT_EQ(CalculateShotCharge(archetype, 1), 0.5f);  // ease-in-out at its middle
    // Holding longer than the total charge time stays at 1.
    EXPECT_FLOAT_EQ(CalculateShotCharge(archetype, 5), 1);
    archetype.ShootTotalChargeTime = 0;
    // A total time of 0 means fully charged at once, with no division by zero.
    EXPECT_FLOAT_EQ(CalculateShotCharge(archetype, 0), 1);

    // One minus the first value over the second, kept within 0 to 1: 1 - 0.5 / 2 = 0.75. A second
    // value of 0 counts as fully charged.
    EXPECT_FLOAT_EQ(CalculateFirstTimeShotCharge(1.5f, 1.5f), 0);
    EXPECT_FLOAT_EQ(CalculateFirstTimeShotCharge(0.5f, 2), 0.75f);
    EXPECT_FLOAT_EQ(CalculateFirstTimeShotCharge(-1, 2), 1);
    EXPECT_FLOAT_EQ(CalculateFirstTimeShotCharge(0, 0), 1);
}

// A shot ahead, 1 high: valid for a Basic shot, not for a Ground shot.
struct ChoiceFixture {
    ArchetypeStats archetype;
    ShotSituation situation;
    ShotData shot;
    ChoiceFixture() {
        shot.shotDestination = {0, 1, 10};
        shot.ShotQuality = ShotTimingQuality::Common;
    }
};

TEST(ShotChoice, PicksAmongValidKindsAndFallsBackToTheDefault) {
    ChoiceFixture f;
    auto defaultShot = std::make_shared<GroundShot>();
    f.archetype.DefaultShot = defaultShot;
    EXPECT_EQ(ChooseShotType(f.archetype, f.situation, f.shot, false, {}), defaultShot.get());  // empty list

    auto ground = std::make_shared<GroundShot>();
    auto basic = std::make_shared<BasicShot>();
    auto open = std::make_shared<OpenBodyShot>();
    // Lifts the height limit above the shot's 1, so that this kind is valid too.
    open->_maximumShotHeight = 2;
    f.archetype.ShotTypes = {ground, basic, open};
    const auto valid = DetermineValidShotTypes(f.archetype, f.situation, f.shot, false);
    // Ground drops out because the target is off the ground; the others keep their list order,
    // which the random index relies on.
    EXPECT_EQ(valid, (std::vector<AssignableShots*>{basic.get(), open.get()}));
    std::size_t offered = 0;
    // Notes how many kinds were on offer and takes the last. For 0 the subtraction would wrap
    // round, so it must only be asked about a list with entries.
    const RandomIndex last = [&](std::size_t n) { return offered = n, n - 1; };
    EXPECT_EQ(ChooseShotType(f.archetype, f.situation, f.shot, false, last), open.get());
    EXPECT_EQ(offered, 2u);

    f.shot.shotDestination = {10, 1, 0};  // straight sideways: no ordinary kind fits
    // The default is returned without being tested against the shot: a ground shot does not fit
    // this target either.
    EXPECT_EQ(ChooseShotType(f.archetype, f.situation, f.shot, false, last), defaultShot.get());
    f.archetype.DefaultShot = nullptr;
    // With no default the result is null, which a caller has to expect.
    EXPECT_EQ(ChooseShotType(f.archetype, f.situation, f.shot, false, last), nullptr);
}

TEST(ShotChoice, AFirstTimeShotWithoutAQueuedKindIsRefused) {
    ChoiceFixture f;
    f.situation.Receiving = true;
    f.archetype.DefaultShot = std::make_shared<BasicShot>();
    auto firstTime = std::make_shared<FirstTimeShot>();
    firstTime->_maxAngleAccuracy = 30;
    firstTime->_passReceiveType = PassReceiveType::High;
    f.archetype.ShotTypes = {std::make_shared<BasicShot>(), firstTime};
    // The pass arrives low: the first-time kind does not fit and the default cannot wait for the ball.
    EXPECT_EQ(ChooseShotType(f.archetype, f.situation, f.shot, true, {}), nullptr);
    f.situation.PassReceiveType = PassReceiveType::High;
    // A lone valid kind is returned even though the random index is empty.
    EXPECT_EQ(ChooseShotType(f.archetype, f.situation, f.shot, true, {}), firstTime.get());
    // A default that can wait is taken when nothing else fits.
    f.shot.shotDestination = {-10, 1, 0};
    f.archetype.DefaultShot = firstTime;
    f.archetype.ShotTypes.clear();
    // The target is a quarter turn from the earlier one, outside the 30 degrees allowed, yet the
    // kind is accepted because a default is not checked for angle.
    EXPECT_EQ(ChooseShotType(f.archetype, f.situation, f.shot, true, {}), firstTime.get());
}

}  // namespace
}  // namespace orvo
