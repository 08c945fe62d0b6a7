// What a team does to the footballers and the goalkeeper it spawns, on the host. The match core spawns
// them from their templates and places them; the footballers' own module gives them their identity and
// their action states through this, installed by whoever runs the match.
#pragma once
#include <cstdint>

#include "match/core/bridge/gameplay_data.h"
#include "match/core/shared/possession.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class NetworkObject;
class MPTeam;

class ITeamMembers {
public:
    virtual ~ITeamMembers() = default;
    /// In the spawn callback, before the footballer reports spawned: team, player index, stats, character.
    virtual void InitializeFootballer(NetworkObject& footballer, MPTeam& team, std::int32_t playerIndex,
                                      const GameSoccerPlayerData& data) = 0;
    /// The same for the goalkeeper (player index -1).
    virtual void InitializeGoalkeeper(NetworkObject& goalkeeper, MPTeam& team, const GameGoalkeeperData& data) = 0;
    /// Into the Move action state, standing.
    virtual void OnKickOff(NetworkObject& player) = 0;
    virtual void OnGoalScored(NetworkObject& player, TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) = 0;
    virtual void TakePossession(NetworkObject& player, IPossessableBall& ball) = 0;

    /// The members the running match installed; null outside a match.
    static inline ITeamMembers* Installed = nullptr;
};

}  // namespace orvo
