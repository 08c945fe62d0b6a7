// The host's tackle, save and skill figures.
#include <gtest/gtest.h>

#include "fake_players.h"
#include "match/core/match/match_tracker.h"

namespace orvo {
namespace {

using matchtest::FakePlayer;

float Team(const MPMatchTracker& tracker, TeamSide side, MatchResultType figure) {
    return tracker.GetMatchStats(side).MatchTrackerResults[static_cast<std::size_t>(figure)];
}
float Slot(const MPMatchTracker& tracker, TeamSide side, int slot, CharacterMatchResultType figure) {
    return tracker.GetMatchStats(side).CharacterResults.at(static_cast<std::size_t>(slot))[figure];
}

struct Tracker {
    Tracker() {
        tracker.SetPlayers(TeamSide::Home, {"a", "b", "c", "d"}, {1, 1, 1, 1});
        tracker.SetPlayers(TeamSide::Away, {"e", "f", "g", "h"}, {1, 1, 1, 1});
    }
    MPMatchTracker tracker;
};

TEST(MatchTracker, BooksTacklesReceivedAndKnockOutsForTheTargetsSide) {
    Tracker t;
    FakePlayer tackler(TeamSide::Home, 1);
    FakePlayer target(TeamSide::Away, 0);
    constexpr std::int32_t kSlide = 0, kPunch = 2, kTornado = 5, kBlockedShot = 6;
    t.tracker.OnTacklePerformed(tackler, &target, false, MPMatchTracker::IsKnockOut(kSlide, false));
    t.tracker.OnTacklePerformed(tackler, &target, true, MPMatchTracker::IsKnockOut(kSlide, false));
    t.tracker.OnTacklePerformed(tackler, &target, true, MPMatchTracker::IsKnockOut(kPunch, false));
    t.tracker.OnTacklePerformed(tackler, &target, true, MPMatchTracker::IsKnockOut(kTornado, false));
    EXPECT_EQ(Team(t.tracker, TeamSide::Home, MatchResultType::TotalTackles), 4);
    EXPECT_EQ(Team(t.tracker, TeamSide::Home, MatchResultType::SuccessfulTackles), 3);
    EXPECT_EQ(Slot(t.tracker, TeamSide::Home, 1, CharacterMatchResultType::TotalTackles), 4);
    EXPECT_EQ(Slot(t.tracker, TeamSide::Home, 1, CharacterMatchResultType::SuccessfulTackles), 3);
    // The failed one counts in neither; an outfield punch is a tackle received, a tornado a knock-out.
    EXPECT_EQ(Team(t.tracker, TeamSide::Away, MatchResultType::TotalTacklesReceived), 2);
    EXPECT_EQ(Team(t.tracker, TeamSide::Away, MatchResultType::TotalKnockOuts), 1);
    EXPECT_EQ(Team(t.tracker, TeamSide::Away, MatchResultType::TotalTackles), 0);

    EXPECT_TRUE(MPMatchTracker::IsKnockOut(kPunch, true));  // a goalkeeper's punch knocks out
    EXPECT_TRUE(MPMatchTracker::IsKnockOut(kBlockedShot, false));
    EXPECT_FALSE(MPMatchTracker::IsKnockOut(1, true));  // a splash slide never does
}

TEST(MatchTracker, BooksSavesForTheKeepersSideOnly) {
    Tracker t;
    FakePlayer keeper(TeamSide::Away, -1);
    t.tracker.OnShotSaved(keeper);
    EXPECT_EQ(Team(t.tracker, TeamSide::Away, MatchResultType::GoalsSaved), 1);
    EXPECT_EQ(Team(t.tracker, TeamSide::Home, MatchResultType::GoalsSaved), 0);
}

TEST(MatchTracker, BooksSkillsByDirectionAndRefusesUnknownDirections) {
    Tracker t;
    FakePlayer first(TeamSide::Home, 0);
    FakePlayer keeper(TeamSide::Home, -1);
    t.tracker.OnSkillTriggered(first, 1, 4);   // forward, no stick direction
    t.tracker.OnSkillTriggered(keeper, 9, 9);  // no slot: only the side's count, nothing to check
    EXPECT_EQ(Team(t.tracker, TeamSide::Home, MatchResultType::SkillsTriggerTotalCount), 2);
    EXPECT_EQ(Slot(t.tracker, TeamSide::Home, 0, CharacterMatchResultType::SkillForwardCount), 1);
    EXPECT_EQ(Slot(t.tracker, TeamSide::Home, 0, CharacterMatchResultType::SkillInputNoDirCount), 1);

    try {
        t.tracker.OnSkillTriggered(first, 4, 0);
        FAIL() << "a fifth flick direction was booked";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "MPTeamMatchStats.OnSkillTriggered: FlickDirection 4 Not in Switch");
    }
    EXPECT_THROW(t.tracker.OnSkillTriggered(first, 0, -1), std::out_of_range);
    EXPECT_EQ(Slot(t.tracker, TeamSide::Home, 0, CharacterMatchResultType::SkillBackwardCount), 0);
}

}  // namespace
}  // namespace orvo
