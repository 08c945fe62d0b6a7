/*
 * Evaluates motor-speed curves and registers the fields of the haptic config types by name.
 * Evaluate settles the empty and outer cases first, so the interpolation below them has a key on
 * both sides of the requested time. The registrations are lists kept by hand: a member added to a
 * struct in the header gets no name until it is added here too.
 */
#include "foundation/haptics/haptics_config.h"

namespace orvo {

float HapticsCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    // This return and the next one guarantee that the search below finds neither the first key nor
    // the end, which makes both neighbours valid.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key strictly later than the time. A time exactly on an inner key therefore
    // makes that key the left neighbour, and with several keys at one time the last of them is
    // used.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const HapticsCurveKey& key) { return t < key.time; });
    const HapticsCurveKey& a = *(next - 1);
    const HapticsCurveKey& b = *next;
    float span = b.time - a.time;
    // Ascending keys always give a positive span here; the check keeps keys in the wrong order
    // from causing a division by zero.
    if (span <= 0.0f) {
        return b.value;
    }
    float t = (time - a.time) / span;
    float t2 = t * t, t3 = t2 * t;
    // Tangents are per second while t runs from 0 to 1, hence the factor span. For keys 0 at 0 s
    // and 1 at 2 s with flat tangents, time 0.5 gives t = 0.25 and the value 0.15625. Nothing
    // clamps the result, so steep tangents can carry it past the key values.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

ORVO_REGISTER(HapticsCurveKey) {
    type.Field("time", &HapticsCurveKey::time).Field("value", &HapticsCurveKey::value);
    type.Field("inTangent", &HapticsCurveKey::inTangent).Field("outTangent", &HapticsCurveKey::outTangent);
}

ORVO_REGISTER(HapticsCurve) {
    type.Field("keys", &HapticsCurve::keys);
}

ORVO_REGISTER(DualMotorHapticsConfig) {
    type.Field("Mode", &DualMotorHapticsConfig::mode)
        .Field("LowFrequency", &DualMotorHapticsConfig::lowFrequency)
        .Field("HighFrequency", &DualMotorHapticsConfig::highFrequency)
        .Field("Curve", &DualMotorHapticsConfig::curve)
        .Field("Duration", &DualMotorHapticsConfig::duration)
        .Field("Loop", &DualMotorHapticsConfig::loop);
}

ORVO_REGISTER(HandheldHapticsConfig) {
    type.Field("Vibrate", &HandheldHapticsConfig::vibrate);
}

// All sixteen members are registered whatever the mode, so settings of modes not selected are
// listed as well.
ORVO_REGISTER(TriggerParameters) {
    type.Field("Mode", &TriggerParameters::mode)
        .Field("FeedbackPosition", &TriggerParameters::feedbackPosition)
        .Field("FeedbackStrength", &TriggerParameters::feedbackStrength)
        .Field("WeaponStartPosition", &TriggerParameters::weaponStartPosition)
        .Field("WeaponEndPosition", &TriggerParameters::weaponEndPosition)
        .Field("WeaponStrength", &TriggerParameters::weaponStrength)
        .Field("VibrationPosition", &TriggerParameters::vibrationPosition)
        .Field("VibrationAmplitude", &TriggerParameters::vibrationAmplitude)
        .Field("VibrationFrequency", &TriggerParameters::vibrationFrequency)
        .Field("MultiPositionStrength", &TriggerParameters::multiPositionStrength)
        .Field("SlopeStartPosition", &TriggerParameters::slopeStartPosition)
        .Field("SlopeEndPosition", &TriggerParameters::slopeEndPosition)
        .Field("SlopeStartStrength", &TriggerParameters::slopeStartStrength)
        .Field("SlopeEndStrength", &TriggerParameters::slopeEndStrength)
        .Field("MultiPositionFrequency", &TriggerParameters::multiPositionFrequency)
        .Field("MultiPositionAmplitude", &TriggerParameters::multiPositionAmplitude);
}

ORVO_REGISTER(TriggerHapticsConfig) {
    type.Field("LeftParameters", &TriggerHapticsConfig::leftParameters)
        .Field("RightParameters", &TriggerHapticsConfig::rightParameters);
}

ORVO_REGISTER(AudioHapticsConfig) {
    type.Field("Speaker", &AudioHapticsConfig::speaker)
        .Field("Vibration", &AudioHapticsConfig::vibration)
        .Field("SpeakerPanning", &AudioHapticsConfig::speakerPanning)
        .Field("VibrationPanning", &AudioHapticsConfig::vibrationPanning);
}

// The registered members are the optionals themselves, so a missing part is distinct from one
// holding default values.
ORVO_REGISTER(HapticsConfigGroup) {
    type.Field("TriggersConfig", &HapticsConfigGroup::triggersConfig)
        .Field("AudioConfig", &HapticsConfigGroup::audioConfig)
        .Field("DualMotorConfig", &HapticsConfigGroup::dualMotorConfig)
        .Field("HandheldConfig", &HapticsConfigGroup::handheldConfig);
}

}  // namespace orvo
