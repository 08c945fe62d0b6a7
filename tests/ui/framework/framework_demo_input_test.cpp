// The framework's demonstration screen in a window, driven by SDL events: the mouse and a finger press its
// buttons, a touch hides the focus ring, the keyboard brings it back and walks it between the buttons, and a
// pad moves it, submits and fires the screen's shortcut.
#include "engine/input/virtual_gamepad.h"
#include "engine/ui/widgets/button.h"
#include "window_screen_fixture.h"

namespace orvo::test {
namespace {

class FrameworkDemoInputTest : public WindowScreenFixture {
protected:
    void SetUp() override {
        OpenWindow();
        Start();
        MakeScreen("ui/demo/UIFrameworkDemo");
        for (const char* name : {"Squad", "Play"}) {
            subscriptions.push_back(Find(std::string("Actions/") + name)
                                        .GetComponent<Button>()
                                        ->onClick.Subscribe([this, name] { clicks.push_back(name); }));
        }
        UIPanel& panel = *screen->GetComponent<UIPanel>();
        panel.Initialize(&model);
        panel.ShowUI();
        Step(3);
    }
    void PadPress(testing::VirtualGamepad& pad, SDL_GameControllerButton button) {
        pad.Press(button, true);
        Step(2);
        pad.Press(button, false);
        Step(3);
    }
    /// The button whose focus ring shows, or "none".
    std::string Focused() {
        std::string shown = "none";
        for (const char* name : {"Squad", "Play"})
            if (Find(std::string("Actions/") + name + "/Focus").IsActiveSelf())
                shown = shown == "none" ? name : "both";
        return shown;
    }

    std::vector<Disposable> subscriptions;
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

TEST_F(FrameworkDemoInputTest, MouseTouchKeyboardAndPadPressTheButtonsAndMoveTheFocus) {
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    EXPECT_EQ(Focused(), "Play") << "the screen opens on its main action";

    Click("Actions/Play");
    EXPECT_EQ(clicks, (Clicks{"Play"}));
    Click("Cards/League");  // a card takes no press: nothing clicks
    EXPECT_EQ(clicks, (Clicks{"Play"}));

    // A finger presses EDIT SQUAD and hides the focus.
    Tap("Actions/Squad");
    EXPECT_EQ(clicks, (Clicks{"Play", "Squad"}));
    EXPECT_FALSE(inputManager->IsSelectionEnabled());
    EXPECT_EQ(Focused(), "none");

    // The keyboard: the first key shows the focus again, the next ones walk it and Enter submits.
    Key(SDL_SCANCODE_LEFT);
    EXPECT_TRUE(inputManager->IsSelectionEnabled());
    EXPECT_NE(Focused(), "none");
    Key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Focused(), "Squad");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, (Clicks{"Play", "Squad", "Squad"}));

    // The pad: right to PLAY, the south button submits it, the right shoulder is the EDIT SQUAD shortcut.
    PadPress(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focused(), "Play");
    PadPress(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, (Clicks{"Play", "Squad", "Squad", "Play"}));
    PadPress(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(clicks, (Clicks{"Play", "Squad", "Squad", "Play", "Squad"}));
    EXPECT_EQ(Focused(), "Play") << "a shortcut leaves the focus where it was";
}

}  // namespace
}  // namespace orvo::test
