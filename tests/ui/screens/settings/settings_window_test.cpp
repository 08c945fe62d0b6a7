// The settings in an off-screen window, driven by SDL events as a player drives them: the side panel's
// language, the button layout editor's drag and the rebinding page's new key, each stored so that a new
// start of the game finds it; the next match on a touch screen has its pass stick where the editor left
// it, and a finger there passes. Pictures of each screen are written beside the test at two window sizes.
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

namespace orvo::test {
namespace {

class SettingsWindow : public ::testing::TestWithParam<glm::ivec2> {
public:
    SettingsWindow() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        tweens = TweenRunner::Main().AttachTo(scheduler);
        Content::Main().LoadLayers();
        Content::Main().InstallSceneSource(scenes);
        AssetDelivery::Options options;
        options.localContent = Content::DefaultRoot();
        options.cacheFolder =
            std::filesystem::temp_directory_path() / ("orvo-settings-cache-" + std::to_string(::getpid()));
        delivery = std::make_unique<AssetDelivery>(options);
        AssetDelivery::SetMain(delivery.get());
        facade = std::make_unique<AssetManager>(false);
        device.SetScreenSize(window.DrawableSize());
        StartGame();
        // Each size begins where a first start does: English, the factory layout.
        settings->SetSelectedLanguage("en");
        texts->SetSelectedLocale("en");
        settings->SetSwitchPassBtnPosition(settings->DefaultGameInputControlsLayout().SwitchPassBtnDefaultPosition());
    }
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
        settings->SetLocalization(texts.get());
        if (auto layout = Content::Main().LoadSettings<UIDefaultControlsLayout>("UIDefaultControlsLayout"))
            settings->SetDefaultControlsLayout(*layout);  // as the boot scene assigns it
        Task<> ready = settings->Initialize();
        Frames(2);
        ready.Result();
        root = Content::Main().Instantiate("templates/ui/framework/UIRoot", nullptr, &scenes).Get();
        canvas = root->GetComponent<Canvas>();
        root->GetComponent<UIInputManager>()->SetInputSystem(&input);
        root->GetComponent<UIInputManager>()->Initialize();
        manager = root->GetComponent<UIManager>();
        manager->SetAssets(facade.get());
        manager->_modalNames.clear();
        Task<> started = manager->Initialize(&model, [] {});
        Finish(started);
    }
    /// Everything but what is stored goes: the next StartGame reads the stores again.
    void QuitGame() {
        scenes.Destroy(*root);
        scenes.Destroy(settings->GetSceneObject());
        root = nullptr;
        canvas = nullptr;
        Frames(2);
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(1.0 / 60.0);
            pump.PumpEvents();
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            for (Canvas* shown : Canvas::Active()) {  // the screens' canvas and the match's controls
                shown->SetScreenSize(window.DrawableSize());
                CanvasDrawing::CollectDrawItems(*shown);
            }
            scheduler.RunEndOfFrame();
            scenes.FlushDestroyed();
        }
    }
    template <typename T>
    T Finish(Task<T>& task) {
        for (int i = 0; i < 120 && !task.IsCompleted(); ++i)
            Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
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
    glm::vec2 At(SceneObject& object) {
        UiRect rect = UiGeometry::CanvasRect(*object.GetComponent<RectTransform>());
        return canvas->CanvasToScreen(rect.position + rect.size * 0.5f);
    }
    void Click(SceneObject& object) {
        for (const SDL_Event& event : testing::MouseClickEvents(window.Id(), At(object))) {
            PushSdlEvent(event);
            Frames();
        }
    }
    void Drag(SceneObject& object, glm::vec2 byPixels) {
        const glm::vec2 from = At(object);
        auto mouse = [&](Uint32 type, glm::vec2 at) {
            SDL_Event event{};
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.windowID = window.Id();
                event.motion.x = static_cast<int>(at.x);
                event.motion.y = static_cast<int>(at.y);
            } else {
                event.button.windowID = window.Id();
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = static_cast<int>(at.x);
                event.button.y = static_cast<int>(at.y);
            }
            PushSdlEvent(event);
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
        auto* editor =
            dynamic_cast<UICustomizeButtonLayoutPanel*>(manager->FindCachedPanel("UICustomizeButtonLayoutPanel"));
        if (editor == nullptr || !editor->GetSceneObject().IsActiveSelf())
            throw std::runtime_error("the layout editor did not open");
        editor->OnBtnDefaultClicked();
        SceneObject& pass = Find(*editor, "Area/SwitchPass");
        const glm::vec2 before = pass.GetComponent<RectTransform>()->anchoredPosition;
        Drag(pass, glm::vec2(canvasUnits.x, -canvasUnits.y) * canvas->ScaleFactor());
        const glm::vec2 moved = pass.GetComponent<RectTransform>()->anchoredPosition;
        EXPECT_NEAR(moved.x, before.x + canvasUnits.x, 2.0f);  // under the pointer whatever the window's scale
        EXPECT_NEAR(moved.y, before.y + canvasUnits.y, 2.0f);
        Picture("settings-layout");
        Click(Find(*editor, "Bar/Confirm"));
        EXPECT_NEAR(settings->SwitchPassBtnPosition().x, moved.x, 0.01f);
        return moved;
    }
    /// The match on a touch screen, as the next start of a match makes it: the screens make way for it.
    void StartTouchMatch() {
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
            event.tfinger.x = at.x / size.x;
            event.tfinger.y = at.y / size.y;
            event.tfinger.pressure = 1;
            event.tfinger.windowID = window.Id();
            PushSdlEvent(event);
        };
        finger(SDL_FINGERDOWN, from);
        Frames(2);
        finger(SDL_FINGERMOTION, from + glm::vec2(60, -10) * (size.x / 1280.0f));
        Frames(10);
        finger(SDL_FINGERUP, from + glm::vec2(60, -10) * (size.x / 1280.0f));
    }
    /// Whether the host's ball leaves as a pass within `frames`.
    bool HostPasses(int frames) {
        MPSoccerBall* ball = MPSoccerBall::Of(match->Match().Runner());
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
        Canvas* on = nullptr;
        for (SceneObject* up = &control; up != nullptr && on == nullptr; up = up->Parent())
            on = up->GetComponent<Canvas>();
        if (on == nullptr)
            throw std::runtime_error("no canvas above " + control.GetName());
        UiRect rect = UiGeometry::CanvasRect(*control.GetComponent<RectTransform>());
        return on->CanvasToScreen(rect.position + rect.size * 0.5f + canvasOffset);
    }
    std::string LabelText(UIPanel& panel, const std::string& path) {
        return Find(panel, path).GetComponent<Label>()->Text();
    }

    static WindowOptions Options(glm::ivec2 size) {
        WindowOptions options = testing::OffscreenWindowOptions();
        options.width = size.x;
        options.height = size.y;
        return options;
    }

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
    FixtureDataModel model;
    LocalGameSettingsManager* settings = nullptr;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
    UIManager* manager = nullptr;
};

