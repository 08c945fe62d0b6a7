/*
 * Each target check goes from null and self, through the sides, to the team's own list.
 * TryClampPassWall changes its arguments in place, so the host must use the walls as they stand
 * afterwards.
 */
#include "match/core/field/peer_request_checks.h"

#include <algorithm>
#include <cmath>

namespace orvo {

namespace {
bool IsPlayingSide(TeamSide side) {
    return side == TeamSide::Home || side == TeamSide::Away;
}

/// The footballer is the one its team lists at its index (so not a stale or foreign object).
bool IsListedByItsTeam(const IReadOnlySoccerPlayer& player) {
    const IReadOnlyTeam* team = player.Team();
    return team != nullptr && team->GetSoccerPlayer(player.PlayerIndex()) == &player;
}
}  // namespace

bool IsPassTargetValid(const IReadOnlyBasePlayer& passer, const IReadOnlySoccerPlayer* target) {
    if (target == nullptr || static_cast<const IReadOnlyBasePlayer*>(target) == &passer)
        return false;
    // Two footballers without a playing side would otherwise match as team-mates.
    if (!IsPlayingSide(passer.TeamSide()) || target->TeamSide() != passer.TeamSide())
        return false;
    return IsListedByItsTeam(*target);
}

bool IsTackleTargetValid(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* target) {
    if (target == nullptr || static_cast<const IReadOnlyBasePlayer*>(target) == &tackler)
        return false;
    // Both sides are tested, since None differs from Home and would pass as an opponent below.
    if (!IsPlayingSide(tackler.TeamSide()) || !IsPlayingSide(target->TeamSide()))
        return false;
    if (target->TeamSide() == tackler.TeamSide())
        return false;
    return IsListedByItsTeam(*target);
}

bool TryClampPassWall(const FieldBoundaries& field, std::optional<float>& xWall,
                      std::optional<float>& zWall) {
    bool one = xWall.has_value() != zWall.has_value();
    float value = xWall ? *xWall : (zWall ? *zWall : 0.0f);
    // Must precede the clamp: std::clamp returns NaN unchanged and would turn an infinity into a
    // plausible wall.
    if (!one || !std::isfinite(value)) {
        xWall.reset();
        zWall.reset();
        return false;
    }
    if (xWall)
        xWall = std::clamp(*xWall, field.MinX() + field.m_BallBufferX, field.MaxX() - field.m_BallBufferX);
    else
        zWall = std::clamp(*zWall, field.GetMinimumBallZ(), field.GetMaximumBallZ());
    return true;
}

}  // namespace orvo
