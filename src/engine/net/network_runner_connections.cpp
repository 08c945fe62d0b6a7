// Connections, joins, the packets that arrive and the players they become.
#include "engine/net/network_runner.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/net/network_runner_limits.h"

namespace orvo {

namespace {

// Turns transport events into players on a host, and into a started or ended session on a client.
// PollTransport hands each event to OnConnected, OnDisconnected or OnPacket, and OnPacket filters
// packets through Accepts before decoding and routing them. On a host a connection waits in
// _pendingJoins until OnJoin enters it in both _players and _connections, two maps that have to
// change together. On a client OnWelcome swaps _starting for _running, and losing the host shuts
// the runner down.
ShutdownReason ShutdownFor(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::Refused:
            return ShutdownReason::ConnectionRefused;
        case DisconnectReason::Timeout:
        case DisconnectReason::ConnectFailed:
            return ShutdownReason::ConnectionTimeout;
        case DisconnectReason::ServerShutdown:
            return ShutdownReason::ServerShutdown;
        default:
            return ShutdownReason::DisconnectedByServer;
    }
}

}  // namespace

using namespace runner_detail;

// ---------------------------------------------------------------------------------------------- transport

void NetworkRunner::Send(ConnectionId connection, const Message& message, Delivery delivery) {
    if (!_transport)
        return;
    auto bytes = EncodeMessage(message);
    _tickCounters.bytesOut += static_cast<std::uint32_t>(bytes.size());
    ++_tickCounters.packetsOut;
    _stats.totalBytesOut += bytes.size();
    _transport->Send(connection, bytes, delivery);
}

void NetworkRunner::PollTransport() {
    // The transport is tested again on each round because a handler can end the session midway, as
    // OnDisconnected does on a client by calling Shutdown.
    for (int handled = 0; _transport && handled < kMaxEventsPerUpdate; ++handled) {
        auto event = _transport->Poll();
        if (!event)
            break;
        switch (event->kind) {
            case TransportEvent::Kind::Connected:
                OnConnected(event->connection);
                break;
            case TransportEvent::Kind::Disconnected:
                OnDisconnected(event->connection, event->reason);
                break;
            case TransportEvent::Kind::Received:
                _tickCounters.bytesIn += static_cast<std::uint32_t>(event->data.size());
                ++_tickCounters.packetsIn;
                _stats.totalBytesIn += event->data.size();
                OnPacket(event->connection, event->data);
                break;
        }
    }
}

void NetworkRunner::OnConnected(ConnectionId connection) {
    if (IsServerMode()) {
        // The stored value is a deadline on the local clock, not a duration: a connection made at
        // 12.0 with a timeout of 5 s may be dropped from 17.0 on.
        _pendingJoins[connection] =
            _localTime + _args.joinTimeoutSeconds;  // a player once its join is accepted
        return;
    }
    if (_starting) {
        _serverConnection = connection;
        Send(connection, JoinMessage{kNetProtocolVersion, _args.connectionToken}, Delivery::Reliable);
    }
}

// On a host this removes one player and the session goes on; on a client the host is gone, so both
// branches end in Shutdown. Callbacks run before Shutdown, while the runner still has its session.
void NetworkRunner::OnDisconnected(ConnectionId connection, DisconnectReason reason) {
    if (IsServerMode()) {
        _pendingJoins.erase(connection);
        auto found = _connections.find(connection);
        // A connection that never joined has no player to report. The same holds for one that
        // Disconnect already removed, so OnPlayerLeft is not raised twice for a kicked player.
        if (found == _connections.end())
            return;
        // Copied out before the erase, which invalidates the iterator. Both maps are cleaned
        // before the callbacks, so these no longer find the player by its reference.
        PlayerRef player = PlayerRef::FromRaw(found->second);
        _connections.erase(found);
        _players.erase(player._raw);
        Log::Info(kLog, "{} left ({})", player.ToString(), DisconnectReasonName(reason));
        Notify([&](INetworkRunnerCallbacks& c) { c.OnPlayerLeft(*this, player); });
        return;
    }
    // Still waiting for the welcome: the loss is reported as a failed connect, not as a disconnect
    // from a running session.
    if (_starting) {
        Log::Warning(kLog, "Joining \"{}\" failed: {}", _sessionName, DisconnectReasonName(reason));
        ShutdownReason shutdown = ShutdownFor(reason);
        Notify([&](INetworkRunnerCallbacks& c) { c.OnConnectFailed(*this, shutdown); });
        Shutdown(shutdown);
        return;
    }
    Log::Info(kLog, "Disconnected from the host of \"{}\": {}", _sessionName, DisconnectReasonName(reason));
    Notify([&](INetworkRunnerCallbacks& c) { c.OnDisconnectedFromServer(*this, reason); });
    Shutdown(ShutdownFor(reason));
}

