/*
 * Tests the window and the event pump against a real SDL event queue, with windows created
 * offscreen. Events are pushed or caused through SDL, and nothing reaches a window, a sink or the
 * application until PumpEvents runs. That queue outlives each test, so several tests pump once
 * before they start, to drop leftovers. The main preferences store and the pause state are also
 * shared by the process, and the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "engine/scene/application.h"

#include "engine/platform/event_pump.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/temp_folder.h"
#include "engine/platform/window.h"

namespace orvo {
namespace {

// A target rate of 0 keeps Swap from waiting for a frame period. The pacing test starts from these
// options and sets a rate of its own.
WindowOptions Unpaced() {
    WindowOptions options;
    options.targetFrameRate = 0;
    options.offscreen = true;
    return options;
}

TEST(Window, CreatesAnEs3ContextAtTheRequestedSize) {
    Window window(Unpaced());
    EXPECT_TRUE(window.IsOffscreen());
    EXPECT_GE(window.GlMajorVersion(), 3);
    EXPECT_NE(window.GlVersion().find("OpenGL ES"), std::string::npos) << window.GlVersion();
    EXPECT_FALSE(window.GpuName().empty());
    // The options name no size, so 1280 x 720 is the default.
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(1280, 720));
    EXPECT_EQ(window.Size(), glm::ivec2(1280, 720));
    window.Swap();
}

TEST(Window, ReportsAResizeOnceThroughThePump) {
    EventPump pump;
    Window window(Unpaced());
    window.Attach(pump);
    std::vector<glm::ivec2> sizes;
    window.AddResizeListener([&](glm::ivec2 size) { sizes.push_back(size); });
    EXPECT_EQ(Screen::Size(), glm::ivec2(1280, 720));
    std::vector<glm::ivec2> screenSizes;
    Disposable screenListener = Screen::SizeChanged().Subscribe(
        [&](int width, int height) { screenSizes.emplace_back(width, height); });
    // Resizes through SDL and not through the window's own methods, so the window can learn of it
    // only from the event that the pump delivers.
    SDL_SetWindowSize(static_cast<SDL_Window*>(window.NativeHandle()), 640, 360);
    pump.PumpEvents();
    // SDL can post more than one window event for a single resize, but listeners must hear of it
    // once.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], glm::ivec2(640, 360));
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(640, 360));
    EXPECT_EQ(screenSizes, sizes);
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 360);
}

TEST(Window, MayOutliveItsEventPump) {
    // On the heap so that it can go first. As two locals, the window would be destroyed before the
    // pump and the case would not arise.
    auto pump = std::make_unique<EventPump>();
    Window window(Unpaced());
    window.Attach(*pump);
    pump.reset();  // the window's destructor must not reach the destroyed pump
}

TEST(Window, PacesSwapsToTheTargetFrameRateWithoutVsync) {
    WindowOptions options = Unpaced();
    // With vsync off, any waiting comes from the window's own pacing.
    options.vsync = false;
    options.targetFrameRate = 100;
    Window window(options);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) {
        window.Swap();
    }
    // Five full periods of 10 ms follow the first swap; only a lower bound is safe on a busy machine.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
}

// Writes "name:code" for each user event into a log shared by several sinks, which makes the order
// between them visible. Other events are ignored, because SDL may add some of its own. The log is
// held by reference and must outlive the sink. onEvent runs after the entry is written, so a test
// can change the pump in the middle of a dispatch.
struct RecordingSink : SdlEventSink {
    RecordingSink(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void OnSdlEvent(const SDL_Event& event) override {
        if (event.type == SDL_USEREVENT) {
            log.push_back(fmt::format("{}:{}", name, event.user.code));
            if (onEvent) {
                onEvent();
            }
        }
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onEvent;
};

SDL_Event UserEvent(int code) {
    // Zeroed first, so the fields not set here have defined values.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    return event;
}

TEST(EventPump, DispatchesEachEventToSinksInRegistrationOrder) {
    EventPump pump;
    pump.PumpEvents();  // drop whatever an earlier test left queued
    std::vector<std::string> log;
    RecordingSink first("a", log), second("b", log);
    pump.AddSink(&first);
    pump.AddSink(&second);
    pump.AddSink(&first);  // a second registration is ignored
    PushSdlEvent(UserEvent(1));
    PushSdlEvent(UserEvent(2));
    // The count is of events and not of deliveries: two events reach two sinks, which makes four
    // log entries.
    EXPECT_EQ(pump.PumpEvents(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));
    EXPECT_EQ(pump.PumpEvents(), 0);
}

TEST(EventPump, ASinkRemovedDuringDispatchGetsNoFurtherEvents) {
    EventPump pump;
    pump.PumpEvents();
    std::vector<std::string> log;
    RecordingSink first("a", log), second("b", log);
    // Runs while event 1 is still being handed out, so "b" must miss that event too and not just
    // the next. On event 2 it asks again to remove a sink that is already gone, which must do no
    // harm.
    first.onEvent = [&] { pump.RemoveSink(&second); };
    pump.AddSink(&first);
    pump.AddSink(&second);
    PushSdlEvent(UserEvent(1));
    PushSdlEvent(UserEvent(2));
    pump.PumpEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2"}));
}

TEST(EventPump, AQuitEventRequestsQuit) {
    EventPump pump;
    pump.PumpEvents();
    EXPECT_FALSE(pump.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    PushSdlEvent(quit);
    pump.PumpEvents();
    EXPECT_TRUE(pump.QuitRequested());
    pump.ClearQuitRequest();
    EXPECT_FALSE(pump.QuitRequested());
}

TEST(EventPump, MovingToTheBackgroundSavesThePreferences) {
    testing::TempFolder folder;
    PrefsStore store(folder / "prefs.json");
    // The pump is given no store, so the save on going to the background has to find this one
    // through the static main store.
    PrefsStore::SetMain(&store);
    EventPump pump;
    pump.PumpEvents();
    store.SetInt("EnvPref_Volume", 4);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    PushSdlEvent(background);
    pump.PumpEvents();
    // The store is a local, so the static pointer to it is cleared before it goes out of scope.
    PrefsStore::SetMain(nullptr);
    Application::NotifyPause(false);  // back in the foreground for the tests after this one
    // Both checks run while the store is still alive, so the save in its destructor cannot be what
    // makes them pass.
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(PrefsStore(folder / "prefs.json").GetInt("EnvPref_Volume"), 4);
}

TEST(EventPump, BackgroundAndForegroundPauseAndResumeTheApplicationOnce) {
    Application::NotifyPause(false);  // from the foreground, whatever ran before
    EventPump pump;
    pump.PumpEvents();
    std::vector<bool> heard;
    // The subscription lasts as long as this object. It is declared after the vector it fills and
    // is therefore destroyed first.
    Disposable listening = Application::PauseChanged().Subscribe([&](bool paused) { heard.push_back(paused); });
    // Three notices make two changes: the first pauses, the second finds the application already
    // paused, and the third resumes it.
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}) {
        SDL_Event event{};
        event.type = type;
        PushSdlEvent(event);
    }
    pump.PumpEvents();
    EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "the second background notice is no change";
    EXPECT_FALSE(Application::IsPaused());
}

}  // namespace
}  // namespace orvo
