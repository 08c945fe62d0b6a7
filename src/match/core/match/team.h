// One side of a match on the network: whose it is, whether a person steers it, its outfield footballers
// (in spawn order, which is their player index) and its goalkeeper. On the host it spawns them from the
// line-up and places them on the pitch's points for each kick-off; every peer asks it the read-only
// questions of the side.
#pragma once
#include <array>
#include <vector>

#include "engine/core/task.h"
#include "engine/net/network_collections.h"
#include "engine/net/network_runner.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/match/pitch_behaviour.h"
#include "match/core/shared/player_team.h"
#include "match/core/shared/read_only_views.h"
#include "match/core/shared/remembered_lookup.h"

namespace orvo {

class MPTeam final : public NetworkBehaviour, public IReadOnlyTeam, public IMPTeam {
public:
    static constexpr std::size_t MaxPlayers = 4;
    static constexpr std::uint8_t NotSpawning = 255;

    // Host only
    /// Side, owner and whether a person steers it; takes the side's outfield points and goalkeeper point
    /// from the pitch (home's for Home, away's for any other side).
    void Initialize(orvo::TeamSide side, PlayerRef owner, const PitchBehaviour* pitch, bool isHumanTeam);
    /// Every outfield footballer of the line-up (at most four) one after another, then the goalkeeper.
    Task<void> SpawnTeam(GameTeamData teamData);
    Task<void> SpawnSoccerPlayer(GameSoccerPlayerData playerData);
    Task<void> SpawnGoalkeeper(GameGoalkeeperData goalkeeperData);
    /// The goalkeeper to its point, the outfield footballers to the side's points: the kicking side from
    /// point 0, the other from point 1; each point takes the first remaining footballer of its archetype,
    /// else the first remaining one. The kicking side's footballer on the kick-off point is returned.
    NetworkObject* SetupPlayerPositions(orvo::TeamSide teamToKickOff);
    /// The goalkeeper, then each outfield footballer, into Move.
    void OnKickOff();
    void NotifyGoalScored(orvo::TeamSide scoringSide, const IReadOnlyBasePlayer* scorer);

    bool ArePlayersSpawned() const;
    const PlayerSpawnPoint& GoalKeeperSpawnPoint() const { return _goalkeeperSpawnPoint; }
    const std::vector<PlayerSpawnPoint>& TeamSpawnPoints() const { return _teamSpawnPoints; }
    /// The footballer's networked object at a list position, or null when it does not resolve.
    NetworkObject* FootballerObject(std::int32_t playerIndex) const;
    NetworkObject* GoalkeeperObject() const;

    // IMPTeam
    bool IsHumanTeam() const override { return Roster().isHuman; }

    // IReadOnlyTeam
    orvo::TeamSide TeamSide() const override { return _teamSide.Get(); }
    std::int32_t PlayerCount() const override { return Roster().count; }
    glm::vec4 PrimaryColor() const override;
    glm::vec4 SecondaryColor() const override;
    glm::vec4 TertiaryColor() const override;
    bool IsLocalHumanTeam() const override;
    PlayerRef OwningUser() const override { return Roster().owner; }
    const IReadOnlyBasePlayer* ControlledPlayer() const override;
    const IReadOnlyGoalKeeper* Goalkeeper() const override;
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t playerIndex) const override;
    bool TryGetSoccerPlayer(std::int32_t playerIndex, const IReadOnlySoccerPlayer*& player) const override;
    const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(glm::vec3 startingPos, glm::vec3 forwardDir,
                                                             float& smallestAngle,
                                                             const IReadOnlySoccerPlayer* ignorePlayer) const override;
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3 position, float& nearestDistSq,
                                                  const IReadOnlySoccerPlayer* excludePlayer,
                                                  ActionStateKey excludeActionStates,
                                                  float maxXPosition) const override;
    const IReadOnlySoccerPlayer* GetNearestGoalsidePlayer(glm::vec3 position, const IReadOnlySoccerPlayer* excludePlayer,
                                                          ActionStateKey excludeActionStates) const override;
    const IReadOnlySoccerPlayer* GetFurthestAttackingPlayer(const IReadOnlySoccerPlayer* excludePlayer,
                                                            ActionStateKey excludeActionStates) const override;
    void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>& outPlayers, glm::vec3 center,
                            float radius) const override;
    void GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>& outPlayers, glm::vec3 center, float minRadius,
                           float maxRadius) const override;
    void GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>& outPlayers, glm::vec3 center,
                                  float maximumRange, std::optional<ActionStateKey> excludeActionStates) const override;
    bool DoesTeamPossessBall() const override;
    bool HasPlayerBlockingRaycast(const Ray& ray, float dist, float radius) const override;

private:
    /// One listed footballer (or the goalkeeper) as found on the runner; all null when it does not resolve.
    struct Resolved {
        RememberedObject object;
        const IReadOnlyBasePlayer* player = nullptr;
        const IReadOnlySoccerPlayer* soccerPlayer = nullptr;
        const IReadOnlyGoalKeeper* goalkeeper = nullptr;
    };
    /// The team's networked state decoded and its members found, for the state and objects it was made from.
    struct ResolvedRoster {
        const NetworkRunner* runner = nullptr;
        std::uint64_t stateVersion = 0;    // the team's StateVersion
        std::uint64_t objectsVersion = 0;  // the runner's ObjectsVersion
        bool valid = false;
        std::int32_t count = 0;
        PlayerRef owner;
        bool isHuman = false;
        std::array<Resolved, MaxPlayers> players;
        Resolved keeper;
        /// The listed footballer at `index`, null outside the list or when it does not resolve.
        const IReadOnlySoccerPlayer* SoccerPlayer(std::int32_t index) const {
            return index >= 0 && index < count ? players[static_cast<std::size_t>(index)].soccerPlayer : nullptr;
        }
    };
    /// Made again when the team's state or runner changes, or any object is spawned or despawned (a member
    /// it found may be gone, or a listed id a client could not resolve yet may have arrived).
    const ResolvedRoster& Roster() const {
        // The state's version moves with every write or snapshot of it, the runner's objects version with
        // every spawn and despawn: together they cover the ids listed and whether each still resolves.
        const NetworkRunner* runner = Runner();
        if (_roster.valid && _roster.runner == runner && _roster.stateVersion == StateVersion() &&
            (runner == nullptr || _roster.objectsVersion == runner->ObjectsVersion()))
            return _roster;
        return ResolveRoster();
    }
    const ResolvedRoster& ResolveRoster() const;
    void Resolve(Resolved& slot, NetworkObject* object) const;
    /// Has a bit outside the excluded states (a footballer in no state, key 0, never has).
    static bool IsNotExcluded(const IReadOnlySoccerPlayer& player, ActionStateKey excludeActionStates);

    Networked<std::uint8_t> _numPlayersToSpawn{NotSpawning};
    Networked<orvo::TeamSide> _teamSide{TeamSide::None};
    Networked<NetworkLinkedList<NetworkId, MaxPlayers>> _players;
    Networked<NetworkBehaviourID> _goalkeeper;
    Networked<PlayerRef> _owner;
    Networked<bool> _isHumanTeam;

    mutable std::vector<const IReadOnlySoccerPlayer*> _playersCache;
    mutable ResolvedRoster _roster;
    std::vector<PlayerSpawnPoint> _teamSpawnPoints;
    PlayerSpawnPoint _goalkeeperSpawnPoint;
    std::vector<NetworkObject*> _playersToPositionBuffer;

    ORVO_TYPE(MPTeam, NetworkBehaviour);
};

}  // namespace orvo
