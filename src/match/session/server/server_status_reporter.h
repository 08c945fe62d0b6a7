// Reports a server match's phase, its start and the connected players' user ids to the dedicated-server
// host's status sink, when there is one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "match/core/bridge/gameplay_launcher.h"
#include "match/core/match/match_status.h"

namespace orvo {

class ServerStatusReporter {
public:
    explicit ServerStatusReporter(std::shared_ptr<IGameServerWorkerDelegate> sink);
    ~ServerStatusReporter();
    ServerStatusReporter(const ServerStatusReporter&) = delete;
    ServerStatusReporter& operator=(const ServerStatusReporter&) = delete;

    /// Reports the status's phase now and every later change.
    void OnMatchStatusSpawned(MatchStatus& status);
    void OnMatchStarted();
    void OnPlayerJoined(NetworkRunner& runner, PlayerRef player);
    void OnPlayerLeft(NetworkRunner& runner, PlayerRef player);
    const std::vector<std::string>& ConnectedPlayers() const { return _connectedPlayers; }

private:
    void Report(MatchStateName state);

    std::shared_ptr<IGameServerWorkerDelegate> _gameServerWorkerDelegate;
    std::vector<std::string> _connectedPlayers;
    Ref<MatchStatus> _status;
    int _listener = 0;
};

}  // namespace orvo
