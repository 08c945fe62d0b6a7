// Collects the runner's connection events for one runner start and updates the monitors that watch the
// players of a match; the first monitor that reports an end blocks all monitoring for the rest of it.
#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/net/network_runner.h"

namespace orvo {

enum class ConnectionMonitorUpdateResult { Continue = 0, BlockUpdate = 1 };

class IConnectionStatusMonitor {
public:
    virtual ~IConnectionStatusMonitor() = default;
    virtual ConnectionMonitorUpdateResult Update() = 0;
    virtual void OnPlayerJoined(NetworkRunner& runner, PlayerRef player) = 0;
    virtual void OnPlayerLeft(NetworkRunner& runner, PlayerRef player) = 0;
    virtual void OnDisconnectedFromServer(NetworkRunner&, DisconnectReason) {}
    virtual void OnShutdown(NetworkRunner&, ShutdownReason) {}
    virtual void Deinit() = 0;
};

class ConnectionStatusManager {
public:
    Event<PlayerRef> PlayerJoined;
    Event<PlayerRef> PlayerLeft;
    Event<DisconnectReason> DisconnectedFromServer;
    Event<ShutdownReason> Shutdown;

    void Init();
    void AddConnectionHandler(std::shared_ptr<IConnectionStatusMonitor> monitor);
    template <typename T>
    T* GetConnectionHandler() const {
        for (const auto& monitor : _connectionHandlers)
            if (auto* typed = dynamic_cast<T*>(monitor.get()))
                return typed;
        return nullptr;
    }
    void Update();
    bool IsUpdateEnabled() const { return _isUpdateEnabled; }
    void OnPlayerJoined(NetworkRunner& runner, PlayerRef player);
    void OnPlayerLeft(NetworkRunner& runner, PlayerRef player);
    void OnDisconnectedFromServer(NetworkRunner& runner, DisconnectReason reason);
    void OnShutdown(NetworkRunner& runner, ShutdownReason reason);
    void Deinit();

private:
    /// A snapshot: a monitor's event may end the match and drop the list.
    std::vector<std::shared_ptr<IConnectionStatusMonitor>> Monitors() const { return _connectionHandlers; }

    std::vector<std::shared_ptr<IConnectionStatusMonitor>> _connectionHandlers;
    bool _isUpdateEnabled = false;
    std::uint64_t _listChanges = 0;  // bumped whenever the list is replaced or cleared
};

}  // namespace orvo