TEST_P(SettingsWindow, LanguageLayoutAndKeyAreChosenStoredAndKeptAcrossAStart) {
    // The language, on the side panel's second page.
    auto& side = Open<UIMainMenuSettingsSidePanel>("UIMainMenuSettingsSidePanel");
    Picture("settings-side");
    EXPECT_EQ(LabelText(side, "Frame/Next/Label"), "NEXT");
    Click(Find(side, "Frame/Next"));
    ASSERT_EQ(side.CurrentPageIndex(), 1);
    side._dropdownLanguage->SetValue(1);  // the list's second entry, German
    Frames(2);
    EXPECT_EQ(texts->SelectedLocale().code, "de");
    EXPECT_EQ(LabelText(side, "Frame/Next/Label"), "WEITER");
    Picture("settings-side-de");

    // The pass button, moved right and down into free space in the layout editor.
    Click(Find(side, "Frame/Back"));
    const glm::vec2 moved = MovePassButtonInTheEditor(side, {60, -60});
    side.OnCloseButtonClicked();
    Frames(2);

    // Shoot, on the settings screen's rebinding page, onto K; saved with the screen's button.
    auto& screen = Open<UISettingsConfigurations>("UISettingsConfigurations");
    auto* page = dynamic_cast<UIInputRebindingSettingsPage*>(screen._settingsCategories[0].settingsPage.Get());
    ASSERT_NE(page, nullptr);
    UIInputRebindableAction& shoot = *page->Rows()[0];
    Frames(2);
    Picture("settings-controls");
    ASSERT_EQ(shoot.PromptTexts(), (std::vector<std::string>{"Right Button"}));
    SceneObject* prompt = nullptr;
    for (const auto& child : shoot._promptContainer->Children())
        if (!child->IsDestroyed() && child->IsActiveSelf())
            prompt = child.get();
    ASSERT_NE(prompt, nullptr);
    Click(*prompt);
    ASSERT_TRUE(page->IsInRebindingOperation());
    Picture("settings-rebinding");
    Key(SDL_SCANCODE_K);
    Frames(12);
    EXPECT_FALSE(page->IsInRebindingOperation());
    EXPECT_EQ(shoot.PromptTexts(), (std::vector<std::string>{"K"}));
    Click(Find(screen, "Window/Save"));
    const std::string saved = model.Current()->GetUserData().GameSettings.PlayerMapRebindingsJson;
    EXPECT_NE(saved.find("<Keyboard>/k"), std::string::npos);
    screen.OnCloseButtonClicked();
    Frames(2);
    EXPECT_FALSE(screen.GetSceneObject().IsActiveSelf());

    // A new start finds all three where the player left them; the match's controls take the stored layout.
    QuitGame();
    StartGame();
    EXPECT_EQ(texts->SelectedLocale().code, "de");
    EXPECT_NEAR(settings->SwitchPassBtnPosition().x, moved.x, 0.01f);
    std::optional<TouchButtonLayout> layout = TouchButtonLayout::FromSettings();
    ASSERT_TRUE(layout.has_value());
    EXPECT_NEAR(layout->switchPass.x, moved.x, 0.01f);
    auto& again = Open<UISettingsConfigurations>("UISettingsConfigurations");
    auto* pageAgain = dynamic_cast<UIInputRebindingSettingsPage*>(again._settingsCategories[0].settingsPage.Get());
    EXPECT_EQ(pageAgain->Rows()[0]->PromptTexts(), (std::vector<std::string>{"K"}));
    Picture("settings-controls-restarted");
}

