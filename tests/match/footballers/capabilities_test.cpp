/*
 * Checks the rules that decide which actions a footballer may start or use, and the arithmetic
 * behind passes and slide tackles. The first test builds the facts of one game situation per table
 * row and compares each answer with that row. The second fills in the tuning values it needs, so
 * its expected numbers can be worked out from the lines above them. Neither test creates a runner
 * or a player.
 */
#include <gtest/gtest.h>

#include "match/footballers/player/soccer_player_capabilities.h"

namespace orvo {
namespace {

using namespace SoccerPlayerCapabilities;

// The two defaults describe a footballer who is not waiting for a pass, so just the rows about
// receivers need to spell them out.
CapabilityFacts Facts(bool openPlay, bool holdsBall, bool inOwnHalf, bool receiving = false,
                      bool passDestinationInOwnHalf = true) {
    CapabilityFacts facts;
    facts.openPlay = openPlay;
    facts.holdsBall = holdsBall;
    facts.inOwnHalf = inOwnHalf;
    facts.receiving = receiving;
    facts.passDestinationInOwnHalf = passDestinationInOwnHalf;
    return facts;
}

TEST(FootballerCapabilities, WhichActionsMayStartAndBeUsed) {
    // Using and starting a shot are kept apart because they differ for a receiver: with the pass
    // going into the far half he may use a first-time shot, but he may not start charging one.
    struct Case {
        const char* what;
        CapabilityFacts facts;
        bool pass, shoot, startShot, clear, tackle, skill;
    };
    const Case cases[] = {
        {"kick-off taker", Facts(false, true, true), true, false, false, false, false, false},
        {"holder in own half", Facts(true, true, true), true, false, false, true, false, true},
        {"holder past half-way", Facts(true, true, false), true, true, true, false, false, true},
        {"receiver of a pass into the far half", Facts(true, false, true, true, false), true, true, false, false, false, false},
        {"receiver of a pass into its own half", Facts(true, false, false, true, true), true, false, false, false, false, false},
        {"defender without the ball", Facts(true, false, true), false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Names the row in each failure below, since the expectations would otherwise report the
        // same lines for all rows.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CanUseAction(InputActionName::Pass, c.facts), c.pass);
        EXPECT_EQ(CanUseAction(InputActionName::Shoot, c.facts), c.shoot);
        EXPECT_EQ(CanStartAction(InputActionName::Shoot, c.facts), c.startShot);
        EXPECT_EQ(CanUseAction(InputActionName::Clear, c.facts), c.clear);
        EXPECT_EQ(CanUseAction(InputActionName::Tackle, c.facts), c.tackle);
        EXPECT_EQ(CanUseAction(InputActionName::Skill, c.facts), c.skill);
        EXPECT_FALSE(CanStartAction(InputActionName::None, c.facts));
    }
    CapabilityFacts receiving = Facts(true, false, true, true);
    EXPECT_FALSE(CanStartAction(InputActionName::Pass, receiving));  // a pass charge starts only with the ball
}

// Type boundaries are tried on both sides: a charge of 0.3 is still normal and 0.31 is charged.
TEST(FootballerCapabilities, PassTypesAndSpeeds) {
    SoccerPlayerGlobalStats stats;
    stats.TotalPassChargeTime = 0.8f;
    stats.LobPassActivationTime = 0.2f;
    stats.ChargedPassChargeTime = 0.4f;
    stats.PassBufferTime = 0.1f;
    EXPECT_EQ(GetPassType(1.0f, stats), PassType::Lob);  // exactly the lob time
    EXPECT_EQ(GetPassType(0.3f, stats), PassType::Normal);  // exactly the charged threshold is not past it
    EXPECT_EQ(GetPassType(0.31f, stats), PassType::Charged);

    stats.GroundPassSpeedMin = 9;
    stats.GroundPassSpeedMax = 13;
    stats.MissedPassSpeedMin = 7;
    stats.MissedPassSpeedMax = 8;
    stats.LobPassSpeedMin = 10;
    stats.LobPassSpeedMax = 20;
    stats.LobPassSpeedRangeAffected = 0.5f;
    // The last argument is the stat from 0 to 1. It moves a normal pass across its whole range,
    // from 9 to 13.
    EXPECT_FLOAT_EQ(CalculatePassSpeed(PassType::Normal, false, 1, 0, stats), 9);
    EXPECT_FLOAT_EQ(CalculatePassSpeed(PassType::Normal, false, 1, 1, stats), 13);
    EXPECT_FLOAT_EQ(CalculatePassSpeed(PassType::Lob, true, 1, 1, stats), 8);  // missed: the missed range
    EXPECT_FLOAT_EQ(CalculatePassSpeed(PassType::Lob, false, 0, 1, stats), 10);  // no stick: the lowest lob
    // The stat governs half of the lob range here. With a full stick and a stat of 0 the speed is
    // 20 - 0.5 * (20 - 10) = 15, and a stat of 1 adds the other 5.
    EXPECT_FLOAT_EQ(CalculatePassSpeed(PassType::Lob, false, 1, 0, stats), 15);  // the stat's reach
    EXPECT_FLOAT_EQ(CalculatePassSpeed(PassType::Lob, false, 1, 1, stats), 20);

    stats.SlideTackleMinDuration = 0.4f;
    stats.SlideTackleMaxDuration = 0.6f;
    stats.SlideTackleMinSpeed = 8;
    stats.SlideTackleMaxSpeed = 10;
    EXPECT_FLOAT_EQ(CalculateSlideTackleDuration(2, stats), 0.6f);  // the stat is clamped
    // A stat of 0.5 gives the middle of both ranges: 0.5 s at 9 m/s, so 4.5 m.
    EXPECT_FLOAT_EQ(MaxTackleDistance(0.5f, stats), 0.5f * 9);
}

}  // namespace
}  // namespace orvo
