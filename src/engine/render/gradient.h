// A colour that changes over 0..1: colour keys and alpha keys, each at a time, evaluated apart and joined.
// Authored in content wherever a field holds a gradient:
//
//   colorGradient:
//     colorKeys:
//       - {color: {r: 0.3, g: 0.85, b: 1}, time: 0}
//       - {color: {r: 1, g: 1, b: 1}, time: 1}
//     alphaKeys:
//       - {alpha: 1, time: 0}
//       - {alpha: 0, time: 1}
//     mode: Blend                      # Blend (the default) or Fixed
//
// Blend interpolates linearly between neighbouring keys; Fixed holds each key's value until the next key's
// time. Before the first key and after the last the end key's value holds. Without colour keys the colour is
// white, without alpha keys the alpha is 1. Keys may be authored out of order; times are clamped to 0..1.
#pragma once
#include <vector>

#include "engine/render/color.h"

namespace orvo {

struct GradientColorKey {
    Color color = Color::White();  // its alpha is not used: alpha keys give the alpha
    float time = 0;

    ORVO_STRUCT(GradientColorKey)
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    ORVO_STRUCT(GradientAlphaKey)
};

enum class GradientMode { Blend, Fixed };
ORVO_ENUM(GradientMode, Blend, Fixed)

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    /// From `from` at 0 to `to` at 1, colour and alpha.
    static Gradient Between(Color from, Color to);
    bool IsEmpty() const { return colorKeys.empty() && alphaKeys.empty(); }
    /// The colour at `time` (clamped to 0..1; NaN counts as 0).
    Color Evaluate(float time) const;

    ORVO_STRUCT(Gradient)
};

}  // namespace orvo
