// Starts the network runner of a match with a bounded series of attempts (60 s of game time, attempts
// at least 1 s apart), receives the runner's callbacks and hands connection events to the connection
// status manager and each tick's input poll to the local client.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/task.h"
#include "engine/net/network_runner.h"
#include "match/session/connection/connection_status_manager.h"
#include "match/session/runner/network_stats.h"

namespace orvo {

class FusionManager : public INetworkRunnerCallbacks {
public:
    static constexpr float TimeoutLength = 60;  // game seconds for all attempts

    /// One attempt: starts `runner` with `args`. By default the runner's own start.
    std::function<Task<StartGameResult>(NetworkRunner&, StartGameArgs)> tryStartGame;
    /// Where and how peers meet (address, port, in-process network, tick rate); the mode, session name,
    /// token, visibility, region and started callback are filled by each attempt.
    StartGameArgs transportArgs;
    /// The user ids that may join (a join presenting any other token is refused); empty admits any token.
    std::set<std::string> admittedUserIds;
    /// The session's seat-ticket key (SeatTicket::SessionKey) on a host that checks tickets: a join is
    /// admitted only with the ticket of the user it names, and a ticketed join of a user already seated
    /// takes the seat over from the older connection while the session is open (the real player can always
    /// come back). Empty: no tickets are asked for.
    std::string seatKey;
    /// This tick's input of the local client (none on a dedicated server).
    std::function<void(NetworkRunner&, NetworkInput&)> onInput;
    /// The match-quality relay: the link's latency and kind, about once a second while a player's runner
    /// knows its round-trip time.
    MatchQualityReport matchQualityRelay;

    FusionManager();
    ~FusionManager() override;

    /// The started runner, or null when no attempt succeeded within the budget.
    Task<NetworkRunner*> StartAsync(GameMode mode, std::string sessionName, std::string userId,
                                    std::optional<AuthenticationValues> authValues, std::string region,
                                    std::function<void(NetworkRunner&)> onStarted);
    void Shutdown();
    /// Every later join request is refused.
    void CloseSession() { _sessionClosed = true; }
    bool IsSessionClosed() const { return _sessionClosed; }
    /// Ends a start still in progress: its waits end at the next frame start and it yields no runner.
    void StopStarting() { _stopStarting.Cancel(); }
    /// Once per rendered frame: the connection monitors and the latency relay.
    void Update();
    const MPNetworkStats* NetworkStats() const { return _networkStats.get(); }
    ConnectionStatusManager& GetConnectionStatusManager() { return *_connectionStatusManager; }
    NetworkRunner* Runner() const { return _networkRunner.get(); }
    std::shared_ptr<NetworkRunner> SharedRunner() const { return _networkRunner; }
    int Attempts() const { return _attempts; }
    bool IsStarted() const { return _isFusionSuccessfullyStarted; }

    // INetworkRunnerCallbacks
    void OnPlayerJoined(NetworkRunner& runner, PlayerRef player) override;
    void OnPlayerLeft(NetworkRunner& runner, PlayerRef player) override;
    void OnShutdown(NetworkRunner& runner, ShutdownReason reason) override;
    void OnDisconnectedFromServer(NetworkRunner& runner, DisconnectReason reason) override;
    void OnConnectRequest(NetworkRunner& runner, NetworkConnectRequest& request,
                          std::span<const std::uint8_t> token) override;
    void OnInput(NetworkRunner& runner, NetworkInput& input) override;

private:
    Task<StartGameResult> TryStartGame(GameMode mode, const std::string& userId, const std::string& sessionName,
                                       const std::string& region, const std::optional<AuthenticationValues>& auth);

    std::shared_ptr<NetworkRunner> _networkRunner;
    std::unique_ptr<ConnectionStatusManager> _connectionStatusManager;
    std::unique_ptr<MPNetworkStats> _networkStats;
    double _timeToNextStatsBroadcast = 1;
    double _lastUpdate = -1;
    std::function<void(NetworkRunner&)> _onFusionStarted;
    std::string _sessionName;
    bool _isDedicatedServer = false;
    bool _sessionClosed = false;
    bool _isFusionSuccessfullyStarted = false;
    int _attempts = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    CancellationSource _stopStarting;
};

}  // namespace orvo
