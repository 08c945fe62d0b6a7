// The values of one adaptive-trigger effect, one small record per effect mode.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "foundation/haptics/haptics_config.h"

namespace orvo {

/// An effect's values; the mode is fixed by the record's type. Positions, strengths, amplitudes and
/// frequencies are the trigger's own byte units, passed on unchanged.
class ITriggerParameters {
public:
    virtual ~ITriggerParameters() = default;
    virtual TriggerMode Mode() const = 0;
};

struct FeedbackParams final : ITriggerParameters {
    std::uint8_t position = 0;
    std::uint8_t strength = 0;
    TriggerMode Mode() const override { return TriggerMode::Feedback; }
};

struct WeaponParams final : ITriggerParameters {
    std::uint8_t startPosition = 0;
    std::uint8_t endPosition = 0;
    std::uint8_t strength = 0;
    TriggerMode Mode() const override { return TriggerMode::Weapon; }
};

struct VibrationParams final : ITriggerParameters {
    std::uint8_t position = 0;
    std::uint8_t amplitude = 0;
    std::uint8_t frequency = 0;
    TriggerMode Mode() const override { return TriggerMode::Vibration; }
};

/// One strength per position along the trigger's travel.
struct MultiplePositionFeedbackParams final : ITriggerParameters {
    std::vector<std::uint8_t> strength;
    TriggerMode Mode() const override { return TriggerMode::MultiplePositionFeedback; }
};

struct SlopeFeedbackParams final : ITriggerParameters {
    std::uint8_t startPosition = 0;
    std::uint8_t endPosition = 0;
    std::uint8_t startStrength = 0;
    std::uint8_t endStrength = 0;
    TriggerMode Mode() const override { return TriggerMode::SlopeFeedback; }
};

/// One amplitude per position along the trigger's travel, at one frequency.
struct MultiplePositionVibrationParams final : ITriggerParameters {
    std::uint8_t frequency = 0;
    std::vector<std::uint8_t> amplitude;
    TriggerMode Mode() const override { return TriggerMode::MultiplePositionVibration; }
};

/// Thrown for a trigger mode outside TriggerMode.
class TriggerModeOutOfRange : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// The record of `parameters`' mode, filled from the fields of that mode (the others are not read). Null
/// for MaintainPreviousSetting and Off, which carry no values; a part that drives adaptive triggers keeps
/// the trigger's effect or switches it off for them. Throws TriggerModeOutOfRange naming the mode for a
/// value outside TriggerMode (a damaged asset).
std::unique_ptr<ITriggerParameters> MakeTriggerEffect(const TriggerParameters& parameters);

}  // namespace orvo
