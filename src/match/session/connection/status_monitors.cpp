/*
 * Turns joins, departures and the checks made in each Update into disconnect events. The join and
 * leave callbacks only change what a monitor tracks; the decision falls in Update, which invokes
 * an event and returns BlockUpdate in the same call, or returns Continue. The quit and latency
 * monitors reach a player's user through PlayerUsers and do nothing while their runner is null.
 * The disconnect monitor needs no runner and works from unscaled time alone.
 */
#include "match/session/connection/status_monitors.h"

#include <algorithm>
#include <cmath>

#include "match/core/shared/unscaled_time.h"
#include "match/session/users/base_user.h"

namespace orvo {

BaseUser* FindUser(const NetworkRunner* runner, PlayerRef player) {
    NetworkObject* object = nullptr;
    // The runner is tested first, so a null one is never dereferenced; no player object gives null
    // as well.
    if (runner == nullptr || !runner->TryGetPlayerObject(player, object) || object == nullptr)
        return nullptr;
    return object->GetBehaviour<BaseUser>();
}

BaseUser* PlayerUsers::Find(const NetworkRunner* runner, PlayerRef player) {
    NetworkObject* object = nullptr;
    if (runner == nullptr || !runner->TryGetPlayerObject(player, object) || object == nullptr)
        return nullptr;
    // Each player has one entry, added on the first successful lookup; a failed lookup leaves an
    // existing entry as it was.
    auto entry =
        std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.player == player; });
    if (entry == _entries.end())
        entry = _entries.insert(_entries.end(), Entry{player});
    // The runner answered a live object: one at the remembered address that is still alive is that object.
    if (entry->object != object || entry->alive.expired()) {
        // The three fields change together. If a new object gets a freed one's address, the
        // pointers match but the weak reference has expired, so the old user is not returned.
        entry->object = object;
        entry->alive = object->weak_from_this();
        entry->user = object->GetBehaviour<BaseUser>();
    }
    return entry->user;
}

void PlayerUsers::Forget(PlayerRef player) {
    std::erase_if(_entries, [&](const Entry& e) { return e.player == player; });
}

ConnectionMonitorUpdateResult QuitRequestMonitor::Update() {
    // By index, each frame without a copy: the walk ends at the first event, before anyone could change the list.
    for (std::size_t i = 0; i < _players.size(); ++i) {
        // Copied, so the event's argument does not depend on the list while subscribers run.
        const PlayerRef player = _players[i];
        BaseUser* user = _users.Find(_networkRunner, player);
        if (user != nullptr && user->HasRequestedDisconnect()) {
            PlayerRequestDisconnect.Invoke(player);
            return ConnectionMonitorUpdateResult::BlockUpdate;
        }
    }
    return ConnectionMonitorUpdateResult::Continue;
}

void DisconnectMonitor::Init(float reconnectionTime, std::size_t capacity) {
    _reconnectionTime = reconnectionTime;
    _pendingDisconnect.clear();
    _confirmedDisconnects.clear();
    _pendingDisconnect.reserve(capacity);
    _confirmedDisconnects.reserve(capacity);
}

void DisconnectMonitor::Deinit() {
    _reconnectionTime = 0;
    _pendingDisconnect.clear();
    _confirmedDisconnects.clear();
}

void DisconnectMonitor::OnPlayerJoined(NetworkRunner&, PlayerRef player) {
    Forgive(player);  // a player who comes back is forgiven
}

// Clears both lists: a player whose time has run out can still be withdrawn while another leaver
// keeps the group undecided.
void DisconnectMonitor::Forgive(PlayerRef player) {
    std::erase_if(_pendingDisconnect, [&](const DisconnectData& entry) { return entry.Player == player; });
    std::erase(_confirmedDisconnects, player);
}

void DisconnectMonitor::OnPlayerLeft(NetworkRunner&, PlayerRef player) {
    _pendingDisconnect.push_back({player, UnscaledTime::Now()});
}

// With a reconnection time of 30, A leaving at 100 and B at 110: at 130 A is confirmed but B still
// pends, so nothing is reported; at 140 B follows and the group event carries both.
ConnectionMonitorUpdateResult DisconnectMonitor::Update() {
    double now = UnscaledTime::Now();
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = _pendingDisconnect.size(); i-- > 0;) {
        if (_pendingDisconnect[i].DisconnectTime + _reconnectionTime <= now) {
            _confirmedDisconnects.push_back(_pendingDisconnect[i].Player);
            _pendingDisconnect.erase(_pendingDisconnect.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A group is decided only once every leaver has come back or run out of time.
    if (!_pendingDisconnect.empty() || _confirmedDisconnects.empty())
        return ConnectionMonitorUpdateResult::Continue;
    // Taken out of the member before the event, so a subscriber that calls Forgive or Deinit
    // cannot change the list being reported.
    std::vector<PlayerRef> confirmed = std::move(_confirmedDisconnects);
    _confirmedDisconnects.clear();
    if (confirmed.size() == 1)
        DisconnectedSingle.Invoke(confirmed.front());
    else
        DisconnectedGroup.Invoke(confirmed);
    return ConnectionMonitorUpdateResult::BlockUpdate;
}

void LatencyMonitor::Init(NetworkRunner* runner, bool isSingleplayer, float pingThresholdMilliseconds,
                          std::size_t) {
    _networkRunner = runner;
    _isSingleplayer = isSingleplayer;
    // A threshold of zero or less (or not a number) would remove every player after 5 s: keep the default.
    if (std::isfinite(pingThresholdMilliseconds) && pingThresholdMilliseconds > 0)
        _latencyDisconnectThreshold = pingThresholdMilliseconds / 1000.0;
    else
        _latencyDisconnectThreshold = 0.25;
    // Drops players already tracked, so Init has to come before their joins.
    _progress.clear();
}

// Progress rises by a tick while the connection is bad and falls by a tick while it is good, never
// below zero. Three bad seconds, one good and three more bad give 3, 2, then 5, which reaches the
// limit.
ConnectionMonitorUpdateResult LatencyMonitor::Update() {
    if (_networkRunner == nullptr)
        return ConnectionMonitorUpdateResult::Continue;
    float tick = _networkRunner->DeltaTime();
    for (auto& [player, data] : _progress) {
        BaseUser* user = _users.Find(_networkRunner, player);
        if (user == nullptr || user->IsDisconnectedByServer())
            continue;
        // A round trip equal to the threshold already counts as bad.
        bool good = _isSingleplayer ? hasInternet() : _networkRunner->GetPlayerRtt(player) < _latencyDisconnectThreshold;
        if (good) {
            data.DisconnectProgress = std::max(data.DisconnectProgress - tick, 0.0f);
            data.IsDisconnecting = false;
            continue;
        }
        data.DisconnectProgress += tick;
        if (data.DisconnectProgress >= LatencyDisconnectDuration) {
            // Marked before the event, so later updates skip this player although the progress
            // stays at the limit.
            user->SetDisconnectedByServer();
            // The key lives in the map and would die if a subscriber's action erased the player;
            // the copy outlives that, and the return leaves the loop without touching the map
            // again.
            PlayerRef which = player;
            ServerRequestedDisconnect.Invoke(which);
            return ConnectionMonitorUpdateResult::BlockUpdate;
        }
        data.IsDisconnecting = true;
    }
    return ConnectionMonitorUpdateResult::Continue;
}

}  // namespace orvo
