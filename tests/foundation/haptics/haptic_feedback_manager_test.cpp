/*
 * Checks which vibrator calls HapticFeedbackManager makes for a given API level, amplitude support
 * and set of arguments. A recording bridge stands in for the phone and writes each call as a line
 * of text into a vector owned by the fixture. The manager is used through static functions, so
 * each test installs its phone with SetBridge and the fixture removes it afterwards. Tests that
 * read values fetched from the phone call Initialize first.
 */
#include <gtest/gtest.h>

#include "foundation/haptics/haptic_feedback_manager.h"

namespace orvo {
namespace {

/// A phone whose vibrator records the calls made to it.
class RecordingVibrator : public IVibratorBridge {
public:
    // Keeps a reference to calls, so the vector must outlive this object.
    RecordingVibrator(int apiLevel, bool amplitudeControl, std::vector<std::string>& calls)
        : _apiLevel(apiLevel), _amplitudeControl(amplitudeControl), _calls(calls) {}
    int ApiLevel() override { return _apiLevel; }
    bool HasActivity() override { return true; }
    bool HasVibrator() override { return true; }
    bool HasAmplitudeControl() override { return _amplitudeControl; }
    int DefaultAmplitudeConstant() override { return defaultAmplitude; }
    // The manager's effect constants take their values from this array: heavy click reads the
    // third entry, 5.
    std::array<int, 4> PredefinedEffectIds() override { return {0, 1, 5, 2}; }
    void Cancel() override { _calls.push_back("cancel"); }
    void VibratePlain(std::int64_t ms) override { _calls.push_back(fmt::format("plain {}", ms)); }
    // Records the length and the repeat index, not the timings themselves.
    void VibratePlainPattern(std::span<const std::int64_t> pattern, int repeat) override {
        _calls.push_back(fmt::format("plain pattern {} {}", pattern.size(), repeat));
    }
    void VibrateOneShot(std::int64_t ms, int amplitude) override {
        _calls.push_back(fmt::format("one-shot {} {}", ms, amplitude));
    }
    void VibrateWaveform(std::span<const std::int64_t> timings, int repeat) override {
        _calls.push_back(fmt::format("waveform {} {}", timings.size(), repeat));
    }
    void VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                         int repeat) override {
        _calls.push_back(fmt::format("waveform {} with amplitudes {}", timings.size(), repeat));
    }
    void VibratePredefined(int id) override { _calls.push_back(fmt::format("predefined {}", id)); }

