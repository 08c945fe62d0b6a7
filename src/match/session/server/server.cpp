/*
 * Runs the authoritative side of a match by building its state machine, feeding it connection
 * events and stepping it on the runner's ticks. Initialize gathers everything the states need into
 * one data record, creates the machine from it, subscribes to the monitors and only then starts
 * it. From there on most methods just forward to the machine and do nothing while there is none.
 * Deinitialize undoes the wiring when the runner shuts down.
 */
#include "match/session/server/server.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "match/session/connection/status_monitors.h"

namespace orvo {

ORVO_REGISTER(Server) {
    // The value has to be in place before Initialize, which hands it to the disconnect monitor.
    type.Field("_reconnectionTime", &Server::_reconnectionTime);
}

void Server::Initialize(NetworkRunner& runner, const GameplayData& gameplayData, const PitchBehaviour* pitch,
                        std::shared_ptr<IGameplaySessionHandle> sessionHandle,
                        std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> setupHandle,
                        std::shared_ptr<IFTUEProgressionTracking> ftueTracking,
                        std::shared_ptr<IGameServerWorkerDelegate> workerDelegate,
                        ConnectionStatusManager& connectionStatusManager) {
    NetworkPrefabRef gameModePrefab;
    // The prefab is chosen before anything is registered, so an unknown mode throws without
    // leaving a ticker on the runner.
    switch (gameplayData.MPGameModeName) {
        case MPGameModeName::Classic:
            gameModePrefab = _mpClassicGameModePrefab;
            break;
        case MPGameModeName::FTUE:
            gameModePrefab = _mpFtueGameModePrefab;
            break;
        default:
            throw std::out_of_range("Server::Initialize: unknown game mode " +
                                    std::to_string(static_cast<int>(gameplayData.MPGameModeName)));
    }
    _runner = &runner;
    // The runner gets this ticker instead of the Server itself; _self is kept because Deinitialize
    // needs the same object to take it off again.
    _self = std::make_shared<Ticker>(*this);
    runner.AddGlobal(_self);

    auto data = std::make_shared<ServerMatchStateMachineData>();
    data->UserPrefab = _userPrefab;
    data->SoccerBallPrefab = _soccerBallPrefab;
    data->StateCommandSystemPrefab = _stateCommandSystemPrefab;
    data->MPGameModePrefab = gameModePrefab;
    data->FusionGameMode = gameplayData.FusionGameMode;
    data->Runner = &runner;
    data->GameplayData = gameplayData;
    data->PitchBehaviour = pitch;
    data->GameplaySessionHandle = std::move(sessionHandle);
    data->ServerCompleteSetupHandle = std::move(setupHandle);
    data->FTUETracking = std::move(ftueTracking);
    data->ServerStatusReporter = std::make_shared<ServerStatusReporter>(std::move(workerDelegate));
    // This points at a member of the Server, so whoever holds the data must not use it after the
    // Server is gone.
    data->ServerEventManager = &_eventManager;
    data->CloseSession = closeSession;
    _collisionManager = std::make_shared<CollisionManager>();
    // The physics world the match's colliders join: that of the scene the runner spawns into.
    Scene* spawnScene = runner.SpawnScene();
    // Without a spawn scene the main scene manager is used.
    _collisionManager->Initialize(runner, spawnScene != nullptr ? spawnScene->Manager() : SceneManager::Main(),
                                  _collisionManager);
    _matchStateMachine = std::make_unique<ServerMatchStateMachine>(data);

    auto quit = std::make_shared<QuitRequestMonitor>();
    quit->Init(&runner);
    // This handler and those below capture this, so their subscriptions are kept in _subscriptions
    // and end together in Deinitialize.
    _subscriptions.push_back(quit->PlayerRequestDisconnect.Subscribe([this](PlayerRef player) {
        if (_matchStateMachine)
            _matchStateMachine->OnPlayerRequestDisconnect(player);
    }));
    auto disconnect = std::make_shared<DisconnectMonitor>();
    // The monitor raises single and group disconnects separately, and each has its own entry into
    // the state machine.
    disconnect->Init(_reconnectionTime, MaxClientNumber);
    _subscriptions.push_back(disconnect->DisconnectedSingle.Subscribe([this](PlayerRef player) {
        if (_matchStateMachine)
            _matchStateMachine->OnDisconnectedSingle(player);
    }));
    _subscriptions.push_back(disconnect->DisconnectedGroup.Subscribe([this](std::vector<PlayerRef> players) {
        if (_matchStateMachine)
            _matchStateMachine->OnDisconnectedGroup(players);
    }));
    auto latency = std::make_shared<LatencyMonitor>();
    latency->Init(&runner, runner.IsSinglePlayer(), gameplayData.MatchQualityData.ServerDisconnectPingThreshold, 2);
    _subscriptions.push_back(latency->ServerRequestedDisconnect.Subscribe([this](PlayerRef player) {
        if (_matchStateMachine)
            _matchStateMachine->OnServerRequestedDisconnect(player);
    }));
    connectionStatusManager.AddConnectionHandler(quit);
    // When this manager is the one FusionManager owns, its OnConnectRequest finds this monitor by
    // type and calls Forgive, so that a player who takes over the seat again does not count as
    // disconnected.
    connectionStatusManager.AddConnectionHandler(disconnect);
    connectionStatusManager.AddConnectionHandler(latency);
    _subscriptions.push_back(connectionStatusManager.PlayerJoined.Subscribe([this](PlayerRef player) {
        if (_matchStateMachine)
            _matchStateMachine->OnPlayerJoined(player);
    }));
    _subscriptions.push_back(connectionStatusManager.PlayerLeft.Subscribe([this](PlayerRef player) {
        if (_matchStateMachine)
            _matchStateMachine->OnPlayerLeft(player);
    }));
    // Starting comes last, so an event raised while the first state is entered already finds its
    // handler.
    _matchStateMachine->Run();
}

void Server::FixedUpdateNetwork() {
    // Called by the ticker only (the Server itself is not registered with the runner).
    if (_matchStateMachine && _runner != nullptr && !_runner->IsShutdown() && _runner->IsRunning())
        _matchStateMachine->FixedUpdateNetwork();
}

void Server::ForceQuit() {
    if (_matchStateMachine)
        _matchStateMachine->ForceQuit();
}

void Server::OnPrematureShutdown() {
    if (_matchStateMachine)
        _matchStateMachine->OnPrematureShutdown();
}

void Server::OnSinglePlayerSuspendTimeout() {
    if (_matchStateMachine)
        _matchStateMachine->OnSingleplayerSuspendTimeout();
}

// The reason plays no part: each shutdown gets the same teardown.
void Server::OnShutdown(ShutdownReason) {
    Deinitialize();
}

bool Server::IsMatchComplete() const {
    // Deinitialize stops the state machine but does not destroy it, so this can still be asked
    // after a shutdown. Before Initialize the answer is false.
    return _matchStateMachine && _matchStateMachine->CurrentStateName() == ServerMatchStateName::MatchEnd;
}

void Server::GetUsers(std::map<PlayerRef, IBaseUser*>& users) const {
    if (_matchStateMachine)
        _matchStateMachine->GetUsers(users);
    else
        users.clear();
}

void Server::Deinitialize() {
    // The machine stops first, while its subscriptions and the collision manager still exist. A
    // repeated call finds the subscriptions empty and the collision manager and ticker null, so
    // only Stop is called again.
    if (_matchStateMachine)
        _matchStateMachine->Stop();
    _subscriptions.clear();
    if (_collisionManager)
        _collisionManager->Deinitialize();
    _collisionManager.reset();
    // _runner stays set after teardown, so it is _self that tells whether the ticker is still
    // registered.
    if (_runner != nullptr && _self) {
        _runner->RemoveGlobal(*_self);
    }
    _self.reset();
}

}  // namespace orvo
