#include "match/session/connection/connection_status_manager.h"

namespace orvo {

void ConnectionStatusManager::Init() {
    _connectionHandlers.clear();
    ++_listChanges;
    _isUpdateEnabled = true;
}

void ConnectionStatusManager::AddConnectionHandler(std::shared_ptr<IConnectionStatusMonitor> monitor) {
    if (monitor)
        _connectionHandlers.push_back(std::move(monitor));
}

void ConnectionStatusManager::Update() {
    if (!_isUpdateEnabled)
        return;
    // Every frame: by index over the list as it stands, without a copy of it. A monitor's event may end
    // the match (the list is dropped) or start another: the walk stops there, and the monitor whose
    // event it was is held until its Update returns.
    const std::uint64_t list = _listChanges;
    const std::size_t count = _connectionHandlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_isUpdateEnabled || _listChanges != list || i >= _connectionHandlers.size())
            return;  // an earlier monitor's event ended the match
        const std::shared_ptr<IConnectionStatusMonitor> monitor = _connectionHandlers[i];
        const ConnectionMonitorUpdateResult result = monitor->Update();
        if (result == ConnectionMonitorUpdateResult::BlockUpdate) {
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
    ++_listChanges;
    for (const auto& monitor : monitors)
        monitor->Deinit();
}

}  // namespace orvo
