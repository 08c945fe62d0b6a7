// Phone vibration: one-shot, waveform and predefined effects through the phone's vibrator service.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orvo {

/// The phone's vibrator service as the operating system offers it, reached over the platform's Java bridge.
/// Only a phone port has one; without it (every other platform) the service stays uninitialised.
class IVibratorBridge {
public:
    virtual ~IVibratorBridge() = default;
    virtual int ApiLevel() = 0;
    /// Whether the application's activity exists yet; without it nothing can be reached.
    virtual bool HasActivity() = 0;
    virtual bool HasVibrator() = 0;
    virtual bool HasAmplitudeControl() = 0;
    virtual int DefaultAmplitudeConstant() = 0;
    /// Click, double click, heavy click, tick.
    virtual std::array<int, 4> PredefinedEffectIds() = 0;
    virtual void Cancel() = 0;
    virtual void VibratePlain(std::int64_t milliseconds) = 0;
    virtual void VibratePlainPattern(std::span<const std::int64_t> pattern, int repeat) = 0;
    virtual void VibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
    virtual void VibrateWaveform(std::span<const std::int64_t> timings, int repeat) = 0;
    virtual void VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                                 int repeat) = 0;
    virtual void VibratePredefined(int effectId) = 0;
};

class HapticFeedbackManager {
public:
    /// The platform's identifiers of its predefined effects; 0 until read at initialisation.
    struct PredefinedEffect {
        static int EFFECT_CLICK;
        static int EFFECT_DOUBLE_CLICK;
        static int EFFECT_HEAVY_CLICK;
        static int EFFECT_TICK;
    };

    /// Reads the phone's capabilities once; a later call retries while the activity is missing.
    static void Initialize();
    /// Amplitude 1..254 as given, 0 the platform default, anything else full strength.
    static void Vibrate(std::int64_t milliseconds, int amplitude = 0, bool cancel = false);
    /// `amplitudes`, when as long as `pattern`, are clamped in place to 1..255 and used where the phone can;
    /// otherwise ignored. `repeat` is the index to repeat from, -1 for none.
    static void Vibrate(std::span<const std::int64_t> pattern, std::vector<int>* amplitudes, int repeat = -1,
                        bool cancel = false);
    static void VibratePredefined(int effectId, bool cancel = false);
    static void Cancel();

    static bool HasVibrator();
    static bool HasAmplitudeControl();
    static bool DoesSupportVibrationEffect();
    static bool DoesSupportPredefinedEffect();
    static bool IsInitialized();
    static int DefaultAmplitude();

    /// Installs the phone's bridge and forgets what was initialised (tests, a phone port); null means a
    /// platform without one, the default.
    static void SetBridge(std::unique_ptr<IVibratorBridge> bridge);
};

}  // namespace orvo
