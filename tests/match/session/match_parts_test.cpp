// The match session's parts on their own: the script reader, the tracker's conversion, the monitors.
#include <gtest/gtest.h>

#include "match/core/match/match_tracker.h"
#include "match/core/shared/unscaled_time.h"
#include "match/session/connection/status_monitors.h"
#include "match/session/host/gameplay_data_reader.h"
#include "match/session/host/match_script.h"
#include "match_fixture.h"

namespace orvo {
namespace {

// The script lists the goal at 30 before the goal at 10, and the result comes back as 10 home, 30
// away, quit 35: events follow the match clock, not the order of the lines. A trailing comment on
// an instruction is skipped.
TEST(MatchScript, ReadsInstructionsInClockOrderAndRefusesBadLinesNamingThem) {
    MatchScript script = MatchScript::Parse(
        "# demo\nlength 40\nkickoff forced\ngoal 30 away\ngoal 10 home  # early\nquit 35 home\n");
    EXPECT_EQ(script.lengthSeconds, 40);
    // "kickoff forced" names no second, so this member converts to false.
    EXPECT_FALSE(script.kickOffSeconds);
    // An assertion that ends the test, because the next lines index up to events[2].
    ASSERT_EQ(script.events.size(), 3u);
    EXPECT_EQ(script.events[0].side, TeamSide::Home);
    EXPECT_EQ(script.events[1].matchSeconds, 30);
    EXPECT_EQ(script.events[2].kind, MatchScript::Kind::Quit);

    const std::pair<const char*, const char*> bad[] = {
        {"length 0", "line 1: length takes a number from 1"},
        {"length nan", "line 1: length takes"},
        {"\ngoal 5 middle", "line 2: the side is home or away"},
        {"goal 5", "line 1: write \"goal SECONDS home|away\""},
        {"penalty 5 home", "unknown instruction \"penalty\""},
        {"length 10\ngoal 11 home", "after the match's end"},
    };
    // Both failure macros are non-fatal, so one wrong case does not hide the ones after it. An
    // exception of another type is not caught here and fails the whole test.
    for (const auto& [text, message] : bad) {
        try {
            MatchScript::Parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // One byte over the limit. The text is one long comment line, harmless in content, so its size
    // is what gets it refused.
    EXPECT_THROW(MatchScript::Parse(std::string(MatchScript::MaxBytes + 1, '#')), std::invalid_argument);
    std::string many;
    // The <= writes MaxEvents + 1 goals, one more than a script may hold.
    for (std::size_t i = 0; i <= MatchScript::MaxEvents; ++i)
        many += "goal 1 home\n";
    EXPECT_THROW(MatchScript::Parse(many), std::invalid_argument);
}

// Home has two names and Away five, on either side of the four slots a team has. The conversion
// gives one character result for each filled slot, so Home yields two, and Away's fifth name is
// left out.
TEST(MatchTracker, ASideWithFewerThanFourFootballersConvertsTheSlotsItHas) {
    MPMatchTracker tracker;
    tracker.SetPlayers(TeamSide::Home, {"A", "B"}, {3, 4});
    tracker.SetPlayers(TeamSide::Away, {"C", "D", "E", "F", "G"}, {1, 1, 1, 1, 1});
    // The goal has no scorer. It still counts towards the team's total, which is read below.
    tracker.OnGoalScored(TeamSide::Home, nullptr);
    tracker.MatchEnded(false);                      // nobody steered either side: no error
    tracker.OnGoalScored(TeamSide::Home, nullptr);  // after the end nothing is booked
    const PlayerMatchStats& home = tracker.GetMatchStats(TeamSide::Home);
    ASSERT_EQ(home.CharacterResults.size(), 2u);
    EXPECT_EQ(home.CharacterResults[1].CharacterId, "B");
    EXPECT_EQ(home.CharacterResults[1].CharacterLevel, 4);
    // One, not two: the first goal came before MatchEnded and the second after it.
    EXPECT_EQ(home.MatchTrackerResults[static_cast<int>(MatchResultType::TotalGoals)], 1);
    EXPECT_EQ(tracker.GetMatchStats(TeamSide::Away).CharacterResults.size(), 4u);
    // Both is not a single side, so there are no statistics to return a reference to, and the call
    // throws.
    EXPECT_THROW(tracker.GetMatchStats(TeamSide::Both), std::invalid_argument);
}

// With one second to reconnect, a leaves at 0 and b at 0.5, so their times run out at 1.0 and 1.5.
// The verdict waits for the later one and then covers both players in a single event.
TEST(DisconnectMonitor, LeaversAreJudgedTogetherOnceNoneIsPendingAndAReturnIsForgiven) {
    double now = 0;
    // The clock reads the local variable by reference, so assigning to now moves the monitor's
    // time without any waiting.
    UnscaledTime::SetSource([&] { return now; });
    DisconnectMonitor monitor;
    monitor.Init(1.0f, 2);
    std::vector<std::vector<PlayerRef>> groups;
    std::vector<PlayerRef> singles;
    // Both events are recorded, so the test can tell one verdict on a group from separate verdicts
    // on single players.
    auto g = monitor.DisconnectedGroup.Subscribe(
        [&](std::vector<PlayerRef> players) { groups.push_back(players); });
    auto s = monitor.DisconnectedSingle.Subscribe([&](PlayerRef player) { singles.push_back(player); });
    auto runner = std::make_shared<NetworkRunner>();  // never started: the monitor only passes it on
    PlayerRef a = PlayerRef::FromRaw(1), b = PlayerRef::FromRaw(2);
    monitor.OnPlayerLeft(*runner, a);
    now = 0.5;
    monitor.OnPlayerLeft(*runner, b);
    now = 1.2;  // a's time is out, b's is not: nothing is decided yet
    EXPECT_EQ(monitor.Update(), ConnectionMonitorUpdateResult::Continue);
    now = 1.6;
    // At 1.6 both times have run out. This is the update that raises the group event, and its
    // result tells the caller to stop updating.
    EXPECT_EQ(monitor.Update(), ConnectionMonitorUpdateResult::BlockUpdate);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].size(), 2u);
    EXPECT_TRUE(singles.empty());

    // A second Init starts the same monitor afresh. Player a leaves at 1.6, so the time would run
    // out at 2.6; a Continue at 5 shows that the return removed the pending leaver and did not
    // merely postpone the verdict.
    monitor.Init(1.0f, 2);
    monitor.OnPlayerLeft(*runner, a);
    monitor.OnPlayerJoined(*runner, a);  // back within the reconnection time
    now = 5;
    EXPECT_EQ(monitor.Update(), ConnectionMonitorUpdateResult::Continue);
    // The source is shared by the whole process and refers to a local variable, so it must be
    // taken out before that variable goes out of scope, or later tests would read a dead
    // reference.
    UnscaledTime::SetSource({});
}

// Two requests that a client may send but the host must not act on: a second readiness call from
// one user, and a leave request made through another user's object.
TEST(MatchMends, ReadyForTeamSpawnCountsEachUserOnceAndAUserCannotAskToLeaveForAnother) {
    matchtest::MatchWorld world;
    MatchScript script = matchtest::Script("length 30\n");
    HeadlessMatch& host = world.Add(GameMode::Server, "", script);
    HeadlessMatch& home = world.Add(GameMode::Client, "home-user", script);
    HeadlessMatch& away = world.Add(GameMode::Client, "away-user", script);
    // Both users must have reported ready before the counts below mean anything, so the test first
    // waits for the host to reach the running state.
    ASSERT_TRUE(world.RunUntil([&] { return world.HostState() == ServerMatchStateName::MatchRunning; }, 30));

    MPGameMode* hostMode = MPGameMode::Of(host.Runner());
    ASSERT_NE(hostMode, nullptr);
    EXPECT_EQ(hostMode->PlayersReadyForSpawn(), 2);
    MPGameMode::Of(home.Runner())->Rpc("RPC_ReadyForTeamSpawn");  // again, from a user already counted
    // The condition is never true, so this just runs the world for half a second, enough for the
    // call to reach the host. The false result is expected and ignored.
    world.RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(hostMode->PlayersReadyForSpawn(), 2);

    // Home's peer calls the leave request on away's user object: the host refuses it.
    BaseUser* awayUserOnHome = nullptr;
    NetworkObject* awayObject = nullptr;
    // The host's object supplies the network id, and the same id finds Home's replica of Away's
    // user. That gives Home a real object to call through which it does not own.
    ASSERT_TRUE(host.Runner()->TryGetPlayerObject(away.LocalPlayer(), awayObject));
    NetworkObject* replica = home.Runner()->FindObject(awayObject->Id());
    ASSERT_NE(replica, nullptr);
    awayUserOnHome = replica->GetBehaviour<BaseUser>();
    ASSERT_NE(awayUserOnHome, nullptr);
    // Taken before the call, so the later comparison measures an increase and does not depend on
    // refusals made while the match was starting.
    std::uint64_t refusedBefore = host.Runner()->Stats().rpcsRefused;
    awayUserOnHome->Rpc("RPC_RequestDisconnect");
    world.RunUntil([] { return false; }, 2);
    EXPECT_GT(host.Runner()->Stats().rpcsRefused, refusedBefore);
    EXPECT_EQ(world.HostState(), ServerMatchStateName::MatchRunning);
    // Checked on the host's own object: the refused call left no mark on Away's user, and the
    // match is still running.
    EXPECT_FALSE(awayObject->GetBehaviour<BaseUser>()->HasRequestedDisconnect());
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// The record is written and read back first, which shows that the writer's output passes the
// reader's own checks. The bad records follow, each with the message that must name the faulty
// member.
TEST(GameplayDataReader, ReadsTheRecordItWritesAndRefusesBadMembersNamingThem) {
    GameplayData demo = MakeDemoGameplayData(GameMode::Server, "");
    GameplayData read = ReadGameplayData(WriteGameplayData(demo));
    EXPECT_EQ(read.FusionGameMode, GameMode::Server);
    EXPECT_EQ(read.homeTeam.PlayerProfile.UserID, "home-user");
    ASSERT_EQ(read.awayTeam.SoccerPlayers.size(), 4u);
    // Index 3 holds "Away4": the ids count from 1, the slots from 0.
    EXPECT_EQ(read.awayTeam.SoccerPlayers[3].Character.CharacterId, "Away4");
    EXPECT_EQ(read.awayTeam.SoccerPlayers[1].Stats.PlayerType,
              demo.awayTeam.SoccerPlayers[1].Stats.PlayerType);

    // Two valid teams spliced into many of the cases, so that the fault under test is the one the
    // case adds.
    const std::string teams =
        R"("homeTeam": {"PlayerProfile": {"UserID": "a"}}, "awayTeam": {"PlayerProfile": {"UserID": "b"}})";
    // Messages carry the full path to the member, with list positions from 0, as in
    // homeTeam.SoccerPlayers[0]. Several values sit just past a limit: ShotBase 101 against 100,
    // five footballers against 4. The text with a NUL is built with an explicit length of 19,
    // because a string made from a plain literal would end at the NUL and lose the part after it.
    const std::pair<std::string, std::string> bad[] = {
        {"[1, 2]", "GameplayData: is not an object"},
        {"{", "GameplayData: is not valid JSON"},
        {"{\"RoomCode\": \"r\", " + teams + ", \"Extra\": 1}", "Extra: is not a member of this record"},
        {"{\"RoomCode\": \"r\", \"FusionGameMode\": 9, " + teams + "}", "FusionGameMode: is not one of"},
        {R"({"RoomCode": "r", "homeTeam": {"PlayerProfile": {"UserID": "a"}, "SoccerPlayers": [{"Stats": {"ShotBase": 101}}]}, "awayTeam": {"PlayerProfile": {"UserID": "b"}}})",
         "homeTeam.SoccerPlayers[0].Stats.ShotBase: must lie from 0 to 100"},
        {R"({"RoomCode": "r", "homeTeam": {"PlayerProfile": {"UserID": "a"}, "SoccerPlayers": [{}, {}, {}, {}, {}]}, "awayTeam": {"PlayerProfile": {"UserID": "b"}}})",
         "holds more than 4 footballers"},
        {R"({"RoomCode": "r", "homeTeam": {"PlayerProfile": {"UserID": "a"}}, "awayTeam": {"PlayerProfile": {"UserID": "a"}}})",
         "is the home team's too"},
        {"{" + teams + "}", "RoomCode: is missing"},
        {"{\"RoomCode\": \"" + std::string(300, 'x') + "\", " + teams + "}", "RoomCode: is longer than 256"},
        {std::string(200, '[') + std::string(200, ']'), "nested more than 8 levels"},
        // Deeper than any stack holds a recursive walk: refused by a count as the text is read.
        {std::string(120'000, '[') + std::string(120'000, ']'), "nested more than 8 levels"},
        {"{\"RoomCode\": \"r\", " + teams + std::string("}\0{\"RoomCode\": \"s\"}", 19),
         "a NUL byte at offset"},
        {"{\"RoomCode\": \"r\", " + teams + "} {}", "is not valid JSON"},
        {"{\"RoomCode\": \"r\", \"RoomCode\": \"s\", " + teams + "}", "an object at depth 0 names one member twice"},
    };
    for (const auto& [text, message] : bad) {
        try {
            ReadGameplayData(text);
            // Cut to 80 characters because one of the cases is 240,000 bytes long.
            ADD_FAILURE() << "accepted: " << text.substr(0, 80);
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// An average without samples is 0, and so is an unknown round trip; the tests below tell the two
// apart by their effect on the average.
TEST(NetworkStats, TheRollingAverageKeepsTheLastKnownSamples) {
    MPNetworkStats stats(ConnectionType::Direct);
    EXPECT_EQ(stats.StatRTT().Average(), 0);
    NetworkStatsSnapshot snapshot;
    stats.UpdateStats(snapshot);  // an unknown round trip (0) is not a sample
    for (float rtt : {0.1f, 0.3f}) {
        snapshot.roundTripTime = rtt;
        stats.UpdateStats(snapshot);
    }
    // (0.1 + 0.3) / 2 = 0.2. Had the unknown 0 been counted, three samples would average about
    // 0.133.
    EXPECT_FLOAT_EQ(stats.StatRTT().Average(), 0.2f);
    snapshot.roundTripTime = 0.05f;
    // A full window of 0.05 pushes out both 0.1 and 0.3. If either stayed, the average would lie
    // above 0.05 by more than the tolerance, which is there for float rounding.
    for (int i = 0; i < MPNetworkStats::MaxSampleCount; ++i)
        stats.UpdateStats(snapshot);
    EXPECT_NEAR(stats.StatRTT().Average(), 0.05f, 1e-6f);
}

// Counts the reports sent over a fixed span after the client has started, so the time spent
// connecting does not affect the rate.
TEST(NetworkStats, AClientReportsItsLatencyAboutOnceASecond) {
    matchtest::MatchWorld world;
    world.Add(GameMode::Server, "", matchtest::Script("length 30\nkickoff 0.5\n"));
    HeadlessMatch& home =
        world.Add(GameMode::Client, "home-user", matchtest::Script("length 30\nkickoff 0.5\n"));
    world.Add(GameMode::Client, "away-user", matchtest::Script("length 30\nkickoff 0.5\n"));
    std::vector<float> latencies;
    int types = 0;
    home.Fusion().matchQualityRelay.sendCurrentLatencyUpdate = [&](float seconds) {
        latencies.push_back(seconds);
    };
    home.Fusion().matchQualityRelay.sendCurrentConnectionType = [&](ConnectionType) { ++types; };
    world.RunUntil([&] { return home.Fusion().IsStarted(); }, 10);
    const std::size_t before = latencies.size();
    world.RunUntil([] { return false; }, 5);
    // Five seconds at one report a second gives five, with one either way for where the span
    // starts between two reports.
    EXPECT_GE(latencies.size() - before, 4u);
    EXPECT_LE(latencies.size() - before, 6u);
    // Compared over the whole run, not just the five seconds: every latency report is paired with
    // one report of the connection type.
    EXPECT_EQ(types, static_cast<int>(latencies.size()));
    for (float latency : latencies)
        EXPECT_GT(latency, 0);
}

}  // namespace
}  // namespace orvo