void NetworkRunner::DropUnjoined() {
    for (auto it = _pendingJoins.begin(); it != _pendingJoins.end() && _transport;) {
        if (_localTime < it->second) {
            ++it;
            continue;
        }
        // The key is copied first, since erasing the entry ends the life of what the iterator
        // points to; erase then returns the next entry to look at.
        ConnectionId connection = it->first;
        it = _pendingJoins.erase(it);
        PeerLog(LogLevel::Warning, "Connection {} did not join within {} s: dropped", connection,
                _args.joinTimeoutSeconds);
        _transport->Disconnect(connection, DisconnectReason::Timeout);
    }
}

// A held count above zero is added to the line, so the log shows that lines are absent and how
// many.
void NetworkRunner::WritePeerLog(LogLevel level, const std::string& line, std::uint64_t held) {
    if (held == 0)
        return Log::Write(level, kLog, line);
    Log::Write(level, kLog, fmt::format("{} ({} lines about peers were held back before it)", line, held));
}

// The counter rises for each dropped packet, whether or not the log line is held back, so the
// statistics stay exact when the log does not.
void NetworkRunner::Drop(ConnectionId connection, std::string_view why) {
    ++_stats.packetsDropped;
    PeerLog(LogLevel::Warning, "Dropped a packet from connection {}: {}", connection, why);
}

// Decides from the first byte and the state of the connection alone. An empty reason means the
// packet is accepted, which is why both branches end by testing it; the caller must pass the
// string in empty.
bool NetworkRunner::Accepts(ConnectionId connection, std::uint8_t kind, std::string& why) {
    auto is = [kind](MessageKind k) { return kind == static_cast<std::uint8_t>(k); };
    // The range test relies on Join being the lowest kind and Pong the highest. A new kind outside
    // these two would be refused here as unknown.
    if (kind < static_cast<std::uint8_t>(MessageKind::Join) ||
        kind > static_cast<std::uint8_t>(MessageKind::Pong)) {
        why = fmt::format("unknown packet kind {}", kind);
        return false;
    }
    // Both sides send pings and answer them, so these two kinds pass without regard to role or
    // join state.
    if (is(MessageKind::Ping) || is(MessageKind::Pong))
        return true;
    if (IsServerMode()) {
        // A join needs a pending connection and the other kinds need an accepted one. As OnJoin
        // clears the pending entry, a second join on the same connection is refused.
        if (!is(MessageKind::Join) && !is(MessageKind::Input) && !is(MessageKind::Rpc)) {
            why = fmt::format("a packet of kind {}, which only a host sends", kind);
        } else if (is(MessageKind::Join) && !_pendingJoins.contains(connection)) {
            why = "a join from a connection that is not waiting to join";
        } else if (!is(MessageKind::Join) && !_connections.contains(connection)) {
            why = "a packet before the join was accepted";
        }
        return why.empty();
    }
    if (connection != _serverConnection) {
        why = "a packet from someone other than the host";
    } else if (!is(MessageKind::Welcome) && !is(MessageKind::Snapshot)) {
        why = fmt::format("a packet of kind {}, which only a client sends", kind);
    } else if (is(MessageKind::Snapshot) && !_running) {
        // OnWelcome sets the clocks and the tick rate that OnSnapshot works from, so a snapshot
        // that overtakes the welcome is of no use yet.
        why = "a snapshot before the welcome";
    }
    return why.empty();
}

