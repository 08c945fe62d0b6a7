// The rest of the footballer's read-only view: marking, heat-map layer, shot timings and targets, the
// pass receiver the rules choose and the lob destination.
#include "engine/net/network_runner.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo {

const MPSoccerPlayerStats& MPSoccerPlayer::Stats() const {
    // Decoding the record costs a walk of its fields. On the host its words change only through Initialize,
    // which drops the copy; a client's follow its snapshots, so a client decodes each time.
    const bool authority = HasStateAuthority();
    // A client leaves the flag false, so one that gains authority decodes once more before its
    // copy is kept. The returned reference points into the shared copy, and the next decode
    // changes what an earlier caller still holds.
    if (!_statsViewCurrent || !authority) {
        _statsView = _stats.Get();
        _statsViewCurrent = authority;
    }
    return _statsView;
}

const IReadOnlySoccerBall* MPSoccerPlayer::MatchBall() {
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    return locator != nullptr ? locator->GetSoccerBall() : nullptr;
}

const IReadOnlySoccerPlayer* MPSoccerPlayer::MarkingPlayer() const {
    return FindFootballer(_markingPlayer.Get());
}

HeatmapLayer MPSoccerPlayer::SelfHeatLayer() const {
    const std::int32_t index = PlayerIndex();
    if (index < 0 || index > 3)
        return HeatmapLayer::None;
    const HeatmapLayer first = TeamSide() == TeamSide::Home ? HeatmapLayer::HomeP1 : HeatmapLayer::AwayP1;
    // The shift relies on a side's four layers being adjacent bits in player order: index 2 on the
    // away side gives AwayP1 moved up two places. An index outside 0 to 3 has been turned away
    // above, as it would shift past the side's own layers or by a negative amount.
    return static_cast<HeatmapLayer>(static_cast<std::int32_t>(first) << index);
}

float MPSoccerPlayer::GetWeakShotMaxTiming() const {
    const MPSoccerPlayerShoot* shooting = Shooting();
    return shooting != nullptr ? shooting->WeakShotMaxTiming() : 0.0f;
}

float MPSoccerPlayer::GetCommonShotMaxTiming() const {
    const MPSoccerPlayerShoot* shooting = Shooting();
    return shooting != nullptr ? shooting->CommonShotMaxTiming() : 0.0f;
}

float MPSoccerPlayer::GetAwesomeShotMaxTiming() const {
    const MPSoccerPlayerShoot* shooting = Shooting();
    return shooting != nullptr ? shooting->AwesomeMaxShotTiming() : 0.0f;
}

float MPSoccerPlayer::GetAutoShotTiming() const {
    const MPSoccerPlayerShoot* shooting = Shooting();
    // Without a shooting component the automatic timing is a full charge while CalculateShotCharge
    // answers 0, so a charge compared against it does not come due.
    return shooting != nullptr ? shooting->AutoShotTiming() : 1.0f;
}

float MPSoccerPlayer::CalculateShotCharge(float chargingTime) const {
    const MPSoccerPlayerShoot* shooting = Shooting();
    return shooting != nullptr ? shooting->CalculateShotCharge(chargingTime, false) : 0.0f;
}

const ArchetypeStats& MPSoccerPlayer::ArchetypeStats() const {
    // The archetype's settings come from the match's locator; outside a match, the designers' defaults.
    if (const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator)
        if (const orvo::ArchetypeStats* stats = locator->GetArchetypeStats(PlayerType()))
            return *stats;
    // Reached in a match too, when the locator has no settings for this player type. Being static,
    // the defaults outlive the call that returns a reference to them.
    static const orvo::ArchetypeStats defaults;
    return defaults;
}

glm::vec3 MPSoccerPlayer::CalculateShotTarget(glm::vec2 direction, float time) const {
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlyGoal* goal = locator != nullptr ? locator->GetOppositionGoal(TeamSide()) : nullptr;
    if (goal == nullptr)
        return Position() + Forward();
    // The goal is asked with the normalised charge, not with the seconds held.
    return goal->GetShotTarget(*this, direction, CalculateShotCharge(time));
}

const IReadOnlySoccerPlayer* MPSoccerPlayer::CalculatePassingTarget(glm::vec2 direction, float time,
                                                                    std::optional<float>& xWall,
                                                                    std::optional<float>& zWall) const {
    // Cleared before the early return, so a caller reusing its variables finds no wall of an
    // earlier aim.
    xWall.reset();
    zWall.reset();
    const IGameplayUtilsPassing* rules = BallPlayRules::Passing;
    if (rules == nullptr)
        return nullptr;
    return rules->CalculatePassingTarget(*this, direction, GetPassType(time), xWall, zWall);
}

std::pair<glm::vec2, float> MPSoccerPlayer::GetLobPassDestinationInput() const {
    glm::vec3 offset = _lobPassDestination - Position();
    offset.y = 0;
    const float distance = glm::length(offset);
    // Height is already dropped, so only the distance along the ground counts: an offset of (3, 7,
    // 4) gives distance 5 and direction (0.6, 0.8). Within the arrival radius the answer is no
    // direction and no distance; the small floor keeps the division below away from zero when the
    // radius is zero.
    if (distance <= std::max(GlobalStats().PassTargetArrivalRadius, 0.00001f))
        return {glm::vec2(0), 0.0f};
    return {glm::vec2(offset.x, offset.z) / distance, distance};
}

}  // namespace orvo
