/*
 * Chooses what a slide tackle aims at and keeps the process-wide pointer to the current match
 * record. The search runs through three tiers and returns at the first hit: loose ball, opposing
 * carrier, nearest qualifying opponent. The pointer does not own its record, so it must be cleared
 * before that record is destroyed.
 */
#include "match/ai/shared/ai_match_services.h"

#include <limits>

#include <glm/geometric.hpp>

namespace orvo::ai {

namespace {
const AIMatchContext* gCurrentContext = nullptr;
}

const AIMatchContext* AIMatchContext::Current() { return gCurrentContext; }

void AIMatchContext::SetCurrent(const AIMatchContext* context) { gCurrentContext = context; }

NetworkBehaviourID GetSlideTackleTarget(const IReadOnlySoccerPlayer& tackler, const ISharedPlayingFieldLocator& locator) {
    float range = tackler.MaxTackleDistance();
    glm::vec3 position = tackler.Position();
    const IReadOnlySoccerBall* ball = locator.GetSoccerBall();
    if (ball != nullptr && ball->GetState() == BallState::Idle && !ball->HasOwner() &&
        glm::distance(ball->Position(), position) <= range) {
        return ball->NetworkBehaviourID();
    }
    // One test for the carrier and the scan below, so both apply the same side, stun and range
    // rules; a target exactly at the range still counts.
    auto qualifies = [&](const IReadOnlyBasePlayer& target) {
        return target.TeamSide() != tackler.TeamSide() &&
               !HasAnyFlag(target.GetCurrentActionStateKey(), ActionStateKey::Stunned) &&
               glm::distance(target.Position(), position) <= range;
    };
    // The carrier beats closer opponents: with a range of 3, a carrier at 2.5 wins over another
    // player at 1.
    if (const IReadOnlyBasePlayer* carrier = locator.GetPlayerInPossession();
        carrier != nullptr && carrier->AsSoccerPlayer() != nullptr && qualifies(*carrier)) {
        return carrier->NetworkBehaviourID();
    }
    const IReadOnlyTeam* opponents = locator.GetOppositionTeam(tackler.TeamSide());
    if (opponents == nullptr) {
        return NetworkBehaviourID::None();
    }
    const IReadOnlySoccerPlayer* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int index = 0; index < opponents->PlayerCount(); ++index) {
        const IReadOnlySoccerPlayer* opponent = opponents->GetSoccerPlayer(index);
        if (opponent == nullptr || !opponent->IsActive() || !qualifies(*opponent)) {
            continue;
        }
        float distance = glm::distance(opponent->Position(), position);
        // Strictly less, so at equal distances the lower index wins.
        if (distance < best) {
            best = distance;
            nearest = opponent;
        }
    }
    return nearest != nullptr ? nearest->NetworkBehaviourID() : NetworkBehaviourID::None();
}

}  // namespace orvo::ai
