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

/// A goalkeeper as the tracker sees it: no slot, and possession never timed.
struct Keeper : matchtest::FakeGoalkeeper {
    using FakeGoalkeeper::FakeGoalkeeper;
    GameplayPlayerType PlayerType() const override { return GameplayPlayerType::GoalKeeper; }
};

TEST(MatchTracker, TimesPossessionFromALooseBallToItsNextChangeOfOwnerAndClosesItAtTheEndOnce) {
    Tracker t;
    float now = 0;
    t.tracker.SetElapsedTimeSource([&] { return now; });
    FakePlayer a(TeamSide::Home, 0), b(TeamSide::Home, 1), c(TeamSide::Away, 2);
    Keeper keeper(TeamSide::Away, -1);
    auto change = [&](float at, const IReadOnlyBasePlayer* from, const IReadOnlyBasePlayer* to) {
        now = at;
        t.tracker.OnPossessionChanged(from, to);
    };
    change(0, nullptr, &a);   // the kick-off taker
    change(2, &a, nullptr);   // A passes: 2 s booked
    change(3, nullptr, &b);   // B receives
    change(4.5f, &b, &c);     // C takes it straight from B: 1.5 s for B, C untimed
    change(6, &c, nullptr);
    change(7, nullptr, &keeper);  // a goalkeeper's catch and throw add nothing
    change(9, &keeper, nullptr);
    change(10, nullptr, &c);
    now = 12.5f;
    t.tracker.MatchEnded(false);  // C's open interval: 2.5 s
    now = 20;
    t.tracker.MatchEnded(false);
    EXPECT_FLOAT_EQ(Team(t.tracker, TeamSide::Home, MatchResultType::BallHeldDuration), 3.5f);
    EXPECT_FLOAT_EQ(Slot(t.tracker, TeamSide::Home, 0, CharacterMatchResultType::BallHeldDuration), 2);
    EXPECT_FLOAT_EQ(Slot(t.tracker, TeamSide::Home, 1, CharacterMatchResultType::BallHeldDuration), 1.5f);
    EXPECT_FLOAT_EQ(Team(t.tracker, TeamSide::Away, MatchResultType::BallHeldDuration), 2.5f);
    EXPECT_FLOAT_EQ(Slot(t.tracker, TeamSide::Away, 2, CharacterMatchResultType::BallHeldDuration), 2.5f);
}

/// A footballer whose steering the test sets.
struct Steered : FakePlayer {
    using FakePlayer::FakePlayer;
    orvo::ControlState ControlState() const override { return control; }
    orvo::ControlState control = orvo::ControlState::Player;
};

TEST(MatchTracker, BooksEachSteeredIntervalToThePreviousFootballerAndTheLastOnesAtTheEnd) {
    Tracker t;
    float now = 0;
    t.tracker.SetElapsedTimeSource([&] { return now; });
    Steered a(TeamSide::Home, 0), b(TeamSide::Home, 2), computer(TeamSide::Home, 1), away(TeamSide::Away, 3);
    computer.control = ControlState::AI;
    Steered keeper(TeamSide::Home, -1), nowhere(TeamSide::None, 0);
    auto steer = [&](float at, const Steered& player) {
        now = at;
        t.tracker.OnControlledPlayerChanged(player);
    };
    steer(1, a);         // the first opens the interval: nothing booked yet
    steer(4, computer);  // ignored, as are a goalkeeper and a player of no side
    steer(5, keeper);
    steer(5, nowhere);
    steer(6, b);         // a's 5 s
    steer(7, away);      // the away side's own interval
    now = 10;
    t.tracker.MatchEnded(false);  // b's 4 s, away's 3 s
    EXPECT_FLOAT_EQ(Slot(t.tracker, TeamSide::Home, 0, CharacterMatchResultType::PossessedDuration), 5);
    EXPECT_FLOAT_EQ(Slot(t.tracker, TeamSide::Home, 1, CharacterMatchResultType::PossessedDuration), 0);
    EXPECT_FLOAT_EQ(Slot(t.tracker, TeamSide::Home, 2, CharacterMatchResultType::PossessedDuration), 4);
    EXPECT_FLOAT_EQ(Slot(t.tracker, TeamSide::Away, 3, CharacterMatchResultType::PossessedDuration), 3);
}

}  // namespace
}  // namespace orvo
