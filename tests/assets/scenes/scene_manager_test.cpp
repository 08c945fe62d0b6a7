/*
 * Runs the scenes::SceneManager component inside a small engine world on a virtual clock, against
 * scene files written to a temporary folder. The fixture makes its own clock, scheduler and world
 * the main ones, installs the content as the world's scene source, and records the component's
 * events and the error log as strings. A test starts a load or unload task, steps frames by hand
 * until it completes, then checks the events, the world's scenes and the task's result. Two
 * classes are called SceneManager: the engine's world, and the component under test in the scenes
 * namespace.
 */
#include "assets/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace orvo::test {
namespace {

// The process id in the folder name keeps test processes that run side by side apart; within one
// process every test rewrites the same two files.
std::filesystem::path WriteScenes() {
    auto root = std::filesystem::temp_directory_path() / ("orvo-scenes-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes/Multiplayer.yaml") << "objects:\n  - name: Pitch\n";
    // Readable YAML with a component type that cannot be created, so this load fails for another
    // reason than a missing file.
    std::ofstream(root / "scenes/Broken.yaml")
        << "objects:\n  - name: X\n    components:\n      - type: NoSuchType\n";
    return root;
}

class BuiltInSceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&world);
        content.InstallSceneSource(world);
        // The listener captures the fixture, so TearDown must clear it before the fixture is gone.
        Log::SetListener([this](LogLevel level, std::string_view, std::string_view message) {
            if (level == LogLevel::Error) {
                errors.emplace_back(message);
            }
        });
        // The component lives in a scene of its own, so "Boot" counts among the world's scenes in
        // the tests below.
        Ref<SceneObject> holder = world.CreateScene("Boot").CreateObject("Scene Manager");
        manager = &holder->AddComponent<scenes::SceneManager>();
        manager->Initialize();
        loaded = manager->SceneLoadedEvent.Subscribe(
            [this](std::string name) { events.push_back("loaded " + name); });
        // The suffix records whether the world still has the scene while the event runs, which
        // lets a test check the event's place in the unload and not just that it came.
        preUnloaded = manager->ScenePreUnloadedEvent.Subscribe([this](std::string name) {
            events.push_back("pre-unload " + name + (world.GetScene(name) ? " (still loaded)" : ""));
        });
        unloaded = manager->SceneUnloadedEvent.Subscribe([this](std::string name) {
            events.push_back("unloaded " + name + (world.GetScene(name) ? " (still loaded)" : ""));
        });
    }

    void TearDown() override {
        // These frames run while the main clock, scheduler and world are still set, so work left
        // over from the test can still reach them.
        for (int i = 0; i < 3; ++i) {
            RunFrame();
        }
        Log::SetListener(nullptr);
        world.UnloadAll();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    // Moves virtual time on by 1/60 s and runs the phases in a fixed order: starts come before
    // updates, and destroyed objects are flushed last.
    void RunFrame() {
        clock.BeginFrame(1.0 / 60);
        scheduler.RunFrameStart();
        world.RunStarts();
        world.RunUpdates();
        scheduler.RunEndOfFrame();
        world.FlushDestroyed();
    }

    // The limit of 100 frames turns a task that hangs into a failed test. It does not look at the
    // task's outcome, so callers call Result() to have an error thrown.
    void Finish(const Task<>& task) {
        for (int i = 0; i < 100 && !task.IsCompleted(); ++i) {
            RunFrame();
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    // Declared before the scheduler, which is built with the clock's address.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager world;
    Content content{WriteScenes()};
    Ref<scenes::SceneManager> manager;
    Disposable loaded, preUnloaded, unloaded;
    std::vector<std::string> events;
    std::vector<std::string> errors;
};

TEST_F(BuiltInSceneManagerTest, LoadsAdditivelyOnceWithProgressAndOneEvent) {
    EXPECT_FALSE(manager->IsLoading());
    EXPECT_EQ(manager->LoadingProgress(), 0.0f);
    auto load = manager->LoadSceneAsync("Multiplayer");
    EXPECT_TRUE(manager->IsLoading());
    std::vector<float> progress;
    while (!load.IsCompleted()) {
        progress.push_back(manager->LoadingProgress());
        RunFrame();
    }
    load.Result();
    // Progress is read before each frame, so two values mean the load took exactly two frames: 0
    // before the first and 0.9 before the second.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f}));
    EXPECT_FALSE(manager->IsLoading());
    ASSERT_NE(world.GetScene("Multiplayer"), nullptr);
    EXPECT_NE(world.GetScene("Boot"), nullptr) << "additive: the other scenes stay";

    auto again = manager->LoadSceneAsync("Multiplayer");
    EXPECT_TRUE(again.IsCompleted()) << "a repeat finishes at once";
    EXPECT_EQ(events, std::vector<std::string>{"loaded Multiplayer"});
    // The list covers the world's scenes, with "Boot" in it although the component never loaded
    // that one.
    EXPECT_EQ(manager->CalcAllLoadedSceneNames(), (std::vector<std::string>{"Boot", "Multiplayer"}));
}

TEST_F(BuiltInSceneManagerTest, ASecondLoadWhileTheFirstRunsWaitsAndLoadsNothingMore) {
    auto first = manager->LoadSceneAsync("Multiplayer");
    auto second = manager->LoadSceneAsync("Multiplayer");
    Finish(first);
    Finish(second);
    second.Result();
    EXPECT_EQ(events, std::vector<std::string>{"loaded Multiplayer"});
    // "Boot" and a single "Multiplayer"; a second copy would make three.
    EXPECT_EQ(world.Scenes().size(), 2u);
}

TEST_F(BuiltInSceneManagerTest, UnloadTellsBeforeAndAfter) {
    auto load = manager->LoadSceneAsync("Multiplayer");
    Finish(load);
    auto unload = manager->UnloadSceneAsync("Multiplayer");
    Finish(unload);
    unload.Result();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Multiplayer", "pre-unload Multiplayer (still loaded)",
                                                "unloaded Multiplayer"}));
    auto reload = manager->LoadSceneAsync("Multiplayer");
    Finish(reload);
    EXPECT_EQ(events.back(), "loaded Multiplayer") << "forgotten, so it loads again";
}

// "Boot" was created directly in the world, so the component has no load of its own to undo: the
// task completes without a frame and raises no event.
TEST_F(BuiltInSceneManagerTest, UnloadingASceneItDidNotLoadDoesNothing) {
    auto unload = manager->UnloadSceneAsync("Boot");
    EXPECT_TRUE(unload.IsCompleted());
    unload.Result();
    EXPECT_TRUE(events.empty());
    EXPECT_NE(world.GetScene("Boot"), nullptr);
}

TEST_F(BuiltInSceneManagerTest, AFailedLoadFailsAndEndsLoading) {
    for (const char* name : {"Nowhere", "Broken"}) {
        auto load = manager->LoadSceneAsync(name);
        Finish(load);
        try {
            load.Result();
            ADD_FAILURE() << name << " must fail";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "Scene " + std::string(name) + " failed to load");
        }
        EXPECT_FALSE(manager->IsLoading()) << "a loading view must not wait for ever";
        EXPECT_EQ(manager->LoadingProgress(), 0.0f);
    }
    EXPECT_TRUE(events.empty());
    // One error for each of the two names; the exception itself only says which scene failed.
    EXPECT_EQ(errors.size(), 2u) << "the engine's reasons are logged";
}

}  // namespace
}  // namespace orvo::test
