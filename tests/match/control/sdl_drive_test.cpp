// Platform events, injected as the window would deliver them, drive the game's action map: touches through
// the on-screen stick and button, the keyboard and mouse, and a virtual game controller.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/input/player_input.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/ui/ui_geometry.h"
#include "match/control/input/ui_input_button.h"
#include "match/control/input/ui_mobile_joystick.h"
#include "match/control/touch/touch_controls_choice.h"
#include "match/control/widget_scene.h"

namespace orvo {
namespace {

using testing::SetField;

// Pushes made-up SDL events into an offscreen window's queue and checks which action phases and
// values reach PlayerInput. A helper such as Finger or Key queues one event, Frame pumps the queue
// and then runs the scene, and the listeners set up by the fixture append what they hear to a
// shared record. The tests read that record through LastValue and Phases; Phases also empties it,
// so a value has to be read first. The last two tests check when touch controls are shown, once
// from a table and once from the devices found.
std::unique_ptr<Window> OffscreenWindow() {
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.targetFrameRate = 0;
    // Finger divides by a fixed 1280 x 720, so the size must not change under the tests.
    options.resizable = false;
    return std::make_unique<Window>(options);
}

struct Report {
    InputActionPhase phase;
    glm::vec2 value;
};

class SdlDriveTest : public testing::WidgetScene {
protected:
    // The input system and the actions are in place before the map is enabled and the listeners
    // are added. The closing Frame runs the new controls once before a test sends its first event.
    SdlDriveTest() {
        SceneObject& object = *scenes.CreateObject("PlayerInput").Get();
        player = &object.AddComponent<PlayerInput>();
        player->SetInputSystem(&input);
        player->SetActions(InputActionAsset::Load(Content::DefaultRoot() / "input/orvo_controls.yaml"));
        player->Actions()->FindMap("Player")->Enable();
        for (const char* action : {"Move", "Tackle", "Pass", "PassDirection"}) {
            // The lambda keeps the bare pointer `action`, which stays valid after the loop because
            // it points to a string literal. Listening uses the path "Player/Move", while the
            // record is keyed by "Move" alone.
            player->AddActionListener(std::string("Player/") + action, [this, action](const InputCallbackContext& c) {
                reports[action].push_back({c.phase, c.value});
            });
        }
        BuildOnScreenControls();
        Frame();
    }
    // A destructor's body runs before the members are destroyed, so a cancel raised by the
    // unloading still finds `reports` alive.
    ~SdlDriveTest() override { scenes.UnloadAll(); }  // the listeners' record goes before the scene's end

    void BuildOnScreenControls() {
        RectTransform& area = Rect("MoveArea", nullptr, {-400, -100}, {400, 400}, true);
        RectTransform& base = Rect("Base", &area.GetSceneObject(), {0, 0}, {150, 150});
        RectTransform& knob = Rect("Handle", &base.GetSceneObject(), {0, 0}, {60, 60}, true);
        auto& stick = area.GetSceneObject().AddComponent<UIMobileJoystick>();
        // The stick and the button feed gamepad controls, so touches reach the actions as left
        // stick and left trigger input.
        stick.m_ControlPath = "<Gamepad>/leftStick";
        // The fields are named by strings, so a rename in the joystick class has to be repeated
        // here by hand.
        SetField(stick, "_bufferRect", Ref<RectTransform>(&area));
        SetField(stick, "_joyStickRect", Ref<RectTransform>(&base));
        SetField(stick, "_handleRect", Ref<RectTransform>(&knob));
        tackle = &Rect("Tackle", nullptr, {500, -200}, {120, 120}, true);
        tackle->GetSceneObject().AddComponent<UIInputButton>().m_ControlPath = "<Gamepad>/leftTrigger";
    }

