// The framework's gallery in a window, driven by SDL events as a player drives it: a mouse click on a tab
// of the navigation bar opens its screen and flips a switch, a finger opens another tab without showing the
// focus, and the keyboard and a pad bring the focus back.
#include <SDL.h>

#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"

#include "engine/content/content.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "ui/framework/chrome/ui_bottom_navigation_bar.h"
#include "ui/framework/toggles/ui_header_toggle.h"
#include "ui/framework/toggles/ui_toggle_switch.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

class FrameworkGalleryInputTest : public UIFixture {
protected:
    void SetUp() override {
        StartInput();
        window = std::make_unique<Window>(orvo::testing::OffscreenWindowOptions());
        for (const char* name : {"UIHomeScreen", "UIDailyChallenges", "UISquadSelect", "UIShop"})
            AddPanel(name, PanelType::Screen);
        Start();
        Ref<SceneObject> root = scenes.CreateObject("Canvas");
        canvas = &root->AddComponent<Canvas>();
        auto& rect = root->AddComponent<RectTransform>();
        rect.anchorMin = glm::vec2(0);
        rect.anchorMax = glm::vec2(1);
        events = &scenes.CreateObject("Events")->AddComponent<UiEventSystem>();
        events->SetInputSystem(input.get());
        screen = Content::Main().Instantiate("ui/gallery/UIFrameworkGallery", root.Get(), &scenes).Get();
        std::vector<UIPanel*> panels{screen->GetComponent<UIPanel>()};
        for (UIPanel* nested : screen->GetComponentsInChildren<UIPanel>(true))
            if (&nested->GetSceneObject() != screen)
                panels.push_back(nested);
        for (UIPanel* panel : panels) {
            panel->Initialize(&model);
            panel->ShowUI();
        }
        Step(3);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            canvas->SetScreenSize(window->DrawableSize());
            CanvasDrawing::CollectDrawItems(*canvas);  // lays the canvas out, as drawing it does
        }
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* found = screen->FindChild(path);
        if (found == nullptr)
            throw std::runtime_error("no " + path);
        return *found;
    }
    glm::vec2 At(const std::string& path) {
        UiRect rect = UiGeometry::CanvasRect(*Find(path).GetComponent<RectTransform>());
        return canvas->CanvasToScreen(rect.position + rect.size * 0.5f);
    }
    void Click(const std::string& path) {
        for (const SDL_Event& event : orvo::testing::MouseClickEvents(window->Id(), At(path))) {
            PushSdlEvent(event);
            Step(1);
        }
        Step(3);
    }
    void Tap(const std::string& path) {
        const glm::vec2 at = At(path);
        const glm::vec2 size(window->Size());
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.windowID = window->Id();
            event.tfinger.fingerId = 4;
            event.tfinger.x = at.x / size.x;
            event.tfinger.y = at.y / size.y;
            PushSdlEvent(event);
            Step(2);
        }
        Step(3);
    }
    void Key(SDL_Scancode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = window->Id();
            event.key.keysym.scancode = code;
            PushSdlEvent(event);
            Step(2);
        }
        Step(2);
    }
    std::string TopScreen() {
        Ref<UIPanel> top;
        return manager->GetUIStackOrQueueByType(PanelType::Screen)->TryPeek(top) && top ? top->GetPanelName()
                                                                                        : "none";
    }
    bool TabOn(int index) {
        return Find("NavBar/Tabs/TabTemplate " + std::to_string(index))
            .GetComponent<UIHeaderToggle>()
            ->IsOn();
    }

    std::unique_ptr<Window> window;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
    SceneObject* screen = nullptr;
};

TEST_F(FrameworkGalleryInputTest, MouseTouchKeyboardAndPadDriveTheBarsAndTheFocus) {
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    Open("UIHomeScreen");
    EXPECT_TRUE(TabOn(0));

    // The mouse: a tab opens its screen; a switch flips and plays its clip.
    Click("NavBar/Tabs/TabTemplate 3");
    EXPECT_EQ(TopScreen(), "UIShop");
    EXPECT_TRUE(TabOn(3));
    EXPECT_FALSE(TabOn(0));
    UIToggleSwitch& haptics = *Find("Switches/Haptics/Switch").GetComponent<UIToggleSwitch>();
    EXPECT_FALSE(haptics.IsOn());
    Click("Switches/Haptics/Switch");
    EXPECT_TRUE(haptics.IsOn());
    Step(12);
    EXPECT_NEAR(Find("Switches/Haptics/Switch/On").GetComponent<CanvasGroup>()->alpha, 1.0f, 1e-3);

    // A finger: another tab, and the focus is hidden.
    Tap("NavBar/Tabs/TabTemplate 1");
    EXPECT_EQ(TopScreen(), "UIDailyChallenges");
    EXPECT_TRUE(TabOn(1));
    EXPECT_FALSE(inputManager->IsSelectionEnabled());

    // The keyboard, then the pad: the focus shows again.
    Key(SDL_SCANCODE_DOWN);
    EXPECT_TRUE(inputManager->IsSelectionEnabled());
    Tap("NavBar/Tabs/TabTemplate 2");
    EXPECT_EQ(TopScreen(), "UISquadSelect");
    EXPECT_FALSE(inputManager->IsSelectionEnabled());
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    Step(3);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    Step(3);
    EXPECT_TRUE(inputManager->IsSelectionEnabled());
}

}  // namespace
}  // namespace orvo::test
