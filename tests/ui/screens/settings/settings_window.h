// The settings and profile screens in an off-screen window, driven by SDL events as a player drives them,
// over the fixture's player with the offline session's stand-ins: the profanity check that accepts and a
// platform whose on-screen keyboard the test plays. Pictures are written beside the test at both sizes.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/input/virtual_gamepad.h"
#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"

#include "assets/asset_management/asset_manager.h"
#include "engine/assets/asset_delivery.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/loc/localization_system.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/ui_fixture.h"
#include "ui/framework/widgets/click_wiring.h"
#include "match/client/local_client_manager.h"
#include "match/client/view/window_match.h"
#include "match/control/input/ui_swipe_joystick.h"
#include "match/control/touch/touch_input_source.h"
#include "match/core/match/soccer_ball.h"
#include "ui/screens/settings/button_layout_editor.h"
#include "ui/screens/settings/input_rebinding_page.h"
#include "ui/screens/settings/settings_configurations.h"
#include "ui/screens/settings/settings_side_panels.h"
#include "ui/screens/profile/naming_stand_ins.h"


namespace orvo::test {

// Steps a whole game by hand on virtual time: the constructor installs the clock, scheduler,
// scenes and asset delivery as the process-wide mains, then StartGame builds settings, texts and
// the UI root. Tests open panels by name and push SDL events, and Frames carries those through
// input, updates and canvases. QuitGame followed by StartGame models a restart, with the data
// model and stored settings carrying over. StartTouchMatch removes the UI root, so helpers that
// use `canvas` or `manager` need another StartGame first. The test parameter is the window size.
class SettingsWindow : public ::testing::TestWithParam<glm::ivec2> {
public:
    SettingsWindow() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        // Tweens advance on this fixture's scheduler, so the attachment is kept and disposed in
        // the destructor before that scheduler goes.
        tweens = TweenRunner::Main().AttachTo(scheduler);
        Content::Main().LoadLayers();
        Content::Main().InstallSceneSource(scenes);
        AssetDelivery::Options options;
        options.localContent = Content::DefaultRoot();
        // The process id keeps test processes running side by side out of each other's cache
        // folder.
        options.cacheFolder =
            std::filesystem::temp_directory_path() / ("orvo-settings-cache-" + std::to_string(::getpid()));
        delivery = std::make_unique<AssetDelivery>(options);
        AssetDelivery::SetMain(delivery.get());
        facade = std::make_unique<AssetManager>(false);
        device.SetScreenSize(window.DrawableSize());
        // Must come before the resets below, which use the `settings` and `texts` it creates. The
        // resets stay out of StartGame itself, or a restart within a test would wipe the choices
        // it is meant to find.
        StartGame();
        // Each size begins where a first start does: English, the factory layout.
        settings->SetSelectedLanguage("en");
        texts->SetSelectedLocale("en");
        settings->SetSwitchPassBtnPosition(settings->DefaultGameInputControlsLayout().SwitchPassBtnDefaultPosition());
    }
    // Teardown runs against the order of construction. The match goes first, with two frames to
    // flush destroyed objects while the scheduler and scenes still work; scenes unload before the
    // asset manager is released; each main pointer is cleared before the member it points to is
    // destroyed.
    ~SettingsWindow() override {
        match.reset();
        Frames(2);
        scenes.UnloadAll();
        facade.reset();
        AssetDelivery::SetMain(nullptr);
        delivery.reset();
        tweens.Dispose();
        TweenRunner::Main().KillAll();
        LocalizationSystem::SetMain(nullptr);
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// What a start of the game does for these screens: the stored settings, the texts in the stored
    /// language, the user interface's root with the panel manager.
    void StartGame() {
        texts = std::make_unique<LocalizationSystem>();
        LocalizationSystem::SetMain(texts.get());
        Ref<SceneObject> settingsObject = scenes.CreateObject("LocalSettings");
        settings = &settingsObject->AddComponent<LocalGameSettingsManager>();
        // Handed over before Initialize, because the stored language has to reach this new
        // localization system: after a restart the tests expect it to report "de" with nobody
        // selecting it again.
        settings->SetLocalization(texts.get());
        if (auto layout = Content::Main().LoadSettings<UIDefaultControlsLayout>("UIDefaultControlsLayout"))
            settings->SetDefaultControlsLayout(*layout);  // as the boot scene assigns it
        Task<> ready = settings->Initialize();
        Frames(2);
        ready.Result();
        // The scene manager owns the root; `root`, `canvas` and `manager` are plain pointers into
        // it, and are looked up anew at each start.
        root = Content::Main().Instantiate("templates/ui/framework/UIRoot", nullptr, &scenes).Get();
        canvas = root->GetComponent<Canvas>();
        root->GetComponent<UIInputManager>()->SetInputSystem(&input);
        root->GetComponent<UIInputManager>()->Initialize();
        manager = root->GetComponent<UIManager>();
        manager->SetAssets(facade.get());
        manager->_modalNames.clear();
        Task<> started = manager->Initialize(&offline, [] {});
        Finish(started);
    }
    /// Everything but what is stored goes: the next StartGame reads the stores again.
    void QuitGame() {
        // Destruction is deferred, so the two frames below let FlushDestroyed finish it.
        // `settings` and `manager` keep their old values until StartGame replaces them and must
        // not be used in between.
        scenes.Destroy(*root);
        scenes.Destroy(settings->GetSceneObject());
        root = nullptr;
        canvas = nullptr;
        Frames(2);
    }

    // Advances virtual time by 1/60 second per pass, so Frames(12) is 0.2 seconds however long it
    // really takes. Events are pumped before the updates, so a pushed event acts within the same
    // frame; canvases are collected after the late updates, so they reflect that frame's changes.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(1.0 / 60.0);
            pump.PumpEvents();
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            for (Canvas* shown : Canvas::Active()) {  // the screens' canvas and the match's controls
                // Set each frame, so a canvas that became active since the last one also gets the
                // right size.
                shown->SetScreenSize(window.DrawableSize());
                CanvasDrawing::CollectDrawItems(*shown);
            }
            scheduler.RunEndOfFrame();
            scenes.FlushDestroyed();
        }
    }
    // Runs frames until the task completes, at most 120, which is two virtual seconds; a finished
    // task costs none. It uses EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    template <typename T>
    T Finish(Task<T>& task) {
        for (int i = 0; i < 120 && !task.IsCompleted(); ++i)
            Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // Waits for the opening task, then gives the panel two more frames. A missing panel or one of
    // another type throws with its name, so callers get a reference and need no null check.
    template <typename T>
    T& Open(const std::string& name) {
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask(name, false);
        Ref<UIPanel> panel = Finish(open);
        Frames(2);
        auto* typed = dynamic_cast<T*>(panel.Get());
        if (typed == nullptr)
            throw std::runtime_error("no " + name);
        return *typed;
    }
    SceneObject& Find(UIPanel& panel, const std::string& path) {
        SceneObject* object = panel.GetSceneObject().FindChild(path);
        if (object == nullptr)
            throw std::runtime_error("no " + path);
        return *object;
    }
    // Takes the centre in canvas units and converts it to pixels: a rect at (100, 40) sized (200,
    // 60) gives (200, 70) before conversion. It relies on the UI root's canvas; use ScreenPoint
    // for the match's controls.
    glm::vec2 At(SceneObject& object) {
        UiRect rect = UiGeometry::CanvasRect(*object.GetComponent<RectTransform>());
        return canvas->CanvasToScreen(rect.position + rect.size * 0.5f);
    }
    // Gives each event its own frame, so press and release are never handled together. The
    // position is worked out once, before the first event.
    void Click(SceneObject& object) {
        for (const SDL_Event& event : testing::MouseClickEvents(window.Id(), At(object))) {
            PushSdlEvent(event);
            Frames();
        }
    }
    // The start point is read once, since the object moves along with the pointer. Ten equal steps
    // make it a real drag rather than a jump: 90 pixels become moves of 9, the tenth landing
    // exactly where the button is released. Positive y is down, as in SDL.
    void Drag(SceneObject& object, glm::vec2 byPixels) {
        const glm::vec2 from = At(object);
        auto mouse = [&](Uint32 type, glm::vec2 at) {
            PushSdlEvent(testing::MouseEvent(window.Id(), type, at));
            Frames();
        };
        mouse(SDL_MOUSEMOTION, from);
        mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int step = 1; step <= 10; ++step)
            mouse(SDL_MOUSEMOTION, from + byPixels * (static_cast<float>(step) / 10.0f));
        mouse(SDL_MOUSEBUTTONUP, from + byPixels);
    }
    void Key(SDL_Scancode code) {
        for (const SDL_Event& event : testing::KeyPressEvents(window.Id(), code)) {
            PushSdlEvent(event);
            Frames();
        }
    }
    // Runs a frame first so the picture shows the current state, then draws the scene with the
    // canvases over it. The size in the name, as in "settings-side-1280x720.png", keeps the two
    // instances from overwriting each other.
    void Picture(const std::string& name) {
        Frames(1);
        RenderScene(device);
        for (Canvas* shown : Canvas::Active())
            CanvasDrawing::Draw(*shown, device);
        const std::string file = name + "-" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y) + ".png";
        device.ReadPixels().SavePng(file);
    }
    /// The pass button moved in the layout editor, opened from the side panel's first page: dragged by
    /// `canvasUnits` (x right, y up) and confirmed. Returns where it stands now.
    glm::vec2 MovePassButtonInTheEditor(UIMainMenuSettingsSidePanel& side, glm::vec2 canvasUnits) {
        Click(Find(side, "Frame/Pages/Sound/ButtonLayout"));
        Frames(3);
        // A cached panel can exist while closed, so finding it is not enough: it must also be
        // active.
        auto* editor =
            dynamic_cast<UICustomizeButtonLayoutPanel*>(manager->FindCachedPanel("UICustomizeButtonLayoutPanel"));
        if (editor == nullptr || !editor->GetSceneObject().IsActiveSelf())
            throw std::runtime_error("the layout editor did not open");
        // Pressed before the position is read, so the drag is measured from where this leaves the
        // button.
        editor->OnBtnDefaultClicked();
        SceneObject& pass = Find(*editor, "Area/SwitchPass");
        const glm::vec2 before = pass.GetComponent<RectTransform>()->anchoredPosition;
        // Canvas y points up and screen y down, hence the flipped sign; the scale factor turns
        // units into pixels. With a scale of 1.5, {60, -60} becomes a drag of (90, 90) pixels.
        Drag(pass, glm::vec2(canvasUnits.x, -canvasUnits.y) * canvas->ScaleFactor());
        const glm::vec2 moved = pass.GetComponent<RectTransform>()->anchoredPosition;
        EXPECT_NEAR(moved.x, before.x + canvasUnits.x, 2.0f);  // under the pointer whatever the window's scale
        EXPECT_NEAR(moved.y, before.y + canvasUnits.y, 2.0f);
        Picture("settings-layout");
        Click(Find(*editor, "Bar/Confirm"));
        // Compared with the position measured after the drag, not the one asked for, since the
        // drag may be off by up to two units.
        EXPECT_NEAR(settings->SwitchPassBtnPosition().x, moved.x, 0.01f);
        return moved;
    }
    /// The match on a touch screen, as the next start of a match makes it: the screens make way for it.
    void StartTouchMatch() {
        // Only the UI root goes; the settings object stays, because the match's controls take the
        // pass button's place from it.
        scenes.Destroy(*root);
        root = nullptr;
        canvas = nullptr;
        Frames(2);
        WindowMatchOptions options;
        options.lengthSeconds = 60;
        options.kickOffSeconds = 30;  // nobody's kick-off is taken for the person meanwhile
        options.touchControls = true;
        match = std::make_unique<WindowMatch>(scenes, options);
    }
    /// A finger's swipe to the right from a window pixel.
    void FingerSwipe(glm::vec2 from) {
        const glm::vec2 size(window.Size());
        auto finger = [&](Uint32 type, glm::vec2 at) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.touchId = 1;
            event.tfinger.fingerId = 2;
            // SDL gives touch positions as fractions of the window: pixel 640 in a window 1280
            // wide is 0.5.
            event.tfinger.x = at.x / size.x;
            event.tfinger.y = at.y / size.y;
            event.tfinger.pressure = 1;
            event.tfinger.windowID = window.Id();
            PushSdlEvent(event);
        };
        // The press gets two frames of its own, so the finger is seen to land before it moves.
        finger(SDL_FINGERDOWN, from);
        Frames(2);
        // Scaled by window width to stay the same gesture at both sizes: (60, -10) pixels at 1280
        // becomes about (110, -18) at 2340.
        finger(SDL_FINGERMOTION, from + glm::vec2(60, -10) * (size.x / 1280.0f));
        Frames(10);
        // Only queued here; the lift is handled in the next frame the caller runs, for instance
        // inside HostPasses.
        finger(SDL_FINGERUP, from + glm::vec2(60, -10) * (size.x / 1280.0f));
    }
    /// Whether the host's ball leaves as a pass within `frames`.
    bool HostPasses(int frames) {
        MPSoccerBall* ball = MPSoccerBall::Of(match->Match().Runner());
        // The state is checked before each frame, so 20 means one check at once and one after each
        // of the next 20 frames. A ball already in a pass returns true without running any;
        // without a ball the frames still run and the answer is false.
        for (int i = 0; i <= frames; ++i) {
            if (ball != nullptr) {
                const BallState state = ball->GetState();
                if (state == BallState::Pass || state == BallState::ThroughBall || state == BallState::MagnetPass)
                    return true;
            }
            Frames();
        }
        return false;
    }
    /// The centre of a control of the match's canvas, moved by `canvasOffset`, in window pixels.
    static glm::vec2 ScreenPoint(SceneObject& control, glm::vec2 canvasOffset = {}) {
        // Climbs from the control itself to the nearest canvas, as the match's controls sit on
        // their own and `canvas` is null during a match.
        Canvas* on = nullptr;
        for (SceneObject* up = &control; up != nullptr && on == nullptr; up = up->Parent())
            on = up->GetComponent<Canvas>();
        if (on == nullptr)
            throw std::runtime_error("no canvas above " + control.GetName());
        UiRect rect = UiGeometry::CanvasRect(*control.GetComponent<RectTransform>());
        // The offset is added before conversion, so callers can pass a difference of anchored
        // positions whatever the window's scale.
        return on->CanvasToScreen(rect.position + rect.size * 0.5f + canvasOffset);
    }
    std::string LabelText(UIPanel& panel, const std::string& path) {
        return Find(panel, path).GetComponent<Label>()->Text();
    }

    // Static because it runs in the initialiser of `window`, while the fixture is still being
    // constructed.
    static WindowOptions Options(glm::ivec2 size) {
        WindowOptions options = testing::OffscreenWindowOptions();
        options.width = size.x;
        options.height = size.y;
        return options;
    }

    // Declaration order matters from here on: the scheduler takes the clock's address and the
    // input system the pump, so each must follow what it uses and is destroyed before it.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    EventPump pump;
    Window window{Options(GetParam())};
    GraphicsDevice device;
    InputSystem input{pump};
    SceneManager scenes;
    std::unique_ptr<LocalizationSystem> texts;
    Disposable tweens;
    std::unique_ptr<AssetDelivery> delivery;
    std::unique_ptr<AssetManager> facade;
    std::unique_ptr<WindowMatch> match;
    // Outlives QuitGame, which is how saved key bindings in its user data are still there at the
    // next StartGame.
    FixtureDataModel model;
    NamingModel offline{model};  // with the offline session's profanity check
    LocalGameSettingsManager* settings = nullptr;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
    UIManager* manager = nullptr;
};

}  // namespace orvo::test