// Goes from connection to raw player number to player. The pointer aims into _players and is good
// only until that player is erased.
NetworkRunner::Player* NetworkRunner::PlayerByConnection(ConnectionId connection) {
    auto found = _connections.find(connection);
    if (found == _connections.end())
        return nullptr;
    auto player = _players.find(found->second);
    return player == _players.end() ? nullptr : &player->second;
}

void NetworkRunner::OnPacket(ConnectionId connection, std::span<const std::uint8_t> packet) {
    // What this side never takes is refused on its first byte, before any unpacking.
    std::string refused;
    if (packet.empty())
        return Drop(connection, "an empty packet");
    if (!Accepts(connection, packet[0], refused))
        return Drop(connection, refused);
    DecodedMessage decoded = DecodeMessage(packet);
    if (!decoded.message) {
        return Drop(connection, decoded.error);
    }
    Message& message = *decoded.message;
    // The sender's own time goes back unchanged, so the round trip is measured on one clock and
    // the two machines need not agree on the time.
    if (auto* ping = std::get_if<PingMessage>(&message)) {
        return Send(connection, PongMessage{ping->time}, Delivery::Unreliable);
    }
    if (auto* pong = std::get_if<PongMessage>(&message)) {
        double sample = _localTime - pong->time;
        // The time comes from the other side and may be any bit pattern. NaN would pass both
        // comparisons, hence the separate test for a finite value.
        if (!std::isfinite(sample) || sample < 0 || sample > 60)
            return Drop(connection, "a pong from the future");
        // Zero stands for no measurement yet, so the first sample is taken whole. Later ones weigh
        // a tenth: 0.100 s with a sample of 0.200 s becomes 0.110 s.
        double* rtt = &_serverRtt;
        if (IsServerMode()) {
            Player* player = PlayerByConnection(connection);
            if (player == nullptr)
                return;
            rtt = &player->rtt;
        }
        *rtt = *rtt == 0 ? sample : *rtt * 0.9 + sample * 0.1;
        return;
    }
    if (IsServerMode()) {
        if (auto* join = std::get_if<JoinMessage>(&message))
            return OnJoin(connection, *join);
        if (auto* input = std::get_if<InputMessage>(&message))
            return OnInputMessage(connection, *input);
        if (auto* rpc = std::get_if<RpcMessage>(&message))
            return OnRpc(connection, *rpc);
        return;
    }
    if (auto* welcome = std::get_if<WelcomeMessage>(&message))
        return OnWelcome(*welcome);
    // The message is moved because OnSnapshot takes its snapshot by value and keeps it.
    if (auto* snapshot = std::get_if<SnapshotMessage>(&message))
        return OnSnapshot(std::move(*snapshot));
}

void NetworkRunner::OnJoin(ConnectionId connection, const JoinMessage& join) {
    // The wait ends whatever the outcome, so DropUnjoined does not time out a connection that has
    // been answered here.
    _pendingJoins.erase(connection);
    if (join.protocol != kNetProtocolVersion) {
        PeerLog(LogLevel::Warning, "Refused a join speaking protocol {} (this build speaks {})",
                join.protocol, kNetProtocolVersion);
        _transport->Disconnect(connection, DisconnectReason::ProtocolError);
        return;
    }
    // Player numbers only count up and are not handed out again, so joins stop at the largest
    // value instead of overflowing the signed counter.
    if (static_cast<int>(_players.size()) >= _args.maxPlayers ||
        _nextPlayer == std::numeric_limits<std::int32_t>::max()) {
        _transport->Disconnect(connection, DisconnectReason::Refused);
        return;
    }
    NetworkConnectRequest request;
    Notify([&](INetworkRunnerCallbacks& c) { c.OnConnectRequest(*this, request, join.token); });
    // A callback may have shut the runner down, so the transport is tested before it is used
    // again.
    if (request.IsRefused() || !_transport) {
        PeerLog(LogLevel::Info, "Refused a join to \"{}\"", _sessionName);
        if (_transport)
            _transport->Disconnect(connection, DisconnectReason::Refused);
        return;
    }
    // The player is in both maps before the welcome goes out and before OnPlayerJoined runs, so a
    // callback can already look up its token or disconnect it.
    PlayerRef player = PlayerRef::FromRaw(_nextPlayer++);
    _players[player._raw] = Player{player, connection, join.token, {}, 0};
    _connections[connection] = player._raw;
    Send(connection, WelcomeMessage{player._raw, static_cast<std::uint16_t>(_tickRate), _tick},
         Delivery::Reliable);
    Log::Info(kLog, "{} joined \"{}\"", player.ToString(), _sessionName);
    Notify([&](INetworkRunnerCallbacks& c) { c.OnPlayerJoined(*this, player); });
}

