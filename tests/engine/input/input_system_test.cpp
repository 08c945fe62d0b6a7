/*
 * Feeds made-up SDL events and a virtual controller into the input system and checks what its
 * devices and listeners report. The tests share one pattern: queue events, call PumpEvents once,
 * then read state. Each pump also begins a new frame, so "this frame" answers hold only until the
 * next pump, while held keys, buttons and fingers carry over. The fixture's two listeners append
 * to lists whose sizes the tests compare, so an unexpected extra notification fails them too.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "support/offscreen_window.h"

namespace orvo {
namespace {

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        // Pumped before the listeners are added, so whatever was already waiting is not recorded
        // and the tests count from empty lists.
        pump.PumpEvents();
        input.AddInputUsedListener(
            [this](const std::shared_ptr<InputDevice>& device) { used.push_back(device); });
        input.AddDeviceChangeListener([this](const std::shared_ptr<InputDevice>& device,
                                             DeviceChange change) { changes.emplace_back(device, change); });
    }

    // Only queues the event. Several calls before one pump therefore fall into the same frame.
    void Key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        event.key.repeat = repeat;
        PushSdlEvent(event);
    }

    // The coordinates are fractions of the window from 0 to 1, not pixels, and come back unchanged
    // as the touch's normalised position.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        PushSdlEvent(event);
    }

    EventPump pump;
    // Built from the pump, so it must be declared after it: members are initialised in declaration
    // order and destroyed in reverse.
    InputSystem input{pump};
    std::vector<std::shared_ptr<InputDevice>> used;
    std::vector<std::pair<std::shared_ptr<InputDevice>, DeviceChange>> changes;
};

// Both devices exist before any input event, with the keyboard at index 0 and the mouse at 1.
TEST_F(InputSystemTest, StartsWithAKeyboardAndAMouse) {
    ASSERT_EQ(input.Devices().size(), 2u);
    EXPECT_EQ(input.Devices()[0]->Kind(), DeviceKind::Keyboard);
    EXPECT_EQ(input.Devices()[1]->Kind(), DeviceKind::Mouse);
    EXPECT_NE(input.Devices()[0]->Id(), input.Devices()[1]->Id());
    EXPECT_EQ(input.FindDevice(input.Devices()[1]->Id()), input.Devices()[1]);
    EXPECT_FALSE(input.GetKeyboard().SupportsRumble());
}

TEST_F(InputSystemTest, KeysArePressedForOneFrameAndHeldUntilReleased) {
    Key(SDL_SCANCODE_LSHIFT, true);
    Key(SDL_SCANCODE_LSHIFT, true, true);  // auto-repeat is no new press
    pump.PumpEvents();
    Keyboard& keyboard = input.GetKeyboard();
    EXPECT_TRUE(keyboard.WasPressedThisFrame(Key::LeftShift));
    EXPECT_TRUE(keyboard.IsPressed(Key::LeftShift));
    EXPECT_EQ(used.size(), 1u);
    // A pump without new events ends the press frame but leaves the key held.
    pump.PumpEvents();
    EXPECT_FALSE(keyboard.WasPressedThisFrame(Key::LeftShift));
    EXPECT_TRUE(keyboard.IsPressed(Key::LeftShift));
    Key(SDL_SCANCODE_LSHIFT, false);
    pump.PumpEvents();
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(Key::LeftShift));
    EXPECT_FALSE(keyboard.IsPressed(Key::LeftShift));
    // Still one: the repeat and the release did not count as use, only the first press did.
    EXPECT_EQ(used.size(), 1u);
    EXPECT_EQ(Keyboard::KeyName(Key::LeftShift), "leftShift");
    EXPECT_EQ(Keyboard::KeyName(Key::Space), "space");
}

TEST_F(InputSystemTest, MouseButtonsPositionAndWheel) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 40;
    event.button.y = 30;
    PushSdlEvent(event);
    // SDL_Event is a union, so the button fields are cleared before it is reused for the wheel.
    event = {};
    event.type = SDL_MOUSEWHEEL;
    // The whole-number wheel field stays 0, so the expected -2 can come only from the precise one.
    event.wheel.preciseY = -2.0f;
    PushSdlEvent(event);
    pump.PumpEvents();
    Mouse& mouse = input.GetMouse();
    EXPECT_TRUE(mouse.WasPressedThisFrame(MouseButton::Left));
    EXPECT_EQ(mouse.Position(), glm::vec2(40, 30));
    EXPECT_EQ(mouse.ScrollThisFrame(), glm::vec2(0, -2));
    // One notification for the button and one for the wheel.
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0].get(), &mouse);
    pump.PumpEvents();
    EXPECT_EQ(mouse.ScrollThisFrame(), glm::vec2(0, 0));
    EXPECT_TRUE(mouse.IsPressed(MouseButton::Left));
}

TEST_F(InputSystemTest, TheFirstTouchAddsATouchscreenAndTracksFingers) {
    EXPECT_EQ(input.GetTouchscreen(), nullptr);
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f);
    pump.PumpEvents();
    Touchscreen* screen = input.GetTouchscreen();
    ASSERT_NE(screen, nullptr);
    // Two fingers went down, yet only the first adds a device.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, DeviceChange::Added);
    EXPECT_EQ(input.Devices().back().get(), screen);
    ASSERT_EQ(screen->Touches().size(), 2u);
    EXPECT_TRUE(screen->PrimaryPressedThisFrame());
    EXPECT_EQ(screen->PrimaryTouch()->fingerId, 7);
    EXPECT_EQ(screen->PrimaryTouch()->normalised, glm::vec2(0.25f, 0.5f));
    // Every finger that goes down counts as a use of its own.
    EXPECT_EQ(used.size(), 2u);

    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    pump.PumpEvents();
    // A lifted finger stays listed for the frame in which it ended, so its Ended phase can be
    // read; the next pump drops it.
    EXPECT_EQ(screen->PrimaryTouch()->phase, TouchPhase::Ended);
    pump.PumpEvents();
    ASSERT_EQ(screen->Touches().size(), 1u);
    EXPECT_EQ(screen->PrimaryTouch()->fingerId, 9);  // the remaining finger becomes primary
    EXPECT_EQ(screen->PrimaryTouch()->phase, TouchPhase::Stationary);
    // Finger 9 taking over as primary is no new press, since it has been down all along.
    EXPECT_FALSE(screen->PrimaryPressedThisFrame());
}

TEST_F(InputSystemTest, AVirtualControllerJoinsRumblesAndLeaves) {
    testing::VirtualGamepad virtualPad;
    ASSERT_TRUE(virtualPad.IsAttached()) << SDL_GetError();
    pump.PumpEvents();
    auto pads = input.Gamepads();
    ASSERT_EQ(pads.size(), 1u);
    // This shared pointer keeps the pad alive past its removal, for the checks after Detach.
    std::shared_ptr<Gamepad> pad = pads[0];
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(std::shared_ptr<InputDevice>(pad), DeviceChange::Added));
    EXPECT_TRUE(pad->SupportsRumble());

    virtualPad.Press(SDL_CONTROLLER_BUTTON_A, true);
    // 32767 is the largest axis value and maps to exactly 1.
    virtualPad.Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pump.PumpEvents();
    EXPECT_TRUE(pad->WasPressedThisFrame(GamepadButton::South));
    EXPECT_FLOAT_EQ(pad->Axis(GamepadAxis::RightTrigger), 1.0f);
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0], pad);

    pad->SetMotorSpeeds(0.3f, 0.8f);
    // Speeds pass through 16-bit integers: 0.3 * 65535 is 19660.5, so the value read back is off
    // by less than 1/65535, well within 1e-4.
    EXPECT_NEAR(virtualPad.LastRumble().low, 0.3f, 1e-4);
    EXPECT_NEAR(virtualPad.LastRumble().high, 0.8f, 1e-4);
    // Pausing sends zero to the motors but keeps the speeds, which resuming sends again; resetting
    // stops the motors.
    pad->PauseHaptics();
    EXPECT_EQ(virtualPad.LastRumble().low, 0.0f);
    pad->ResumeHaptics();
    EXPECT_NEAR(virtualPad.LastRumble().high, 0.8f, 1e-4);
    pad->ResetHaptics();
    EXPECT_EQ(virtualPad.LastRumble().high, 0.0f);

    virtualPad.Detach();
    pump.PumpEvents();
    EXPECT_TRUE(input.Gamepads().empty());
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].second, DeviceChange::Removed);
    EXPECT_FALSE(pad->IsConnected());
    pad->SetMotorSpeeds(1.0f, 1.0f);  // harmless once gone
}

TEST_F(InputSystemTest, AControllerIsHeardWhileNoWindowHasTheKeyboardFocus) {
    // An off-screen window, as one that no window manager gives the focus: the pad still plays.
    Window window(testing::OffscreenWindowOptions());
    // A precondition: with a focused window the test would prove nothing.
    ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
    testing::VirtualGamepad virtualPad;
    ASSERT_TRUE(virtualPad.IsAttached()) << SDL_GetError();
    pump.PumpEvents();
    ASSERT_EQ(input.Gamepads().size(), 1u);
    virtualPad.Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pump.PumpEvents();
    EXPECT_TRUE(input.Gamepads()[0]->WasPressedThisFrame(GamepadButton::LeftShoulder));
}

// There is no expectation: the check is that the destructor of `input`, which runs after the pump
// is gone, gets through without touching it.
TEST(InputSystem, MayOutliveItsEventPump) {
    auto pump = std::make_unique<EventPump>();
    InputSystem input(*pump);
    pump.reset();
}

}  // namespace
}  // namespace orvo
