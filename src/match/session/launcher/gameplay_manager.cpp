/*
 * Runs a match on this peer from set-up to unloading. InititializeAndStartGame prepares the local
 * client, the footballer models and the server object before it starts the runner, then waits for
 * the set-up tasks of the sides that run here. OnFusionStarted, called during the start, attaches
 * the listeners and initialises the server; Frame then drives the runner and the client. The end
 * comes through OnShutdown when the runner stops, or through Unload. Since a server object can
 * exist on a peer that turns out to be a client, runtime paths also ask the runner for its role.
 */
#include "match/session/launcher/gameplay_manager.h"

#include "match/session/runner/fusion_utils.h"

#include <cmath>
#include <stdexcept>

#include "assets/asset_management/asset_management_facade.h"
#include "foundation/lifetime/app_flow_observable.h"
#include "foundation/logging/debug_build_info.h"
#include "match/session/runner/network_stats.h"

namespace orvo {

namespace {

/// The match a development build's build-info strip shows: the room, the opponent and how it is played.
void ShowOnBuildInfo(const GameplayData& data, GameMode mode) {
    IDebugBuildInfoPresenter* info = DebugBuildInfo::Presenter();
    // A dedicated server has no local user, so there is no opponent to name.
    if (info == nullptr || mode == GameMode::Server)
        return;
    const bool localIsHome = data.homeTeam.PlayerProfile.UserID == data.LocalUserId;
    const GamePlayerProfileData& opponent = localIsHome ? data.awayTeam.PlayerProfile : data.homeTeam.PlayerProfile;
    info->GameSessionShow(data.RoomCode, opponent.Name);
    std::string server = GameModeName(mode);
    if (!data.FusionRegion.empty())
        server += " @ " + data.FusionRegion;
    info->GameSessionSetServerInfo(server);
}

}  // namespace

GameplayManager::GameplayManager(float matchLengthSeconds) : _scene(matchLengthSeconds) {
    // Set before any local client exists, so the client is looked up at each call. The callback
    // holds this object's address, which copying would leave pointing at the wrong manager.
    _fusion.onInput = [this](NetworkRunner& runner, NetworkInput& input) {
        if (_localClient)
            _localClient->GetClientInput(runner, input);
    };
}

GameplayManager::~GameplayManager() {
    // Runs while all members still exist; the server belongs to _scene and the runner to _fusion.
    Unload();
}

Task<GameplaySetupResult> GameplayManager::InititializeAndStartGame(
    GameplayData gameplayData, std::shared_ptr<IGameplaySessionHandle> sessionHandle,
    std::shared_ptr<IFTUEProgressionTracking> ftueTracking,
    std::shared_ptr<IAchievementProgressionTracking> achievementTracking,
    std::shared_ptr<IGameServerWorkerDelegate> workerDelegate) {
    if (sessionHandle == nullptr)
        throw std::invalid_argument("GameplayManager: a match needs its session handle");
    _gameplayData = std::move(gameplayData);
    // An empty key leaves the seat key as it was.
    if (std::string key = FusionUtils::SettleClientHostedRole(_gameplayData); !key.empty())
        _fusion.seatKey = std::move(key);
    _gameplaySessionHandle = std::move(sessionHandle);
    _ftueTracking = std::move(ftueTracking);
    _gameServerWorkerDelegate = std::move(workerDelegate);
    _gameMode = _gameplayData.FusionGameMode;
    _serverCompleteSetup = std::make_shared<TaskCompletionSource<GameplayCompleteData>>();
    auto clientSetup = std::make_shared<TaskCompletionSource<GameplayCompleteData>>();
    // Filled only where this peer may serve other users. AutoHostOrClient is included because its
    // role is not known before the start.
    if (_gameMode == GameMode::Server || _gameMode == GameMode::Host || _gameMode == GameMode::AutoHostOrClient)
        _fusion.admittedUserIds = {_gameplayData.homeTeam.PlayerProfile.UserID, _gameplayData.awayTeam.PlayerProfile.UserID};

    if (_gameMode != GameMode::Server) {
        if (!makeLocalClient)
            throw std::logic_error("GameplayManager: a match with a local player needs its local client side");
        _localClient = makeLocalClient();
        if (_localClient == nullptr)
            throw std::logic_error("GameplayManager: the local client side was not made");
        // Only the preparation is awaited here. The client completes clientSetup later, and that
        // task is awaited after the runner has started.
        co_await _localClient->Init(_gameplayData, *_gameplaySessionHandle, clientSetup, achievementTracking);
    }
    // The footballers' models of both squads and both goalkeepers, before anything of the match is spawned.
    if (_characterPrefabCache == nullptr)
        _characterPrefabCache =
            std::make_unique<CharacterPrefabCache>(assets != nullptr ? *assets : AssetManagementFacade::Instance());
    co_await _characterPrefabCache->WarmCacheForMatchAsync(_gameplayData);
    // AutoHostOrClient gets a server as well, because OnFusionStarted needs it at once if this
    // peer becomes the host. If it becomes a client, the server is left uninitialised.
    if (_gameMode != GameMode::Client) {
        FusionManager* fusion = &_fusion;
        _server = &_scene.CreateServer(_gameMode, [fusion] { fusion->CloseSession(); });
    }
    std::string userId = _gameMode == GameMode::Server ? std::string() : _gameplayData.LocalUserId;
    NetworkRunner* runner = co_await _fusion.StartAsync(_gameMode, _gameplayData.RoomCode, userId,
                                                        _gameplayData.FusionAuthValues, _gameplayData.FusionRegion,
                                                        [this](NetworkRunner& started) { OnFusionStarted(started); });
    // Returns before either set-up task is awaited, since without a runner the match cannot be set
    // up. No metric trackers are handed out.
    if (runner == nullptr) {
        co_return GameplaySetupResult{
            GameplayCompleteData{GameplayResultValidity::FusionStartFail, MatchEarlyExitErrorCode::FusionStartFail, nullptr},
            {}};
    }
    if (_localClient)
        _quitListener = _localClient->QuitRequest.Subscribe([this] { RequestQuit(); });
    // The switch below has no case for the automatic mode, which would end as UnknownError if it
    // were not resolved here.
    if (_gameMode == GameMode::AutoHostOrClient)
        _gameMode = runner->IsServer() ? GameMode::Host : GameMode::Client;
    if (runner->IsPlayer() && _localClient)
        _localClient->OnGameModeKnown(_gameMode);
    ShowOnBuildInfo(_gameplayData, _gameMode);
    if (_gameMode == GameMode::Single) {
        if (appFlow == nullptr)
            appFlow = std::make_shared<AppFlowObservable>();
        // Seconds to whole milliseconds, rounded to the nearest: a time-out of 2.5 s gives 2500.
        auto threshold = static_cast<std::int32_t>(std::lround(_fusion.transportArgs.connectTimeoutSeconds * 1000.0));
        _inactivityTracker =
            std::make_unique<MatchInactivityTracker>(*appFlow, threshold, [this] { OnSingleplayerSuspendTimeout(); });
    }
    std::shared_ptr<const NetworkRunner> started = _fusion.SharedRunner();

    GameplayCompleteData outcome{GameplayResultValidity::UnknownError, MatchEarlyExitErrorCode::UnknownError, nullptr};
    switch (_gameMode) {
        case GameMode::Single:
        case GameMode::Host: {
            // Both sides run here, so both must report. The client's outcome is returned only when
            // the server succeeded and the client did not; if both failed, the server's error is
            // the one reported.
            GameplayCompleteData server = co_await _serverCompleteSetup->GetTask();
            GameplayCompleteData client = co_await clientSetup->GetTask();
            const bool clientFailedAlone = server.MatchEarlyExitErrorCode == MatchEarlyExitErrorCode::None &&
                                           client.MatchEarlyExitErrorCode != MatchEarlyExitErrorCode::None;
            outcome = clientFailedAlone ? client : server;
            break;
        }
        case GameMode::Server:
            outcome = co_await _serverCompleteSetup->GetTask();
            break;
        case GameMode::Client:
            outcome = co_await clientSetup->GetTask();
            break;
        default:
            break;
    }
    co_return GameplaySetupResult{outcome, {std::make_shared<PingTracker>(started)}};
}

// Each peer listens for the shutdown, but only a client for the loss of its server. The server is
// initialised here, with a runner that already knows its role.
void GameplayManager::OnFusionStarted(NetworkRunner& runner) {
    ConnectionStatusManager& connections = _fusion.GetConnectionStatusManager();
    _shutdownListener = connections.Shutdown.Subscribe([this](ShutdownReason reason) { OnShutdown(reason); });
    if (runner.IsClient() && _localClient) {
        _disconnectListener = connections.DisconnectedFromServer.Subscribe([this](DisconnectReason) {
            if (_localClient)
                _localClient->OnDisconnectedFromServer();
        });
    }
    if (runner.IsServer() && _server != nullptr) {
        _server->Initialize(runner, _gameplayData, &_scene.Pitch(), _gameplaySessionHandle, _serverCompleteSetup,
                            _ftueTracking, _gameServerWorkerDelegate, connections);
    }
}

void GameplayManager::OnShutdown(ShutdownReason reason) {
    // Dropped first, so that no suspend time-out is raised for a match that is ending.
    _inactivityTracker.reset();
    NetworkRunner* runner = _fusion.Runner();
    const bool server = _server != nullptr && runner != nullptr && runner->IsServer();
    if (server) {
        // A match cut short is reported before the general shutdown handling, and Deinitialize
        // comes last because both calls still need the server set up.
        if (!_server->IsMatchComplete())
            _server->OnPrematureShutdown();
        _server->OnShutdown(reason);
    } else if (_localClient && !_localClient->IsMatchComplete()) {
        // On a peer that does not serve, a runner that stops before the match is complete counts
        // as losing the server.
        _localClient->CompleteMatch(GameplayCompleteReason::DisconnectedFromServer);
    }
    _quitListener.Dispose();
    if (server)
        _server->Deinitialize();
}

void GameplayManager::OnSingleplayerSuspendTimeout() {
    NetworkRunner* runner = _fusion.Runner();
    if (_server != nullptr && runner != nullptr && runner->IsServer())
        _server->OnSinglePlayerSuspendTimeout();
}

void GameplayManager::Frame(float deltaSeconds) {
    NetworkRunner* runner = _fusion.Runner();
    if (runner == nullptr)
        return;
    // A starting runner is updated too, but the steps further down wait until it is running. The
    // state is asked again afterwards because the update may have changed it.
    if (runner->IsStarting() || runner->IsRunning())
        runner->Update(deltaSeconds);
    if (!runner->IsRunning())
        return;
    _fusion.Update();
    if (_localClient)
        _localClient->Frame(*runner);
    if (IDebugBuildInfoPresenter* info = DebugBuildInfo::Presenter()) {
        // The round trip to the server, on a client of another peer's server; none where this peer serves.
        std::optional<double> roundTrip;
        // A value of zero or less counts as no measurement, so the strip is given none instead of
        // 0.
        if (runner->IsClient() && runner->GetPlayerRtt(runner->LocalPlayer()) > 0)
            roundTrip = runner->GetPlayerRtt(runner->LocalPlayer());
        info->SetNetworkRoundTrip(roundTrip);
    }
}

void GameplayManager::RequestQuit() {
    NetworkRunner* runner = _fusion.Runner();
    if (runner == nullptr || !runner->IsPlayer() || !_localClient || _requestedQuit)
        return;
    // Set only once the request can really be made, so a call without a runner or client does not
    // use up the single request.
    _requestedQuit = true;
    _localClient->RequestDisconnect();
}

void GameplayManager::ForceQuit() {
    NetworkRunner* runner = _fusion.Runner();
    // The server goes first on a host, which also has a local client: the match then ends through
    // the server and not for that client alone.
    if (_server != nullptr && runner != nullptr && runner->IsServer())
        _server->ForceQuit();
    else if (_localClient)
        _localClient->CompleteMatch(GameplayCompleteReason::ForceQuit);
}

// Called by the session handle's Dispose and again by the destructor, so it can run more than once
// and with parts of the match not yet made. The client and server are taken down before the runner
// they work with is shut down, and the models are released last, when the match no longer runs.
void GameplayManager::Unload() {
    if (IDebugBuildInfoPresenter* info = DebugBuildInfo::Presenter(); info != nullptr && _localClient)
        info->GameSessionHide();
    _fusion.StopStarting();
    if (_localClient && _gameMode != GameMode::Server)
        _localClient->DeInit();
    _quitListener.Dispose();
    if (_server != nullptr)
        _server->Deinitialize();
    if (NetworkRunner* runner = _fusion.Runner())
        runner->Shutdown();
    if (_characterPrefabCache != nullptr)
        _characterPrefabCache->Release();
}

}  // namespace orvo
