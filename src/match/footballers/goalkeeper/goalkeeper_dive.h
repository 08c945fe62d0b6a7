// The motion of the goalkeeper's timed actions, worked out at their entry: which save animation a dive
// plays, how fast he slides to the save point, and how fast the punch carries him to its target.
#pragma once
#include <glm/glm.hpp>

#include "match/footballers/animation/animation_vocabulary.h"

namespace orvo {

struct MPGoalkeeperGlobalStats;

enum class DiveVertical : std::int32_t { Low = 0, Medium = 1, High = 2 };
enum class DiveHorizontal : std::int32_t { Left = 0, Centre = 1, Right = 2 };

struct SaveAnimationInput {
    glm::vec3 GoalkeeperPosition{0};
    glm::vec3 GoalkeeperRight{1, 0, 0};  // his facing before the dive
    glm::vec3 Destination{0};
    bool Catch = false;
    bool BallIdle = false;  // a collected loose ball: no proximity save
};

DiveVertical DetermineDiveVertical(const MPGoalkeeperGlobalStats& tuning, float height);
DiveHorizontal DetermineDiveHorizontal(const MPGoalkeeperGlobalStats& tuning,
                                       const SaveAnimationInput& input);
GoalkeeperAnimationState DetermineSaveAnimation(const MPGoalkeeperGlobalStats& tuning,
                                                const SaveAnimationInput& input);

/// The ground velocity that carries him from `position` to the save point in `diveTime` seconds. A dive
/// without time moves him nowhere rather than dividing by zero.
glm::vec3 CalculateDiveVelocity(glm::vec3 position, glm::vec3 destination, float diveTime);
/// How long the dive animation lasts: the dive's time, at most `MaximumDiveTime`.
float CalculateAnimDiveTime(const MPGoalkeeperGlobalStats& tuning, float diveTime);
/// The punch's velocity, in all three axes, reaching the target at the end of `TackleAnimDuration`; zero
/// when that duration is not positive.
glm::vec3 CalculatePunchVelocity(const MPGoalkeeperGlobalStats& tuning, glm::vec3 position, glm::vec3 target);

}  // namespace orvo
