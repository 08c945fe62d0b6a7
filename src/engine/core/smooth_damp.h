// A critically damped spring towards a target: the value eases in without overshooting, keeping its
// velocity between calls.
#pragma once
#include <algorithm>

namespace orvo {

/// The value after `dt` seconds moving from `current` towards `target` with the spring's `velocity`
/// (updated), reaching it in about `smoothTime` seconds.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace orvo
