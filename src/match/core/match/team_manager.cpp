/*
 * Builds the two sides of a match on the host and lets every peer reach them afterwards.
 * InitializeTeam spawns a team object and publishes its behaviour id in networked state. Team then
 * answers from the host's own reference or looks that id up, and the kick-off and goal methods go
 * through it. InitializeTeam has to run for a side before SetupForKickOff or NotifyGoalScored can
 * reach it; a side without a team is skipped there.
 */
#include "match/core/match/team_manager.h"

#include <stdexcept>

#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/team_members.h"
#include "match/core/match/gameplay_server_events.h"
#include "match/core/match/soccer_ball.h"

namespace orvo {

ORVO_REGISTER(TeamManager) {
    type.Field("_kickOffSide", &TeamManager::_kickOffSide)
        .Field("_homeTeam", &TeamManager::_homeTeam)
        .Field("_awayTeam", &TeamManager::_awayTeam);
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
    // Initialize runs inside the spawn callback, so the team knows its side, owner and pitch
    // points before SpawnTeam uses them. The callback may hold the parameters by reference because
    // the coroutine's frame keeps them while it is suspended; what `pitch` points at has to be
    // kept alive by the caller.
    NetworkObject* object = co_await Runner()->SpawnAsync(
        TeamPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::None(),
        [&](NetworkRunner&, NetworkObject& spawned) {
            MPTeam* team = spawned.GetBehaviour<MPTeam>();
            if (team == nullptr)
                throw std::logic_error("TeamManager: the team template carries no MPTeam");
            team->Initialize(side, owner, pitch, isHumanTeam);
        });
    MPTeam* team = object->GetBehaviour<MPTeam>();
    (side == TeamSide::Home ? _home : _away) = Ref<MPTeam>(team);
    (side == TeamSide::Home ? _homeTeam : _awayTeam) = team->Id();
    // Ids and levels are copied out now because `data` is moved into SpawnTeam below. Both lists
    // follow line-up order, so entry i of one belongs to entry i of the other.
    if (MPGameMode* mode = Object()->GetBehaviour<MPGameMode>()) {
        std::vector<std::string> ids;
        std::vector<std::int32_t> levels;
        for (const GameSoccerPlayerData& player : data.SoccerPlayers) {
            ids.push_back(player.Character.CharacterId);
            levels.push_back(player.Character.CharacterLevel);
        }
        mode->Tracker().SetPlayers(side, std::move(ids), std::move(levels));
    }
    co_await team->SpawnTeam(std::move(data));
    // Waits for SpawnTeam because it places the footballers spawned there. The kicker it returns
    // is not needed yet: SetupForKickOff places both sides again by the real KickOffSide.
    team->SetupPlayerPositions(TeamSide::Home);
}

void TeamManager::Spawned() {
    if (IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator)
        locator->RegisterTeamManager(this);
}

bool TeamManager::AreTeamsInitialized() const {
    const MPTeam* home = Team(TeamSide::Home);
    const MPTeam* away = Team(TeamSide::Away);
    return home != nullptr && away != nullptr && home->ArePlayersSpawned() && away->ArePlayersSpawned();
}

MPTeam* TeamManager::Team(TeamSide side) const {
    if ((side != TeamSide::Home && side != TeamSide::Away) || Runner() == nullptr)
        return nullptr;
    // Every peer finds the team by its networked id; the host also keeps its own reference.
    const Ref<MPTeam>& team = side == TeamSide::Home ? _home : _away;
    // Only InitializeTeam sets these references and it runs on the host alone, so a client falls
    // through to the lookup by id.
    if (team.Get() != nullptr)
        return team.Get();
    if (side == TeamSide::Home)
        return _homeLookup.Find(Runner(), _homeTeam.Get());
    return _awayLookup.Find(Runner(), _awayTeam.Get());
}

// Both sides are placed before either enters Move. Without a ball the method stops after that,
// with the footballers already in position.
void TeamManager::SetupForKickOff() {
    MPTeam* home = Team(TeamSide::Home);
    MPTeam* away = Team(TeamSide::Away);
    NetworkObject* homeKicker = home != nullptr ? home->SetupPlayerPositions(KickOffSide()) : nullptr;
    NetworkObject* awayKicker = away != nullptr ? away->SetupPlayerPositions(KickOffSide()) : nullptr;
    if (home != nullptr)
        home->OnKickOff();
    if (away != nullptr)
        away->OnKickOff();
    MPSoccerBall* ball = MPSoccerBall::Of(Runner());
    if (ball == nullptr)
        return;
    ball->Respawn();
    ball->SetState(BallState::Possessed);  // at the kick-off taker's feet
    // Only the kicking side returns a footballer. With KickOffSide Away, homeKicker is null and
    // awayKicker takes the ball.
    NetworkObject* kicker = homeKicker != nullptr ? homeKicker : awayKicker;
    auto* possessable = dynamic_cast<IPossessableBall*>(ball);
    if (kicker != nullptr && possessable != nullptr && ITeamMembers::Installed != nullptr)
        ITeamMembers::Installed->TakePossession(*kicker, *possessable);
}

void TeamManager::NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        if (MPTeam* team = Team(side))
            team->NotifyGoalScored(scoringSide, scorer);
    }
}

void TeamManager::ForceKickOff(GameplayServerEvents& events) {
    PassData pass;
    // The time stamp is the one field filled in; it is 0 when there is no runner to read the
    // simulation time from.
    pass.PassStartedTimeStamp = Runner() != nullptr ? Runner()->SimulationTime() : 0;
    events.NotifyPassAttempted(pass);
}

}  // namespace orvo
