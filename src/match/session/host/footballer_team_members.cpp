#include "match/session/host/footballer_team_members.h"

#include <stdexcept>

#include "match/core/match/team.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

namespace {
MPSoccerPlayer& Footballer(NetworkObject& object) {
    auto* footballer = object.GetBehaviour<MPSoccerPlayer>();
    if (footballer == nullptr)
        throw std::logic_error("The footballer's template carries no MPSoccerPlayer");
    return *footballer;
}
}  // namespace

void FootballerTeamMembers::InitializeFootballer(NetworkObject& footballer, MPTeam& team, std::int32_t playerIndex,
                                                 const GameSoccerPlayerData& data) {
    MPSoccerPlayerStats stats;
    stats.ShotBase = data.Stats.ShotBase;
    stats.SpeedBase = data.Stats.SpeedBase;
    stats.DefenceBase = data.Stats.DefenceBase;
    stats.PassBase = data.Stats.PassBase;
    stats.SkillBase = data.Stats.SkillBase;
    stats.PlayerType = static_cast<GameplayPlayerType>(data.Stats.PlayerType);
    Footballer(footballer).Initialize(&team, playerIndex, stats, data.Character.CharacterId);
}

void FootballerTeamMembers::InitializeGoalkeeper(NetworkObject& goalkeeper, MPTeam& team, const GameGoalkeeperData& data) {
    MPSoccerPlayerStats stats;
    stats.PlayerType = GameplayPlayerType::GoalKeeper;
    Footballer(goalkeeper).Initialize(&team, -1, stats, data.Character.CharacterId);
}

void FootballerTeamMembers::OnKickOff(NetworkObject& player) {
    Footballer(player).OnKickOff();
}

void FootballerTeamMembers::OnGoalScored(NetworkObject& player, TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    Footballer(player).NotifyGoalScored(scoringSide, scorer);
}

void FootballerTeamMembers::TakePossession(NetworkObject& player, IPossessableBall& ball) {
    Footballer(player).TakePossession(ball);
}

}  // namespace orvo
