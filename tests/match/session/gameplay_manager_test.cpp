// The gameplay manager and launcher: which sides a peer builds and waits for in each mode, and what the
// launch hands back when the runner never starts.
#include "match/session/launcher/gameplay_launcher.h"
#include "match_fixture.h"

namespace orvo {
namespace {

using namespace matchtest;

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
    GameMode known = GameMode::Shared;
    std::vector<GameplayCompleteReason> completed;
};

/// A manager stepped by the world, with a fake local client when it makes one.
struct Launch {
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
    GameplayLauncher launcher{manager};
    std::optional<GameplayCompleteData> clientSetup;
    int made = 0;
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
    ASSERT_FALSE(setup.IsFaulted());
    EXPECT_EQ(setup.Result()->CompleteData().MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::SetupFail);
    EXPECT_NE(setup.Result()->GameplaySessionHandle(), nullptr);
}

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
        launch.launcher.OnGameplayLoadingScreenReadyForExit();
        std::shared_ptr<IGameplaySessionHandle> handle = setup.Result()->GameplaySessionHandle();
        Task<GameplayCompleteData> begun = handle->Begin();
        EXPECT_EQ(launch.Client()->loadingExits, 1);
        EXPECT_EQ(launch.Client()->matchmakingExits, 1);
        handle->Complete(ready);  // the first end wins
        handle->Complete(GameplayCompleteData{GameplayResultValidity::UnknownError, MatchEarlyExitErrorCode::UnknownError, nullptr});
        ASSERT_TRUE(begun.IsCompleted());
        EXPECT_EQ(begun.Result().GameplayResultValidity, GameplayResultValidity::Success);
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
        ASSERT_TRUE(world.RunUntil([&] { return setup.IsCompleted(); }, 70));
        EXPECT_EQ(setup.Result()->CompleteData().GameplayResultValidity, GameplayResultValidity::FusionStartFail);
        EXPECT_EQ(setup.Result()->CompleteData().MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::FusionStartFail);
        EXPECT_TRUE(setup.Result()->SessionMetricTrackers().empty());
    }
}

}  // namespace
}  // namespace orvo
