/*
 * Turns the flat set of trigger settings, which has fields for every mode, into a small record
 * holding just the values of the chosen mode. The caller owns the record, which shares no storage
 * with the settings.
 */
#include "foundation/haptics/trigger_effects.h"

#include <fmt/format.h>

namespace orvo {

// A null result does not say whether the effect should be kept or switched off, so the caller must
// still look at parameters.mode.
std::unique_ptr<ITriggerParameters> MakeTriggerEffect(const TriggerParameters& parameters) {
    // There is no default case, so a compiler can warn when a new mode is not handled; each case
    // returns.
    switch (parameters.mode) {
        case TriggerMode::MaintainPreviousSetting:
        case TriggerMode::Off:
            return nullptr;
        case TriggerMode::Feedback: {
            auto effect = std::make_unique<FeedbackParams>();
            effect->position = parameters.feedbackPosition;
            effect->strength = parameters.feedbackStrength;
            // The record moves into a pointer to its base, whose virtual destructor lets it be
            // deleted correctly.
            return effect;
        }
        case TriggerMode::Weapon: {
            auto effect = std::make_unique<WeaponParams>();
            effect->startPosition = parameters.weaponStartPosition;
            effect->endPosition = parameters.weaponEndPosition;
            effect->strength = parameters.weaponStrength;
            return effect;
        }
        case TriggerMode::Vibration: {
            auto effect = std::make_unique<VibrationParams>();
            effect->position = parameters.vibrationPosition;
            effect->amplitude = parameters.vibrationAmplitude;
            effect->frequency = parameters.vibrationFrequency;
            return effect;
        }
        case TriggerMode::MultiplePositionFeedback: {
            auto effect = std::make_unique<MultiplePositionFeedbackParams>();
            // The whole list is copied at whatever length it has.
            effect->strength = parameters.multiPositionStrength;
            return effect;
        }
        case TriggerMode::SlopeFeedback: {
            auto effect = std::make_unique<SlopeFeedbackParams>();
            effect->startPosition = parameters.slopeStartPosition;
            effect->endPosition = parameters.slopeEndPosition;
            effect->startStrength = parameters.slopeStartStrength;
            effect->endStrength = parameters.slopeEndStrength;
            return effect;
        }
        case TriggerMode::MultiplePositionVibration: {
            auto effect = std::make_unique<MultiplePositionVibrationParams>();
            effect->frequency = parameters.multiPositionFrequency;
            effect->amplitude = parameters.multiPositionAmplitude;
            return effect;
        }
    }
    // Reached only when the stored number matches none of the modes above.
    throw TriggerModeOutOfRange(
        fmt::format("Haptics: trigger mode {} is out of range", static_cast<std::int32_t>(parameters.mode)));
}

}  // namespace orvo
