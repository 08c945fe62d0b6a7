/*
 * Turns tuning, a passing stat and positions into the clearance's launch velocity and the punch's
 * stun delay, keeping no state. Stats and blend factors are clamped, and degenerate directions or
 * distances give zero.
 */
#include "match/footballers/goalkeeper/goalkeeper_clear_and_punch.h"

#include <algorithm>

#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"

namespace orvo {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

glm::vec3 CalculateClearBallVelocity(const MPGoalkeeperGlobalStats& tuning, float passingStat,
                                     glm::vec2 stick, glm::vec3 forward) {
    // Two blends in turn: with a minimum of 10, a maximum of 20 and a range factor of 0.5 the base
    // is 15, and a stat of 0.5 lifts it to 17.5.
    float speed = tuning.ClearKickSpeedMin + (tuning.ClearKickSpeedMax - tuning.ClearKickSpeedMin) *
                                                 Clamp01(tuning.ClearKickSpeedRangeAffected);
    speed += (tuning.ClearKickSpeedMax - speed) * Clamp01(passingStat);
    const glm::vec2 horizontal = glm::dot(stick, stick) < 0.0001f ? glm::vec2(forward.x, forward.z) : stick;
    // The stick is not normalised, so a smaller tilt gives a steeper kick at the same speed.
    const glm::vec3 direction{horizontal.x, tuning.ClearKickHeight, horizontal.y};
    const float length = glm::length(direction);
    return length < 0.00001f ? glm::vec3(0) : direction / length * speed;
}

float CalculateStunDelay(const MPGoalkeeperGlobalStats& tuning, float distance) {
    if (!(distance > 0))
        return 0;
    // With a duration of 0.5, contact at 1 and a target at 2 the delay is 0.25; within contact
    // distance it is 0. The max keeps the upper bound from falling below the lower, which
    // std::clamp requires.
    return std::clamp(tuning.TackleAnimDuration * (1 - tuning.TackleContactDistance / distance), 0.0f,
                      std::max(tuning.TackleAnimDuration, 0.0f));
}

}  // namespace orvo
