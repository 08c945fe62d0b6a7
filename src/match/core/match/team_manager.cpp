#include "match/core/match/team_manager.h"

#include <stdexcept>

#include "match/core/match/game_mode.h"
#include "match/core/match/gameplay_server_events.h"
#include "match/core/match/soccer_ball.h"

namespace orvo {

ORVO_REGISTER(TeamManager) {
    type.Field("_kickOffSide", &TeamManager::_kickOffSide)
        .Field("_homeInitialized", &TeamManager::_homeInitialized)
        .Field("_awayInitialized", &TeamManager::_awayInitialized);
}

const NetworkPrefabRef& TeamManager::TeamPrefab() {
    static const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Match/Team");
    return prefab;
}

Task<void> TeamManager::InitializeTeam(TeamSide side, GameTeamData data, PlayerRef owner,
                                       const PitchBehaviour* pitch, bool isHumanTeam) {
    if (side != TeamSide::Home && side != TeamSide::Away)
        throw std::invalid_argument("TeamManager::InitializeTeam: a team plays Home or Away");
    if (Team(side) != nullptr)
        throw std::logic_error("TeamManager::InitializeTeam: the side already has a team");
    if (Runner() == nullptr || !Runner()->IsServer())
        throw std::logic_error("TeamManager::InitializeTeam: teams are spawned by the host");
    NetworkObject* object = co_await Runner()->SpawnAsync(
        TeamPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::None(),
        [&](NetworkRunner&, NetworkObject& spawned) {
            MPTeam* team = spawned.GetBehaviour<MPTeam>();
            if (team == nullptr)
                throw std::logic_error("TeamManager: the team template carries no MPTeam");
            team->Initialize(side, owner, isHumanTeam, data, pitch);
        });
    MPTeam* team = object->GetBehaviour<MPTeam>();
    (side == TeamSide::Home ? _home : _away) = Ref<MPTeam>(team);
    (side == TeamSide::Home ? _homeInitialized : _awayInitialized) = true;
    if (MPGameMode* mode = Object()->GetBehaviour<MPGameMode>()) {
        std::vector<std::string> ids;
        std::vector<std::int32_t> levels;
        for (const GameSoccerPlayerData& player : data.SoccerPlayers) {
            ids.push_back(player.Character.CharacterId);
            levels.push_back(player.Character.CharacterLevel);
        }
        mode->Tracker().SetPlayers(side, std::move(ids), std::move(levels));
    }
}

MPTeam* TeamManager::Team(TeamSide side) const {
    const Ref<MPTeam>& team = side == TeamSide::Home ? _home : _away;
    return side == TeamSide::Home || side == TeamSide::Away ? team.Get() : nullptr;
}

void TeamManager::SetupForKickOff() {
    if (MPSoccerBall* ball = MPSoccerBall::Of(Runner())) {
        ball->Respawn();
        ball->SetState(BallState::Possessed);  // at the kick-off taker's feet
    }
}

void TeamManager::ForceKickOff(GameplayServerEvents& events) {
    PassData pass;
    pass.PassStartedTimeStamp = Runner() != nullptr ? Runner()->SimulationTime() : 0;
    events.NotifyPassAttempted(pass);
}

}  // namespace orvo
