/*
 * Checks when a UI widget makes its sound, using a clock that the tests move by hand.
 * AddButtonSound wires the component to two events and a toggle state, RunFrame lets the cool-down
 * pass, and ClickSounds fires a click and reports whether the emitter started. Listener counts on
 * the events show whether the component is subscribed, and captured log messages show whether it
 * complained.
 */
#include "foundation/audio/ui_button_sound.h"
#include "audio_layer_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace orvo::testing {
namespace {

class ButtonSoundTest : public AudioLayerTest {
protected:
    // Clock, scheduler and scene manager are installed before the widget exists, so components
    // added to it find them in place.
    void SetUp() override {
        AudioLayerTest::SetUp();
        Clock::SetMain(&_clock);
        Scheduler::SetMain(&_scheduler);
        SceneManager::SetMain(&_manager);
        Log::SetListener([this](LogLevel level, std::string_view, std::string_view message) {
            // Lower levels are dropped, so an empty list means no warnings or errors. The message
            // arrives as a view and is copied to be kept.
            if (level >= LogLevel::Warning) {
                _logged.emplace_back(message);
            }
        });
        LoadGameLayout();
        _widget = _scene.CreateObject("Button");
        _emitter = &_widget->AddComponent<StudioEventEmitter>();
        _emitter->SetEvent("event:/Click");
    }
    void TearDown() override {
        // The listener captures this and writes to _logged, so it has to go before the fixture
        // does.
        Log::SetListener(nullptr);
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
        AudioLayerTest::TearDown();
    }

    UIButtonSound& AddButtonSound() {
        auto& sound = _widget->AddComponent<UIButtonSound>();
        sound.SetButtonSound(_emitter);
        sound.SetButton(*_widget, _clicked);
        // The state is read through the lambda at the time of the event, so a test can change
        // _isOn after the wiring.
        sound.SetToggle(*_widget, _toggled, [this] { return _isOn; });
        return sound;
    }

    void RunFrame(double seconds) {
        // The argument is the time passed since the last frame. The clock moves first so that
        // waits run by the scheduler see the new time.
        _clock.BeginFrame(seconds);
        _scheduler.RunFrameStart();
        _scheduler.RunEndOfFrame();
    }

    /// Clicks and tells whether that made the sound start.
    bool ClickSounds() {
        // Stopping first means that a playing emitter afterwards can only be the work of this
        // click.
        _emitter->Stop();
        _clicked.Invoke();
        return _emitter->IsPlaying();
    }

    Clock _clock{Clock::Mode::Virtual};
    // Holds the address of _clock and therefore stays declared after it.
    Scheduler _scheduler{&_clock};
    SceneManager _manager;
    Scene& _scene = _manager.CreateScene("Test");
    Ref<SceneObject> _widget;
    StudioEventEmitter* _emitter = nullptr;
    Event<> _clicked;
    Event<bool> _toggled;
    bool _isOn = false;
    std::vector<std::string> _logged;
};

TEST_F(ButtonSoundTest, AClickWithinTheCoolDownAfterEnablingIsSilent) {
    AddButtonSound();
    EXPECT_FALSE(ClickSounds());
    RunFrame(0.05);
    EXPECT_FALSE(ClickSounds());
    // Time since enabling is now 0.05 + 0.06 = 0.11 s. The click at 0.05 s was still silent, so
    // the cool-down ends between the two.
    RunFrame(0.06);
    EXPECT_TRUE(ClickSounds());
    EXPECT_NEAR(Mean(Settled()), 0.1f, 1e-5) << "heard on the mixer";
}

TEST_F(ButtonSoundTest, DisablingStopsListeningAndAnEnableCycleNeverLeavesTwoListeners) {
    UIButtonSound& sound = AddButtonSound();
    RunFrame(0.2);
    ASSERT_EQ(_clicked.ListenerCount(), 1u);

    sound.SetEnabled(false);
    EXPECT_EQ(_clicked.ListenerCount(), 0u);
    EXPECT_EQ(_toggled.ListenerCount(), 0u);
    EXPECT_FALSE(ClickSounds());

    // In the first pass the disable meets a start that is still waiting; in later passes it meets
    // a component that is already listening. A start that survived its disable would push the
    // count above one.
    for (int cycle = 0; cycle < 3; ++cycle) {
        sound.SetEnabled(true);
        RunFrame(0.05);
        sound.SetEnabled(false);  // inside the cool-down: the delayed start is dropped
        sound.SetEnabled(true);
        RunFrame(0.2);
    }
    EXPECT_EQ(_clicked.ListenerCount(), 1u);
    EXPECT_EQ(_toggled.ListenerCount(), 1u);
    EXPECT_TRUE(ClickSounds());
}

TEST_F(ButtonSoundTest, AToggleSoundsWhenSwitchedOnAndNotWhenSwitchedOff) {
    AddButtonSound();
    RunFrame(0.2);
    _emitter->Stop();
    _isOn = true;
    _toggled.Invoke(true);
    EXPECT_TRUE(_emitter->IsPlaying());

    _emitter->Stop();
    _isOn = false;
    // The argument is true in both halves of the test, so only _isOn can explain the different
    // outcome.
    _toggled.Invoke(true);  // the toggle's own state decides, not the argument
    EXPECT_FALSE(_emitter->IsPlaying());
}

TEST_F(ButtonSoundTest, MissingPartsMakeNoSoundAndNoNoise) {
    auto& bare = _scene.CreateObject("Bare")->AddComponent<UIButtonSound>();
    RunFrame(0.2);
    EXPECT_FALSE(bare.TryPlayButtonSound()) << "no emitter";
    bare.PlaySoundOnClick();
    bare.PlaySoundOnToggle(true);

    // Now there is an emitter, but its event does not exist. That has to be as quiet in the log as
    // having no emitter.
    _emitter->SetEvent("event:/Nowhere");
    AddButtonSound();
    RunFrame(0.2);
    EXPECT_FALSE(ClickSounds());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(_logged.empty()) << _logged.front();
}

TEST_F(ButtonSoundTest, AWidgetGoneBeforeTheCoolDownEndsIsNotListenedTo) {
    auto other = _scene.CreateObject("Other");
    Event<> otherClicked;
    UIButtonSound& sound = AddButtonSound();
    // Replaces the button while the cool-down is still running. The event object itself outlives
    // the widget, so its count can still be read at the end.
    sound.SetButton(*other, otherClicked);
    _manager.Destroy(*other);
    _manager.FlushDestroyed();
    RunFrame(0.2);
    EXPECT_EQ(otherClicked.ListenerCount(), 0u);
}

TEST_F(ButtonSoundTest, TheToggleSoundRaisesItsEventOnPointerDown) {
    auto& toggleSound = _widget->AddComponent<UIToggleSound>();
    int presses = 0;
    // Declared after the counter its lambda captures, so it is destroyed before it.
    Disposable listening = toggleSound.ButtonPressEvent().Subscribe([&] { ++presses; });
    toggleSound.OnPointerDown();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace orvo::testing
