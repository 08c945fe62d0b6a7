#include "match/footballers/goalkeeper/goalkeeper_positioning.h"

#include <algorithm>

#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"

namespace orvo {

namespace {

/// Clamped to the span between a and b, in whichever order they come.
float Within(float value, float a, float b) {
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

}  // namespace

glm::vec3 DetermineGoalkeeperTargetPosition(const MPGoalkeeperGlobalStats& tuning, glm::vec3 ball,
                                            FieldRect area) {
    const float w = tuning.OppositionBallXWeight;
    const float x = Within(ball.x * w + area.x * (1 - w), area.x, area.x + area.width);
    const float z = Within(ball.z * tuning.OppositionBallZWeight, area.z, area.z + area.height);
    return {x, 0, z};
}

}  // namespace orvo
