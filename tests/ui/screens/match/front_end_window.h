// The front end in an off-screen window over an offline session with the server emulation (or, for a
// fixture that signs in itself, none), played through SDL's own events: frames of 1/30 s, drawn only when a picture is asked for (saved below ORVO_PICTURES when
// that is set), keys, the screen on top of the stack, the cached panels, and the game closed and started
// again over the same save.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/render/components/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/localized_label.h"
#include "foundation/blackboard/blackboard.h"
#include "match/client/view/window_match.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/matchmaking_online.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "metagame/model/queries/meta_game_model.h"
#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/framework/chrome/player_currency_hud.h"
#include "ui/framework/chrome/ui_hud_icon.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/home/home_screen_footballers.h"
#include "ui/screens/home/reward_fly.h"
#include "ui/screens/match/front_end.h"
#include "ui/screens/match/matchmaking_panel.h"
#include "ui/screens/match/playing_field_panel.h"
#include "ui/screens/match/post_match_panel.h"
#include "ui/screens/match/rewards_panel.h"
#include "ui/screens/match/window_gameplay_launcher.h"

namespace orvo::test {

using testing::PushKey;

class FrontEndWindow : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSeed = 40;
    /// `offlineSession`: a new player's offline session starts at once.
    explicit FrontEndWindow(bool offlineSession = true) {
        Clock::SetMain(&clock);
        // Whatever ran before in this process, a front end's match plays the same: a real goal beside the
        // scripted ones comes in every run or in none.
        Random::Seed(kSeed);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        WindowOptions options = testing::OffscreenWindowOptions();
        // ORVO_PICTURES_SIZE=2340x1080 takes the pictures at another size.
        if (const char* size = std::getenv("ORVO_PICTURES_SIZE"))
            std::sscanf(size, "%dx%d", &options.width, &options.height);
        window = std::make_unique<Window>(options);
        window->Attach(pump);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
        Content::Main().LoadLayers();
        Content::Main().InstallSceneSource(scenes);
        tweens = TweenRunner::Main().AttachTo(scheduler);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The test's own preferences: a language or layout another test (or program) stored never carries over.
        prefs = std::make_unique<PrefsStore>(folder / "prefs.json");
        PrefsStore::SetMain(prefs.get());
        if (offlineSession)
            StartSession(true);
    }
    /// An offline session over the save in the test's folder: a new player, or the one the save holds.
    void StartSession(bool newPlayer) {
        OfflineSessionOptions offline;
        offline.savePath = SavePath();
        offline.deviceClock = [this] { return now; };
        Task<OfflineSession> start =
            MetagameSessionOffline::Create(newPlayer, {}, true, nullptr, [] {}, offline);
        // The save is read on a worker thread: on a busy machine that takes wall time, not frames.
        for (int frame = 0; frame < 5000 && !start.IsCompleted(); ++frame) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(start.IsCompleted()) << "the offline session did not start within 10 s";
        session = start.Result();
    }
    /// The game closed and started again offline: the front end and the session go, a new session reads
    /// the save.
    void RestartSession() {
        frontEnd.reset();
        Frames(2);
        session.handle->Dispose();
        Frames(1);
        StartSession(false);
    }
    std::string SavePath() const { return (folder / "OfflineSave.dat").string(); }
    ~FrontEndWindow() override {
        frontEnd.reset();
        Frames(2);
        if (session.handle)
            session.handle->Dispose();
        Frames(1);
        scenes.UnloadAll();
        PrefsStore::SetMain(nullptr);
        prefs.reset();
        std::filesystem::remove_all(folder);
        tweens.Dispose();
        TweenRunner::Main().KillAll();
        device.reset();
        window.reset();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// One frame; drawn only when a picture is asked for or `draw` is set (the match runs undrawn).
    void Frame(const char* picture = nullptr, bool draw = false) {
        clock.BeginFrame(1.0 / 30);
        scheduler.RunFrameStart();
        pump.PumpEvents();
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        const char* pictures = std::getenv("ORVO_PICTURES");
        if (draw || (picture != nullptr && pictures != nullptr)) {
            lastDrawn = CanvasDrawing::DrawFrame(*device);
            if (picture != nullptr && pictures != nullptr)
                device->ReadPixels().SavePng(std::filesystem::path(pictures) / picture);
            window->Swap();
        }
        scheduler.RunEndOfFrame();
        scenes.FlushDestroyed();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (; frames > 0; --frames) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    /// Runs until the search has put its match information on the blackboard.
    bool RunUntilMatchFound(MatchInformation& found, int frames) {
        Blackboard& board = frontEnd->Manager()->GetBlackboard();
        return RunUntil([&] { return board.TryGetValue(MatchBlackboard::kMatchInformation, found); }, frames);
    }
    void DrawnFrames(int count) {
        for (int i = 0; i < count; ++i)
            Frame(nullptr, true);  // drawn, so that every canvas is laid out where the pointer lands
    }
    /// The centre of an object in window pixels.
    glm::vec2 At(const SceneObject& object) {
        const SceneObject* root = &object;
        Canvas* canvas = nullptr;
        for (const SceneObject* up = &object; up != nullptr; up = up->Parent())
            if (auto* found = up->GetComponent<Canvas>())
                canvas = found, root = up;
        EXPECT_NE(canvas, nullptr) << object.Path();
        const UiRect rect = UiGeometry::CanvasRect(*object.GetComponent<RectTransform>());
        return canvas->CanvasToScreen(rect.position + rect.size * 0.5f);
    }
    void Push(SDL_Event event) {
        PushSdlEvent(event);
        Frame(nullptr, true);
    }
    void Click(const SceneObject& object) {
        for (const SDL_Event& event : orvo::testing::MouseClickEvents(window->Id(), At(object)))
            Push(event);
        DrawnFrames(3);
    }
    void MouseTo(Uint32 type, glm::vec2 at) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion = {SDL_MOUSEMOTION, 0, window->Id(), 0, SDL_BUTTON_LMASK, static_cast<int>(at.x),
                            static_cast<int>(at.y), 0, 0};
        } else {
            event.button.windowID = window->Id();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(at.x);
            event.button.y = static_cast<int>(at.y);
        }
        Push(event);
    }
    /// The mouse holds still at `from` past a card's hold time, drags to `to` and lets go there.
    void HoldAndDrag(glm::vec2 from, glm::vec2 to) {
        MouseTo(SDL_MOUSEMOTION, from);
        MouseTo(SDL_MOUSEBUTTONDOWN, from);
        DrawnFrames(30);
        for (int step = 1; step <= 8; ++step)
            MouseTo(SDL_MOUSEMOTION, from + (to - from) * (step / 8.0f));
        MouseTo(SDL_MOUSEBUTTONUP, to);
        DrawnFrames(4);
    }
    /// A finger (touch id 3) at a window point.
    void Finger(Uint32 type, glm::vec2 at) {
        const glm::vec2 size(window->Size());
        SDL_Event event{};
        event.type = type;
        event.tfinger.windowID = window->Id();
        event.tfinger.fingerId = 3;
        event.tfinger.x = at.x / size.x;
        event.tfinger.y = at.y / size.y;
        Push(event);
    }
    void TouchTap(const SceneObject& object) {
        Finger(SDL_FINGERDOWN, At(object));
        Finger(SDL_FINGERUP, At(object));
        DrawnFrames(3);
    }
    void Pad(orvo::testing::VirtualGamepad& pad, SDL_GameControllerButton button) {
        pad.Press(button, true);
        DrawnFrames(1);
        pad.Press(button, false);
        DrawnFrames(3);
    }
    static void Key(SDL_Scancode code, bool down) { PushKey(code, down); }
    void Tap(SDL_Scancode code) {
        Key(code, true);
        Frames(2);
        Key(code, false);
        Frames(2);
    }
    /// The screen on top of the screen stack.
    std::string TopScreen() {
        Ref<UIPanel> top;
        if (UIManager* manager = frontEnd->Manager())
            if (auto* stack = manager->GetUIStackOrQueueByType(PanelType::Screen))
                stack->TryPeek(top);
        return top ? top->GetPanelName() : "";
    }
    template <typename T>
    T* Panel(const char* name) {
        return dynamic_cast<T*>(frontEnd->Manager()->FindCachedPanel(name));
    }
    int Coins() { return session.dataModel->Current()->GetCurrencyAmountByType("Coin"); }
    /// From home: play, a 20 s match against the computer whose goals `script` scores, played to its end
    /// and on to the post-match screen; `result` is what the playing field left on the blackboard.
    void PlayScriptedMatchToPostMatch(const std::string& script, std::shared_ptr<const GameplayResult>& result) {
        Tap(SDL_SCANCODE_RETURN);  // play
        ASSERT_TRUE(RunUntil([&] { return scenes.GetScene("Multiplayer") != nullptr; }, 90));
        for (const auto& root : scenes.GetScene("Multiplayer")->RootObjects())
            if (auto* launcher = root->GetComponent<WindowGameplayLauncher>()) {
                launcher->_matchLengthSeconds = 20;
                launcher->_matchScript = script;
            }
        ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPlayingField"; }, 30 * 8));
        auto* field = Panel<UIPlayingField>("UIPlayingField");
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(RunUntil([&] { return field->HasHandledMatchEnd(); }, 30 * 120));
        ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPostMatch"; }, 60));
        ASSERT_TRUE(frontEnd->Manager()->GetBlackboard().TryGetValue("GameplaySessionResult", result));
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    EventPump pump;
    InputSystem input{pump};
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
    // One folder a process: the tests of this program run side by side.
    std::unique_ptr<PrefsStore> prefs;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvo-front-end-" + std::to_string(::getpid()));
    DateTime now = DateTime::FromParts(2026, 7, 10, 12, 0, 0, 0, DateTimeKind::Utc);
    OfflineSession session;
    std::unique_ptr<FrontEnd> frontEnd;
    Disposable tweens;
    /// What the last drawn frame drew.
    CanvasDrawing::FrameDrawn lastDrawn;
};

}  // namespace orvo::test