TEST_P(SettingsWindow, TheNextTouchMatchTakesThePassWhereTheEditorMovedItsButton) {
    // Into the middle of the screen, left past the shot: far from the factory place.
    auto& side = Open<UIMainMenuSettingsSidePanel>("UIMainMenuSettingsSidePanel");
    const glm::vec2 factory = settings->SwitchPassBtnPosition();
    const glm::vec2 moved = MovePassButtonInTheEditor(side, {-460, 0});
    side.OnCloseButtonClicked();
    Frames(2);
    QuitGame();
    StartGame();

    StartTouchMatch();
    TouchInputSource* touch = match->TouchInput();
    ASSERT_NE(touch, nullptr) << "the match scene holds the on-screen controls";
    auto* client = match->Match().Client();
    for (int frame = 0; frame < 60 * 20 && client->CurrentClientState() != ClientMatchStateName::KickOff; ++frame)
        Frames();
    ASSERT_EQ(client->CurrentClientState(), ClientMatchStateName::KickOff);
    Frames(2);
    SceneObject& stick = touch->_passJoystick->GetSceneObject();
    EXPECT_NEAR(stick.GetComponent<RectTransform>()->anchoredPosition.x, moved.x, 0.01f);
    EXPECT_NEAR(stick.GetComponent<RectTransform>()->anchoredPosition.y, moved.y, 0.01f);
    Picture("settings-match-moved-pass");

    // The factory place passes no more; the button where the editor left it takes the kick-off.
    FingerSwipe(ScreenPoint(stick, factory - moved));
    EXPECT_FALSE(HostPasses(20)) << "a finger on the factory place passed";
    FingerSwipe(ScreenPoint(stick));
    EXPECT_TRUE(HostPasses(20)) << "a finger on the moved pass button took no kick-off";
}

TEST_P(SettingsWindow, APadMovingDownTheRebindingListScrollsEachRowIntoViewOverTheScrollTime) {
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    auto& screen = Open<UISettingsConfigurations>("UISettingsConfigurations");
    auto* page = dynamic_cast<UIInputRebindingSettingsPage*>(screen._settingsCategories[0].settingsPage.Get());
    ASSERT_NE(page, nullptr);
    ScrollRect& list = *page->_scrollRect;
    UiEventSystem* events = UiEventSystem::Current();
    ASSERT_NE(events, nullptr);
    const UiRect view = UiGeometry::CanvasRect(*list.viewport);
    auto inView = [&](SceneObject& object) {
        const UiRect rect = UiGeometry::CanvasRect(*object.GetComponent<RectTransform>());
        return rect.position.y >= view.position.y - 0.5f &&
               rect.position.y + rect.size.y <= view.position.y + view.size.y + 0.5f;
    };
    auto press = [&](SDL_GameControllerButton button) {
        pad.Press(button, true);
        Frames();
        pad.Press(button, false);
        Frames();
    };
    press(SDL_CONTROLLER_BUTTON_LEFTSTICK);  // the pad becomes the active device: the selection shows
    Frames(2);
    ASSERT_NE(events->CurrentSelected(), nullptr);
    ASSERT_EQ(events->CurrentSelected()->GetComponentInParent<UIInputRebindableAction>(), page->Rows()[0].Get());
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 1.0f) << "the list opens at its top";

    // Down to the last row: a row below the view scrolls the list, not at once but over the scroll time.
    const auto& rows = page->Rows();
    bool scrolledGradually = false;
    for (size_t row = 1; row < rows.size(); ++row) {
        const float before = list.VerticalNormalizedPosition();
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        SceneObject* selected = events->CurrentSelected();
        ASSERT_NE(selected, nullptr);
        ASSERT_EQ(selected->GetComponentInParent<UIInputRebindableAction>(), rows[row].Get()) << row;
        if (page->IsScrolling()) {
            Frames(3);
            const float midway = list.VerticalNormalizedPosition();
            scrolledGradually = scrolledGradually || (midway < before && page->IsScrolling());
        }
        Frames(static_cast<int>(page->_scrollToDuration * 60) + 2);
        EXPECT_FALSE(page->IsScrolling()) << "the scroll ends once its time has run";
        EXPECT_TRUE(inView(*selected)) << "row " << row << " stays out of view";
    }
    EXPECT_TRUE(scrolledGradually);
    EXPECT_LT(list.VerticalNormalizedPosition(), 0.5f);
    Picture("settings-controls-scrolled");

    // And back up to the first: the list returns to its top.
    for (size_t row = rows.size() - 1; row > 0; --row)
        press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Frames(static_cast<int>(page->_scrollToDuration * 60) + 2);
    ASSERT_EQ(events->CurrentSelected()->GetComponentInParent<UIInputRebindableAction>(), rows[0].Get());
    EXPECT_TRUE(inView(*events->CurrentSelected()));
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsWindow, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2340, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
}  // namespace orvo::test
