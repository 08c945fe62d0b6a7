// The host's match flow end to end: the phases in order with their timings, and what each end hands back.
#include "match_fixture.h"
#include "match/session/users/base_user.h"

namespace orvo {
namespace {

using matchtest::MatchWorld;
using matchtest::PhaseStart;
using matchtest::Script;

// Each test builds a MatchWorld, adds a host and where needed its clients with a short script
// each, steps frames through RunUntil or RunToEnd, and then reads what is left behind. The
// evidence comes from world.phases, which pairs each match state with the time it began, and from
// host.Result(), which is read only after the run has ended. PhaseStart looks up a state's start
// and takes an occurrence counted from zero, so an index of 1 means the second time the state was
// entered. Times are world time and are compared with tolerances or bounds. Peers are indexed in
// the order they were added, host first.
TEST(ServerMatchFlow, ScriptedGoalThenTheConcedingSideKicksOffAndTheMatchEndsWithResults) {
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 20\nkickoff 0.5\ngoal 5 home\n"));
    std::vector<TeamSide> kickOffSides;
    // Runs on the world's frames, so a kick-off that lasts many frames is seen many times. A side
    // is kept only for the first one seen, or when the newest phase entry carries the current
    // time, which is true just on the frame the phase began. Two kick-offs therefore give two
    // entries, not one per frame.
    world.onFrame = [&] {
        MatchStatus* status = world.HostStatus();
        if (status != nullptr && status->MatchState() == MatchStateName::Kickoff) {
            TeamSide side = MPGameMode::Of(host.Runner())->Teams()->KickOffSide();
            if (kickOffSides.empty() || world.phases.back().second == world.Now())
                kickOffSides.push_back(side);
        }
    };
    // Asserted rather than expected, because the result dereferenced further down is there only
    // once the match has ended.
    ASSERT_TRUE(world.RunToEnd());

    using M = MatchStateName;
    std::vector<M> order;
    for (const auto& [state, at] : world.phases)
        order.push_back(state);
    // The whole sequence is compared, so a phase that is added, dropped or repeated fails here.
    // After the goal the match returns to SetupKickOff and not to MatchSetup or MatchStart.
    EXPECT_EQ(order, (std::vector<M>{M::MatchSetup, M::MatchStart, M::SetupKickOff, M::Kickoff, M::Running,
                                     M::GoalScored, M::SetupKickOff, M::Kickoff, M::Running, M::Results}));
    // MatchStart lasts the 1 s sync delay, the pre-kick-off pause 1.8 s.
    EXPECT_NEAR(PhaseStart(world.phases, M::SetupKickOff) - PhaseStart(world.phases, M::MatchStart), 1.0, 0.05);
    EXPECT_NEAR(PhaseStart(world.phases, M::Kickoff) - PhaseStart(world.phases, M::SetupKickOff), 1.8, 0.05);
    // After a goal: 1 s sync + 2 s explosion + 2.5 s celebration + 0.7 s cover = 6.2 s before the next kick-off set-up.
    EXPECT_NEAR(PhaseStart(world.phases, M::SetupKickOff, 1) - PhaseStart(world.phases, M::GoalScored), 6.2, 0.05);
    // Home scored, so away kicks off the second time.
    ASSERT_EQ(kickOffSides.size(), 2u);
    EXPECT_EQ(kickOffSides[0], TeamSide::Home);
    EXPECT_EQ(kickOffSides[1], TeamSide::Away);
    // The clock ran only in play: 20 s of play plus the pauses.
    double play = (PhaseStart(world.phases, M::GoalScored) - PhaseStart(world.phases, M::Running)) +
                  (PhaseStart(world.phases, M::Results) - PhaseStart(world.phases, M::Running, 1));
    // The sum covers both stretches of play on either side of the goal, so it has to equal the
    // scripted length of 20 wherever the goal falls.
    EXPECT_NEAR(play, 20.0, 0.1);

    const GameplayCompleteData& data = *host.Result();
    EXPECT_EQ(data.GameplayResultValidity, GameplayResultValidity::Success);
    EXPECT_EQ(data.MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::None);
    // Guards the dereferences below, since a match can complete without a GameplayResult, as the
    // set-up failure test shows.
    ASSERT_TRUE(data.GameplayResult);
    EXPECT_EQ(data.GameplayResult->goalsScoredHome, 1);
    EXPECT_EQ(data.GameplayResult->goalsScoredAway, 0);
    EXPECT_EQ(data.GameplayResult->Outcome, GameplayResult::MatchOutcome::HomeWin);
    // The tracker results are indexed by the numeric value of MatchResultType, so reordering that
    // enum changes which entry is read.
    EXPECT_EQ(data.GameplayResult->HomePlayerMatchStats.MatchTrackerResults[static_cast<int>(MatchResultType::TotalGoals)], 1);
    EXPECT_EQ(data.GameplayResult->HomePlayerMatchStats.CharacterResults.size(), 4u);
    EXPECT_TRUE(data.GameplayResult->IsLocalTeamHome);
}

// Whoever hears the phase turn to GoalScored (the goal's announcement and camera) reads the goal it is about.
TEST(ServerMatchFlow, TheGoalScoredPhaseIsHeardWithTheGoalAndTheNewScoreInPlace) {
    MatchWorld world;
    world.Add(GameMode::Single, "home-user", Script("length 20\nkickoff 0.5\ngoal 5 home\n"));
    // The status does not exist from the first frame, so frames are run until it does. The
    // listener below can be attached only then, and it must be attached before the goal.
    ASSERT_TRUE(world.RunUntil([&] { return world.HostStatus() != nullptr; }, 30));
    MatchStatus& status = *world.HostStatus();
    std::vector<std::pair<TeamSide, MatchScore>> heard;
    // The goal and the score are copied inside the callback, at the moment the state is announced.
    // Reading them after the run would also pass if they were filled in later than the
    // announcement.
    status.AddStateChanged([&](MatchStateName state) {
        if (state == MatchStateName::GoalScored)
            heard.emplace_back(status.LastGoalScoredData().ScoringTeam, status.MatchScore());
    });
    // Stops at the first goal heard, so the single entry asserted next means one announcement for
    // that goal.
    ASSERT_TRUE(world.RunUntil([&] { return !heard.empty(); }, 30));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, TeamSide::Home);
    EXPECT_EQ(heard[0].second.HomeScore, 1);
    EXPECT_EQ(heard[0].second.AwayScore, 0);
}

TEST(ServerMatchFlow, AKickOffNobodyTakesIsForcedAfterFiveSecondsOfWallClock) {
    MatchWorld world;
    world.Add(GameMode::Single, "home-user", Script("length 5\nkickoff forced\n"));
    ASSERT_TRUE(world.RunToEnd());
    double kickOff = PhaseStart(world.phases, MatchStateName::Kickoff);
    double running = PhaseStart(world.phases, MatchStateName::Running);
    // Makes sure the kick-off phase was really found before its time is used in the two
    // differences.
    ASSERT_GT(kickOff, 0);
    // Together the bounds allow the forced kick-off only between 5.0 and 5.1 s after the phase
    // began, never early.
    EXPECT_GT(running - kickOff, 5.0);
    EXPECT_LT(running - kickOff, 5.1);
}

TEST(ServerMatchFlow, ASetUpThatNeverCompletesEndsWithSetupFailAfterTwentyFiveSeconds) {
    MatchWorld world;
    // A dedicated server needs two users; only one joins, so the teams are never spawned.
    HeadlessMatch& host = world.Add(GameMode::Server, "", Script("length 30\n"));
    world.Add(GameMode::Client, "home-user", Script("length 30\n"));
    ASSERT_TRUE(world.RunToEnd(60));
    // The time-out is measured from the start of the world, because the host is added before any
    // frame has run.
    EXPECT_NEAR(world.Now(), 25.0, 0.1);
    EXPECT_EQ(host.Result()->GameplayResultValidity, GameplayResultValidity::SetupFail);
    EXPECT_EQ(host.Result()->MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::SetupFail);
    EXPECT_FALSE(host.Result()->GameplayResult);
    // The host has already ended, so up to 2 s more are run for its last command to reach the
    // client. The return value is not needed: if the command does not arrive, the next expectation
    // fails.
    world.RunUntil([&] { return world.peers[1]->Client().IsMatchComplete(); }, 2);
    EXPECT_EQ(world.peers[1]->Client().LastCommand(), ClientStateCommandName::SetupFail);
}

// The second client learns of its match late (a loaded machine): joining 24 s after the host entered its
// set-up, it is still given the set-up's whole time and the match is played; the deadline moves only once.
TEST(ServerMatchFlow, ASetUpsTimeRunsFromTheLastJoinWhenThatIsLate) {
    MatchWorld world;
    MatchScript script = Script("length 5\n");
    HeadlessMatch& host = world.Add(GameMode::Server, "", script);
    world.Add(GameMode::Client, "home-user", script);
    // A condition that is never true turns RunUntil into a plain wait of 24 s.
    world.RunUntil([] { return false; }, 24);
    ASSERT_EQ(world.HostState(), ServerMatchStateName::MatchSetup);
    // This join comes 1 s before the 25 s set-up limit. Without an extension the set-up would have
    // only that second left.
    world.Add(GameMode::Client, "away-user", script);
    ASSERT_TRUE(world.RunToEnd(120));
    // The missing result is checked before the validity because this is how a set-up that ran out
    // of time shows itself.
    ASSERT_TRUE(host.Result()->GameplayResult) << "the late join was not given its set-up";
    EXPECT_EQ(host.Result()->GameplayResultValidity, GameplayResultValidity::Success);
}

TEST(ServerMatchFlow, RunnerStartRetriesASecondApartAndGivesUpAfterSixtySeconds) {
    MatchWorld world;
    std::vector<double> attempts;
    HeadlessMatchOptions options;
    // The match is assembled by hand so that tryStartGame can be replaced between construction and
    // Start, before the first attempt is made.
    options.gameplayData = MakeDemoGameplayData(GameMode::Single, "home-user");
    options.transport.loopback = world.network;
    world.peers.push_back(std::make_unique<HeadlessMatch>(std::move(options)));
    // The vector holds unique_ptr, so this reference stays good even if more peers are added
    // later.
    HeadlessMatch& host = *world.peers.back();
    // Stands in for the real start and refuses every attempt, noting the world time of each one.
    host.Fusion().tryStartGame = [&](NetworkRunner&, StartGameArgs) -> Task<StartGameResult> {
        attempts.push_back(world.Now());
        co_return StartGameResult{false, ShutdownReason::Error, "no room"};
    };
    host.Start();
    ASSERT_TRUE(world.RunToEnd(90));
    EXPECT_EQ(host.Result()->GameplayResultValidity, GameplayResultValidity::FusionStartFail);
    EXPECT_EQ(host.Result()->MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::FusionStartFail);
    // With one attempt a second, tries at 0 to 59 s make 60 and one more at 60 s makes 61. Both
    // counts are accepted, so the test does not depend on which side of the limit the last try
    // falls.
    ASSERT_GE(attempts.size(), 60u);
    EXPECT_LE(attempts.size(), 61u);
    for (std::size_t i = 1; i < attempts.size(); ++i)
        EXPECT_NEAR(attempts[i] - attempts[i - 1], 1.0, 0.05) << "attempt " << i;
    EXPECT_LE(attempts.back() - attempts.front(), 60.0);
    // The tolerance leaves room for one more one-second wait around the 60 s limit.
    EXPECT_NEAR(world.Now(), 60.0, 1.1);
}

/// An early end in the middle of play, single player: what the session hands back for each.
struct EarlyEnd {
    const char* name;
    // Called once on the host while the match is in play, and it has to bring about the end by
    // itself.
    std::function<void(HeadlessMatch&)> cause;
    GameplayResultValidity validity;
    MatchEarlyExitErrorCode error;
    GameplayResultType type;
    GameplayResult::MatchOutcome outcome;
};

TEST(ServerMatchFlow, EachEarlyEndOfASinglePlayerMatchHandsBackItsReason) {
    using V = GameplayResultValidity;
    using E = MatchEarlyExitErrorCode;
    using T = GameplayResultType;
    using O = GameplayResult::MatchOutcome;
    // The outcome does not follow from the score. Home leads 1-0 in every case, yet a quit gives
    // AwayWin, a premature shutdown a Draw, and the other two Undefined.
    const std::vector<EarlyEnd> cases = {
        {"quit", [](HeadlessMatch& m) { m.Client().RequestQuit(*m.Runner()); }, V::Success, E::None, T::Concede, O::AwayWin},
        {"force quit", [](HeadlessMatch& m) { m.GetServer()->ForceQuit(); }, V::ForceQuit, E::ForceQuit, T::None, O::Undefined},
        {"premature shutdown", [](HeadlessMatch& m) { m.GetServer()->OnPrematureShutdown(); }, V::Success, E::NetworkError,
         T::None, O::Draw},
        {"suspend timeout", [](HeadlessMatch& m) { m.GetServer()->OnSinglePlayerSuspendTimeout(); },
         V::SinglePlayerSuspendTimeout, E::SinglePlayerSuspendTimeout, T::None, O::Undefined},
    };
    for (const EarlyEnd& end : cases) {
        SCOPED_TRACE(end.name);
        MatchWorld world;
        HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 60\ngoal 2 home\n"));
        // Waits for the second Running phase, which comes only after the scripted goal and its
        // kick-off. The end thus always falls in open play with the score at 1-0.
        ASSERT_TRUE(world.RunUntil([&] { return PhaseStart(world.phases, MatchStateName::Running, 1) > 0; }, 30));
        end.cause(host);
        // A second end event does not change the first reason.
        if (host.GetServer()->StateMachine()->CurrentStateName() == ServerMatchStateName::MatchEnd)
            host.GetServer()->ForceQuit();
        ASSERT_TRUE(world.RunToEnd(30));
        const GameplayCompleteData& data = *host.Result();
        EXPECT_EQ(data.GameplayResultValidity, end.validity);
        EXPECT_EQ(data.MatchEarlyExitErrorCode, end.error);
        // Even the cases whose type is None hand back a result object, so the goals scored so far
        // are kept.
        ASSERT_TRUE(data.GameplayResult);
        EXPECT_EQ(data.GameplayResult->ResultType, end.type);
        EXPECT_EQ(data.GameplayResult->Outcome, end.outcome);
        EXPECT_EQ(data.GameplayResult->goalsScoredHome, 1);
        EXPECT_EQ(world.phases.back().first, MatchStateName::EarlyEnd);
    }
}

// A quit that comes before the set-up has completed is the end of the match, not a set-up that succeeded:
// the match still hands back its result.
TEST(ServerMatchFlow, AQuitWhileTheMatchIsStillSettingUpStillEndsTheMatch) {
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 60\n"));
    // The user exists, its client still sets up.
    ASSERT_TRUE(world.RunUntil([&] { return host.Runner() != nullptr && BaseUser::Local(host.Runner()) != nullptr; }, 10));
    ASSERT_EQ(world.HostState(), ServerMatchStateName::MatchSetup);
    // The state changes within this call: the assertion below sees MatchEnd without a frame having
    // been run.
    host.GetServer()->StateMachine()->OnPlayerRequestDisconnect(host.Runner()->LocalPlayer());
    ASSERT_EQ(world.HostState(), ServerMatchStateName::MatchEnd);
    ASSERT_TRUE(world.RunToEnd(30));
    EXPECT_LT(world.Now(), 20.0);  // as its client gets there, not at the end state's time-out
    // Success here says only that the end was orderly. It does not promise a GameplayResult, so
    // callers have to test for both.
    EXPECT_EQ(host.Result()->GameplayResultValidity, GameplayResultValidity::Success);
    EXPECT_EQ(host.Result()->MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::None);
    EXPECT_FALSE(host.Result()->GameplayResult);  // no match was played
}

TEST(ServerMatchFlow, ADedicatedServerMatchWithTwoClientsEndsAsBothSee) {
    MatchWorld world;
    MatchScript script = Script("length 10\ngoal 3 away\n");
    HeadlessMatch& host = world.Add(GameMode::Server, "", script);
    HeadlessMatch& home = world.Add(GameMode::Client, "home-user", script);
    HeadlessMatch& away = world.Add(GameMode::Client, "away-user", script);
    ASSERT_TRUE(world.RunToEnd(120));
    ASSERT_TRUE(host.Result()->GameplayResult);
    EXPECT_EQ(host.Result()->GameplayResult->goalsScoredAway, 1);
    EXPECT_EQ(host.Result()->GameplayResult->Outcome, GameplayResult::MatchOutcome::AwayWin);
    // The host was added with no user of its own, so neither side is local to it and the flag
    // stays false even for a match that home might have won.
    EXPECT_FALSE(host.Result()->GameplayResult->IsLocalTeamHome);
    // Read from the clients' own matches, which shows that the score reached both of them and not
    // only the host.
    EXPECT_EQ(home.Score().AwayScore, 1);
    EXPECT_EQ(away.Score().AwayScore, 1);
    EXPECT_EQ(home.Client().LastCommand(), ClientStateCommandName::Results);
    // The server completes once both clients reached their match end and were let go, well before 20 s.
    EXPECT_LT(world.Now() - PhaseStart(world.phases, MatchStateName::Results), 2.0);
}

TEST(ServerMatchFlow, AClientsQuitEndsTheMatchWithItsSideConceding) {
    MatchWorld world;
    MatchScript script = Script("length 30\ngoal 2 away\nquit 4 away\n");
    HeadlessMatch& host = world.Add(GameMode::Server, "", script);
    HeadlessMatch& home = world.Add(GameMode::Client, "home-user", script);
    HeadlessMatch& away = world.Add(GameMode::Client, "away-user", script);
    ASSERT_TRUE(world.RunToEnd(120));
    const GameplayCompleteData& data = *host.Result();
    // The same error code is used when a client asks to leave and when it simply drops out. Here
    // the Concede result type shows that the side gave up.
    EXPECT_EQ(data.MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::OpponentDisconnect);
    ASSERT_TRUE(data.GameplayResult);
    EXPECT_EQ(data.GameplayResult->ResultType, GameplayResultType::Concede);
    EXPECT_EQ(data.GameplayResult->Outcome, GameplayResult::MatchOutcome::HomeWin);  // away left, though ahead
    EXPECT_EQ(away.Client().LastCommand(), ClientStateCommandName::ClientRequestedDisconnect);
    EXPECT_EQ(away.Client().LastCommandPlayer(), away.LocalPlayer());
    // The client that stayed is also told who left, so both name the away player.
    EXPECT_EQ(home.Client().LastCommandPlayer(), away.LocalPlayer());
}

TEST(ServerMatchFlow, AClientThatDropsOutEndsTheMatchNamingTheSideThatLeft) {
    MatchWorld world;
    MatchScript script = Script("length 30\n");
    HeadlessMatch& host = world.Add(GameMode::Server, "", script);
    world.Add(GameMode::Client, "home-user", script);
    world.Add(GameMode::Client, "home-user", script);  // a second join with the same id
    world.Add(GameMode::Client, "away-user", script);
    ASSERT_TRUE(world.RunUntil([&] { return world.HostState() == ServerMatchStateName::MatchRunning; }, 30));
    // Index 2 is the duplicate: 0 is the host, 1 the first home client and 3 the away client. The
    // match has reached MatchRunning by now, so the refused join did not hold it up.
    EXPECT_FALSE(world.peers[2]->Runner() != nullptr && world.peers[2]->Runner()->IsRunning())
        << "a participant joins once";
    world.peers[1]->Runner()->Shutdown();  // home's peer goes away
    ASSERT_TRUE(world.RunToEnd(60));
    const GameplayCompleteData& data = *host.Result();
    EXPECT_EQ(data.MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::OpponentDisconnect);
    ASSERT_TRUE(data.GameplayResult);
    EXPECT_EQ(data.GameplayResult->Outcome, GameplayResult::MatchOutcome::AwayWin);
}

TEST(ServerMatchFlow, AJoinWithATokenOfNoParticipantIsRefused) {
    MatchWorld world;
    MatchScript script = Script("length 30\n");
    world.Add(GameMode::Server, "", script);
    HeadlessMatch& stranger = world.Add(GameMode::Client, "stranger", script);
    world.RunUntil([] { return false; }, 2);
    // Either form of refusal is accepted: no runner at all, or a runner that is not running.
    EXPECT_TRUE(stranger.Runner() == nullptr || !stranger.Runner()->IsRunning());
    // The refused client must not be counted on the host either, or it could take a participant's
    // place.
    EXPECT_EQ(world.Host().Runner()->ActivePlayers().size(), 0u);
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// Keeps every call in the order it arrives. Each entry of connected is the full list given in one
// call.
struct RecordingSink : IGameServerWorkerDelegate {
    void OnMatchStarted() override { ++started; }
    void UpdateStatus(const std::string& status) override { statuses.push_back(status); }
    void UpdateConnectedPlayers(const std::vector<std::string>& players) override { connected.push_back(players); }
    int started = 0;
    std::vector<std::string> statuses;
    std::vector<std::vector<std::string>> connected;
};

TEST(ServerStatusReporter, ADedicatedServerReportsItsPhasesTheStartAndEachParticipantOnce) {
    matchtest::MatchWorld world;
    // Shared with the match through the options, so the test can still read the records after the
    // run.
    auto sink = std::make_shared<RecordingSink>();
    MatchScript script = matchtest::Script("length 3\n");
    HeadlessMatchOptions options;
    options.gameplayData = MakeDemoGameplayData(GameMode::Server, "");
    options.script = script;
    options.transport.loopback = world.network;
    // This has to be set before the match is constructed, which is why the host is not made with
    // world.Add as its two clients are.
    options.statusSink = sink;
    world.peers.push_back(std::make_unique<HeadlessMatch>(std::move(options)));
    world.peers.back()->Start();
    world.Add(GameMode::Client, "home-user", script);
    world.Add(GameMode::Client, "away-user", script);
    ASSERT_TRUE(world.RunToEnd(60));
    EXPECT_EQ(sink->started, 1);
    ASSERT_GE(sink->statuses.size(), 6u);
    EXPECT_EQ(sink->statuses[0], "None");
    // Gives the index of the first occurrence, so a status reported again after a goal would not
    // disturb the comparison. A status that was never reported gives the size of the list.
    auto at = [&](const char* status) {
        return std::find(sink->statuses.begin(), sink->statuses.end(), status) - sink->statuses.begin();
    };
    EXPECT_LT(at("MatchSetup"), at("MatchStart"));
    EXPECT_LT(at("MatchStart"), at("Kickoff"));
    EXPECT_LT(at("Kickoff"), at("Running"));
    EXPECT_EQ(sink->statuses.back(), "Results");
    // Guards the read of index 1 below, where both participants are expected in join order, each
    // listed once.
    ASSERT_GE(sink->connected.size(), 2u);
    EXPECT_EQ(sink->connected[1], (std::vector<std::string>{"home-user", "away-user"}));
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

TEST(ServerMatchFlow, ATeamSpawnThatFailsEndsTheSetUpWithSetupFail) {
    matchtest::MatchWorld world;
    // The host is added first and the template replaced afterwards, but before RunToEnd steps the
    // frames in which the teams are spawned.
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", matchtest::Script("length 10\n"));
    // A team template without its team: every team spawn fails (the next match registers the real one).
    NetworkPrefabTable::Global().Register(TeamManager::TeamPrefab(), [] { return NetworkObject::MakeDetached("Broken"); });
    ASSERT_TRUE(world.RunToEnd(30));
    EXPECT_LT(world.Now(), 2.0);  // at once, not at the 25 s time-out
    EXPECT_EQ(host.Result()->GameplayResultValidity, GameplayResultValidity::SetupFail);
    EXPECT_EQ(host.Result()->MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::SetupFail);
}

}  // namespace
}  // namespace orvo
