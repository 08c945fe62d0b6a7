// Input logic every direct controller applies the same way, human or computer: the smoothing of the
// movement stick, and the choice of what a slide tackle aims at.
#pragma once
#include <utility>
#include <vector>

#include "match/core/shared/read_only_views.h"

namespace orvo {

struct ActionUtils {
    /// (direction, magnitude) for this frame's stick; `movementMagnitude` is what was sent last time and
    /// `frameTime` the engine's frame time in seconds.
    static std::pair<glm::vec2, float> CalculateMovementValues(glm::vec2 movementInput, float movementMagnitude,
                                                               float inputAcceleration, float frameTime);
    /// The ball's or an opponent's id, or the none id.
    static NetworkBehaviourID GetSlideTackleTarget(const IReadOnlySoccerPlayer& tackler, const IReadOnlySoccerBall& ball,
                                                   const IReadOnlyTeam* opponents);
    static float CalculateSlideTackleRange(const IReadOnlySoccerPlayer& tackler);
    static bool ShouldTargetBall(const IReadOnlySoccerPlayer& tackler, const IReadOnlySoccerBall& ball, float tackleRange);
    static bool ShouldSlideBallCarrier(const IReadOnlySoccerPlayer& tackler, const IReadOnlySoccerBall& ball,
                                       float tackleRange, const IReadOnlySoccerPlayer*& ballCarrier);
    static bool ShouldSlideOffBallOpposition(const IReadOnlySoccerPlayer& tackler, const IReadOnlySoccerPlayer& target);
    /// The engine's vector angle in degrees; 0 when either vector is (almost) zero.
    static float Angle(glm::vec3 from, glm::vec3 to);

private:
    static inline std::vector<const IReadOnlySoccerPlayer*> _opponentsCache;
};

}  // namespace orvo
