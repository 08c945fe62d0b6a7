/*
 * Joins endpoints in one process by pushing events straight into each other's inboxes. Connecting
 * looks up the session name, gives each side its own id for the link and queues Connected at both.
 * From then on, what one end sends or disconnects waits in the other's inbox until that end polls.
 * Endpoints hold plain pointers to each other, so one must cut its links and leave the listener
 * table before it is destroyed.
 */
#include "engine/net/loopback_transport.h"

namespace orvo {

// Listen and Connect call shared_from_this, which needs a network already owned by a shared_ptr.
std::shared_ptr<LoopbackNetwork> LoopbackNetwork::Create() {
    return std::shared_ptr<LoopbackNetwork>(new LoopbackNetwork());
}

std::unique_ptr<Transport> LoopbackNetwork::Listen(const std::string& session) {
    if (_listeners.contains(session)) {
        return nullptr;
    }
    auto endpoint = std::make_unique<LoopbackEndpoint>(shared_from_this());
    _listeners[session] = endpoint.get();
    return endpoint;
}

bool LoopbackNetwork::IsListening(const std::string& session) const {
    return _listeners.contains(session);
}

std::unique_ptr<Transport> LoopbackNetwork::Connect(const std::string& session) {
    auto endpoint = std::make_unique<LoopbackEndpoint>(shared_from_this());
    auto host = _listeners.find(session);
    if (host == _listeners.end()) {
        endpoint->Push({TransportEvent::Kind::Disconnected, 1, DisconnectReason::ConnectFailed, {}});
        return endpoint;
    }
    // Each side numbers the link itself: a host's second client is 2 at the host, while that
    // client calls the link 1.
    ConnectionId atClient = endpoint->_nextId++;
    ConnectionId atHost = host->second->Attach(endpoint.get(), atClient);
    endpoint->_peers[atClient] = {host->second, atHost};
    endpoint->Push({TransportEvent::Kind::Connected, atClient, DisconnectReason::Unknown, {}});
    return endpoint;
}

void LoopbackNetwork::Forget(LoopbackEndpoint* endpoint) {
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        it = it->second == endpoint ? _listeners.erase(it) : std::next(it);
    }
}

LoopbackEndpoint::~LoopbackEndpoint() {
    Close(DisconnectReason::Requested);
    _network->Forget(this);
}

ConnectionId LoopbackEndpoint::Attach(LoopbackEndpoint* other, ConnectionId otherId) {
    ConnectionId id = _nextId++;
    _peers[id] = {other, otherId};
    Push({TransportEvent::Kind::Connected, id, DisconnectReason::Unknown, {}});
    return id;
}

void LoopbackEndpoint::Send(ConnectionId connection, std::span<const std::uint8_t> packet,
                            Delivery delivery) {
    auto peer = _peers.find(connection);
    if (peer == _peers.end()) {
        return;
    }
    // The event carries the receiver's id for the link, not the sender's.
    peer->second.endpoint->Push({TransportEvent::Kind::Received, peer->second.remoteId,
                                 DisconnectReason::Unknown,
                                 std::vector<std::uint8_t>(packet.begin(), packet.end())});
}

void LoopbackEndpoint::Lost(ConnectionId connection, DisconnectReason reason) {
    if (_peers.erase(connection) > 0) {
        Push({TransportEvent::Kind::Disconnected, connection, reason, {}});
    }
}

void LoopbackEndpoint::Disconnect(ConnectionId connection, DisconnectReason reason) {
    auto peer = _peers.find(connection);
    if (peer == _peers.end()) {
        return;
    }
    // Copied first, since the erase destroys the entry; the end that disconnects gets no event
    // itself.
    Peer remote = peer->second;
    _peers.erase(peer);
    remote.endpoint->Lost(remote.remoteId, reason);
}

std::optional<TransportEvent> LoopbackEndpoint::Poll() {
    if (_inbox.empty()) {
        return std::nullopt;
    }
    TransportEvent event = std::move(_inbox.front());
    _inbox.pop_front();
    return event;
}

void LoopbackEndpoint::Close(DisconnectReason reason) {
    while (!_peers.empty()) {
        // Each call erases the first entry, so the loop ends.
        Disconnect(_peers.begin()->first, reason);
    }
    _network->Forget(this);
}

}  // namespace orvo
