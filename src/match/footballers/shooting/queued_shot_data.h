// One shot carried across ticks, from the start of its state until the kick: a first-time shot waiting
// for the ball, or an ordinary shot waiting for the kick event of its animation. All zero means nothing
// is queued.
#pragma once
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/type_info.h"
#include "engine/net/network_id.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/match_records.h"

namespace orvo {

struct ArchetypeStats;
struct AssignableShots;

struct MPReceivedBallActionShotData {
    bool IsCreated = false;
    std::int32_t ShotType = 0;  // 0: the archetype's default shot; n >= 1: entry n - 1 of its list
    NetworkBehaviourID Player;
    glm::vec3 Target{0};
    ShotTimingQuality ShotQuality{};
    float Damage = 0;
    glm::vec3 PlayerForward{0};
    float NormalizedCharge = 0;

    MPReceivedBallActionShotData() = default;
    /// A kind that is not in the archetype's list (such as its default shot) is stored as 0.
    MPReceivedBallActionShotData(const ArchetypeStats& archetype, const AssignableShots* shotType,
                                 const ShotData& shot, NetworkBehaviourID shooter);

    /// The shot again for `shooter` (which may have no read-only view), with an empty description.
    ShotData ToShotData(const IReadOnlySoccerPlayer* shooter) const;
    /// The shot again, with its shooter found by id; false (and an empty shot) when he is gone.
    bool TryGetShotData(const std::function<const IReadOnlySoccerPlayer*(NetworkBehaviourID)>& findPlayer,
                        ShotData& shot) const;
    /// The default shot for 0 or an index past the list's end.
    AssignableShots* GetShotType(const ArchetypeStats& archetype) const;

    ORVO_STRUCT(MPReceivedBallActionShotData);
};

}  // namespace orvo
