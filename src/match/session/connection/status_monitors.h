// The server's three watchers of a match's players: a request to leave, a drop that outlasts the
// reconnection time, and a connection that stays too slow.
#pragma once
#include <map>

#include "match/session/connection/connection_status_manager.h"

namespace orvo {

class BaseUser;

/// The user object of `player` on `runner`, or null.
BaseUser* FindUser(const NetworkRunner* runner, PlayerRef player);

/// FindUser asked every frame: the player's object is asked of the runner each time (a map search), the
/// type test over its behaviours only when it is another object than the one remembered (a live object
/// keeps its behaviours, so the remembered user is the same while that object stays alive).
class PlayerUsers {
public:
    BaseUser* Find(const NetworkRunner* runner, PlayerRef player);
    void Forget(PlayerRef player);

private:
    struct Entry {
        PlayerRef player;
        NetworkObject* object = nullptr;
        std::weak_ptr<const Object> alive;  // the object's: expired once it is freed
        BaseUser* user = nullptr;
    };
    std::vector<Entry> _entries;
};

class QuitRequestMonitor : public IConnectionStatusMonitor {
public:
    Event<PlayerRef> PlayerRequestDisconnect;

    void Init(NetworkRunner* runner) { _networkRunner = runner; }
    ConnectionMonitorUpdateResult Update() override;
    void OnPlayerJoined(NetworkRunner&, PlayerRef player) override { _players.push_back(player); }
    void OnPlayerLeft(NetworkRunner&, PlayerRef player) override {
        std::erase(_players, player);
        _users.Forget(player);
    }
    void Deinit() override { _networkRunner = nullptr; }

private:
    std::vector<PlayerRef> _players;
    NetworkRunner* _networkRunner = nullptr;
    PlayerUsers _users;
};

class DisconnectMonitor : public IConnectionStatusMonitor {
public:
    Event<std::vector<PlayerRef>> DisconnectedGroup;
    Event<PlayerRef> DisconnectedSingle;

    void Init(float reconnectionTime, std::size_t capacity);
    ConnectionMonitorUpdateResult Update() override;
    void OnPlayerJoined(NetworkRunner&, PlayerRef player) override;
    void OnPlayerLeft(NetworkRunner&, PlayerRef player) override;
    void Deinit() override;
    /// The player's leaving is no disconnect (its participant took the seat over on a new connection).
    void Forgive(PlayerRef player);

private:
    struct DisconnectData {
        PlayerRef Player;
        double DisconnectTime = 0;  // unscaled seconds
    };
    float _reconnectionTime = 0;
    std::vector<DisconnectData> _pendingDisconnect;
    std::vector<PlayerRef> _confirmedDisconnects;
};

class LatencyMonitor : public IConnectionStatusMonitor {
public:
    static constexpr float LatencyDisconnectDuration = 5;  // seconds of counted tick time
    Event<PlayerRef> ServerRequestedDisconnect;

    void Init(NetworkRunner* runner, bool isSingleplayer, float pingThresholdMilliseconds, std::size_t capacity);
    ConnectionMonitorUpdateResult Update() override;
    void OnPlayerJoined(NetworkRunner&, PlayerRef player) override { _progress[player] = {}; }
    void OnPlayerLeft(NetworkRunner&, PlayerRef player) override {
        _progress.erase(player);
        _users.Forget(player);
    }
    void Deinit() override {}
    /// The single-player run's reachability test (the device's, by default always reachable).
    std::function<bool()> hasInternet = [] { return true; };

private:
    struct LatencyDisconnectData {
        float DisconnectProgress = 0;
        bool IsDisconnecting = false;
    };
    double _latencyDisconnectThreshold = 0.25;  // seconds
    bool _isSingleplayer = false;
    NetworkRunner* _networkRunner = nullptr;
    std::map<PlayerRef, LatencyDisconnectData> _progress;
    PlayerUsers _users;
};

}  // namespace orvo
