// The gameplay manager and launcher: which sides a peer builds and waits for in each mode, and what the
// launch hands back when the runner never starts.
#include <chrono>
#include <thread>

#include "assets/performance/metric_tracker.h"
#include "foundation/lifetime/app_flow_observable.h"
#include "match/session/launcher/gameplay_launcher.h"
#include "match_fixture.h"
#include "support/null_build_info.h"

namespace orvo {
namespace {

using namespace matchtest;

// Stands in for the local side of a match by counting the calls it gets. Its one active part is
// Init: with setupWith filled it reports the set-up as done at once, and with it empty it leaves
// the handle open, so a test can hold a match in its set-up.
struct FakeLocalClient : ILocalClientSide {
    Task<void> Init(const GameplayData&, IGameplaySessionHandle&,
                    std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> clientSetupHandle,
                    std::shared_ptr<IAchievementProgressionTracking>) override {
        ++inits;
        if (setupWith)
            clientSetupHandle->TrySetResult(*setupWith);
        co_return;
    }
    void OnGameModeKnown(GameMode mode) override { known = mode; }
    void GetClientInput(NetworkRunner&, NetworkInput&) override {}
    void OnDisconnectedFromServer() override {}
    bool IsMatchComplete() const override { return false; }
    void CompleteMatch(GameplayCompleteReason reason) override { completed.push_back(reason); }
    void OnGameplayLoadingScreenReadyForExit() override { ++loadingExits; }
    void OnMatchmakingScreenFullyExited() override { ++matchmakingExits; }
    void RequestDisconnect() override { ++disconnects; }
    void DeInit() override { ++deinits; }

