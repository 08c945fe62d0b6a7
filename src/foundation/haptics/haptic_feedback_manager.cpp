/*
 * Sends vibration requests to the phone's vibrator, choosing the call by API level and capability.
 * State is shared by the whole process: SetBridge installs the bridge, and the first request that
 * finds an activity reads the capabilities and marks the state initialised. Each Vibrate overload
 * and VibratePredefined passes through Ready first, so callers need not call Initialize
 * themselves. Without a bridge or a vibrator a request silently does nothing.
 */
#include "foundation/haptics/haptic_feedback_manager.h"

#include <algorithm>

namespace orvo {
namespace {

constexpr int kEffectApiLevel = 26;
constexpr int kPredefinedApiLevel = 29;

/// What initialisation found. The bridge exists only on a phone port.
struct State {
    std::unique_ptr<IVibratorBridge> bridge;
    bool s_IsInitialized = false;
    // Points into the object owned by the bridge member above, so the two must be replaced
    // together.
    IVibratorBridge* s_Vibrator = nullptr;  // the vibrator service, once reached
    bool s_VibrationEffectClass = false;    // the effect interface, on API level 26 and later
    int s_DefaultAmplitude = 255;
    int s_ApiLevel = 1;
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

// Initialize returns at once when the work is done, so calling it for each request is cheap and
// also gives a missing activity another chance.
bool Ready() {
    HapticFeedbackManager::Initialize();
    return Current().s_IsInitialized && HapticFeedbackManager::HasVibrator();
}

}  // namespace

int HapticFeedbackManager::PredefinedEffect::EFFECT_CLICK = 0;
int HapticFeedbackManager::PredefinedEffect::EFFECT_DOUBLE_CLICK = 0;
int HapticFeedbackManager::PredefinedEffect::EFFECT_HEAVY_CLICK = 0;
int HapticFeedbackManager::PredefinedEffect::EFFECT_TICK = 0;

void HapticFeedbackManager::SetBridge(std::unique_ptr<IVibratorBridge> bridge) {
    State& state = Current();
    // Assigning a fresh state destroys the old bridge and clears the pointer to it in one step.
    // The effect identifiers live outside the state, which is why they are reset separately.
    state = State{};
    state.bridge = std::move(bridge);
    ResetEffectIds();
}

void HapticFeedbackManager::Initialize() {
    State& state = Current();
    if (state.s_IsInitialized || !state.bridge) {
        return;  // no bridge: not a phone
    }
    IVibratorBridge& bridge = *state.bridge;
    // The level is stored before the support checks below, because they read it from the state
    // rather than from the bridge.
    state.s_ApiLevel = bridge.ApiLevel();
    if (!bridge.HasActivity()) {
        return;  // not yet: the next request tries again
    }
    state.s_Vibrator = &bridge;
    if (DoesSupportVibrationEffect()) {
        state.s_VibrationEffectClass = true;
        state.s_DefaultAmplitude = std::max(1, std::min(255, bridge.DefaultAmplitudeConstant()));
    }
    if (DoesSupportPredefinedEffect()) {
        auto ids = bridge.PredefinedEffectIds();
        PredefinedEffect::EFFECT_CLICK = ids[0];
        PredefinedEffect::EFFECT_DOUBLE_CLICK = ids[1];
        PredefinedEffect::EFFECT_HEAVY_CLICK = ids[2];
        PredefinedEffect::EFFECT_TICK = ids[3];
    }
    state.s_IsInitialized = true;
}

bool HapticFeedbackManager::IsInitialized() {
    return Current().s_IsInitialized;
}
int HapticFeedbackManager::DefaultAmplitude() {
    return Current().s_DefaultAmplitude;
}

bool HapticFeedbackManager::HasVibrator() {
    IVibratorBridge* vibrator = Current().s_Vibrator;
    return vibrator != nullptr && vibrator->HasVibrator();
}

bool HapticFeedbackManager::HasAmplitudeControl() {
    // The order of the tests matters: HasVibrator also proves the pointer is not null before it is
    // used at the end.
    return HasVibrator() && Current().s_ApiLevel >= kEffectApiLevel &&
           Current().s_Vibrator->HasAmplitudeControl();
}

bool HapticFeedbackManager::DoesSupportVibrationEffect() {
    return Current().s_ApiLevel > 25;
}
bool HapticFeedbackManager::DoesSupportPredefinedEffect() {
    return Current().s_ApiLevel > 28;
}

void HapticFeedbackManager::Cancel() {
    if (HasVibrator()) {
        Current().s_Vibrator->Cancel();
    }
}

void HapticFeedbackManager::Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) {
    if (!Ready()) {
        return;
    }
    if (cancel) {
        Cancel();
    }
    IVibratorBridge& bridge = *Current().s_Vibrator;
    if (Current().s_ApiLevel < kEffectApiLevel) {
        bridge.VibratePlain(milliseconds);
        return;
    }
    int strength = amplitude;
    // Amplitudes 1 to 254 pass unchanged, so 120 stays 120, while -5 and 300 both become 255.
    if (amplitude < 0 || amplitude > 254) {
        strength = 255;
    } else if (amplitude == 0) {
        strength = Current().s_DefaultAmplitude;
    }
    // Without amplitude control the requested strength is dropped, so even 120 is sent as 255.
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
    // A missing list or one of another length is left untouched, and the pattern then plays with
    // timings alone.
    bool usable = amplitudes && amplitudes->size() == pattern.size();
    if (usable) {
        for (int& value : *amplitudes) {
            // The caller's own vector is rewritten: 0, 128, 300 becomes 1, 128, 255. This happens
            // before the API level is looked at, so the values change even on a phone that then
            // plays the plain pattern.
            value = value > 255 ? 255 : value < 2 ? 1 : value;
        }
    }
    if (cancel) {
        Cancel();
    }
    IVibratorBridge& bridge = *Current().s_Vibrator;
    if (Current().s_ApiLevel < kEffectApiLevel) {
        bridge.VibratePlainPattern(pattern, repeat);
    } else if (usable && HasAmplitudeControl()) {
        bridge.VibrateWaveform(pattern, *amplitudes, repeat);
    } else {
        bridge.VibrateWaveform(pattern, repeat);
    }
}

void HapticFeedbackManager::VibratePredefined(int effectId, bool cancel) {
    // Nothing is played in place of the effect below level 29, and a requested cancel is skipped
    // as well.
    if (!Ready() || Current().s_ApiLevel < kPredefinedApiLevel) {
        return;
    }
    if (cancel) {
        Cancel();
    }
    Current().s_Vibrator->VibratePredefined(effectId);
}

}  // namespace orvo
