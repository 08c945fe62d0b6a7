#include "match/session/connection/connection_status_manager.h"

namespace orvo {

void ConnectionStatusManager::Init() {
    _connectionHandlers.clear();
    _isUpdateEnabled = true;
}

void ConnectionStatusManager::AddConnectionHandler(std::shared_ptr<IConnectionStatusMonitor> monitor) {
    if (monitor)
        _connectionHandlers.push_back(std::move(monitor));
}

void ConnectionStatusManager::Update() {
    if (!_isUpdateEnabled)
        return;
    for (const auto& monitor : Monitors()) {
        if (!_isUpdateEnabled)
            return;  // an earlier monitor's event ended the match
        if (monitor->Update() == ConnectionMonitorUpdateResult::BlockUpdate) {
            _isUpdateEnabled = false;
            return;
        }
    }
}

void ConnectionStatusManager::OnPlayerJoined(NetworkRunner& runner, PlayerRef player) {
    PlayerJoined.Invoke(player);
    for (const auto& monitor : Monitors())
        monitor->OnPlayerJoined(runner, player);
}

void ConnectionStatusManager::OnPlayerLeft(NetworkRunner& runner, PlayerRef player) {
    PlayerLeft.Invoke(player);
    for (const auto& monitor : Monitors())
        monitor->OnPlayerLeft(runner, player);
}

void ConnectionStatusManager::OnDisconnectedFromServer(NetworkRunner& runner, DisconnectReason reason) {
    DisconnectedFromServer.Invoke(reason);
    for (const auto& monitor : Monitors())
        monitor->OnDisconnectedFromServer(runner, reason);
}

void ConnectionStatusManager::OnShutdown(NetworkRunner& runner, ShutdownReason reason) {
    Shutdown.Invoke(reason);
    for (const auto& monitor : Monitors())
        monitor->OnShutdown(runner, reason);
    Deinit();
}

void ConnectionStatusManager::Deinit() {
    _isUpdateEnabled = false;
    auto monitors = std::move(_connectionHandlers);
    _connectionHandlers.clear();
    for (const auto& monitor : monitors)
        monitor->Deinit();
}

}  // namespace orvo
