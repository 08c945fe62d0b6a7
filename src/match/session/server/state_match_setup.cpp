// The set-up: the shared match objects, the players admitted, both teams, one user per player, and the
// clients' readiness; SetupFail after 25 s of unscaled time, counted from the entry or, when later, from the
// moment the last participant joined.
#include <algorithm>

#include "match/core/field/playing_field.h"
#include "match/core/shared/unscaled_time.h"
#include "match/session/runner/fusion_utils.h"
#include "match/session/server/server_match_states.h"

namespace orvo {

namespace {
const glm::quat kIdentity(1, 0, 0, 0);
}

// Picks how many users the match waits for: one in GameMode::Single, otherwise two, which is also
// the count when there is no state data. The joining, readiness and client checks below all
// compare against it.
void ServerMatchState_MatchSetup::Init(const std::shared_ptr<StateMachineData>& data) {
    ServerMatchState::Init(data);
    _requiredUserCount = _serverMatchStateData && _serverMatchStateData->FusionGameMode == GameMode::Single ? 1 : 2;
}

// Resets what a former entry left behind, sets the deadline and spawns the three shared objects.
// The references that later steps need are stored in the shared data by the spawn callbacks, so
// those steps test them for null where they can do without.
void ServerMatchState_MatchSetup::OnEnter() {
    ServerMatchStateMachineData& data = Data();
    NetworkRunner& runner = Runner();
    _substate = SetupSubstate::WaitingForReadyForSpawnTeams;
    // The injected clock is used when there is one. OnPlayerJoined and FixedUpdateNetwork choose
    // their clock in the same way, which keeps the times comparable. Entered at 100 s, the set-up
    // is given up at 125 s.
    _timeoutTimestamp = (data.UnscaledNow ? data.UnscaledNow() : UnscaledTime::Now()) + TimeoutTime;
    _players.clear();
    _players.reserve(2);
    // While this is false, FixedUpdateNetwork does not ask _spawnTeamsTask anything, as no team
    // task belongs to this entry yet.
    _spawnStarted = false;
    _allJoined = false;

    runner.Spawn(data.MPGameModePrefab, glm::vec3(0), kIdentity, PlayerRef::None(),
                 [&data](NetworkRunner&, NetworkObject& object) {
                     // Only the game mode is mandatory on this template. A missing MatchStatus or
                     // TeamManager is stored as null, and a missing TeamManager later makes the
                     // team task fail.
                     MPGameMode* mode = object.GetBehaviour<MPGameMode>();
                     if (mode == nullptr)
                         throw std::logic_error("The game-mode template carries no MPGameMode");
                     data.MPGameMode = mode;
                     data.MatchStatus = object.GetBehaviour<MatchStatus>();
                     data.TeamManager = object.GetBehaviour<TeamManager>();
                     if (data.ServerStatusReporter && data.MatchStatus != nullptr)
                         data.ServerStatusReporter->OnMatchStatusSpawned(*data.MatchStatus);
                     mode->Initialize(data.FTUETracking, data.ServerEventManager);
                     // A server without a playing field skips the registration and still plays the
                     // match.
                     if (MPPlayingField* field = MPPlayingField::Instance()) {
                         field->RegisterMatchStatus(data.MatchStatus.Get());
                         field->RegisterMatchTracker(&mode->Tracker());
                     }
                     object.GetSceneObject().SetName(mode->GetType().Name());
                 });
    // Without a pitch the ball starts at the origin, unrotated.
    glm::vec3 ballPosition = data.PitchBehaviour != nullptr ? data.PitchBehaviour->BallSpawnPosition : glm::vec3(0);
    glm::quat ballRotation = data.PitchBehaviour != nullptr ? data.PitchBehaviour->BallSpawnRotation : kIdentity;
    runner.Spawn(data.SoccerBallPrefab, ballPosition, ballRotation, PlayerRef::None(),
                 [&data, ballPosition](NetworkRunner&, NetworkObject& object) {
                     MPSoccerBall* ball = object.GetBehaviour<MPSoccerBall>();
                     if (ball == nullptr)
                         throw std::logic_error("The ball template carries no MPSoccerBall");
                     data.SoccerBall = ball;
                     // The position was captured by value, so the callback does not depend on a
                     // local variable of OnEnter.
                     ball->Init(ballPosition);
                     if (IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator) {
                         if (auto* readOnly = dynamic_cast<const IReadOnlySoccerBall*>(ball))
                             locator->RegisterSoccerBall(readOnly);
                     }
                     object.GetSceneObject().SetName("MPSoccerBall");
                 });
    runner.Spawn(data.StateCommandSystemPrefab, glm::vec3(0), kIdentity, PlayerRef::None(),
                 [&data](NetworkRunner&, NetworkObject& object) {
                     data.ClientStateCommandSystem = object.GetBehaviour<ClientStateCommandSystem>();
                     if (data.ClientStateCommandSystem == nullptr)
                         throw std::logic_error("The command-system template carries no ClientStateCommandSystem");
                     object.GetSceneObject().SetName("StateCommandSystem");
                 });
}

// The ball's collision is switched on only when the match goes on. If a complete reason is already
// set, as after SetupFail, the ball is left as it is.
void ServerMatchState_MatchSetup::OnExit() {
    if (Data().GameplayCompleteReason == GameplayCompleteReason::None && Data().SoccerBall != nullptr)
        Data().SoccerBall->SetCollisionActive(true);
}

// Admits a player in three steps: a free seat, the identity check, then the list. With two
// required users a third connection is turned away before its id is even read.
void ServerMatchState_MatchSetup::OnPlayerJoined(PlayerRef player) {
    if (static_cast<int>(_players.size()) >= _requiredUserCount) {
        DisconnectClient(player);
        return;
    }
    // A join is accepted only for a participant of the match, and each participant only once.
    if (Runner().Mode() != GameMode::Single && player != Runner().LocalPlayer()) {
        std::string id = FusionUtils::GetUserId(Runner(), player);
        const GameplayData& record = Data().GameplayData;
        // An empty id is ruled out first, so a connection without an id cannot match a team record
        // whose id is empty as well.
        bool participant = !id.empty() && (id == record.homeTeam.PlayerProfile.UserID ||
                                           id == record.awayTeam.PlayerProfile.UserID);
        bool taken = false;
        // Compares user ids and not PlayerRefs, since a second connection of the same user has a
        // different PlayerRef.
        for (PlayerRef admitted : _players)
            taken = taken || FusionUtils::GetUserId(Runner(), admitted) == id;
        if (!participant || taken) {
            DisconnectClient(player);
            return;
        }
    }
    _players.push_back(player);
    if (static_cast<int>(_players.size()) != _requiredUserCount)
        return;
    // Guards the extension so that it is granted once per entry. A participant who leaves and
    // comes back fills the list again but does not move the deadline a second time.
    if (!_allJoined) {
        // The set-up's time runs from the moment everyone is in: a peer that learnt of its match late (a
        // loaded machine, a slow matchmaking answer) still gets the whole of it for its own set-up. A
        // participant who never comes is still given up on the set-up time after entry.
        _allJoined = true;
        const ServerMatchStateMachineData& data = Data();
        const double now = data.UnscaledNow ? data.UnscaledNow() : UnscaledTime::Now();
        // With entry at 100 s the deadline is 125 s; if the last participant joins at 110 s, it
        // becomes 135 s. The maximum keeps the deadline from ever moving backwards.
        _timeoutTimestamp = std::max(_timeoutTimestamp, now + TimeoutTime);
    }
    if (Data().CloseSession)
        Data().CloseSession();  // no further peer can join
}

void ServerMatchState_MatchSetup::OnPlayerLeft(PlayerRef player) {
    // Until the teams are made a participant may come back on a new connection (its seat ticket takes the
    // seat over): the connection it left holds no seat and is not counted as ready.
    if (_substate != SetupSubstate::WaitingForReadyForSpawnTeams)
        return;
    // The list and the game mode's ready count are corrected together, because FixedUpdateNetwork
    // wants both to equal the required number before it makes the teams.
    std::erase(_players, player);
    if (Data().MPGameMode != nullptr)
        Data().MPGameMode->ForgetReadyPlayer(player);
}

// Moves the set-up on by at most a few substates per tick. The deadline is tested first and so
// applies to every substate.
void ServerMatchState_MatchSetup::FixedUpdateNetwork() {
    ServerMatchStateMachineData& data = Data();
    double now = data.UnscaledNow ? data.UnscaledNow() : UnscaledTime::Now();
    if (now >= _timeoutTimestamp) {
        // A team task that is still running delays the end: the tick returns, and a later one ends
        // the match once the task is complete. Ending earlier would leave the coroutine working on
        // a match that is already over.
        if (!_spawnStarted || _spawnTeamsTask.IsCompleted())
            EndMatch(GameplayCompleteReason::SetupFail);
        return;
    }
    switch (_substate) {
        case SetupSubstate::WaitingForReadyForSpawnTeams:
            if (data.MPGameMode != nullptr && data.MPGameMode->PlayersReadyForSpawn() == _requiredUserCount &&
                static_cast<int>(_players.size()) == _requiredUserCount) {
                // Set before the task starts. From here on OnPlayerLeft no longer removes anyone,
                // so the teams and the users are made for the same players.
                _substate = SetupSubstate::TeamsSpawning;
                _spawnStarted = true;
                _spawnTeamsTask = TrySpawnTeams();
            }
            break;
        case SetupSubstate::TeamsSpawning:
            // The task is polled once per tick, so loading the teams never blocks the simulation.
            if (!_spawnTeamsTask.IsCompleted())
                break;
            if (_spawnTeamsTask.IsFaulted() || _spawnTeamsTask.IsCancelled()) {
                // A match whose teams could not be made cannot be played.
                EndMatch(GameplayCompleteReason::SetupFail);
                return;
            }
            if (data.TeamManager != nullptr)
                data.TeamManager->SetupForKickOff();
            // Loops over a copy, so that a change to _players during a spawn cannot invalidate the
            // iteration.
            for (PlayerRef player : std::vector<PlayerRef>(_players)) {
                Runner().Spawn(data.UserPrefab, glm::vec3(0), kIdentity, player,
                               [this, player](NetworkRunner&, NetworkObject& object) { OnBeforeSpawnedUser(object, player); });
            }
            // Must be assigned before the call, because ClientSetup may move the substate on
            // itself and a later assignment would undo that. Calling it here saves a tick when the
            // clients are ready already.
            _substate = SetupSubstate::ClientSetup;
            ClientSetup();
            break;
        case SetupSubstate::ClientSetup:
            ClientSetup();
            break;
        case SetupSubstate::WaitingForClientReady:
            WaitingForClientReady();
            break;
        default:
            break;
    }
}

// Ties the spawned user to its player and side. The entry it makes in UserObjects is what the two
// readiness checks count.
void ServerMatchState_MatchSetup::OnBeforeSpawnedUser(NetworkObject& object, PlayerRef player) {
    ServerMatchStateMachineData& data = Data();
    BaseUser* user = object.GetBehaviour<BaseUser>();
    if (user == nullptr)
        throw std::logic_error("The user template carries no BaseUser");
    // In single player the id comes from the match record, otherwise from the player's connection.
    std::string id = Runner().IsSinglePlayer() ? data.GameplayData.LocalUserId : FusionUtils::GetUserId(Runner(), player);
    // Whoever is not the home user is given the away side; there is no third outcome.
    TeamSide side = data.GameplayData.homeTeam.PlayerProfile.UserID == id ? TeamSide::Home : TeamSide::Away;
    Runner().SetPlayerObject(player, &object);
    std::string name = object.GetSceneObject().GetName();
    // The suffix is the map's size before this user is added, so the first user ends in "-0" and
    // the second in "-1". Adding the user first would shift both numbers.
    object.GetSceneObject().SetName(name + "-" + std::to_string(data.UserObjects.size()));
    data.UserObjects[player] = user;
    user->Initialize(side, data.MPGameMode.Get());
}

// Starts one team task per player and completes when all have. A failure in one of them surfaces
// as a faulted task, which FixedUpdateNetwork turns into SetupFail.
Task<void> ServerMatchState_MatchSetup::TrySpawnTeams() {
    std::vector<Task<void>> tasks;
    tasks.reserve(2);
    for (PlayerRef player : std::vector<PlayerRef>(_players))
        tasks.push_back(InitialiseUserTeams(player));
    co_await WhenAll(std::move(tasks));
}

// With two players each call makes the team of its own player. In single player the one call makes
// both teams, as nobody else would make the opponent's.
Task<void> ServerMatchState_MatchSetup::InitialiseUserTeams(PlayerRef player) {
    ServerMatchStateMachineData& data = Data();
    if (data.TeamManager == nullptr)
        throw std::logic_error("The match has no team manager");
    const GameplayData& record = data.GameplayData;
    if (!Runner().IsSinglePlayer()) {
        bool home = record.homeTeam.PlayerProfile.UserID == FusionUtils::GetUserId(Runner(), player);
        TeamSide side = home ? TeamSide::Home : TeamSide::Away;
        co_await data.TeamManager->InitializeTeam(side, home ? record.homeTeam : record.awayTeam, player,
                                                  data.PitchBehaviour, true);
        co_return;
    }
    // The last argument of InitializeTeam differs between the sides: if the home profile carries
    // the local user id, home gets true and away false, otherwise the reverse.
    bool humanIsHome = record.homeTeam.PlayerProfile.UserID == record.LocalUserId;
    Task<void> home = data.TeamManager->InitializeTeam(TeamSide::Home, record.homeTeam, player, data.PitchBehaviour, humanIsHome);
    Task<void> away = data.TeamManager->InitializeTeam(TeamSide::Away, record.awayTeam, player, data.PitchBehaviour, !humanIsHome);
    co_await WhenAll(std::move(home), std::move(away));
}

// The count is tested first, so the clients' states are looked at only when the required user
// objects exist.
bool ServerMatchState_MatchSetup::IsClientSetupFinishedReady() const {
    return static_cast<int>(Data().UserObjects.size()) >= _requiredUserCount &&
           AreAllClientsInState(ClientMatchStateName::MatchSetupComplete);
}

bool ServerMatchState_MatchSetup::IsReadyForMatchStart() const {
    return static_cast<int>(Data().UserObjects.size()) >= _requiredUserCount &&
           AreAllClientsInState(ClientMatchStateName::ReadyForMatchStart);
}

// Waits for the clients to finish their own set-up, then either leaves for the tutorial or starts
// the second wait, for readiness to start.
void ServerMatchState_MatchSetup::ClientSetup() {
    if (!IsClientSetupFinishedReady())
        return;
    if (Data().ServerCompleteSetupHandle)
        Data().ServerCompleteSetupHandle->TrySetResult(GameplayCompleteData{});
    // The tutorial leaves at once: it gets no ExitMatchMakingScreen command and does not wait for
    // ReadyForMatchStart.
    if (Data().GameplayData.MPGameModeName == MPGameModeName::FTUE) {
        Switch(ServerMatchStateName::FTUE);
        return;
    }
    // Scheduled a little ahead in simulation time, so that the command can reach the clients
    // before it is due.
    if (Data().ClientStateCommandSystem != nullptr)
        Data().ClientStateCommandSystem->IssueCommand(ClientStateCommandName::ExitMatchMakingScreen, ExitScreenSyncDelay);
    _substate = SetupSubstate::WaitingForClientReady;
    WaitingForClientReady();
}

void ServerMatchState_MatchSetup::WaitingForClientReady() {
    if (IsReadyForMatchStart())
        Switch(ServerMatchStateName::MatchStart);
}

}  // namespace orvo
