/*
 * Tests the tracker that reports which input device was used last. Input takes the real path, from
 * pushed SDL events through the pump and the input system to the tracker, or is handed straight to
 * its action handler. The first device is reported during initialisation, while later switches
 * wait for the next frame start. The last tests destroy the input system before the tracker, which
 * must then leave it alone.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "foundation/input/active_device_tracker.h"

namespace orvo {
namespace {

// Members are built from the clock down to the tracker and destroyed in reverse, so the tracker
// goes before the input system it points to.
class ActiveDeviceTrackerTest : public ::testing::Test {
protected:
    ActiveDeviceTrackerTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        pump.PumpEvents();
    }
    ~ActiveDeviceTrackerTest() override {
        // Done while the scheduler is still the main one and the input system still exists.
        tracker.Deinitialise();
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// One frame: the clock, the frame's waits, then the frame's events.
    void RunFrame() {
        // The order decides the timing the tests check. Events come last, so a switch seen in this
        // frame's events is reported by the scheduler at the start of the next frame.
        clock.BeginFrame(1.0 / 60);
        scheduler.RunFrameStart();
        pump.PumpEvents();
    }

    void PressKey() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = SDL_SCANCODE_SPACE;
        PushSdlEvent(event);
        // The same event is reused, so the release carries the same scancode as the press. Both
        // stay queued until the pump runs.
        event.type = SDL_KEYUP;
        PushSdlEvent(event);
    }

    void Initialise() {
        tracker.Initialise([this](const std::shared_ptr<InputDevice>& device) { reports.push_back(device); });
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    EventPump pump;
    InputSystem input{pump};
    ActiveDeviceTracker tracker{&input};
    std::vector<std::shared_ptr<InputDevice>> reports;
};

TEST_F(ActiveDeviceTrackerTest, ReportsTheFirstDeviceAtOnce) {
    Initialise();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].get(), &input.GetKeyboard());
    // Asking by hand reports again at once, even though the device has not changed.
    tracker.TriggerDeviceChanged();
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ActiveDeviceTrackerTest, AGamepadPressAfterTheKeyboardIsReportedOneFrameLater) {
    testing::VirtualGamepad virtualPad;
    ASSERT_TRUE(virtualPad.IsAttached()) << SDL_GetError();
    // This frame lets the input system pick up the attached pad before the list of gamepads is
    // read.
    RunFrame();
    Initialise();
    reports.clear();
    std::shared_ptr<Gamepad> pad = input.Gamepads().at(0);

    virtualPad.Press(SDL_CONTROLLER_BUTTON_A, true);
    RunFrame();
    // The active device changes in the frame of the press; the callback alone is delayed.
    EXPECT_EQ(tracker.ActiveDevice(), pad);
    EXPECT_TRUE(reports.empty()) << "not in the frame of the press";
    RunFrame();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], pad);

    virtualPad.Press(SDL_CONTROLLER_BUTTON_A, false);
    virtualPad.Press(SDL_CONTROLLER_BUTTON_A, true);  // the same device again: no report
    RunFrame();
    RunFrame();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ActiveDeviceTrackerTest, SwitchesInOneFrameEachReportTheDeviceCurrentAtDelivery) {
    Initialise();
    reports.clear();
    auto mouse = input.Devices()[1];
    // Mouse, then keyboard, queue two reports, and the started action queues none. Both reports
    // look up the device on delivery, so the keyboard arrives twice and the mouse is not reported.
    tracker.OnActionChange(mouse, InputActionChange::ActionPerformed);
    tracker.OnActionChange(input.Devices()[0], InputActionChange::ActionPerformed);
    tracker.OnActionChange(mouse, InputActionChange::ActionStarted);  // only performed actions count
    RunFrame();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].get(), &input.GetKeyboard());
    EXPECT_EQ(reports[1].get(), &input.GetKeyboard());
}

TEST_F(ActiveDeviceTrackerTest, AReportWaitingWhenDeinitialisedReportsNothing) {
    Initialise();
    reports.clear();
    tracker.OnActionChange(input.Devices()[1], InputActionChange::ActionPerformed);
    // The report is already queued here, so deinitialising has to silence it as well as stop the
    // listening.
    tracker.Deinitialise();
    RunFrame();
    RunFrame();
    EXPECT_TRUE(reports.empty());
    PressKey();
    RunFrame();
    RunFrame();
    EXPECT_TRUE(reports.empty()) << "no longer listening";
}

TEST(ActiveDeviceTracker, MayOutliveItsInputSystem) {
    EventPump pump;
    auto input = std::make_unique<InputSystem>(pump);
    ActiveDeviceTracker tracker(input.get());
    tracker.Initialise([](const std::shared_ptr<InputDevice>&) {});
    // The tracker is still initialised, so its own destructor later runs with the input system
    // gone.
    input.reset();
}

// The input system it listened to is gone: deinitialising and initialising again touch nothing of it, and
// a new main input system is listened to afresh.
TEST(ActiveDeviceTracker, InitialisesAgainAfterItsInputSystemWentAway) {
    EventPump pump;
    std::vector<std::shared_ptr<InputDevice>> reports;
    auto report = [&reports](const std::shared_ptr<InputDevice>& device) { reports.push_back(device); };

    auto given = std::make_unique<InputSystem>(pump);
    ActiveDeviceTracker bound(given.get());
    bound.Initialise(report);
    given.reset();
    bound.Deinitialise();
    reports.clear();
    bound.Initialise(report);
    EXPECT_TRUE(reports.empty()) << "its own input system is gone: nothing to report or listen to";
    bound.Deinitialise();

    auto first = std::make_unique<InputSystem>(pump);
    // With no other input system alive, the newly made one becomes the main one, which a tracker
    // built without an argument uses.
    ASSERT_EQ(InputSystem::Main(), first.get());
    ActiveDeviceTracker tracker;
    tracker.Initialise(report);
    first.reset();
    tracker.Deinitialise();
    // Created after the first one went, so it takes over as main. The tracker looks the main one
    // up again on initialising and reports this system's keyboard.
    InputSystem second(pump);
    reports.clear();
    tracker.Initialise(report);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].get(), &second.GetKeyboard());
    tracker.Deinitialise();
}

}  // namespace
}  // namespace orvo
