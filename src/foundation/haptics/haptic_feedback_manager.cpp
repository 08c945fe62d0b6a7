#include "foundation/haptics/haptic_feedback_manager.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr int kEffectApiLevel = 26;
constexpr int kPredefinedApiLevel = 29;

/// A phone of a current system whose vibrator service reports no vibrator.
class PhoneWithoutVibrator : public IVibratorBridge {
public:
    int ApiLevel() override { return 33; }
    bool HasActivity() override { return true; }
    bool HasVibrator() override { return false; }
    bool HasAmplitudeControl() override { return false; }
    int DefaultAmplitudeConstant() override { return -1; }
    std::array<int, 4> PredefinedEffectIds() override { return {0, 1, 5, 2}; }
    void Cancel() override {}
    void VibratePlain(std::int64_t) override {}
    void VibratePlainPattern(std::span<const std::int64_t>, int) override {}
    void VibrateOneShot(std::int64_t, int) override {}
    void VibrateWaveform(std::span<const std::int64_t>, int) override {}
    void VibrateWaveform(std::span<const std::int64_t>, std::span<const int>, int) override {}
    void VibratePredefined(int) override {}
};

struct State {
    std::unique_ptr<IVibratorBridge> bridge = std::make_unique<PhoneWithoutVibrator>();
    bool initialized = false;
    bool hasVibratorService = false;
    int defaultAmplitude = 255;
    int apiLevel = 1;
};

State& Current() {
    static State state;
    return state;
}

void ResetEffectIds() {
    HapticFeedbackManager::PredefinedEffect::EFFECT_CLICK = 0;
    HapticFeedbackManager::PredefinedEffect::EFFECT_DOUBLE_CLICK = 0;
    HapticFeedbackManager::PredefinedEffect::EFFECT_HEAVY_CLICK = 0;
    HapticFeedbackManager::PredefinedEffect::EFFECT_TICK = 0;
}

bool Ready() {
    HapticFeedbackManager::Initialize();
    return Current().initialized && HapticFeedbackManager::HasVibrator();
}

}  // namespace

int HapticFeedbackManager::PredefinedEffect::EFFECT_CLICK = 0;
int HapticFeedbackManager::PredefinedEffect::EFFECT_DOUBLE_CLICK = 0;
int HapticFeedbackManager::PredefinedEffect::EFFECT_HEAVY_CLICK = 0;
int HapticFeedbackManager::PredefinedEffect::EFFECT_TICK = 0;

void HapticFeedbackManager::SetBridge(std::unique_ptr<IVibratorBridge> bridge) {
    State& state = Current();
    state = State{};
    if (bridge) {
        state.bridge = std::move(bridge);
    }
    ResetEffectIds();
}

void HapticFeedbackManager::Initialize() {
    State& state = Current();
    if (state.initialized) {
        return;
    }
    IVibratorBridge& bridge = *state.bridge;
    state.apiLevel = bridge.ApiLevel();
    if (!bridge.HasActivity()) {
        return;  // not yet: the next request tries again
    }
    state.hasVibratorService = true;
    if (DoesSupportVibrationEffect()) {
        state.defaultAmplitude = std::max(1, std::min(255, bridge.DefaultAmplitudeConstant()));
    }
    if (DoesSupportPredefinedEffect()) {
        auto ids = bridge.PredefinedEffectIds();
        PredefinedEffect::EFFECT_CLICK = ids[0];
        PredefinedEffect::EFFECT_DOUBLE_CLICK = ids[1];
        PredefinedEffect::EFFECT_HEAVY_CLICK = ids[2];
        PredefinedEffect::EFFECT_TICK = ids[3];
    }
    state.initialized = true;
}

bool HapticFeedbackManager::IsInitialized() {
    return Current().initialized;
}
int HapticFeedbackManager::DefaultAmplitude() {
    return Current().defaultAmplitude;
}

bool HapticFeedbackManager::HasVibrator() {
    return Current().hasVibratorService && Current().bridge->HasVibrator();
}

bool HapticFeedbackManager::HasAmplitudeControl() {
    return HasVibrator() && Current().apiLevel >= kEffectApiLevel && Current().bridge->HasAmplitudeControl();
}

bool HapticFeedbackManager::DoesSupportVibrationEffect() {
    return Current().apiLevel > 25;
}
bool HapticFeedbackManager::DoesSupportPredefinedEffect() {
    return Current().apiLevel > 28;
}

void HapticFeedbackManager::Cancel() {
    if (HasVibrator()) {
        Current().bridge->Cancel();
    }
}

void HapticFeedbackManager::Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) {
    if (!Ready()) {
        return;
    }
    if (cancel) {
        Cancel();
    }
    IVibratorBridge& bridge = *Current().bridge;
    if (Current().apiLevel < kEffectApiLevel) {
        bridge.VibratePlain(milliseconds);
        return;
    }
    int strength = amplitude;
    if (amplitude < 0 || amplitude > 254) {
        strength = 255;
    } else if (amplitude == 0) {
        strength = Current().defaultAmplitude;
    }
    if (!HasAmplitudeControl()) {
        strength = 255;
    }
    bridge.VibrateOneShot(milliseconds, strength);
}

void HapticFeedbackManager::Vibrate(std::span<const std::int64_t> pattern, std::vector<int>* amplitudes,
                                    int repeat, bool cancel) {
    if (!Ready()) {
        return;
    }
    bool usable = amplitudes && amplitudes->size() == pattern.size();
    if (usable) {
        for (int& value : *amplitudes) {
            value = value > 255 ? 255 : value < 2 ? 1 : value;
        }
    }
    if (cancel) {
        Cancel();
    }
    IVibratorBridge& bridge = *Current().bridge;
    if (Current().apiLevel < kEffectApiLevel) {
        bridge.VibratePlainPattern(pattern, repeat);
    } else if (usable && HasAmplitudeControl()) {
        bridge.VibrateWaveform(pattern, *amplitudes, repeat);
    } else {
        bridge.VibrateWaveform(pattern, repeat);
    }
}

void HapticFeedbackManager::VibratePredefined(int effectId, bool cancel) {
    if (!Ready() || Current().apiLevel < kPredefinedApiLevel) {
        return;
    }
    if (cancel) {
        Cancel();
    }
    Current().bridge->VibratePredefined(effectId);
}

}  // namespace orvo
