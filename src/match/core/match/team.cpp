#include "match/core/match/team.h"

namespace orvo {

ORVO_REGISTER(MPTeam) {
    type.Field("_teamSide", &MPTeam::_teamSide)
        .Field("_owner", &MPTeam::_owner)
        .Field("_isHuman", &MPTeam::_isHuman)
        .Field("_playerCount", &MPTeam::_playerCount)
        .Field("_kickOffTakerIndex", &MPTeam::_kickOffTakerIndex);
}

void MPTeam::Initialize(orvo::TeamSide side, PlayerRef owner, bool isHuman, const GameTeamData& data,
                        const PitchBehaviour* pitch) {
    _teamSide = side;
    _owner = owner;
    _isHuman = isHuman;
    _playerCount = static_cast<std::int32_t>(data.SoccerPlayers.size());
    std::int32_t taker = 0;
    if (pitch != nullptr) {
        // Each footballer stands on the first point of its archetype; the one on the kick-off point takes it.
        const auto& points = pitch->SpawnPoints(side);
        for (std::size_t i = 0; i < data.SoccerPlayers.size(); ++i) {
            auto type = static_cast<GameplayPlayerType>(data.SoccerPlayers[i].Stats.PlayerType);
            for (const PlayerSpawnPoint& point : points) {
                if (point.PlayerType == type) {
                    if (point.IsKickOffPoint)
                        taker = static_cast<std::int32_t>(i);
                    break;
                }
            }
        }
    }
    _kickOffTakerIndex = taker;
}

}  // namespace orvo
