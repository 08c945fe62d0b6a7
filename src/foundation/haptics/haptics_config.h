// Designer-made haptic effects: one per kind of device, grouped.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_info.h"

namespace orvo {

// Each named value other than None is a separate bit, so kinds can be combined; a new one needs an
// unused power of two.
enum class HapticsSupport : std::int32_t {
    None = 0,
    DualMotor = 1,
    Trigger = 4,
    AudioVibration = 8,
    AudioSpeaker = 16,
    Handheld = 32,
};
ORVO_ENUM(HapticsSupport, None, DualMotor, Trigger, AudioVibration, AudioSpeaker, Handheld)

constexpr HapticsSupport operator|(HapticsSupport a, HapticsSupport b) {
    // The result may match no single name: DualMotor with Trigger gives 5, which the fixed
    // underlying type can hold.
    return static_cast<HapticsSupport>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(HapticsSupport set, HapticsSupport flag) {
    // True when at least one bit is shared. A set of 5 has Trigger, since 5 & 4 is 4, but not
    // Handheld. Asking for None is always false, and asking for a combination does not require all
    // of it.
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

enum class DualMotorHapticsMode : std::int32_t { Constant = 0, Duration = 1, Curve = 2 };
ORVO_ENUM(DualMotorHapticsMode, Constant, Duration, Curve)

enum class Trigger : std::int32_t { Left = 1, Right = 2 };
ORVO_ENUM(Trigger, Left, Right)

enum class TriggerMode : std::int32_t {
    MaintainPreviousSetting = 0,
    Off = 1,
    Feedback = 2,
    Weapon = 3,
    Vibration = 4,
    MultiplePositionFeedback = 5,
    SlopeFeedback = 6,
    MultiplePositionVibration = 7,
};
ORVO_ENUM(TriggerMode, MaintainPreviousSetting, Off, Feedback, Weapon, Vibration, MultiplePositionFeedback,
          SlopeFeedback, MultiplePositionVibration)

enum class GamepadSpeakerAudioType : std::int32_t { Speaker = 0, Vibration = 1 };
ORVO_ENUM(GamepadSpeakerAudioType, Speaker, Vibration)

/// One key of a curve over seconds; tangents are slopes (value per second).
struct HapticsCurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    ORVO_STRUCT(HapticsCurveKey)
};

/// A motor-speed curve: cubic Hermite between keys, held flat before the first and after the last.
struct HapticsCurve {
    // Nothing here sorts the keys or checks them, yet both the search in Evaluate and the length
    // in Duration depend on the order.
    std::vector<HapticsCurveKey> keys;  // ascending time

    float Evaluate(float time) const;
    /// The time of the last key; 0 without keys.
    float Duration() const { return keys.empty() ? 0.0f : keys.back().time; }
    ORVO_STRUCT(HapticsCurve)
};

// Holds the fields for every mode side by side. The duration field is independent of the curve's
// own Duration, which comes from its last key, so the two can differ.
struct DualMotorHapticsConfig {
    DualMotorHapticsMode mode = DualMotorHapticsMode::Constant;
    float lowFrequency = 0.0f;  // motor speed 0..1
    float highFrequency = 0.0f;
    HapticsCurve curve;
    float duration = 0.0f;  // seconds
    bool loop = false;
    ORVO_STRUCT(DualMotorHapticsConfig)
};

struct HandheldHapticsConfig {
    // Off by default, so a group can contain this part and still ask for no vibration.
    bool vibrate = false;
    ORVO_STRUCT(HandheldHapticsConfig)
};

struct TriggerParameters {
    // The default is the enumerator with value zero, so parameters nobody filled in carry
    // MaintainPreviousSetting rather than Off.
    TriggerMode mode = TriggerMode::MaintainPreviousSetting;
    // These byte fields hold 0 to 255 and are not range-checked here; a larger number converted to
    // one wraps, so 256 becomes 0.
    std::uint8_t feedbackPosition = 0, feedbackStrength = 0;
    std::uint8_t weaponStartPosition = 0, weaponEndPosition = 0, weaponStrength = 0;
    std::uint8_t vibrationPosition = 0, vibrationAmplitude = 0, vibrationFrequency = 0;
    // Starts empty and has no fixed length, so code reading it by position must check the size
    // first.
    std::vector<std::uint8_t> multiPositionStrength;
    std::uint8_t slopeStartPosition = 0, slopeEndPosition = 0, slopeStartStrength = 0, slopeEndStrength = 0;
    std::uint8_t multiPositionFrequency = 0;
    std::vector<std::uint8_t> multiPositionAmplitude;
    ORVO_STRUCT(TriggerParameters)
};

struct TriggerHapticsConfig {
    // Both sides are always present, unlike the optional parts of the group, so a side left alone
    // is told apart only by its mode.
    TriggerParameters leftParameters;
    TriggerParameters rightParameters;
    ORVO_STRUCT(TriggerHapticsConfig)
};

/// Clips are named by their asset keys.
struct AudioHapticsConfig {
    std::string speaker;
    std::string vibration;
    float speakerPanning = 0.0f;
    float vibrationPanning = 0.0f;
    ORVO_STRUCT(AudioHapticsConfig)
};

/// A settings asset; any part may be missing.
struct HapticsConfigGroup {
    // Each part must be tested for presence before it is read, since dereferencing an empty
    // optional is undefined behaviour.
    std::optional<TriggerHapticsConfig> triggersConfig;
    std::optional<AudioHapticsConfig> audioConfig;
    std::optional<DualMotorHapticsConfig> dualMotorConfig;
    std::optional<HandheldHapticsConfig> handheldConfig;
    ORVO_STRUCT(HapticsConfigGroup)
};

}  // namespace orvo
