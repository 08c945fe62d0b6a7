// One side of a match on the network: whose it is, whether a person steers it, its line-up size and the
// slot that takes the kick-off. The footballers it spawns join it through the footballers' own Parts.
#pragma once
#include "engine/net/network_runner.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/match/pitch_behaviour.h"

namespace orvo {

class MPTeam : public NetworkBehaviour {
public:
    /// In the spawn callback: side, owner, whether a person steers it, and the kick-off slot taken from the
    /// pitch (the first outfield footballer standing on a kick-off point; 0 when none does).
    void Initialize(TeamSide side, PlayerRef owner, bool isHuman, const GameTeamData& data,
                    const PitchBehaviour* pitch);

    orvo::TeamSide TeamSide() const { return _teamSide.Get(); }
    PlayerRef OwningUser() const { return _owner.Get(); }
    bool IsHumanTeam() const { return _isHuman.Get(); }
    std::int32_t PlayerCount() const { return _playerCount.Get(); }
    std::int32_t KickOffTakerIndex() const { return _kickOffTakerIndex.Get(); }

private:
    Networked<orvo::TeamSide> _teamSide{TeamSide::None};
    Networked<PlayerRef> _owner;
    Networked<bool> _isHuman;
    Networked<std::int32_t> _playerCount;
    Networked<std::int32_t> _kickOffTakerIndex;

    ORVO_TYPE(MPTeam, NetworkBehaviour);
};

}  // namespace orvo
