// The numbers of the goalkeeper's clearance and punch: the clearance's launch velocity and the delay after
// which a punch's stun lands on its target.
#pragma once
#include <glm/glm.hpp>

namespace orvo {

struct MPGoalkeeperGlobalStats;

/// The clearance's velocity: the speed grows with the passing stat (0 to 1) towards `ClearKickSpeedMax`;
/// the direction is the stick (x, y) as world (x, z), or his forward when the stick is at rest, lifted by
/// `ClearKickHeight`.
glm::vec3 CalculateClearBallVelocity(const MPGoalkeeperGlobalStats& tuning, float passingStat,
                                     glm::vec2 stick, glm::vec3 forward);

/// Seconds until the punch animation reaches a target `distance` away, within 0..`TackleAnimDuration`; 0
/// for a target on the goalkeeper himself.
float CalculateStunDelay(const MPGoalkeeperGlobalStats& tuning, float distance);

}  // namespace orvo
