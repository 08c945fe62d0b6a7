#pragma once
#include <algorithm>

namespace orvo {

/// A closed range of floats; Lerp and InverseLerp clamp to it.
struct Range {
    float Min = 0;
    float Max = 0;

    float Lerp(float t) const { return Min + std::clamp(t, 0.0f, 1.0f) * (Max - Min); }
    /// 0 when the range is empty (Min equals Max).
    float InverseLerp(float value) const {
        return Min == Max ? 0.0f : std::clamp((value - Min) / (Max - Min), 0.0f, 1.0f);
    }
};

}  // namespace orvo
