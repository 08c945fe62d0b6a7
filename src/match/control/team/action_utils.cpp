/*
 * Smooths the stick's magnitude and picks a slide tackle's target from the geometry between
 * players and ball. GetSlideTackleTarget works out one range from the tackler's stats and tries
 * the loose ball, then the ball carrier, then other opponents, stopping at the first match. The
 * only state kept between calls is a shared scratch list of opponents, refilled when the choice
 * gets past the loose ball.
 */
#include "match/control/team/action_utils.h"

#include <algorithm>
#include <cmath>

#include "match/footballers/shared/player_stats.h"
#include "match/footballers/shared/soccer_player_global_stats.h"

namespace orvo {

std::pair<glm::vec2, float> ActionUtils::CalculateMovementValues(glm::vec2 movementInput, float movementMagnitude,
                                                                 float inputAcceleration, float frameTime) {
    float length = glm::length(movementInput);
    float target = glm::dot(movementInput, movementInput) < 1e-10f ? 0.0f : length;
    float magnitude = target;
    // Only a rise of more than 0.05 is eased in; smaller rises and all drops apply at once, so
    // letting go of the stick stops without lag. From 0.2 towards 1 with t = 0.25, the magnitude
    // becomes 0.4.
    if (movementMagnitude < target - 0.05f) {
        float t = frameTime > 0 ? std::clamp(inputAcceleration / frameTime, 0.0f, 1.0f) : 1.0f;
        float m = movementMagnitude + (target - movementMagnitude) * t;
        magnitude = static_cast<float>(std::nearbyint(static_cast<double>(m) * 1000.0) / 1000.0);  // halves to even
    }
    glm::vec2 direction = length > 0.00001f ? movementInput / length : glm::vec2(0);
    return {direction, magnitude};
}

float ActionUtils::Angle(glm::vec3 from, glm::vec3 to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f)
        return 0;
    // Rounding can push the cosine just past 1, for which acos would return NaN.
    float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

float ActionUtils::CalculateSlideTackleRange(const IReadOnlySoccerPlayer& tackler) {
    const SoccerPlayerGlobalStats& stats = tackler.GlobalStats();
    // Defence drives both speed and duration, so range grows faster than linearly. If speed ran
    // from 6 to 10 and duration from 0.4 to 0.6, a defence of 0.5 would give 8 * 0.5 = 4.
    float d = std::clamp(tackler.Stats().Defence(), 0.0f, 1.0f);
    float speed = stats.SlideTackleMinSpeed + (stats.SlideTackleMaxSpeed - stats.SlideTackleMinSpeed) * d;
    float duration = stats.SlideTackleMinDuration + (stats.SlideTackleMaxDuration - stats.SlideTackleMinDuration) * d;
    return speed * duration;
}

bool ActionUtils::ShouldTargetBall(const IReadOnlySoccerPlayer& tackler, const IReadOnlySoccerBall& ball,
                                   float tackleRange) {
    return !ball.HasOwner() && ball.GetState() == BallState::Idle &&
           glm::distance(ball.Position(), tackler.Position()) < tackleRange;
}

bool ActionUtils::ShouldSlideBallCarrier(const IReadOnlySoccerPlayer& tackler, const IReadOnlySoccerBall& ball,
                                         float tackleRange, const IReadOnlySoccerPlayer*& ballCarrier) {
    const IReadOnlyBasePlayer* owner = ball.Owner();
    // Written even when the result is false, so callers should use the carrier only after a true
    // result.
    ballCarrier = owner != nullptr ? owner->AsSoccerPlayer() : nullptr;
    if (ballCarrier == nullptr || ballCarrier->TeamSide() == tackler.TeamSide())
        return false;
    float distance = glm::distance(ballCarrier->Position(), tackler.Position());
    if (!(distance < tackleRange))
        return false;
    // Being very close replaces the need to face the carrier, but not the range check above.
    return Angle(tackler.Forward(), ballCarrier->Position() - tackler.Position()) <
               tackler.GlobalStats().SlideOnBallTargetAngle ||
           distance < tackler.GlobalStats().SlideTackleProximityDistance;
}

// Checks facing only; distance is left to the range passed when the opponents are gathered.
bool ActionUtils::ShouldSlideOffBallOpposition(const IReadOnlySoccerPlayer& tackler, const IReadOnlySoccerPlayer& target) {
    return Angle(tackler.Forward(), target.Position() - tackler.Position()) < tackler.GlobalStats().SlideOffBallTargetAngle;
}

NetworkBehaviourID ActionUtils::GetSlideTackleTarget(const IReadOnlySoccerPlayer& tackler, const IReadOnlySoccerBall& ball,
                                                     const IReadOnlyTeam* opponents) {
    float range = CalculateSlideTackleRange(tackler);
    if (ShouldTargetBall(tackler, ball, range))
        return ball.NetworkBehaviourID();
    // The list is static and shared by all callers, so its pointers are meant for this call alone
    // and calls must not overlap.
    _opponentsCache.clear();
    if (opponents != nullptr)
        opponents->GetPlayersInNearestOrder(_opponentsCache, tackler.Position(), range, ActionStateKey::Stunned);
    const IReadOnlySoccerPlayer* carrier = nullptr;
    if (ShouldSlideBallCarrier(tackler, ball, range, carrier))
        return carrier->NetworkBehaviourID();
    for (const IReadOnlySoccerPlayer* opponent : _opponentsCache)
        if (opponent != nullptr && ShouldSlideOffBallOpposition(tackler, *opponent))
            return opponent->NetworkBehaviourID();
    return {};
}

}  // namespace orvo
