// Whether, and in which direction, the computer opponent uses its controlled footballer's special ability:
// yes-or-no answers after a random roll for the rule-based states, scores in [0, 1] for the scoring states.
// Directions are on the pitch plane (x along world x, y along world z); every member zeroes it first.
#pragma once
#include <glm/vec2.hpp>

#include "match/core/shared/match_enums.h"

namespace orvo {
class IReadOnlyAbility;
class IReadOnlySoccerPlayer;
class ISharedPlayingFieldLocator;
class FieldBoundaries;
}  // namespace orvo

namespace orvo::ai {

class IAIUserSettings;

/// The match the answers are about: the holder and the teams come from the locator, the goal-area edges from
/// the field.
struct AbilityContext {
    const ISharedPlayingFieldLocator* locator = nullptr;
    const FieldBoundaries* field = nullptr;
};

namespace AbilitiesHelper {

bool CanUseAbility(const AbilityContext& match, const IReadOnlyAbility& ability, const IReadOnlySoccerPlayer& player,
                   const IAIUserSettings& settings, glm::vec2& direction);
float GetAbilityScoring(const AbilityContext& match, const IReadOnlyAbility& ability,
                        const IReadOnlySoccerPlayer& player, const IAIUserSettings& settings, glm::vec2& direction);
/// False exactly for a magnet pass and the two tornado states.
bool CanChaseStrayBall(BallState state);

bool CanUseBruteCharge(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                       const IAIUserSettings& settings, glm::vec2& direction);
bool CanUseMagnetizer(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                      const IAIUserSettings& settings, glm::vec2& direction);
bool CanUseMeteorShot(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                      const IAIUserSettings& settings, glm::vec2& direction);
bool CanUseThroughBall(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                       const IAIUserSettings& settings, glm::vec2& direction);
bool CanUseTornado(const AbilityContext& match, const IReadOnlySoccerPlayer& player, const IAIUserSettings& settings,
                   glm::vec2& direction);

float GetBruteChargeScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                          const IAIUserSettings& settings, glm::vec2& direction);
float GetMagnetizerScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                         const IAIUserSettings& settings, glm::vec2& direction);
float GetMeteorShotScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                         const IAIUserSettings& settings, glm::vec2& direction);
/// 0 when no teammate rates above 0 (no teammate ahead), with a zero direction.
float GetThroughBallScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                          const IAIUserSettings& settings, glm::vec2& direction);
float GetTornadoScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                      const IAIUserSettings& settings, glm::vec2& direction);

}  // namespace AbilitiesHelper

}  // namespace orvo::ai
