/*
 * Drives whole frames through an EngineLoop built on a virtual clock and checks what happens in
 * which frame. The fixture wires one clock, scheduler and scene manager together and installs them
 * as the main ones, so coroutines and scene calls in a test meet the same instances that the loop
 * advances. Most checks follow one pattern: set something up, run a known number of frames, then
 * compare counters, the shared journal or the state of a task. Scenes come from a stub source that
 * builds one root object named after the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/scheduler.h"
#include "engine/scene/application.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/recorder.h"

namespace orvo::test {
namespace {

class Ticker : public Behaviour {
public:
    int ticks = 0;
    // Set when the routine's coroutine frame is destroyed, which is how tests tell a stopped
    // routine from one that is merely waiting.
    bool cleanedUp = false;

    Task<> Count() {
        // The loop below never ends, so this destructor runs only when the suspended coroutine is
        // destroyed from outside. It writes through owner, so the Ticker must still be alive then.
        struct Guard {
            Ticker* owner;
            ~Guard() { owner->cleanedUp = true; }
        } guard{this};
        while (true) {
            // Awaiting before counting means that starting the routine adds no tick; n frames give
            // n ticks.
            co_await Scheduler::NextFrame();
            ++ticks;
        }
    }

    ORVO_TYPE(Ticker, Behaviour);
};

}  // namespace

ORVO_REGISTER(Ticker) {}

namespace {

std::vector<std::string> g_startHooks;
ORVO_APP_START(BeforeFirstSceneLoad, [] { g_startHooks.push_back("before"); });
ORVO_APP_START(AfterFirstSceneLoad, [] { g_startHooks.push_back("after"); });

class Loop : public ::testing::Test {
protected:
    void SetUp() override {
        TakeJournal();
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&manager);
        manager.SetSceneSource([](const std::string& name) {
            std::vector<std::shared_ptr<SceneObject>> roots;
            roots.push_back(SceneObject::MakeDetached(name));
            return roots;
        });
    }
    void TearDown() override {
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    Ticker& StartTicker() {
        Ticker& ticker = manager.CreateObject("Ticker")->AddComponent<Ticker>();
        ticker.StartRoutine(ticker.Count());
        return ticker;
    }

    // Order matters: scheduler takes the clock's address and loop takes references to all three,
    // so each is built after what it uses and destroyed before it.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager manager;
    EngineLoop loop{manager, clock, scheduler};
};

TEST_F(Loop, RunsOneFrameInTheFixedOrder) {
    loop.Start("Main");
    Recorder& recorder = manager.Find("Main")->AddComponent<Recorder>();
    recorder.label = "b";
    auto pump = loop.AddFrameStartHook([] { Recorder::Journal().push_back("pump"); });
    auto late = loop.AddRenderHook([] { Recorder::Journal().push_back("render2"); }, 2);
    auto early = loop.AddRenderHook([] { Recorder::Journal().push_back("render1"); }, 1);
    // The journal is passed as a parameter, not captured, because the closure is a temporary that
    // dies at the end of this statement while the coroutine lives on. Parameters are kept in the
    // coroutine frame.
    auto endOfFrame = [](std::vector<std::string>& journal) -> Task<> {
        co_await Scheduler::EndOfFrame();
        journal.push_back("endOfFrame");
    }(Recorder::Journal());
    manager.Destroy(*manager.Find("Main"));
    // Drops what was written while the component was added, before its label was set. The object
    // is already marked for destruction, yet it still gets a full frame before OnDisable and
    // OnDestroy.
    TakeJournal();

    loop.RunFrame();
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"pump", "b:Start", "b:Update", "b:LateUpdate", "render1", "render2",
                                        "endOfFrame", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_EQ(clock.FrameCount(), 1);
    // The expected value is a float quotient widened to double; 1.0 / 60.0 in double would differ
    // by more than this check allows.
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 1.0f / 60.0f);
}

TEST_F(Loop, StartRunsTheHooksAroundTheFirstScene) {
    // Other tests that call Start also append to this global list.
    g_startHooks.clear();
    loop.Start("First");
    EXPECT_EQ(g_startHooks, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(manager.ActiveScene()->GetName(), "First");
}

TEST_F(Loop, RunStopsAtTheFrameLimitOrWhenQuitIsRequested) {
    EXPECT_EQ(loop.Run(5), 5);
    auto quit = loop.AddRenderHook([&] {
        if (clock.FrameCount() == 8)
            loop.RequestQuit();
    });
    // Five frames have run, so this call covers frames 6, 7 and 8 and returns 3, its own count and
    // not the total.
    EXPECT_EQ(loop.Run(), 3);
    bool quitting = false;
    auto listener = Application::Quitting().Subscribe([&] { quitting = true; });
    loop.Quit();
    EXPECT_TRUE(quitting);
}

TEST_F(Loop, ScenesLoadAndUnloadAcrossFrames) {
    Task<Ref<Scene>> load = manager.LoadSceneAsync("Extra");
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_EQ(manager.GetScene("Extra"), nullptr);
    loop.RunFrame();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    Ref<Scene> scene = load.Result();
    EXPECT_EQ(manager.GetScene("Extra"), scene.Get());
    EXPECT_NE(manager.Find("Extra"), nullptr);

    Task<> unload = manager.UnloadSceneAsync(*scene);
    // Either state alone is acceptable here; what must not happen is a finished task with the
    // scene still loaded.
    EXPECT_FALSE(scene->IsLoaded() && unload.IsCompleted());
    loop.RunFrame();
    EXPECT_EQ(scene, nullptr);
    loop.RunFrame();
    EXPECT_TRUE(unload.IsCompletedSuccessfully());

    // The return type is spelled out because a body that only throws would be deduced as void.
    manager.SetSceneSource([](const std::string& name) -> std::vector<std::shared_ptr<SceneObject>> {
        throw std::runtime_error("no scene " + name);
    });
    Task<Ref<Scene>> failed = manager.LoadSceneAsync("Broken");
    loop.RunFrame();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_TRUE(manager.Scenes().empty());
}

TEST_F(Loop, RoutinesRunEachFrameAndStopWhenDisabled) {
    Ticker& ticker = StartTicker();
    loop.Run(3);
    EXPECT_EQ(ticker.ticks, 3);
    ticker.SetEnabled(false);
    EXPECT_TRUE(ticker.cleanedUp) << "the frame was destroyed, its locals with it";
    loop.Run(3);
    EXPECT_EQ(ticker.ticks, 3);
    ticker.SetEnabled(true);
    loop.Run(1);
    EXPECT_EQ(ticker.ticks, 3) << "a stopped routine does not come back";
}

TEST_F(Loop, RoutinesStopWhenTheObjectIsDeactivatedOrDestroyed) {
    Ticker& deactivated = StartTicker();
    Ticker& destroyed = StartTicker();
    // The plain reference dangles after the flush, so the later check goes through this handle.
    Ref<Ticker> destroyedRef = &destroyed;
    loop.Run(1);
    deactivated.GetSceneObject().SetActive(false);
    manager.Destroy(destroyed.GetSceneObject());
    EXPECT_EQ(destroyed.RunningRoutineCount(), 1u) << "until the end of the frame";
    loop.Run(2);
    EXPECT_EQ(deactivated.ticks, 1);
    EXPECT_TRUE(deactivated.cleanedUp);
    EXPECT_EQ(destroyedRef, nullptr);
}

TEST_F(Loop, ARoutineCannotStartOnAnInactiveBehaviour) {
    Ticker& ticker = manager.CreateObject("Off")->AddComponent<Ticker>();
    ticker.SetEnabled(false);
    try {
        ticker.StartRoutine(ticker.Count());
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot start a routine on Ticker of Off: it is not active and enabled.");
    }
    // The argument is evaluated first, so the coroutine exists before StartRoutine refuses it. A
    // true value shows that its body had begun and that its frame was destroyed with the refusal.
    EXPECT_TRUE(ticker.cleanedUp);
    EXPECT_EQ(ticker.RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace orvo::test
