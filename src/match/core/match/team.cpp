/*
 * Builds one side's squad on the host, places it for each kick-off, and passes kick-offs and goals
 * on to its players through the installed ITeamMembers. Initialize comes first, since it stores
 * the side and the spawn points that SetupPlayerPositions hands out; SpawnTeam then fills the
 * replicated list of footballers and the goalkeeper's id. Other methods reach the players through
 * a roster that resolves those ids to this peer's objects and remembers the result. An object can
 * be missing on a peer, so callers check for null and skip it.
 */
#include "match/core/match/team.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/utils/small_utilities.h"
#include "match/core/match/ability_id_prefab_mappings.h"
#include "match/core/match/team_members.h"

namespace orvo {

ORVO_REGISTER(MPTeam) {
    type.Field("_numPlayersToSpawn", &MPTeam::_numPlayersToSpawn)
        .Field("_teamSide", &MPTeam::_teamSide)
        .Field("_players", &MPTeam::_players)
        .Field("_goalkeeper", &MPTeam::_goalkeeper)
        .Field("_owner", &MPTeam::_owner)
        .Field("IsHumanTeam", &MPTeam::_isHumanTeam);
}

namespace {

ITeamMembers& Members() {
    if (ITeamMembers::Installed == nullptr)
        throw std::logic_error("MPTeam: no footballers' module is installed to set up the players it spawns");
    return *ITeamMembers::Installed;
}

// Throws here, naming the ability id, so that an unmapped id stops the spawn before any object
// exists.
NetworkPrefabRef TemplateFor(const std::string& abilityId) {
    NetworkPrefabRef prefab = AbilityIdPrefabMappings::Get().GetNetworkPrefabRef(abilityId);
    if (!prefab.IsValid())
        throw std::runtime_error("MPTeam: no footballer template is mapped to the ability id \"" + abilityId + "\"");
    return prefab;
}

void Place(NetworkObject& player, const PlayerSpawnPoint& point) {
    Transform& transform = player.GetSceneObject().GetTransform();
    transform.SetPosition(point.Position);
    transform.SetRotation(point.Rotation);
}

}  // namespace

// May be called again: the old points are dropped first. Without a pitch no footballer points
// remain, and SetupPlayerPositions then throws as soon as it has a footballer to place.
void MPTeam::Initialize(orvo::TeamSide side, PlayerRef owner, const PitchBehaviour* pitch, bool isHumanTeam) {
    _teamSide = side;
    _owner = owner;
    _isHumanTeam = isHumanTeam;
    _teamSpawnPoints.clear();
    _goalkeeperSpawnPoint = {};
    if (pitch == nullptr)
        return;
    // The pitch lists a side's points together; the goalkeeper's is the first of its archetype.
    bool keeperFound = false;
    // Outfield points keep the pitch's order, which matters because SetupPlayerPositions picks
    // them by index.
    for (const PlayerSpawnPoint& point : pitch->GetPlayerSpawnPointsForTeam(side)) {
        if (point.PlayerType != GameplayPlayerType::GoalKeeper)
            _teamSpawnPoints.push_back(point);
        else if (!keeperFound) {
            _goalkeeperSpawnPoint = point;
            keeperFound = true;
        }
    }
}

// The data is taken by value because a coroutine can outlive its caller's argument. Players spawn
// one after another, so the list follows the line-up; an exception stops those still to come,
// including the goalkeeper.
Task<void> MPTeam::SpawnTeam(GameTeamData teamData) {
    // The networked list holds four; a longer line-up plays its first four.
    std::size_t count = std::min(teamData.SoccerPlayers.size(), MaxPlayers);
    // Published before the first spawn so that ArePlayersSpawned has its target early: a line-up
    // of five stores 4, and a list of three still counts as incomplete.
    _numPlayersToSpawn = static_cast<std::uint8_t>(count);
    _playersToPositionBuffer.reserve(MaxPlayers);
    for (std::size_t i = 0; i < count; ++i)
        co_await SpawnSoccerPlayer(teamData.SoccerPlayers[i]);
    co_await SpawnGoalkeeper(teamData.Goalkeeper);
}

Task<void> MPTeam::SpawnSoccerPlayer(GameSoccerPlayerData playerData) {
    if (Runner() == nullptr || !Runner()->IsServer())
        throw std::logic_error("MPTeam: footballers are spawned by the host");
    NetworkPrefabRef prefab = TemplateFor(playerData.Character.AbilityId);
    // Fetched before spawning, so a missing module throws before an object is created.
    ITeamMembers& members = Members();
    // The callback captures locals by reference; they live in the coroutine's frame, which stays
    // suspended here until the spawn completes.
    NetworkObject* spawned = co_await Runner()->SpawnAsync(
        prefab, glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::None(), [&](NetworkRunner&, NetworkObject& object) {
            bool added = false;
            _players.Modify([&](auto& list) { added = list.Add(object.Id()); });
            if (!added)
                throw std::logic_error("MPTeam: the team already has four footballers");
            // The object was added to the list just above, so the count already includes it: the
            // third footballer gets index 2.
            members.InitializeFootballer(object, *this, PlayerCount() - 1, playerData);
        });
    if (spawned == nullptr)
        throw std::runtime_error("MPTeam: the footballer of " + playerData.Character.CharacterId + " was not spawned");
}

Task<void> MPTeam::SpawnGoalkeeper(GameGoalkeeperData goalkeeperData) {
    if (Runner() == nullptr || !Runner()->IsServer())
        throw std::logic_error("MPTeam: goalkeepers are spawned by the host");
    NetworkPrefabRef prefab = TemplateFor(std::string(AbilityIdPrefabMappings::GoalkeeperAbilityId));
    ITeamMembers& members = Members();
    NetworkObject* spawned = co_await Runner()->SpawnAsync(
        prefab, glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::None(), [&](NetworkRunner&, NetworkObject& object) {
            auto* player = object.GetBehaviour<IReadOnlyBasePlayer>();
            // The id belongs to NetworkBehaviour, so the player view is cast across to it. Casting
            // null gives null, so the one check below covers both a missing player and an
            // unsuitable one.
            auto* behaviour = dynamic_cast<NetworkBehaviour*>(player);
            if (behaviour == nullptr)
                throw std::logic_error("MPTeam: the goalkeeper's template carries no player");
            members.InitializeGoalkeeper(object, *this, goalkeeperData);
            // A behaviour id, unlike the object ids in the footballers' list, so ResolveRoster
            // looks it up differently. It is stored only once the goalkeeper has been set up.
            _goalkeeper = behaviour->Id();
        });
    if (spawned == nullptr)
        throw std::runtime_error("MPTeam: the goalkeeper was not spawned");
}

// True once this peer can resolve the whole squad, not merely once the ids have arrived. The
// goalkeeper is spawned last and is checked too, so a team with no footballers listed or expected
// is not taken for complete.
bool MPTeam::ArePlayersSpawned() const {
    const ResolvedRoster& roster = Roster();
    if (roster.count != _numPlayersToSpawn.Get())
        return false;
    for (std::int32_t i = 0; i < roster.count; ++i) {
        if (roster.players[static_cast<std::size_t>(i)].player == nullptr)
            return false;
    }
    return roster.keeper.object.Get() != nullptr;
}

// ------------------------------------------------------------------------------------------- members

void MPTeam::Resolve(Resolved& slot, NetworkObject* object) const {
    // The same live object as before: its behaviours are fixed at spawn, so its typed views still hold.
    if (object != nullptr && slot.object.Get() == object && slot.object.IsLive())
        return;
    // The object and its views are renewed together so that they never describe different objects;
    // a null object empties the slot.
    slot.object.Remember(object);
    slot.player = object != nullptr ? object->GetBehaviour<IReadOnlyBasePlayer>() : nullptr;
    slot.soccerPlayer = object != nullptr ? object->GetBehaviour<IReadOnlySoccerPlayer>() : nullptr;
    slot.goalkeeper = object != nullptr ? object->GetBehaviour<IReadOnlyGoalKeeper>() : nullptr;
}

const MPTeam::ResolvedRoster& MPTeam::ResolveRoster() const {
    // Marked unusable until the end, so an exception on the way cannot leave a half-filled roster
    // that counts as valid.
    _roster.valid = false;
    const auto players = _players.Get();  // throws, naming the property, while the team is not spawned
    NetworkRunner* runner = Runner();
    _roster.runner = runner;
    // The versions record what this roster was resolved from, so a later change in state or
    // objects can be told apart.
    _roster.stateVersion = StateVersion();
    _roster.objectsVersion = runner != nullptr ? runner->ObjectsVersion() : 0;
    _roster.count = static_cast<std::int32_t>(players.Count());
    _roster.owner = _owner.Get();
    _roster.isHuman = _isHumanTeam.Get();
    // Runs over every slot, not just the listed ones, so leftovers are cleared: with two
    // footballers listed, slots 2 and 3 are resolved to null.
    for (std::size_t i = 0; i < MaxPlayers; ++i) {
        const bool listed = i < players.Count();
        Resolve(_roster.players[i], listed && runner != nullptr ? runner->FindObject(players[i]) : nullptr);
    }
    const NetworkBehaviourID keeperId = _goalkeeper.Get();
    NetworkBehaviour* keeper = runner != nullptr && !keeperId.IsNone() ? runner->FindBehaviour(keeperId) : nullptr;
    Resolve(_roster.keeper, keeper != nullptr ? keeper->Object() : nullptr);
    _roster.valid = true;
    return _roster;
}

// Null means either an index out of range or a listed footballer whose object this peer does not
// have.
NetworkObject* MPTeam::FootballerObject(std::int32_t playerIndex) const {
    const ResolvedRoster& roster = Roster();
    if (playerIndex < 0 || playerIndex >= roster.count)
        return nullptr;
    return roster.players[static_cast<std::size_t>(playerIndex)].object.Get();
}

NetworkObject* MPTeam::GoalkeeperObject() const {
    return Roster().keeper.object.Get();
}

// Places the goalkeeper and gives each footballer a point, preferring a matching player type.
// Returns the footballer put on the kick-off point, or null when the other side kicks off or no
// point used is marked as one.
NetworkObject* MPTeam::SetupPlayerPositions(orvo::TeamSide teamToKickOff) {
    _playersToPositionBuffer.clear();
    for (std::int32_t i = 0; i < PlayerCount(); ++i) {
        if (NetworkObject* footballer = FootballerObject(i))
            _playersToPositionBuffer.push_back(footballer);
    }
    if (NetworkObject* keeper = GoalkeeperObject())
        Place(*keeper, _goalkeeperSpawnPoint);
    const bool kicking = TeamSide() == teamToKickOff;
    // The first point is reserved for the side kicking off. With four footballers that side uses
    // points 0 to 3 and the other 1 to 4, so the latter needs five outfield points.
    const std::size_t start = kicking ? 0 : 1;
    NetworkObject* kickOffPlayer = nullptr;
    // Stops once everyone is placed, so footballers missing on this peer do not demand points of
    // their own.
    for (std::size_t k = start; k < start + static_cast<std::size_t>(PlayerCount()) && !_playersToPositionBuffer.empty(); ++k) {
        if (k >= _teamSpawnPoints.size())
            throw std::logic_error("MPTeam: the pitch has too few spawn points for the side's footballers");
        const PlayerSpawnPoint& point = _teamSpawnPoints[k];
        auto chosen = std::find_if(_playersToPositionBuffer.begin(), _playersToPositionBuffer.end(), [&](NetworkObject* o) {
            auto* player = o->GetBehaviour<IReadOnlyBasePlayer>();
            return player != nullptr && player->PlayerType() == point.PlayerType;
        });
        // With no matching type left, the first footballer still waiting takes the point, so that
        // nobody stays unplaced.
        if (chosen == _playersToPositionBuffer.end())
            chosen = _playersToPositionBuffer.begin();
        Place(**chosen, point);
        if (point.IsKickOffPoint && kicking)
            kickOffPlayer = *chosen;
        // Removing the chosen one keeps a footballer from being placed twice.
        _playersToPositionBuffer.erase(chosen);
    }
    return kickOffPlayer;
}

void MPTeam::OnKickOff() {
    ITeamMembers& members = Members();
    if (NetworkObject* keeper = GoalkeeperObject())
        members.OnKickOff(*keeper);
    for (std::int32_t i = 0; i < PlayerCount(); ++i) {
        if (NetworkObject* footballer = FootballerObject(i))
            members.OnKickOff(*footballer);
    }
}

// Both sides' players can be told through this: the scoring side is passed along and not compared
// with this team's own.
void MPTeam::NotifyGoalScored(orvo::TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    ITeamMembers& members = Members();
    for (std::int32_t i = 0; i < PlayerCount(); ++i) {
        if (NetworkObject* footballer = FootballerObject(i))
            members.OnGoalScored(*footballer, scoringSide, scorer);
    }
    if (NetworkObject* keeper = GoalkeeperObject())
        members.OnGoalScored(*keeper, scoringSide, scorer);
}

// ------------------------------------------------------------------------------------------- colours

bool MPTeam::IsLocalHumanTeam() const {
    // Tested before the roster is touched, because resolving it throws while the team is not
    // spawned; the colours then come out as for a non-local team.
    if (Runner() == nullptr)
        return false;
    const ResolvedRoster& roster = Roster();
    // Ownership alone is not enough: a team owned by the local player but not marked human counts
    // as non-local.
    return roster.owner == Runner()->LocalPlayer() && roster.isHuman;
}


// The answer depends on the peer asking, so one team can have different colours on two machines.
glm::vec4 MPTeam::PrimaryColor() const {
    return TeamColourUtils::Current().GetTeamPrimaryColor(IsLocalHumanTeam());
}
glm::vec4 MPTeam::SecondaryColor() const {
    return TeamColourUtils::Current().GetTeamSecondaryColor(IsLocalHumanTeam());
}
glm::vec4 MPTeam::TertiaryColor() const {
    return TeamColourUtils::Current().GetTeamTertiaryColor(IsLocalHumanTeam());
}

}  // namespace orvo