    // Events are pumped first so that the scene's frame already sees them. The base call is
    // qualified because this method hides it; a plain Frame() would call itself without end.
    void Frame() {
        pump.PumpEvents();
        testing::WidgetScene::Frame();
    }
    /// A finger event at a canvas point (the canvas matches the 1280 x 720 window).
    void Finger(Uint32 type, SDL_FingerID finger, glm::vec2 canvasPoint) {
        glm::vec2 screen = canvas->CanvasToScreen(canvasPoint);
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.windowID = window->Id();
        // SDL gives touch positions as fractions of the window: a screen x of 640 becomes 0.5, and
        // a y of 180 becomes 0.25.
        event.tfinger.x = screen.x / 1280;
        event.tfinger.y = screen.y / 720;
        PushSdlEvent(event);
    }
    // Takes window pixels, with y growing downwards; the casts drop any fraction.
    void MouseMove(float x, float y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Sint32>(x);
        event.motion.y = static_cast<Sint32>(y);
        PushSdlEvent(event);
    }
    void MouseButton(bool down, float x, float y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(x);
        event.button.y = static_cast<Sint32>(y);
        PushSdlEvent(event);
    }
    // Only the scancode is filled in, which names the key's place on the board and not the letter
    // of a layout.
    void Key(SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        PushSdlEvent(event);
    }
    // Joins the phases in order of arrival, as in "Started Performed", then clears them, so the
    // next call covers only what came since. An action with no reports, or a misspelled one, gives
    // an empty string.
    std::string Phases(const std::string& action) {
        std::string joined;
        for (const auto& report : reports[action])
            joined += std::string(joined.empty() ? "" : " ") + InputActionPhaseName(report.phase);
        reports[action].clear();
        return joined;
    }
    // Without a report it returns (-9, -9), far outside a stick's range of -1 to 1, so a
    // comparison with a real value fails. It leaves the record as it was.
    glm::vec2 LastValue(const std::string& action) {
        return reports[action].empty() ? glm::vec2(-9) : reports[action].back().value;
    }

