// Keys and a gamepad through SDL events: exclusive shortcut sets unwind popup to screen, heads-up shortcuts
// listen throughout, and the focus shows with keys and a gamepad but not after a touch.
#include <SDL.h>

#include "engine/input/virtual_gamepad.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selection_by_device.h"
#include "ui/framework/input/ui_input_shortcuts.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Every shortcut set in this fixture listens to the same action, so one key press shows which sets
// are live at that moment.
class InputShortcutsTest : public UIFixture {
protected:
    // The home screen is added without shortcuts, which gives the unwinding test a bottom level
    // where no exclusive set is left.
    void SetUp() override {
        StartInput();
        AddPanel("UIHomeScreen", PanelType::Screen);
        AddShortcutPanel("ScreenA", PanelType::Screen);
        AddShortcutPanel("PopupB", PanelType::PopupWindow);
        AddShortcutPanel("PopupC", PanelType::PopupWindow);
        AddShortcutPanel("UITopHUD", PanelType::HUD);
        Start();
    }
    // This prepares the template that Open later copies. The panel must both hold the reference to
    // its set and have shortcuts enabled for the set to follow the panel's opening and closing.
    void AddShortcutPanel(const std::string& name, PanelType type) {
        TestPanel& panel = AddPanel(name, type);
        auto& shortcuts = panel.GetSceneObject().AddComponent<UIInputShortcuts>();
        shortcuts._inputShortcuts = {UIInputShortcuts::InputShortcut{{"Submit"}, {}}};
        panel.m_EnableInputShortcuts = true;
        panel.m_UIInputShortcuts = Ref<UIInputShortcuts>(&shortcuts);
    }
    // Call this after Open, since it subscribes to the set of the cached copy. Calling it twice
    // for one panel would record that name twice per press.
    void Listen(const std::string& name) {
        UIInputShortcuts* shortcuts = Cached(name)->m_UIInputShortcuts.Get();
        ASSERT_NE(shortcuts, nullptr);
        ASSERT_NE(&shortcuts->GetSceneObject(), assets.templates[name].get());  // the copy's own set
        listeners.push_back(shortcuts->OnInputActionsPerformed().Subscribe(
            [this, name](int, const InputCallbackContext&) { fired.push_back(name); }));
    }
    /// Presses and releases Return; the names of the sets that fired.
    std::vector<std::string> PressSubmit() {
        // Dropping earlier names makes the result describe this press alone.
        fired.clear();
        Key(SDL_SCANCODE_RETURN, true);
        // The pushed event is handled as frames run, so the press gets frames of its own before
        // the release is sent.
        Frames(2);
        Key(SDL_SCANCODE_RETURN, false);
        Frames(2);
        // Sorting makes the comparison independent of the order in which the sets are notified.
        std::sort(fired.begin(), fired.end());
        return fired;
    }
    // Only the type and the scancode are filled in; the other fields of the event stay zero.
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        PushSdlEvent(event);
    }
    std::vector<std::string> fired;
    // Declared after fired, so it is destroyed first: the handlers write into fired and must be
    // gone before it is.
    std::vector<Disposable> listeners;
};

using Names = std::vector<std::string>;

TEST_F(InputShortcutsTest, ExclusiveSetsUnwindFromPopupToScreenWhileHeadsUpShortcutsStay) {
    Open("UITopHUD");
    Listen("UITopHUD");
    Open("ScreenA");
    Listen("ScreenA");
    // The HUD was opened first and still fires beside the screen, so it takes no part in the
    // exclusive chain.
    EXPECT_EQ(PressSubmit(), (Names{"ScreenA", "UITopHUD"}));
    Open("PopupB");
    Listen("PopupB");
    EXPECT_EQ(PressSubmit(), (Names{"PopupB", "UITopHUD"}));  // the screen under the popup is silent
    Open("PopupC");
    Listen("PopupC");
    EXPECT_EQ(PressSubmit(), (Names{"PopupC", "UITopHUD"}));
    // The HUD's set is live as well, but the current exclusive one is that of the topmost popup.
    EXPECT_EQ(UIInputShortcuts::CurrentActiveExclusive(), Cached("PopupC")->m_UIInputShortcuts.Get());
    manager->CloseUIPanel("PopupC");
    EXPECT_EQ(PressSubmit(), (Names{"PopupB", "UITopHUD"}));  // one level per close
    manager->CloseUIPanel("PopupB");
    EXPECT_EQ(PressSubmit(), (Names{"ScreenA", "UITopHUD"}));
    manager->CloseUIPanel("ScreenA");  // home has no shortcuts of its own
    // Closing the last screen empties the stack, which brings up the home screen; the frame lets
    // that settle before the next press.
    Frames(1);
    EXPECT_EQ(PressSubmit(), (Names{"UITopHUD"}));
}