void NetworkRunner::OnWelcome(const WelcomeMessage& welcome) {
    // Only the first welcome counts; a second would reset the clocks of a running session.
    if (!_starting)
        return Drop(_serverConnection, "a welcome after the start");
    _starting = false;
    _running = true;
    _localPlayer = PlayerRef::FromRaw(welcome.player);
    SyncAuthority();
    UseTickRate(welcome.tickRate);
    _tick = welcome.tick;
    // The target starts 8 ticks ahead of the host, twice the usual lead, as no round trip has been
    // measured. OnSnapshot corrects it from the first snapshot on.
    _clientTargetTick = welcome.tick + 2 * kClientLeadTicks;
    _snapshotClock = welcome.tick;
    _hostSeenTick = welcome.tick;
    _hostTicksPerSnapshot = 1;
    Log::Info(kLog, "Joined \"{}\" as {}", _sessionName, _localPlayer.ToString());
    if (_args.onGameStarted)
        _args.onGameStarted(*this);
    // The start handler may have shut the runner down, in which case neither success nor a
    // connection is reported.
    if (!_running)
        return;
    FinishStart({true, ShutdownReason::Ok, {}});
    Notify([&](INetworkRunnerCallbacks& c) { c.OnConnectedToServer(*this); });
}

void NetworkRunner::SendPings() {
    if (!_transport || _localTime < _nextPing)
        return;
    // Counted from now and not from the missed due time, so a long stall leads to one ping and not
    // a burst: due at 10.00 but sent at 10.40, the next is due at 10.65.
    _nextPing = _localTime + kPingInterval;
    if (IsServerMode()) {
        for (const auto& [connection, player] : _connections)
            Send(connection, PingMessage{_localTime}, Delivery::Unreliable);
    } else if (_running) {
        Send(_serverConnection, PingMessage{_localTime}, Delivery::Unreliable);
    }
}

void NetworkRunner::Disconnect(PlayerRef player) {
    if (!IsServer())
        return;
    auto found = _players.find(player._raw);
    // A player with connection 0 has no remote end to close and is left in place.
    if (found == _players.end() || found->second.connection == 0)
        return;
    ConnectionId connection = found->second.connection;
    _transport->Disconnect(connection, DisconnectReason::Kicked);
    // Both entries go at once, without waiting for the transport to report the closed connection;
    // a report that comes later finds nothing to remove.
    _connections.erase(connection);
    _players.erase(found);
    Notify([&](INetworkRunnerCallbacks& c) { c.OnPlayerLeft(*this, player); });
}

std::vector<std::uint8_t> NetworkRunner::GetPlayerConnectionToken(PlayerRef player) const {
    auto found = _players.find(player._raw);
    return found == _players.end() ? std::vector<std::uint8_t>{} : found->second.token;
}

// On a client the argument is ignored and the result is the round trip to the host. On a host, 0
// means an unknown player or one not yet measured.
double NetworkRunner::GetPlayerRtt(PlayerRef player) const {
    if (!IsServerMode())
        return _serverRtt;
    auto found = _players.find(player._raw);
    return found == _players.end() ? 0.0 : found->second.rtt;
}

}  // namespace orvo
