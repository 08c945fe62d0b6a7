#include "match/session/runner/fusion_manager.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/net/seat_ticket.h"
#include "match/core/shared/network_input.h"
#include "match/core/shared/unscaled_time.h"
#include "match/session/connection/status_monitors.h"
#include "match/session/runner/fusion_utils.h"

namespace orvo {

namespace {
constexpr const char* kLog = "Match";
}

FusionManager::FusionManager() : _connectionStatusManager(std::make_unique<ConnectionStatusManager>()) {
    tryStartGame = [](NetworkRunner& runner, StartGameArgs args) { return runner.StartGameAsync(std::move(args)); };
}

FusionManager::~FusionManager() {
    *_alive = false;
    if (_networkRunner)
        _networkRunner->RemoveCallbacks(this);
}

Task<NetworkRunner*> FusionManager::StartAsync(GameMode mode, std::string sessionName, std::string userId,
                                               std::optional<AuthenticationValues> authValues, std::string region,
                                               std::function<void(NetworkRunner&)> onStarted) {
    _onFusionStarted = std::move(onStarted);
    _sessionName = sessionName;
    _isDedicatedServer = mode == GameMode::Server;
    _connectionStatusManager = std::make_unique<ConnectionStatusManager>();
    _connectionStatusManager->Init();
    std::shared_ptr<bool> alive = _alive;

    double budgetEnd = Clock::Main().Time() + TimeoutLength;
    double nextAttempt = Clock::Main().Time();
    while (!(budgetEnd < nextAttempt) && !_networkRunner) {
        double wait = nextAttempt - Clock::Main().Time();
        if (wait > 0)
            co_await Scheduler::RealSeconds(wait, _stopStarting.Token());
        if (!*alive)
            co_return nullptr;
        _networkRunner = std::make_shared<NetworkRunner>();
        _networkRunner->AddCallbacks(this);
        _networkRunner->SetProvideInput(!_isDedicatedServer);
        nextAttempt = Clock::Main().Time() + 1;
        ++_attempts;
        StartGameResult result = co_await TryStartGame(mode, userId, sessionName, region, authValues);
        if (!*alive)
            co_return nullptr;
        if (!result.ok) {
            Log::Warning(kLog, "Network start attempt {} failed: {}", _attempts, result.errorMessage);
            // The failed runner may be inside its own update (a refused join reports from there): it goes
            // only after the next frame began.
            std::shared_ptr<NetworkRunner> failed = std::move(_networkRunner);
            _networkRunner.reset();
            if (failed)
                failed->RemoveCallbacks(this);
            co_await Scheduler::NextFrame(_stopStarting.Token());
            failed.reset();
            if (!*alive)
                co_return nullptr;
        }
    }
    co_return _networkRunner.get();
}

Task<StartGameResult> FusionManager::TryStartGame(GameMode mode, const std::string& userId,
                                                  const std::string& sessionName, const std::string& region,
                                                  const std::optional<AuthenticationValues>& auth) {
    StartGameArgs args = transportArgs;
    // A match the services made meets at the address its region names.
    FusionUtils::ApplyRegionAddress(region, args);
    args.gameMode = mode;
    args.sessionName = sessionName;
    args.region = region;
    args.isVisible = false;  // joined by name only, never listed
    // Peers send one team's input record each tick; anything else is no input.
    args.inputBytes = sizeof(MultiplayerInputData);
    args.authValues = auth;
    // A player's seat ticket travels as its authentication token.
    std::string ticket;
    if (auth) {
        auto found = auth->parameters.find("token");
        ticket = found != auth->parameters.end() ? found->second : std::string();
    }
    args.connectionToken = mode == GameMode::Server ? std::vector<std::uint8_t>{}
                                                    : FusionUtils::EncodeConnectionToken(userId, ticket);
    std::shared_ptr<bool> alive = _alive;
    args.onGameStarted = [this, alive](NetworkRunner& runner) {
        if (!*alive)
            return;
        _isFusionSuccessfullyStarted = true;
        _networkStats = std::make_unique<MPNetworkStats>(runner.CurrentConnectionType());
        _timeToNextStatsBroadcast = 1;
        _lastUpdate = -1;
        if (_onFusionStarted)
            _onFusionStarted(runner);
    };
    co_return co_await tryStartGame(*_networkRunner, std::move(args));
}

void FusionManager::Shutdown() {
    if (_networkRunner)
        _networkRunner->Shutdown(ShutdownReason::Ok);
}

void FusionManager::Update() {
    if (!_isFusionSuccessfullyStarted)
        return;
    _connectionStatusManager->Update();
    const double now = UnscaledTime::Now();
    const double delta = _lastUpdate < 0 ? 0 : now - _lastUpdate;
    _lastUpdate = now;
    NetworkRunner* runner = _networkRunner.get();
    if (_networkStats == nullptr || runner == nullptr || !runner->IsPlayer())
        return;
    _networkStats->UpdateStats(NetworkStatsSnapshot::Of(*runner));
    if (_networkStats->StatRTT().Count() == 0)
        return;  // the link has given no round-trip time yet
    _timeToNextStatsBroadcast -= delta;
    if (_timeToNextStatsBroadcast > 0)
        return;
    _timeToNextStatsBroadcast += 1;
    if (matchQualityRelay.sendCurrentLatencyUpdate)
        matchQualityRelay.sendCurrentLatencyUpdate(_networkStats->StatRTT().Average());
    if (matchQualityRelay.sendCurrentConnectionType)
        matchQualityRelay.sendCurrentConnectionType(_networkStats->ConnectionType());
}

void FusionManager::OnPlayerJoined(NetworkRunner& runner, PlayerRef player) {
    if (_isFusionSuccessfullyStarted)
        _connectionStatusManager->OnPlayerJoined(runner, player);
}

void FusionManager::OnPlayerLeft(NetworkRunner& runner, PlayerRef player) {
    if (_isFusionSuccessfullyStarted)
        _connectionStatusManager->OnPlayerLeft(runner, player);
}

void FusionManager::OnShutdown(NetworkRunner& runner, ShutdownReason reason) {
    if (!_isFusionSuccessfullyStarted)
        return;
    _isFusionSuccessfullyStarted = false;
    _connectionStatusManager->OnShutdown(runner, reason);
}

void FusionManager::OnDisconnectedFromServer(NetworkRunner& runner, DisconnectReason reason) {
    if (_isFusionSuccessfullyStarted)
        _connectionStatusManager->OnDisconnectedFromServer(runner, reason);
}

void FusionManager::OnConnectRequest(NetworkRunner& runner, NetworkConnectRequest& request,
                                     std::span<const std::uint8_t> token) {
    if (_sessionClosed) {
        request.Refuse();  // the match has all its users
        return;
    }
    const std::vector<std::uint8_t> bytes(token.begin(), token.end());
    std::string id = FusionUtils::DecodeConnectionToken(bytes);
    if (id.empty()) {
        request.Refuse();  // the server reads every player's user id from the token
        return;
    }
    if (!admittedUserIds.empty() && !admittedUserIds.contains(id)) {
        request.Refuse();  // not a participant of this match
        return;
    }
    const bool ticketed = !seatKey.empty();
    if (ticketed && !SeatTicket::Verify(seatKey, id, FusionUtils::DecodeSeatTicket(bytes))) {
        request.Refuse();  // a user id alone is no proof: the seat is its player's
        return;
    }
    for (PlayerRef active : runner.ActivePlayers()) {
        if (FusionUtils::GetUserId(runner, active) != id)
            continue;
        if (!ticketed) {
            request.Refuse();  // each participant joins once
            return;
        }
        // The ticket proves the player: an older connection of it (lost, or left behind by a restart)
        // gives the seat up.
        Log::Info(kLog, "A participant joins again; its older connection is dropped");
        runner.Disconnect(active);
        // The participant stays: the connection it gave up is no disconnect that ends the match.
        if (auto* disconnects = _connectionStatusManager->GetConnectionHandler<DisconnectMonitor>())
            disconnects->Forgive(active);
    }
}

void FusionManager::OnInput(NetworkRunner& runner, NetworkInput& input) {
    if (_isFusionSuccessfullyStarted && onInput)
        onInput(runner, input);
}

}  // namespace orvo