TEST_F(InputShortcutsTest, FocusShowsWithAGamepadAndHidesAfterATouch) {
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    auto& events = scenes.CreateObject("Events")->AddComponent<UiEventSystem>();
    events.SetInputSystem(input.get());
    // The engine's own policy on the same event system is switched off: the manager alone decides.
    auto& engineFocus = events.GetSceneObject().AddComponent<SelectionByDevice>();
    engineFocus.SetInputSystem(input.get());
    TestPanel& screen = AddPanel("ScreenFocus", PanelType::Screen);
    std::shared_ptr<SceneObject> first = SceneObject::MakeDetached("First");
    first->SetParent(&screen.GetSceneObject(), false);
    // This points into the template. The opened copy has to end up with a reference to its own
    // child, which the comparisons with button below check.
    screen.m_FirstSelectedObject = Ref<SceneObject>(first.get());
    TestPanel* shown = Open("ScreenFocus");
    // Looked up in the opened copy, because first belongs to the template and is not the object
    // that receives the focus.
    SceneObject* button = shown->GetSceneObject().FindChild("First");
    ASSERT_NE(button, nullptr);

    struct Step {
        const char* device;
        bool focused;
    };
    // Touch comes between the other devices so that the focus has to return after being hidden, by
    // pad and by key alike. The state after one step is the starting point of the next.
    const Step steps[] = {{"gamepad", true}, {"touch", false}, {"gamepad", true}, {"touch", false}, {"key", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.device);
        const std::string device = step.device;
        if (device == "gamepad") {
            pad.Press(SDL_CONTROLLER_BUTTON_A, true);
            Frames(3);
            pad.Press(SDL_CONTROLLER_BUTTON_A, false);
        } else if (device == "touch") {
            SDL_Event touch{};
            touch.type = SDL_FINGERDOWN;
            touch.tfinger.fingerId = 1;
            // SDL gives finger positions as fractions of the window, so this is a point near the
            // top left corner.
            touch.tfinger.x = 0.05f;
            touch.tfinger.y = 0.05f;
            PushSdlEvent(touch);
            Frames(2);
            // The same event is sent again with another type, so the release carries the finger id
            // of the press.
            touch.type = SDL_FINGERUP;
            PushSdlEvent(touch);
        } else {
            Key(SDL_SCANCODE_DOWN, true);
            Frames(2);
            Key(SDL_SCANCODE_DOWN, false);
        }
        Frames(3);
        EXPECT_EQ(events.CurrentSelected() == button, step.focused);
        EXPECT_EQ(inputManager->IsSelectionEnabled(), step.focused);
        EXPECT_EQ(inputManager->LastSelectedGameObject(), button);  // remembered under touch too
        EXPECT_FALSE(engineFocus.IsEnabled());
    }
}


// A panel touches the focus when it is a screen or a popup and also has a selection. The table
// varies both conditions: a screen without selection and a HUD with one both leave the focus
// alone.
TEST_F(InputShortcutsTest, OnlyScreensAndPopupsTakeTheFocusAndGiveItBack) {
    auto& events = scenes.CreateObject("Events")->AddComponent<UiEventSystem>();
    events.SetInputSystem(input.get());
    Ref<SceneObject> before = scenes.CreateObject("Before");
    inputManager->SetSelectedGameObject(before.Get());
    // Without a focus to begin with, the check for a cleared focus below would pass for any panel.
    ASSERT_EQ(events.CurrentSelected(), before.Get());
    struct Case {
        const char* name;
        PanelType type;
        bool hasSelection;
        bool clearsFocus;
    };
    const Case cases[] = {
        {"FocusScreen", PanelType::Screen, true, true},
        {"FocusPopup", PanelType::PopupWindow, true, true},
        {"NoSelectionScreen", PanelType::Screen, false, false},
        {"FocusHud", PanelType::HUD, true, false},
        {"FocusNotification", PanelType::Notification, true, false},
        {"FocusNavBar", PanelType::NavBar, true, false},
        {"FocusModal", PanelType::AdModal, true, false},
    };
    for (const Case& c : cases)
        AddPanel(c.name, c.type).m_HasSelection = c.hasSelection;
    // The home screen that an emptied screen stack opens leaves the focus alone here.
    assets.templates["UIHomeScreen"]->GetComponent<TestPanel>()->m_HasSelection = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.name);  // no first selected object: a focus-taking panel clears the focus
        // The comparison works both ways: panels that take the focus must clear it, and the others
        // must leave it on the earlier object.
        EXPECT_EQ(events.CurrentSelected() == nullptr, c.clearsFocus);
        manager->CloseUIPanel(c.name);
        Frames(1);
        EXPECT_EQ(events.CurrentSelected(), before.Get());  // given back on hide
        // Selects the starting object again so that a failure in one row does not spoil the next.
        inputManager->SetSelectedGameObject(before.Get());
    }
}

}  // namespace
}  // namespace orvo::test
