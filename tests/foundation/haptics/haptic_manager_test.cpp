/*
 * Checks how haptic effects travel from HapticManager to motors and phone vibration, how time ends
 * them, and how the on/off switches act. The manager asks its sources for the devices and the
 * setting, keeps one haptics entry per device, and passes each effect to the entry's dual-motor
 * and handheld parts. AdvanceEffects, called by hand or by the scene's frames, moves timed effects
 * on and stops the motors at the end. Some tests use a virtual SDL gamepad, others a fake device
 * that records its motor speeds. The last ones test the device, motor and curve classes directly.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/loc/localization_system.h"
#include "engine/loc/localized_string.h"
#include "engine/platform/device_vibration.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_object.h"
#include "foundation/haptics/haptic_manager.h"
#include "foundation/settings/local_game_settings_manager.h"

namespace orvo {
namespace {

/// A device without motors, as a touch screen or keyboard is.
class PlainDevice : public InputDevice {
public:
    explicit PlainDevice(int id) : InputDevice(id, DeviceKind::Touchscreen, "Plain") {}
};

/// A device with motors that records the speeds it is given.
class MotorDevice : public InputDevice {
public:
    explicit MotorDevice(int id) : InputDevice(id, DeviceKind::Gamepad, "Motors") {}
    bool SupportsRumble() const override { return true; }
    // Keeps each write, not just the latest, so tests can check the final speeds and also that no
    // further write took place.
    void SetMotorSpeeds(float low, float high) override { speeds.emplace_back(low, high); }
    std::vector<std::pair<float, float>> speeds;
};

// Leaves handheldConfig unset, so the effect reaches only devices with motors.
HapticsConfigGroup DurationEffect(float seconds, float low, float high) {
    DualMotorHapticsConfig config;
    config.mode = DualMotorHapticsMode::Duration;
    config.duration = seconds;
    config.lowFrequency = low;
    config.highFrequency = high;
    HapticsConfigGroup group;
    group.dualMotorConfig = config;
    return group;
}

// The counterpart of DurationEffect: it asks for phone vibration and gives the motors nothing.
HapticsConfigGroup HandheldEffect() {
    HapticsConfigGroup group;
    group.handheldConfig = HandheldHapticsConfig{true};
    return group;
}

class HapticManagerTest : public ::testing::Test {
protected:
    // The sources read the fixture's fields when they are called, so a test can change hapticsOn
    // or devices after this point and the manager sees the new value.
    HapticManagerTest() {
        DeviceVibration::SetHandler([this] { ++vibrations; });
        manager.SetHapticsSettingSource([this] { return hapticsOn; });
        manager.SetDeviceSource([this] { return devices; });
    }
    // The vibration handler is global and captures this, so it must be removed before the fixture
    // goes away.
    ~HapticManagerTest() override { DeviceVibration::SetHandler(nullptr); }

    bool hapticsOn = true;
    int vibrations = 0;
    HapticManager::Devices devices;
    // Must stay above manager, which is bound to the object this pointer owns.
    std::shared_ptr<HapticManager> owned = std::make_shared<HapticManager>();
    HapticManager& manager = *owned;
};

TEST_F(HapticManagerTest, AVirtualControllerFeelsADurationEnvelope) {
    EventPump pump;
    InputSystem input(pump);
    testing::VirtualGamepad virtualPad;
    ASSERT_TRUE(virtualPad.IsAttached()) << SDL_GetError();
    // The gamepad is attached after the input system exists; its arrival is an event, which has to
    // be pumped before it appears in Gamepads.
    pump.PumpEvents();
    ASSERT_EQ(input.Gamepads().size(), 1u);
    devices = input.Devices();

    manager.UseHapticsInputIndex(0, DurationEffect(0.5f, 0.3f, 0.8f));
    // SDL carries rumble strengths as 16-bit integers, so 0.3 does not come back exactly. One step
    // is about 0.000015, well inside the tolerance, while the zeros at the end are exact.
    EXPECT_NEAR(virtualPad.LastRumble().low, 0.3f, 1e-4);
    EXPECT_NEAR(virtualPad.LastRumble().high, 0.8f, 1e-4);
    manager.AdvanceEffects(0.25f);
    EXPECT_NEAR(virtualPad.LastRumble().high, 0.8f, 1e-4);
    manager.AdvanceEffects(0.25f);  // the summed frame time reaches 0.5 s
    EXPECT_EQ(virtualPad.LastRumble().low, 0.0f);
    EXPECT_EQ(virtualPad.LastRumble().high, 0.0f);
}

TEST_F(HapticManagerTest, AVirtualControllerFollowsACurveFromTheFirstFrame) {
    EventPump pump;
    InputSystem input(pump);
    testing::VirtualGamepad virtualPad;
    ASSERT_TRUE(virtualPad.IsAttached()) << SDL_GetError();
    pump.PumpEvents();
    devices = input.Devices();

    DualMotorHapticsConfig config;
    config.mode = DualMotorHapticsMode::Curve;
    // Each key holds time, value and two tangents. A slope of 1 at both ends of a rise from 0 to 1
    // over one second makes the curve a straight line, so its value equals the elapsed time. The
    // one curve drives both motors.
    config.curve.keys = {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};  // a straight ramp over 1 s
    HapticsConfigGroup group;
    group.dualMotorConfig = config;
    manager.UseHapticsInputIndex(0, group);
    // Taken after the effect has started, so writes made at the start do not count. Three ramp
    // steps plus the final stop give the 4 checked at the end.
    size_t samplesBefore = virtualPad.rumble.size();
    const float expected[] = {0.25f, 0.5f, 0.75f};
    for (float value : expected) {
        manager.AdvanceEffects(0.25f);
        EXPECT_NEAR(virtualPad.LastRumble().low, value, 1e-3);
        EXPECT_NEAR(virtualPad.LastRumble().high, value, 1e-3);
    }
    manager.AdvanceEffects(0.25f);
    EXPECT_EQ(virtualPad.LastRumble().low, 0.0f);
    size_t samplesAtEnd = virtualPad.rumble.size();
    manager.AdvanceEffects(0.25f);
    EXPECT_EQ(virtualPad.rumble.size(), samplesAtEnd);  // finished: no further motor changes
    EXPECT_EQ(samplesAtEnd - samplesBefore, 4u);
}

TEST_F(HapticManagerTest, DisablingStopsTheMotorsAndEnablingDoesNotResume) {
    auto pad = std::make_shared<MotorDevice>(5);
    devices = {pad};
    manager.UseHapticsInputIndex(0, DurationEffect(0.5f, 0.3f, 0.8f));
    // Switching off must write a zero speed at once, without waiting for the next advance.
    manager.SetHapticsEnabledInputIndex(0, false);
    ASSERT_FALSE(pad->speeds.empty());
    EXPECT_EQ(pad->speeds.back(), std::make_pair(0.0f, 0.0f));
    manager.SetHapticsEnabledInputIndex(0, true);
    // Counted after switching on again. An advance of 0.1 s lies within the effect's 0.5 s, so a
    // resumed effect could still be active; the unchanged count shows that it was dropped.
    size_t count = pad->speeds.size();
    manager.AdvanceEffects(0.1f);
    EXPECT_EQ(pad->speeds.size(), count);
}

TEST_F(HapticManagerTest, WithHapticsOffAtCreationNothingMovesOrVibrates) {
    // Set before the first use of the device, because its parts take the switch when the manager
    // creates its entry.
    hapticsOn = false;
    auto pad = std::make_shared<MotorDevice>(5);
    devices = {pad};
    HapticsConfigGroup group = DurationEffect(0.5f, 0.3f, 0.8f);
    group.handheldConfig = HandheldHapticsConfig{true};
    manager.UseHapticsInputIndex(0, group);
    manager.AdvanceEffects(1.0f);
    EXPECT_TRUE(pad->speeds.empty());
    EXPECT_EQ(vibrations, 0);
}

TEST_F(HapticManagerTest, APhoneVibratesOnceHoweverManyDevicesItHas) {
    devices = {std::make_shared<PlainDevice>(1), std::make_shared<PlainDevice>(2),
               std::make_shared<PlainDevice>(3)};
    // Vibration belongs to the phone, not to a device, so three devices still give one pulse per
    // call. Each new call vibrates again: 1, then 2.
    manager.UseHapticsInputIndex(0, HandheldEffect());
    EXPECT_EQ(vibrations, 1);
    manager.UseHapticsInputIndex(0, HandheldEffect());
    EXPECT_EQ(vibrations, 2);
    // With a player source, the index picks a player's devices, and nullopt means there is no such
    // player. Player 0 has the same three devices, and the count still rises by one, from 2 to 3.
    manager.SetPlayerInputSource([this](int index) -> std::optional<HapticManager::Devices> {
        return index == 0 ? std::optional(devices) : std::nullopt;
    });
    manager.UseHapticsInputIndex(0, HandheldEffect());
    EXPECT_EQ(vibrations, 3);
}

TEST_F(HapticManagerTest, DisabledDevicesTakeNoEffectButCanBeSwitched) {
    auto pad = std::make_shared<MotorDevice>(5);
    // A disabled device is skipped when an effect is given out but is still reached by the enable
    // switch. As hapticsOn is true, the two false results below come from that switch and not from
    // the setting.
    pad->SetEnabled(false);
    devices = {pad};
    manager.UseHapticsInputIndex(0, DurationEffect(0.5f, 0.3f, 0.8f));
    EXPECT_TRUE(pad->speeds.empty());
    manager.SetHapticsEnabledInputDevices(false, devices);
    auto& haptics = manager.GetHapticDevice(pad);
    EXPECT_FALSE(haptics.DualMotor().Enabled());
    EXPECT_FALSE(haptics.Handheld().Enabled());
}

TEST_F(HapticManagerTest, ANewDeviceObjectUnderAKnownIdReplacesTheEntry) {
    auto first = std::make_shared<MotorDevice>(5);
    auto second = std::make_shared<MotorDevice>(5);
    // Entries are found by device id, but the device object is compared too. Asking again with the
    // same object returns the same entry; another object with id 5 gets an entry of its own, so
    // the pointer is not used after that.
    IHapticsDevice* a = &manager.GetHapticDevice(first);
    EXPECT_EQ(&manager.GetHapticDevice(first), a);
    EXPECT_EQ(manager.GetHapticDevice(second).Device(), second);
}

TEST(HapticManagerInScene, AdvancesEachFrameAndStopsTheMotorsWhenDestroyed) {
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    // The main clock and scene manager are set before the first scene and object are created, and
    // stay set until the loop has quit.
    Clock::SetMain(&clock);
    SceneManager::SetMain(&scenes);
    scenes.CreateScene("Main");
    EngineLoop loop{scenes, clock, scheduler};
    // With a fixed step of 0.25 s, the 0.5 s effect runs for exactly two frames: the motors still
    // turn after the first and stop in the second.
    loop.SetFixedDelta(0.25);
    auto pad = std::make_shared<MotorDevice>(3);
    Ref<SceneObject> object = scenes.CreateObject("HapticManager");
    HapticManager& manager = object->AddComponent<HapticManager>();
    manager.SetHapticsSettingSource([] { return true; });
    manager.SetDeviceSource([pad] { return HapticManager::Devices{pad}; });
    EXPECT_EQ(HapticManager::Instance().Get(), &manager);
    loop.RunFrame();

    manager.UseHapticsInputIndex(0, DurationEffect(0.5f, 0.3f, 0.8f));
    loop.RunFrame();
    EXPECT_EQ(pad->speeds.back(), std::make_pair(0.3f, 0.8f));
    loop.RunFrame();  // 0.5 s of frames
    EXPECT_EQ(pad->speeds.back(), std::make_pair(0.0f, 0.0f));

    // Five seconds is far longer than the one frame that follows, so the zero speed can only come
    // from the destruction.
    manager.UseHapticsInputIndex(0, DurationEffect(5.0f, 0.3f, 0.8f));
    scenes.Destroy(*object);
    loop.RunFrame();
    EXPECT_EQ(pad->speeds.back(), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(HapticManager::Instance(), nullptr);
    loop.Quit();
    SceneManager::SetMain(nullptr);
    Clock::SetMain(nullptr);
}

// New parts take the local game settings' haptics switch; before those are up, the stored switch.
TEST(HapticManagerSetting, NewPartsFollowTheLocalGameSettings) {
    // Declared before the store, whose file lies in this folder, so the folder is destroyed last.
    testing::TempFolder folder;
    PrefsStore store(folder / "prefs.json");
    PrefsStore::SetMain(&store);
    store.SetInt(std::string(Pref::kPrefix) + LocalGameSettingsManager::kHapticsIsOn, 0);
    SceneManager scenes;
    HapticManager& manager = scenes.CreateObject("HapticManager")->AddComponent<HapticManager>();
    manager.SetDeviceSource([] { return HapticManager::Devices{}; });
    // A part takes the switch when its entry is created. That is why the second half asks for a
    // device with another id: the entry for id 1 would not show the new setting.
    EXPECT_FALSE(manager.GetHapticDevice(std::make_shared<MotorDevice>(1)).DualMotor().Enabled())
        << "no settings yet: the stored switch";

    LocalizationSystem localization;
    localization.SetTextsFolder(folder / "no-texts");
    localization.SetStartupLocale("en");
    localization.AddTable(StringTable::FromCsv("Settings", "Key,en\nSettings/On,On\n", "Settings.csv"));
    auto& settings =
        scenes.CreateObject("LocalGameSettingsManager")->AddComponent<LocalGameSettingsManager>();
    settings.SetLocalization(&localization);
    // No loop runs in this test, so initialization has to be complete by the time the call
    // returns.
    ASSERT_TRUE(settings.Initialize().IsCompletedSuccessfully());
    settings.SetHapticsIsOn(true);
    // The store now says off while the settings object still says on, so the two sources can be
    // told apart.
    store.SetInt(std::string(Pref::kPrefix) + LocalGameSettingsManager::kHapticsIsOn, 0);  // behind its back
    IHapticsDevice& pad = manager.GetHapticDevice(std::make_shared<MotorDevice>(2));
    EXPECT_TRUE(pad.DualMotor().Enabled()) << "the settings' cached switch, not the store";
    EXPECT_TRUE(pad.Handheld().Enabled());
    // The store is a local variable, so the global pointer must be cleared before it is destroyed.
    PrefsStore::SetMain(nullptr);
}

TEST(HapticsDevice, ReportsWhatTheDeviceSupports) {
    auto pad = HapticsDevice::CreateFromInputDevice(std::make_shared<MotorDevice>(1), true, [] {});
    EXPECT_EQ(pad->SupportedHaptics(), HapticsSupport::DualMotor | HapticsSupport::Handheld);
    auto plain = HapticsDevice::CreateFromInputDevice(std::make_shared<PlainDevice>(2), true, [] {});
    EXPECT_EQ(plain->SupportedHaptics(), HapticsSupport::Handheld);
    // A device without motors still answers DualMotor(), with a part that is disabled, so callers
    // need no null check.
    EXPECT_FALSE(plain->DualMotor().Enabled());
    try {
        HapticsDevice::CreateFromInputDevice(nullptr, true, [] {});
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Haptics: Trying to create a haptics device from a null input device");
    }
    try {
        // The factory accepts a device without motors, but building the motor part directly on one
        // is an error. The message includes the id, 7.
        DualMotorHaptics(std::make_shared<PlainDevice>(7), true);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(
            error.what(),
            "Haptics:DualMotorHaptics: Trying to create DualMotorHaptics from an input device that does "
            "not support it, DeviceID: 7");
    }
}

TEST(DualMotorHaptics, PauseAndResumeFollowTheMode) {
    auto device = std::make_shared<MotorDevice>(1);
    DualMotorHaptics motors(device, true);
    DualMotorHapticsConfig constant;
    constant.lowFrequency = 0.2f;
    constant.highFrequency = 0.4f;
    // This config keeps its default mode, in which resuming sets the speeds again, 0.2 and 0.4.
    // The timed config further down behaves differently.
    motors.UseConfig(&constant);
    motors.PauseHaptics();
    EXPECT_EQ(device->speeds.back(), std::make_pair(0.0f, 0.0f));
    motors.ResumeHaptics();
    EXPECT_EQ(device->speeds.back(), std::make_pair(0.2f, 0.4f));

    // Copies the config out of a temporary group, which is gone after this statement; the pointer
    // given to UseConfig must not refer into it.
    DualMotorHapticsConfig timed = *DurationEffect(0.5f, 0.3f, 0.8f).dualMotorConfig;
    motors.UseConfig(&timed);
    motors.PauseHaptics();
    // One second would be past the end of the 0.5 s effect if paused time counted.
    motors.Update(1.0f);  // paused: the effect does not advance
    motors.ResumeHaptics();
    EXPECT_EQ(device->speeds.back(), std::make_pair(0.0f, 0.0f));  // resumed motors stay still until the end
    motors.Update(0.5f);
    EXPECT_EQ(device->speeds.back(), std::make_pair(0.0f, 0.0f));

    DualMotorHapticsConfig bad;
    // A mode without a matching case must raise an exception.
    bad.mode = static_cast<DualMotorHapticsMode>(9);
    EXPECT_THROW(motors.UseConfig(&bad), HapticsModeOutOfRange);
    motors.UseConfig(nullptr);  // a missing config is ignored
}

TEST(HapticsCurve, InterpolatesBetweenKeysAndHoldsOutside) {
    HapticsCurve curve;
    // With no keys the curve evaluates to 0.
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    // Before the first key and after the last, the nearest key's value holds: 0.2 and 0.8. Time
    // 1.0 lies halfway between the keys, which gives (0.2 + 0.8) / 2 = 0.5.
    curve.keys = {{0.5f, 0.2f, 0, 0}, {1.5f, 0.8f, 0, 0}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.5f);  // flat tangents: the midpoint is the mean
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.8f);
    // Duration is the time of the last key, 1.5, not the distance of 1.0 between the keys, so time
    // before the first key counts as part of the effect.
    EXPECT_FLOAT_EQ(curve.Duration(), 1.5f);
}

}  // namespace
}  // namespace orvo