    std::unique_ptr<Window> window = OffscreenWindow();
    // Both pointers are borrowed from scene objects and are not to be used after UnloadAll.
    PlayerInput* player = nullptr;
    RectTransform* tackle = nullptr;
    std::map<std::string, std::vector<Report>> reports;
};

TEST_F(SdlDriveTest, TouchesDriveTheOnScreenStickAndButtonIntoThePlayerActions) {
    ASSERT_TRUE(player->SwitchCurrentControlScheme("OnScreenControls", {Pad()}));
    Finger(SDL_FINGERDOWN, 1, {250, 260});
    Frame();
    EXPECT_EQ(player->CurrentControlScheme(), "OnScreenControls");
    // The finger moves 30 canvas units right of where it landed, and the stick reads 0.3.
    Finger(SDL_FINGERMOTION, 1, {280, 260});
    Frame();
    glm::vec2 move = LastValue("Move");
    EXPECT_NEAR(move.x, 0.3f, 1e-3f);
    EXPECT_NEAR(move.y, 0.0f, 1e-3f);
    EXPECT_EQ(Phases("Move"), "Started Performed");

    glm::vec2 button = UiGeometry::PivotPosition(*tackle);
    Finger(SDL_FINGERDOWN, 2, button);  // a second finger while the first still steers
    Frame();
    // Tackle only starts on the press; it is performed when the finger lifts.
    EXPECT_EQ(Phases("Tackle"), "Started");
    Finger(SDL_FINGERUP, 2, button);
    Frame();
    EXPECT_EQ(Phases("Tackle"), "Performed");

    Finger(SDL_FINGERUP, 1, {280, 260});
    Frame();
    EXPECT_EQ(Phases("Move"), "Canceled");
    EXPECT_EQ(Phases("Pass"), "");  // the sticks never touched the pass controls
}

TEST_F(SdlDriveTest, TheKeyboardAndMouseDriveTheSameActions) {
    ASSERT_TRUE(player->SwitchCurrentControlScheme("Keyboard&Mouse"));
    Key(SDL_SCANCODE_W, true);
    Frame();
    EXPECT_EQ(Phases("Move"), "Started Performed");
    Key(SDL_SCANCODE_W, false);
    Frame();
    EXPECT_EQ(Phases("Move"), "Canceled");

    // The pointer is brought to the press point in a frame of its own, so this move is no part of
    // the drag.
    MouseMove(200, 100);
    Frame();
    MouseButton(true, 200, 100);
    Frame();
    EXPECT_EQ(Phases("Pass"), "Started");
    EXPECT_EQ(Phases("PassDirection"), "Started");
    // The drag is +50 in x and -50 in y. At 100 pixels to the unit that is 0.5 each way, with y
    // turned over so that up is positive.
    MouseMove(250, 50);  // a drag up and to the right, in window pixels
    Frame();
    glm::vec2 aim = LastValue("PassDirection");
    EXPECT_NEAR(aim.x, 0.5f, 1e-3f);
    EXPECT_NEAR(aim.y, 0.5f, 1e-3f);
    EXPECT_EQ(Phases("PassDirection"), "Performed");
    MouseButton(false, 250, 50);
    Frame();
    EXPECT_EQ(Phases("Pass"), "Performed");
    EXPECT_EQ(Phases("PassDirection"), "Canceled");
}

TEST_F(SdlDriveTest, AGameControllerTakesOverWhenItIsUsed) {
    ASSERT_TRUE(player->SwitchCurrentControlScheme("Keyboard&Mouse"));
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    Frame();
    EXPECT_EQ(player->CurrentControlScheme(), "Keyboard&Mouse");  // joining alone switches nothing here
    pad.Press(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(player->CurrentControlScheme(), "Gamepad");
    // The press that switches the scheme must also start Pass, which is read after one more frame.
    Frame();
    EXPECT_EQ(Phases("Pass"), "Started");
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    EXPECT_EQ(Phases("PassDirection"), "Started");
    EXPECT_NEAR(LastValue("Move").x, 1.0f, 1e-3f);
    Frame();  // the platform may report the stick's travel over more than one frame
    // The result is dropped on purpose: the call empties the record, so `aim` below holds only
    // what follows.
    Phases("PassDirection");
    pad.Press(SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_EQ(Phases("Pass"), "Performed");
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frame();
    Frame();
    std::string aim = Phases("PassDirection");
    // The stick's way back may add Performed reports, so only the last phase is fixed.
    EXPECT_TRUE(aim.ends_with("Canceled")) << aim;
}

TEST(TouchControlsChoice, ShowOnlyWithATouchScreenOrWhenTheSettingAsks) {
    struct Case {
        InputDeviceSummary devices;
        bool setting;
        bool shown;
    };
    // The rows amount to one rule: show when there is a touch screen or the setting is on.
    // Gamepads, keyboard and mouse do not count either way.
    const Case cases[] = {
        {{0, 0, true}, false, false},  // keyboard and mouse
        {{0, 2, false}, false, false},  // gamepads only
        {{0, 1, true}, false, false},
        {{1, 0, false}, false, true},  // a phone
        {{1, 1, true}, false, true},   // a touch laptop with a pad plugged in
        {{0, 0, true}, true, true},    // the setting on a desktop
        {{0, 0, false}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldShowTouchControls(c.devices, c.setting), c.shown)
            << c.devices.touchscreens << " " << c.devices.gamepads << " " << c.devices.keyboardOrMouse << " " << c.setting;
}

TEST_F(SdlDriveTest, TheDevicesOfTheMachineDecideWhetherTheTouchControlsShow) {
    if (SDL_GetNumTouchDevices() > 0)
        GTEST_SKIP() << "this machine reports a touch screen";
    InputDeviceSummary devices = InputDeviceSummary::Of(&input);
    EXPECT_TRUE(devices.keyboardOrMouse);
    EXPECT_EQ(devices.touchscreens, 0);
    EXPECT_FALSE(ShouldShowTouchControls(devices, false));
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    Frame();
    devices = InputDeviceSummary::Of(&input);
    // At least one, since the machine may have pads of its own.
    EXPECT_GE(devices.gamepads, 1);
    EXPECT_FALSE(ShouldShowTouchControls(devices, false));
    EXPECT_TRUE(ShouldShowTouchControls(devices, true));
    Finger(SDL_FINGERDOWN, 1, {250, 260});  // the platform's touch screen shows itself at its first touch
    Frame();
    Finger(SDL_FINGERUP, 1, {250, 260});
    Frame();
    // A summary is a snapshot, so it is taken again after the devices change. The touch screen
    // still counts once the finger has lifted.
    devices = InputDeviceSummary::Of(&input);
    EXPECT_EQ(devices.touchscreens, 1);
    EXPECT_TRUE(ShouldShowTouchControls(devices, false));
    EXPECT_EQ(InputDeviceSummary::Of(nullptr).keyboardOrMouse, false);
}

}  // namespace
}  // namespace orvo
