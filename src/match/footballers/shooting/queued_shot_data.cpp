/*
 * Packs a shot into plain values that can wait several ticks, and unpacks it at the kick. The
 * shooter becomes an id and the shot kind an index, so both have to be looked up again, against
 * live players and the same archetype's list.
 */
#include "match/footballers/shooting/queued_shot_data.h"

#include <algorithm>

#include "match/footballers/shooting/archetype_stats.h"

namespace orvo {

MPReceivedBallActionShotData::MPReceivedBallActionShotData(const ArchetypeStats& archetype,
                                                           const AssignableShots* shotType,
                                                           const ShotData& shot, NetworkBehaviourID shooter)
    : IsCreated(true),
      Player(shooter),
      Target(shot.shotDestination),
      ShotQuality(shot.ShotQuality),
      Damage(shot.Damage),
      PlayerForward(shot.PlayerForward),
      NormalizedCharge(shot.NormalizedCharge) {
    const auto& kinds = archetype.ShotTypes;
    // Kinds are matched by pointer, not by content: an equal copy of a listed kind is not found
    // and is stored as 0.
    const auto found =
        std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.get() == shotType; });
    // The first entry is stored as 1, which leaves 0 free for the default shot.
    ShotType = found == kinds.end() ? 0 : static_cast<std::int32_t>(found - kinds.begin()) + 1;
}

bool MPReceivedBallActionShotData::TryGetShotData(
    const std::function<const IReadOnlySoccerPlayer*(NetworkBehaviourID)>& findPlayer, ShotData& shot) const {
    // An empty lookup function counts as a shooter who is gone.
    const IReadOnlySoccerPlayer* shooter = findPlayer ? findPlayer(Player) : nullptr;
    if (shooter == nullptr) {
        // Overwrites whatever the caller passed in, so no part of an earlier shot survives a
        // failed lookup.
        shot = ShotData{};
        shot.PlayerForward = glm::vec3(0);
        shot.ShotQuality = {};
        shot.UseDefaultShotFX = false;
        return false;
    }
    shot = ToShotData(shooter);
    return true;
}

ShotData MPReceivedBallActionShotData::ToShotData(const IReadOnlySoccerPlayer* shooter) const {
    ShotData shot;
    shot.Player = shooter;
    shot.shotDestination = Target;
    shot.ShotQuality = ShotQuality;
    shot.Damage = Damage;
    shot.UseDefaultShotFX = true;
    shot.PlayerForward = PlayerForward;
    shot.NormalizedCharge = NormalizedCharge;
    return shot;
}

AssignableShots* MPReceivedBallActionShotData::GetShotType(const ArchetypeStats& archetype) const {
    // With three kinds, 3 gives the last entry and 4 the default. Zero has to be caught here,
    // since the subtraction below would wrap.
    if (ShotType < 1 || static_cast<std::size_t>(ShotType) > archetype.ShotTypes.size())
        return archetype.DefaultShot.get();
    return archetype.ShotTypes[static_cast<std::size_t>(ShotType) - 1].get();
}

}  // namespace orvo