    std::optional<GameplayCompleteData> setupWith;
    int inits = 0, deinits = 0, loadingExits = 0, matchmakingExits = 0, disconnects = 0;
    // Starts as a mode that no test here launches, so a check for Client passes only if
    // OnGameModeKnown was really called.
    GameMode known = GameMode::Shared;
    std::vector<GameplayCompleteReason> completed;
};

/// What a development build's build-info strip hears of the match.
struct MatchInfoLog final : orvo::testing::NullBuildInfoPresenter {
    void GameSessionShow(const std::string& room, const std::string& opponent) override {
        shown.push_back(room + " vs " + opponent);
    }
    void GameSessionHide() override { ++hidden; }
    void GameSessionSetServerInfo(const std::string& info) override { server = info; }
    // A call without a value is dropped, so the last entry in roundTrips is a measured time.
    void SetNetworkRoundTrip(std::optional<double> seconds) override {
        if (seconds)
            roundTrips.push_back(*seconds);
    }
    std::vector<std::string> shown;
    std::string server;
    std::vector<double> roundTrips;
    int hidden = 0;
};

/// A manager stepped by the world, with a fake local client when it makes one.
struct Launch {
    // Wires the manager to the world's loopback network and to its frame callback, so stepping the
    // world also steps the manager. The factory copies clientSetup when the client is made, which
    // means that a test must fill it before it launches. The world has to be declared before the
    // Launch, because the destructor still writes to it.
    explicit Launch(MatchWorld& world) : _world(world) {
        manager.Fusion().transportArgs.loopback = world.network;
        manager.makeLocalClient = [this] {
            ++made;
            auto client = std::make_unique<FakeLocalClient>();
            client->setupWith = clientSetup;
            return client;
        };
        world.onFrame = [this] { manager.Frame(MatchWorld::Frame); };
    }
    ~Launch() { _world.onFrame = nullptr; }  // the world steps once more as it ends
    GameplayManager manager{10};
    // Holds on to the manager, so it is declared after it: members are built in this order and
    // destroyed in reverse.
    GameplayLauncher launcher{manager};
    std::optional<GameplayCompleteData> clientSetup;
    int made = 0;
    // The cast is valid because the factory above makes nothing but FakeLocalClient; a null client
    // stays null through it.
    FakeLocalClient* Client() { return static_cast<FakeLocalClient*>(manager.LocalClient()); }

private:
    MatchWorld& _world;
};

TEST(GameplayManager, ADedicatedServerBuildsNoLocalClientAndWaitsOnlyForItsServer) {
    MatchWorld world;
    Launch launch(world);
    Task<std::shared_ptr<IGameplaySetupResult>> setup =
        launch.launcher.LoadAndInitializeGameplay(MakeDemoGameplayData(GameMode::Server, ""), nullptr, nullptr, nullptr);
    // Nobody joins: the server's set-up fails after 25 s and that is the launch's outcome.
    ASSERT_TRUE(world.RunUntil([&] { return setup.IsCompleted(); }, 40));
    EXPECT_EQ(launch.made, 0);
    EXPECT_NE(launch.manager.GetServer(), nullptr);
    // A failed set-up arrives as an ordinary result with an error code, not as an exception, and
    // it still carries a session handle.
    ASSERT_FALSE(setup.IsFaulted());
    EXPECT_EQ(setup.Result()->CompleteData().MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::SetupFail);
    EXPECT_NE(setup.Result()->GameplaySessionHandle(), nullptr);
}

// Runs the same client launch twice, with and without a server in the world. The fake client
// reports success in both, so the second run also shows that a ready client cannot hide a runner
// that failed to start.
TEST(GameplayManager, AClientWaitsForItsOwnSideAndAStartThatNeverSucceedsIsAFusionStartFail) {
    GameplayCompleteData ready{GameplayResultValidity::Success, MatchEarlyExitErrorCode::None, nullptr};
    {
        MatchWorld world;
        world.Add(GameMode::Server, "", Script("length 10\n"));
        Launch launch(world);
        launch.clientSetup = ready;
        Task<std::shared_ptr<IGameplaySetupResult>> setup = launch.launcher.LoadAndInitializeGameplay(
            MakeDemoGameplayData(GameMode::Client, "home-user"), nullptr, nullptr, nullptr);
        ASSERT_TRUE(world.RunUntil([&] { return setup.IsCompleted(); }, 20));
        EXPECT_EQ(launch.manager.GetServer(), nullptr);  // a client builds no server
        ASSERT_NE(launch.Client(), nullptr);
        EXPECT_EQ(launch.Client()->known, GameMode::Client);
        EXPECT_EQ(setup.Result()->CompleteData().GameplayResultValidity, GameplayResultValidity::Success);
        // Comes before Begin, as the loading screen is done before play starts. By the time both
        // calls are made, the client must have heard of each screen's exit exactly once.
        launch.launcher.OnGameplayLoadingScreenReadyForExit();
        std::shared_ptr<IGameplaySessionHandle> handle = setup.Result()->GameplaySessionHandle();
        Task<GameplayCompleteData> begun = handle->Begin();
        EXPECT_EQ(launch.Client()->loadingExits, 1);
        EXPECT_EQ(launch.Client()->matchmakingExits, 1);
        handle->Complete(ready);  // the first end wins
        // A later end with an error must not replace the result that Begin's task already has.
        handle->Complete(GameplayCompleteData{GameplayResultValidity::UnknownError, MatchEarlyExitErrorCode::UnknownError, nullptr});
        ASSERT_TRUE(begun.IsCompleted());
        EXPECT_EQ(begun.Result().GameplayResultValidity, GameplayResultValidity::Success);
        // The client's count is read through the manager straight afterwards, so the manager must
        // keep the client object after letting it go. The runner gets one more step before its
        // state is checked.
        setup.Result()->GameplaySessionHandle()->Dispose();  // unloads: the client let go, the runner down
        EXPECT_EQ(launch.Client()->deinits, 1);
        world.Step();
        EXPECT_TRUE(launch.manager.Runner() == nullptr || !launch.manager.Runner()->IsRunning());
    }
    {
        MatchWorld world;  // no host to join
        Launch launch(world);
        launch.clientSetup = ready;
        Task<std::shared_ptr<IGameplaySetupResult>> setup = launch.launcher.LoadAndInitializeGameplay(
            MakeDemoGameplayData(GameMode::Client, "home-user"), nullptr, nullptr, nullptr);
        // The wait is longer here than in the first run, because the start has to run out of
        // attempts or time before it reports a failure.
        ASSERT_TRUE(world.RunUntil([&] { return setup.IsCompleted(); }, 70));
        EXPECT_EQ(setup.Result()->CompleteData().GameplayResultValidity, GameplayResultValidity::FusionStartFail);
        EXPECT_EQ(setup.Result()->CompleteData().MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::FusionStartFail);
        EXPECT_TRUE(setup.Result()->SessionMetricTrackers().empty());
    }
}

TEST(GameplayManager, TheBuildInfoStripShowsTheRoomTheOpponentAndTheRoundTripUntilTheMatchGoes) {
    // Declared outside the world's scope, so the log is still there for whatever the match reports
    // while it is torn down.
    MatchInfoLog info;
    const testing::BuildInfoPresenterScope listening(&info);
    {
        MatchWorld world;
        world.Add(GameMode::Server, "", Script("length 10\n"));
        Launch launch(world);
        launch.clientSetup = GameplayCompleteData{GameplayResultValidity::Success, MatchEarlyExitErrorCode::None, nullptr};
        Task<std::shared_ptr<IGameplaySetupResult>> setup = launch.launcher.LoadAndInitializeGameplay(
            MakeDemoGameplayData(GameMode::Client, "home-user"), nullptr, nullptr, nullptr);
        ASSERT_TRUE(world.RunUntil([&] { return setup.IsCompleted(); }, 20));
        EXPECT_EQ(info.shown, std::vector<std::string>{"headless-match vs Away"});
        EXPECT_EQ(info.server, "Client");
        // The outcome of this wait is not checked here; the assertion on the next line catches a
        // round trip that never came.
        world.RunUntil([&] { return !info.roundTrips.empty(); }, 3);
        ASSERT_FALSE(info.roundTrips.empty());
        EXPECT_GT(info.roundTrips.back(), 0);
        EXPECT_LT(info.roundTrips.back(), 1);  // seconds, as the strip writes them (" | rtt: .042")
        setup.Result()->GameplaySessionHandle()->Dispose();
        // Hiding happens within Dispose itself: the count is read before the world takes another
        // step.
        EXPECT_EQ(info.hidden, 1);
        world.Step();
    }
}

TEST(GameplayManager, ASinglePlayerMatchLeftInTheBackgroundLongerThanTheTimeOutEnds) {
    MatchWorld world;
    Launch launch(world);
    launch.clientSetup = GameplayCompleteData{GameplayResultValidity::Success, MatchEarlyExitErrorCode::None, nullptr};
    Subject<bool> pauses;
    launch.manager.appFlow = std::make_shared<AppFlowObservable>(pauses.AsObservable());
    launch.manager.Fusion().transportArgs.connectTimeoutSeconds = 0.05f;  // the allowed pause: 50 ms
    Task<std::shared_ptr<IGameplaySetupResult>> setup = launch.launcher.LoadAndInitializeGameplay(
        MakeDemoGameplayData(GameMode::Single, "home-user"), nullptr, nullptr, nullptr);
    // The pauses must not be sent until the tracker exists, since it is what watches them.
    ASSERT_TRUE(world.RunUntil([&] { return launch.manager.InactivityTracker() != nullptr; }, 10));
    pauses.OnNext(false);  // a resume without a pause never times out
    world.Step();
    EXPECT_FALSE(setup.IsCompleted());
    pauses.OnNext(true);
    // A real sleep, as the world does not step during it: the pause is measured on the wall clock.
    // 120 ms is more than twice the 50 ms allowed, and the check comes with the resume that
    // follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    pauses.OnNext(false);
    // The fake client sends nothing, so the host is still setting up: the match ends before its set-up
    // (once the end state has waited for the client that never reports).
    ASSERT_TRUE(world.RunUntil([&] { return setup.IsCompleted(); }, 24));
    ASSERT_FALSE(setup.IsFaulted());
    EXPECT_EQ(setup.Result()->CompleteData().MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::SinglePlayerSuspendTimeout);
    ASSERT_EQ(setup.Result()->SessionMetricTrackers().size(), 1u);
    EXPECT_EQ(setup.Result()->SessionMetricTrackers()[0]->MetricName(), "Ping");
    launch.manager.Unload();
    // Unload does not have to drop the tracker at once, so the world is stepped until the runner
    // has shut down.
    world.RunUntil([&] { return launch.manager.InactivityTracker() == nullptr; }, 2);
    EXPECT_EQ(launch.manager.InactivityTracker(), nullptr) << "the runner's shut-down drops the watch";
}

// A client's match has no pause watch, unlike the single-player match above, but it has the same
// one Ping tracker. That tracker is held here while the session is disposed and the world steps
// on.
TEST(GameplayManager, OnlyASinglePlayerMatchWatchesThePausesAndEveryStartedMatchTracksThePing) {
    MatchWorld world;
    world.Add(GameMode::Server, "", Script("length 10\n"));
    Launch launch(world);
    launch.clientSetup = GameplayCompleteData{GameplayResultValidity::Success, MatchEarlyExitErrorCode::None, nullptr};
    Task<std::shared_ptr<IGameplaySetupResult>> setup = launch.launcher.LoadAndInitializeGameplay(
        MakeDemoGameplayData(GameMode::Client, "home-user"), nullptr, nullptr, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return setup.IsCompleted(); }, 20));
    EXPECT_EQ(launch.manager.InactivityTracker(), nullptr);
    ASSERT_EQ(setup.Result()->SessionMetricTrackers().size(), 1u);
    std::shared_ptr<IMetricTracker> ping = setup.Result()->SessionMetricTrackers()[0];
    EXPECT_EQ(ping->MetricName(), "Ping");
    setup.Result()->GameplaySessionHandle()->Dispose();
    world.Step();
}

}  // namespace
}  // namespace orvo
