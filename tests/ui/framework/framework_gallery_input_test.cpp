// The framework's gallery in a window, driven by SDL events as a player drives it: a mouse click on a tab
// of the navigation bar opens its screen and flips a switch, a finger opens another tab without showing the
// focus, and the keyboard and a pad bring the focus back.
#include "engine/input/virtual_gamepad.h"
#include "engine/ui/canvas_group.h"
#include "ui/framework/chrome/ui_bottom_navigation_bar.h"
#include "ui/framework/toggles/ui_header_toggle.h"
#include "ui/framework/toggles/ui_toggle_switch.h"
#include "window_screen_fixture.h"

namespace orvo::test {
namespace {

class FrameworkGalleryInputTest : public WindowScreenFixture {
protected:
    void SetUp() override {
        OpenWindow();
        for (const char* name : {"UIHomeScreen", "UIDailyChallenges", "UISquadSelect", "UIShop"})
            AddPanel(name, PanelType::Screen);
        Start();
        MakeScreen("ui/gallery/UIFrameworkGallery");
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
