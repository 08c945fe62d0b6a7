// Where the goalkeeper stands against the ball when he does not hold it: the positioning target, which is
// also the point a shot's dive distance is measured from.
#pragma once
#include <glm/glm.hpp>

#include "match/core/field/field_boundaries.h"

namespace orvo {

struct MPGoalkeeperGlobalStats;

/// A fixed share of the way from the goal area's edge x towards the ball, the ball's z scaled, both kept
/// within the goal area `area` of his side; height 0.
glm::vec3 DetermineGoalkeeperTargetPosition(const MPGoalkeeperGlobalStats& tuning, glm::vec3 ball,
                                            FieldRect area);

}  // namespace orvo
