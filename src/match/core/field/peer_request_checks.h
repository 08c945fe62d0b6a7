// Checks on what a peer names in a ball action before the host acts on it: the receiver of a pass, the
// target of a tackle and the wall a pass is played off. A refused request is dropped, never thrown.
#pragma once
#include <optional>

#include "match/core/field/field_boundaries.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

/// A team-mate of the passer on the passer's own team, not the passer.
bool IsPassTargetValid(const IReadOnlyBasePlayer& passer, const IReadOnlySoccerPlayer* target);
/// An outfield footballer of the other side.
bool IsTackleTargetValid(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* target);

/// The wall a wall pass is played off, as the host will use it: exactly one of the two set and finite,
/// clamped to the ball's limits of the pitch. False (both left empty) otherwise.
bool TryClampPassWall(const FieldBoundaries& field, std::optional<float>& xWall, std::optional<float>& zWall);

}  // namespace orvo
