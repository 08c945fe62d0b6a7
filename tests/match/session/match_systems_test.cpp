// The match systems' slots follow their services through a match, two matches in one process leave each
// other's slots alone, and each peer sees its side's statistics as the host books them.
#include "match/ball/rules/match_ball_play_rules.h"
#include "match/core/match/server_gameplay_event_manager.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/session/users/base_user.h"
#include "match_fixture.h"

namespace orvo {
namespace {

using namespace matchtest;

/// What the slots hold at one moment.
struct Slots {
    // The initialisers copy the global pointers when a Slots is constructed, so each object is a
    // snapshot. Later changes to the slots do not reach it, which lets the tests compare a moment
    // before with a moment after.
    IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    IMatchStatus* status = GameplayMatchSystems::MatchStatus;
    IGameplayUtils* utils = GameplayMatchSystems::GameplayUtils;
    MPGameMode* mode = GameplayMatchSystems::GameMode;
    IGameplayServerEventManager* events = GameplayMatchSystems::ServerEventManager;
    IMPMatchTracker* tracker = GameplayMatchSystems::MatchTracker;
};

// A match that is still starting may have no mode yet, or a mode without a status, so both are
// checked before the state is read. That makes it usable as a wait condition from the first step
// on.
bool Running(HeadlessMatch& match) {
    MPGameMode* mode = MPGameMode::Of(match.Runner());
    return mode != nullptr && mode->Status() != nullptr && mode->Status()->MatchState() == MatchStateName::Running;
}

TEST(MatchSystems, APeerThatJoinsFillsTheFieldLocatorAndRulesUnlessItsProcessHosts) {
    {
        // Alone in its process (the host is elsewhere): its footballers' views reach its own.
        MatchWorld world;
        // Nothing is stepped after Add, so the slots must be filled by the time it returns.
        world.Add(GameMode::Client, "home-user", Script("length 60\n"));
        Slots joined;
        EXPECT_NE(joined.field, nullptr);
        EXPECT_NE(joined.locator, nullptr);
        ASSERT_NE(joined.utils, nullptr);
        // Addresses are compared: the bundle and the global rule pointers must lead to the same
        // object, not to equal copies.
        EXPECT_EQ(&joined.utils->Passing(), BallPlayRules::Passing);
        EXPECT_EQ(&joined.utils->Tackling(), BallPlayRules::Tackling);
        EXPECT_EQ(joined.events, nullptr) << "no server's event manager on a joining peer";
    }
    // The world above has been destroyed at the end of its block, and with it the peer that filled
    // the slots.
    Slots gone;
    EXPECT_EQ(gone.field, nullptr);
    EXPECT_EQ(gone.locator, nullptr);
    EXPECT_EQ(gone.utils, nullptr);
    EXPECT_EQ(BallPlayRules::Passing, nullptr);

    // Beside its process's host, the host's stay.
    MatchWorld world;
    world.Add(GameMode::Server, "", Script("length 60\n"));
    // Taken before the client joins, as the reference for the comparison. Had the client put in
    // its own services, the pointers below would differ.
    Slots hosted;
    world.Add(GameMode::Client, "home-user", Script("length 60\n"));
    Slots both;
    EXPECT_EQ(both.field, hosted.field);
    EXPECT_EQ(both.locator, hosted.locator);
    EXPECT_EQ(both.utils, hosted.utils);
}

// The slots are global to the process, so the match that starts last takes them over. When a match
// leaves, it must compare before clearing: emptying a slot blindly would cut off the other match
// that now holds it.
TEST(MatchSystems, EachSlotHoldsItsServiceWhileItLivesAndALeavingMatchClearsOnlyWhatItStillHolds) {
    MatchWorld world;
    HeadlessMatch& first = world.Add(GameMode::Single, "home-user", Script("length 60\nkickoff 0.5\n"));
    ASSERT_TRUE(world.RunUntil([&] { return Running(first); }, 30));
    MPGameMode* firstMode = MPGameMode::Of(first.Runner());
    Slots one;
    EXPECT_EQ(one.mode, firstMode);
    EXPECT_EQ(one.status, static_cast<IMatchStatus*>(firstMode->Status()));
    EXPECT_EQ(one.tracker, static_cast<IMPMatchTracker*>(&firstMode->Tracker()));
    // The pointers have different types; casting them to const void* lets one loop check them all.
    for (const void* slot : {static_cast<const void*>(one.field), static_cast<const void*>(one.locator),
                             static_cast<const void*>(one.utils), static_cast<const void*>(one.events)})
        EXPECT_NE(slot, nullptr);
    // The match's rules are the bundle's.
    EXPECT_EQ(&one.utils->Passing(), BallPlayRules::Passing);
    EXPECT_EQ(&one.utils->Tackling(), BallPlayRules::Tackling);

    // Started while the first match is still alive, so its services replace the first match's in
    // the slots instead of filling empty ones.
    HeadlessMatch& second = world.Add(GameMode::Single, "home-user", Script("length 60\nkickoff 0.5\n"));
    ASSERT_TRUE(world.RunUntil([&] { return Running(second); }, 30));
    MPGameMode* secondMode = MPGameMode::Of(second.Runner());
    Slots two;
    EXPECT_EQ(two.mode, secondMode);
    EXPECT_EQ(two.tracker, static_cast<IMPMatchTracker*>(&secondMode->Tracker()));
    // Each match has its own rules and event manager, so different addresses show that the slots
    // have moved on to the second match.
    EXPECT_NE(two.utils, one.utils);
    EXPECT_NE(two.events, one.events);

    // The first match goes: every slot the second filled stays.
    first.Stop();
    world.Step();
    // The first match was added first, so it stands at the front. Once it is erased, first,
    // firstMode and the pointers held in one must no longer be followed.
    world.peers.erase(world.peers.begin());
    Slots after;
    EXPECT_EQ(after.mode, two.mode);
    EXPECT_EQ(after.status, two.status);
    EXPECT_EQ(after.tracker, two.tracker);
    EXPECT_EQ(after.utils, two.utils);
    EXPECT_EQ(after.events, two.events);

    // Now the leaving match is the one that holds the slots, so this time they must end up empty.
    second.Stop();
    world.Step();
    world.peers.clear();
    Slots none;
    for (const void* slot : {static_cast<const void*>(none.field), static_cast<const void*>(none.locator),
                             static_cast<const void*>(none.status), static_cast<const void*>(none.utils),
                             static_cast<const void*>(none.mode), static_cast<const void*>(none.events),
                             static_cast<const void*>(none.tracker)})
        EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(BallPlayRules::Passing, nullptr);
}

// Construction enters a service in its slot and destruction takes it out, with no match around it.
// The nested blocks fix the order: older is made first and destroyed last.
TEST(MatchSystems, AServiceMadeStandaloneEntersAndLeavesItsSlot) {
    {
        MatchBallPlayRules older;
        {
            MatchBallPlayRules newer;
            EXPECT_EQ(GameplayMatchSystems::GameplayUtils, static_cast<IGameplayUtils*>(&newer));
            ServerGameplayEventManager events;
            EXPECT_EQ(GameplayMatchSystems::ServerEventManager, static_cast<IGameplayServerEventManager*>(&events));
        }
        EXPECT_EQ(GameplayMatchSystems::ServerEventManager, nullptr);
        // The newer bundle held the slot when it went: empty now, though the older one lives on.
        EXPECT_EQ(GameplayMatchSystems::GameplayUtils, nullptr);
    }
    // The older bundle's destructor finds the slot already empty and leaves it so.
    EXPECT_EQ(GameplayMatchSystems::GameplayUtils, nullptr);
}

// Returns -1 when there are no statistics yet, so a missing object cannot be mistaken for a real
// figure of 0.
float Figure(const IMPTeamMatchStats* stats, MatchResultType type) {
    return stats != nullptr ? (*stats)[static_cast<std::int32_t>(type)] : -1;
}

// A goal for Away at second 3 travels from the host's tracker to the away client. The host's
// networked copy is then converted and compared with the tracker's own record.
TEST(MatchTeamStats, EachPeerSeesItsSidesFiguresAsTheHostBooksThem) {
    MatchWorld world;
    MatchScript script = Script("length 30\nkickoff 0.5\ngoal 3 away\n");
    // Applied to all three peers, so they agree on a home side of two footballers.
    auto twoAtHome = [](GameplayData& data) { data.homeTeam.SoccerPlayers.resize(2); };
    HeadlessMatch& host = world.Add(GameMode::Server, "", script, twoAtHome);
    HeadlessMatch& home = world.Add(GameMode::Client, "home-user", script, twoAtHome);
    HeadlessMatch& away = world.Add(GameMode::Client, "away-user", script, twoAtHome);
    // Looks the user up afresh on each call, since the local user may not exist in the first steps
    // of the wait.
    auto awayStats = [&] {
        BaseUser* user = BaseUser::Local(away.Runner());
        return user != nullptr ? user->TeamMatchStats() : nullptr;
    };
    ASSERT_TRUE(world.RunUntil([&] { return Figure(awayStats(), MatchResultType::TotalGoals) == 1; }, 60));
    BaseUser* homeUser = BaseUser::Local(home.Runner());
    ASSERT_NE(homeUser, nullptr);
    EXPECT_EQ(homeUser->LocalTeamSide(), TeamSide::Home);
    // Home's peer reads its own side's total, which stays 0 although Away has scored. A missing
    // object would give -1 and fail here.
    EXPECT_EQ(Figure(homeUser->TeamMatchStats(), MatchResultType::TotalGoals), 0);

    // The host's networked figures and line-up convert like the tracker's own.
    MPMatchTracker& tracker = MPGameMode::Of(host.Runner())->Tracker();
    const MPTeamMatchStats* hostAway = tracker.GetTeamMatchStats(TeamSide::Away);
    ASSERT_NE(hostAway, nullptr);
    // 14 team figures, four slots of 20, four ids of 32 bytes and four levels in linked-list form.
    EXPECT_EQ(hostAway->StateWordCount(), 252u);
    PlayerMatchStats converted = hostAway->ToPlayerMatchStats();
    EXPECT_EQ(converted.MatchTrackerResults, tracker.GetMatchStats(TeamSide::Away).MatchTrackerResults);
    // All figures in one read, as each one reads on its own.
    EXPECT_EQ(hostAway->Figures(), converted.MatchTrackerResults);
    // Reads the client's replica both ways, index by index, so the bulk read is also checked on
    // the receiving side.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(IMPTeamMatchStats::TeamFigureCount); ++i)
        EXPECT_EQ(awayStats()->Figures()[static_cast<std::size_t>(i)], (*awayStats())[i]) << i;
    ASSERT_EQ(converted.CharacterResults.size(), 4u);
    EXPECT_EQ(converted.CharacterResults[3].CharacterId, "Away4");
    // A side of two converts its two slots.
    PlayerMatchStats homeConverted = tracker.GetTeamMatchStats(TeamSide::Home)->ToPlayerMatchStats();
    ASSERT_EQ(homeConverted.CharacterResults.size(), 2u);
    EXPECT_EQ(homeConverted.CharacterResults[1].CharacterId, "Home2");
    // The nearest indices outside the four slots 0 to 3, one on each end. The error must repeat
    // the index that was asked for.
    for (std::int32_t bad : {-1, 4}) {
        try {
            hostAway->GetCharacterStatsStruct(bad);
            ADD_FAILURE() << "slot " << bad;
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("No Character Stats for player index " + std::to_string(bad)),
                      std::string::npos);
        }
    }
    EXPECT_EQ(tracker.GetTeamMatchStats(TeamSide::Both), nullptr);
    // Starts as a valid pointer, so finding null afterwards proves that the failed lookup
    // overwrites its output.
    const IMPTeamMatchStats* none = hostAway;
    EXPECT_FALSE(tracker.TryGetTeamMatchStats(TeamSide::None, none));
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace orvo