    // Public so that a test can change it after installing the phone, before the manager reads it.
    int defaultAmplitude = 180;

private:
    int _apiLevel;
    bool _amplitudeControl;
    std::vector<std::string>& _calls;
};

class HapticFeedbackManagerTest : public ::testing::Test {
protected:
    // Takes the bridge out of the static manager so that it does not reach the next test. This
    // body runs before the members are destroyed, so the bridge never holds a dead reference to
    // calls.
    ~HapticFeedbackManagerTest() override { HapticFeedbackManager::SetBridge(nullptr); }
    // Ownership moves to the manager, so the returned reference is good only until the next
    // SetBridge.
    RecordingVibrator& Phone(int apiLevel, bool amplitudeControl) {
        auto phone = std::make_unique<RecordingVibrator>(apiLevel, amplitudeControl, calls);
        RecordingVibrator& ref = *phone;
        HapticFeedbackManager::SetBridge(std::move(phone));
        return ref;
    }
    std::vector<std::string> calls;
};

TEST_F(HapticFeedbackManagerTest, OffAPhoneTheServiceStaysUninitialised) {
    HapticFeedbackManager::SetBridge(nullptr);
    // 300 is above the amplitude limit and 0 would be raised to 1 on a phone, so an unchanged
    // vector shows that clamping was not reached.
    std::vector<int> amplitudes{0, 300};
    const std::int64_t pattern[] = {10, 20};
    HapticFeedbackManager::Initialize();
    HapticFeedbackManager::Vibrate(pattern, &amplitudes, -1, true);
    HapticFeedbackManager::Vibrate(100);
    HapticFeedbackManager::VibratePredefined(HapticFeedbackManager::PredefinedEffect::EFFECT_CLICK);
    EXPECT_FALSE(HapticFeedbackManager::IsInitialized());
    EXPECT_FALSE(HapticFeedbackManager::HasVibrator());
    EXPECT_FALSE(HapticFeedbackManager::HasAmplitudeControl());
    EXPECT_FALSE(HapticFeedbackManager::DoesSupportVibrationEffect()) << "API level stays 1";
    EXPECT_EQ(HapticFeedbackManager::DefaultAmplitude(), 255) << "no default amplitude read";
    // The effect ids are read from the bridge at run time; with no bridge they are all 0.
    for (int id : {HapticFeedbackManager::PredefinedEffect::EFFECT_CLICK,
                   HapticFeedbackManager::PredefinedEffect::EFFECT_DOUBLE_CLICK,
                   HapticFeedbackManager::PredefinedEffect::EFFECT_HEAVY_CLICK,
                   HapticFeedbackManager::PredefinedEffect::EFFECT_TICK}) {
        EXPECT_EQ(id, 0);
    }
    EXPECT_EQ(amplitudes, (std::vector<int>{0, 300})) << "nothing is touched without a vibrator";
}

TEST_F(HapticFeedbackManagerTest, OldPhonesUseThePlainVibration) {
    // At API level 25 the strength of 128 is dropped even though the phone reports amplitude
    // control, and the predefined effect leaves no call at all.
    Phone(25, true);
    HapticFeedbackManager::Vibrate(100, 128, false);
    HapticFeedbackManager::VibratePredefined(0);
    EXPECT_EQ(calls, std::vector<std::string>{"plain 100"});
}

TEST_F(HapticFeedbackManagerTest, OneShotStrengths) {
    Phone(30, true);
    // Pairs of requested and used strength. 0 selects the phone's default of 180; 300 and -7 both
    // end at 255, so a negative value means full strength, not the minimum; 254 and 1 pass
    // unchanged.
    const std::pair<int, int> cases[] = {{0, 180}, {300, 255}, {-7, 255}, {254, 254}, {1, 1}};
    for (auto [given, used] : cases) {
        calls.clear();
        HapticFeedbackManager::Vibrate(50, given, false);
        EXPECT_EQ(calls, std::vector<std::string>{fmt::format("one-shot 50 {}", used)}) << given;
    }
    // Without amplitude control the requested 100 is replaced by 255.
    Phone(30, false);
    HapticFeedbackManager::Vibrate(50, 100, false);
    EXPECT_EQ(calls.back(), "one-shot 50 255");
}

TEST_F(HapticFeedbackManagerTest, ANegativeDefaultAmplitudeBecomesOne) {
    // Must be set before Initialize, which reads the default amplitude from the phone.
    Phone(30, true).defaultAmplitude = -1;
    HapticFeedbackManager::Initialize();
    EXPECT_EQ(HapticFeedbackManager::DefaultAmplitude(), 1);
}

TEST_F(HapticFeedbackManagerTest, PatternAmplitudesAreClampedInPlaceOnlyWhenTheyMatch) {
    Phone(30, true);
    const std::int64_t pattern[] = {10, 20, 30, 40};
    // Three amplitudes for four timings do not match, so the plain waveform is used and 300 stays
    // as it was.
    std::vector<int> three{0, 300, 128};
    HapticFeedbackManager::Vibrate(pattern, &three, -1, false);
    EXPECT_EQ(three, (std::vector<int>{0, 300, 128}));
    // With matching lengths the caller's vector itself is rewritten: 0 becomes 1 and 300 becomes
    // 255. Here 0 does not select the default amplitude, as it does for a one-shot.
    std::vector<int> four{0, 300, 128, 1};
    HapticFeedbackManager::Vibrate(pattern, &four, 2, true);
    EXPECT_EQ(four, (std::vector<int>{1, 255, 128, 1}));
    // "cancel" appears once because only the second call passed true as its last argument.
    EXPECT_EQ(calls, (std::vector<std::string>{"waveform 4 -1", "cancel", "waveform 4 with amplitudes 2"}));
}

TEST_F(HapticFeedbackManagerTest, PredefinedEffectsNeedApiLevel29) {
    Phone(28, true);
    // Below level 29 the request ends before the cancel, so the recorded list stays empty even
    // with true.
    HapticFeedbackManager::VibratePredefined(0, true);
    EXPECT_TRUE(calls.empty());
    Phone(29, true);
    // The effect constant is read as an argument, before VibratePredefined itself runs. Without
    // this call it might not yet hold this phone's 5.
    HapticFeedbackManager::Initialize();
    HapticFeedbackManager::VibratePredefined(HapticFeedbackManager::PredefinedEffect::EFFECT_HEAVY_CLICK,
                                             true);
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "predefined 5"}));
}

}  // namespace
}  // namespace orvo
