/*
 * Chooses the save animation and computes the velocities of dive and punch from tuning and
 * positions alone, keeping no state. The save point is sorted by height and by side, and the pair
 * selects a clip from the catching or the non-catching set, with separate clips for close catches.
 * The velocity functions spread a distance over a time and return zero when that time is not
 * positive.
 */
#include "match/footballers/goalkeeper/goalkeeper_dive.h"

#include <algorithm>

#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"

namespace orvo {

namespace {

glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0);
}

// Relies on the animation enum listing each set as left, centre, right with consecutive values:
// the left clip plus 0, 1 or 2. Reordering either enum would play the wrong clip.
GoalkeeperAnimationState Offset(GoalkeeperAnimationState first, DiveHorizontal h) {
    return static_cast<GoalkeeperAnimationState>(static_cast<std::int32_t>(first) +
                                                 static_cast<std::int32_t>(h));
}

bool IsProximitySave(const MPGoalkeeperGlobalStats& tuning, const SaveAnimationInput& input,
                     DiveVertical vertical) {
    // High balls and collected loose balls keep the full dive however near they are.
    if (vertical == DiveVertical::High || input.BallIdle)
        return false;
    // Height is left out: only the distance along the ground counts.
    const glm::vec2 offset{input.Destination.x - input.GoalkeeperPosition.x,
                           input.Destination.z - input.GoalkeeperPosition.z};
    return glm::length(offset) < tuning.ProximitySaveDistance;
}

}  // namespace

// Both limits themselves count as Medium, since the comparisons are strict.
DiveVertical DetermineDiveVertical(const MPGoalkeeperGlobalStats& tuning, float height) {
    if (height > tuning.HighShotHeight)
        return DiveVertical::High;
    if (height < tuning.GroundShotHeight)
        return DiveVertical::Low;
    return DiveVertical::Medium;
}

DiveHorizontal DetermineDiveHorizontal(const MPGoalkeeperGlobalStats& tuning,
                                       const SaveAnimationInput& input) {
    // The direction includes height, so a high ball looks less sideways: an offset of (1, 0, 0)
    // against a right of (1, 0, 0) gives 1, but (1, 1, 0) gives about 0.71. A destination on his
    // own position gives 0, which is Centre for a positive limit.
    const glm::vec3 dir = NormalizedOrZero(input.Destination - input.GoalkeeperPosition);
    const float g = glm::dot(dir, input.GoalkeeperRight);
    if (g > tuning.SidewaysSaveMinDot)
        return DiveHorizontal::Right;
    if (g < -tuning.SidewaysSaveMinDot)
        return DiveHorizontal::Left;
    return DiveHorizontal::Centre;
}

GoalkeeperAnimationState DetermineSaveAnimation(const MPGoalkeeperGlobalStats& tuning,
                                                const SaveAnimationInput& input) {
    using A = GoalkeeperAnimationState;
    const DiveVertical vertical = DetermineDiveVertical(tuning, input.Destination.y);
    const DiveHorizontal horizontal = DetermineDiveHorizontal(tuning, input);
    const bool left = horizontal == DiveHorizontal::Left;
    if (!input.Catch) {
        switch (vertical) {
            case DiveVertical::Low:
                return Offset(A::DiveLowLeft, horizontal);
            case DiveVertical::Medium:
                return Offset(A::DiveLeft, horizontal);
            case DiveVertical::High:
                return Offset(A::DiveHighLeft, horizontal);
        }
    }
    if (vertical == DiveVertical::High)
        return Offset(A::DiveHighLeftCatch, horizontal);
    const bool proximity = IsProximitySave(tuning, input, vertical);
    if (vertical == DiveVertical::Low) {
        if (proximity)
            return left ? A::DiveLowSlightLeftCatch : A::DiveLowSlightRightCatch;
        return Offset(A::DiveLowLeftCatch, horizontal);
    }
    if (proximity)
        return left ? A::DiveSlightLeftCatch : A::DiveSlightRightCatch;
    return Offset(A::DiveLeftCatch, horizontal);
}

glm::vec3 CalculateDiveVelocity(glm::vec3 position, glm::vec3 destination, float diveTime) {
    if (!(diveTime > 0))
        return glm::vec3(0);
    // A save point 3 away along x with 0.5 seconds to go gives a speed of 6. Height is ignored, so
    // the slide stays on the ground.
    return {(destination.x - position.x) / diveTime, 0, (destination.z - position.z) / diveTime};
}

float CalculateAnimDiveTime(const MPGoalkeeperGlobalStats& tuning, float diveTime) {
    // Only the animation is capped; CalculateDiveVelocity works with whatever time it is given.
    return std::min(diveTime, tuning.MaximumDiveTime);
}

glm::vec3 CalculatePunchVelocity(const MPGoalkeeperGlobalStats& tuning, glm::vec3 position,
                                 glm::vec3 target) {
    if (!(tuning.TackleAnimDuration > 0))
        return glm::vec3(0);
    return (target - position) / tuning.TackleAnimDuration;
}

}  // namespace orvo
