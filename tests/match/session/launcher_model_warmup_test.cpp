// The launch loads the match's footballer models before anything of the match starts, and gives every one
// back when the match is unloaded; a model that cannot be loaded fails the launch before the runner starts.
#include "../core/fake_model_assets.h"
#include "match/session/launcher/gameplay_launcher.h"
#include "match_fixture.h"

namespace orvo {
namespace {

using namespace matchtest;

TEST(LauncherModelWarmUp, LoadsBothSquadsAndKeepersBeforeTheMatchAndGivesThemBackOnUnload) {
    MatchWorld world;
    FakeModelAssets assets;
    assets.Serve("Footballer");
    assets.Serve("Goalkeeper");
    GameplayManager manager(10);
    manager.assets = &assets;
    manager.Fusion().transportArgs.loopback = world.network;
    world.onFrame = [&] { manager.Frame(MatchWorld::Frame); };
    GameplayLauncher launcher(manager);
    Task<std::shared_ptr<IGameplaySetupResult>> setup =
        launcher.LoadAndInitializeGameplay(MakeDemoGameplayData(GameMode::Server, ""), nullptr, nullptr, nullptr);
    // Ten characters, eight of them sharing one model: one load each, the goalkeepers last.
    EXPECT_EQ(assets.loads.size(), 10u);
    EXPECT_EQ(assets.loads.back(), "Goalkeeper");
    ASSERT_NE(manager.PrefabCache(), nullptr);
    std::shared_ptr<SceneObject> model;
    EXPECT_TRUE(manager.PrefabCache()->TryGetFrontEndPrefab("Away3", model));
    EXPECT_EQ(model, assets.models["Footballer"]);
    EXPECT_EQ(CharacterPrefabCache::Instance(), manager.PrefabCache());
    EXPECT_NE(manager.GetServer(), nullptr);

    ASSERT_TRUE(world.RunUntil([&] { return setup.IsCompleted(); }, 40));  // nobody joins: SetupFail
    setup.Result()->GameplaySessionHandle()->Dispose();
    world.onFrame = nullptr;
    EXPECT_EQ(assets.Held("Footballer"), 0);
    EXPECT_EQ(assets.Held("Goalkeeper"), 0);
    EXPECT_FALSE(manager.PrefabCache()->TryGetFrontEndPrefab("Away3", model));
}

TEST(LauncherModelWarmUp, AModelThatCannotBeLoadedFailsTheLaunchBeforeTheRunnerStarts) {
    MatchWorld world;
    FakeModelAssets assets;
    assets.Serve("Footballer");  // no goalkeeper model
    GameplayManager manager(10);
    manager.assets = &assets;
    manager.Fusion().transportArgs.loopback = world.network;
    GameplayLauncher launcher(manager);
    Task<std::shared_ptr<IGameplaySetupResult>> setup =
        launcher.LoadAndInitializeGameplay(MakeDemoGameplayData(GameMode::Server, ""), nullptr, nullptr, nullptr);
    ASSERT_TRUE(setup.IsFaulted());
    try {
        setup.Result();
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("\"Goalkeeper\" of the character \"HomeGK\""), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(manager.GetServer(), nullptr);
    EXPECT_EQ(manager.Runner(), nullptr);
    manager.Unload();
    EXPECT_EQ(assets.Held("Footballer"), 0);
}

}  // namespace
}  // namespace orvo
