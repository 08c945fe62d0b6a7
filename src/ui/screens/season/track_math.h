// The arithmetic the reward tracks share: fill fractions of a half-bar, rounding of shown values, and the
// points count-up that closes a growing share of the remaining gap each frame.
#pragma once
#include <cmath>

namespace orvo {

/// (value - rangeMin) / (rangeMax - rangeMin) clamped to [0, 1]; 0 for an empty range.
inline float TrackFill(float rangeMin, float rangeMax, float value) {
    if (rangeMin == rangeMax)
        return 0.0f;
    const float t = (value - rangeMin) / (rangeMax - rangeMin);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

/// Nearest integer, halves to the even neighbour.
inline int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

/// The count-up of the points shown on a track: from the last viewed value to the new one in `seconds`.
struct PointsCountUp {
    float seconds = 2.0f;
    float timeRemaining = 2.0f;
    int current = 0;
    int target = 0;

    void Start(int from, int to) {
        timeRemaining = seconds;
        current = from;
        target = to;
    }
    bool Running() const { return current != target; }
    /// One frame; true when this step reached the target. With `fromStart` the value runs on a straight
    /// line from `start`, else each step closes a share of the remaining gap.
    bool Step(float deltaTime, bool fromStart = false, int start = 0) {
        if (!Running())
            return false;
        timeRemaining -= deltaTime;
        float t = seconds > 0.0f ? 1.0f - timeRemaining / seconds : 1.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float base = fromStart ? static_cast<float>(start) : static_cast<float>(current);
        current = RoundHalfEven(base + (static_cast<float>(target) - base) * t);
        return current == target;
    }
};

}  // namespace orvo
