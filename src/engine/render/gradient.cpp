/*
 * Registers the gradient types for serialisation and evaluates a gradient at a time. Evaluate
 * clamps the time, then runs Sample once over the colour keys and once over the alpha keys, so the
 * two lists may differ in length and times. Sample scans without sorting or changing the keys.
 */
#include "engine/render/gradient.h"

#include <algorithm>
#include <cmath>

namespace orvo {

ORVO_REGISTER(GradientColorKey) { type.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time); }
ORVO_REGISTER(GradientAlphaKey) { type.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time); }
ORVO_REGISTER(Gradient) {
    type.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys).Field("mode", &Gradient::mode);
}

namespace {

// Positive infinity becomes 1; negative infinity and NaN become 0, since NaN > 0 is false.
float Clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : (value > 0 ? 1.0f : 0.0f);
}

/// The keys' value at `time`: `value(key)` of the keys around it, blended or held. Keys need not be sorted.
template <typename Key, typename Value, typename Mix>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value(valueOf)(const Key&), Mix mix) {
    const Key* before = nullptr;  // the latest key at or before `time`
    const Key* after = nullptr;   // the earliest key after it
    for (const Key& key : keys) {
        float at = Clamp01(key.time);
        if (at <= time) {
            // On equal times `>=` takes the later key here, while `<` below keeps the earlier one,
            // so two keys at 0.5 make a hard step: blending runs up to the first and goes on from
            // the second.
            if (before == nullptr || at >= Clamp01(before->time))
                before = &key;
        } else if (after == nullptr || at < Clamp01(after->time)) {
            after = &key;
        }
    }
    // With at least one key, `before` and `after` cannot both be null; callers must not pass an
    // empty list.
    if (before == nullptr)
        return valueOf(*after);
    if (after == nullptr || mode == GradientMode::Fixed)
        return valueOf(*before);
    float from = Clamp01(before->time), to = Clamp01(after->time);
    // The divisor is above 0 because from <= time < to. Keys at 0.2 and 0.6 sampled at 0.3 give a
    // weight of 0.25.
    return mix(valueOf(*before), valueOf(*after), (time - from) / (to - from));
}

Color ColorOf(const GradientColorKey& key) {
    return key.color;
}
float AlphaOf(const GradientAlphaKey& key) {
    return key.alpha;
}

}  // namespace

Gradient Gradient::Between(Color from, Color to) {
    Gradient gradient;
    gradient.colorKeys = {{from, 0}, {to, 1}};
    gradient.alphaKeys = {{from.a, 0}, {to.a, 1}};
    return gradient;
}

Color Gradient::Evaluate(float time) const {
    time = Clamp01(time);
    Color color = Color::White();
    if (!colorKeys.empty()) {
        color = Sample(colorKeys, time, mode, ColorOf, [](Color a, Color b, float t) {
            return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
        });
    }
    color.a = alphaKeys.empty() ? 1.0f : Sample(alphaKeys, time, mode, AlphaOf, [](float a, float b, float t) {
        return a + (b - a) * t;
    });
    return color;
}

}  // namespace orvo
