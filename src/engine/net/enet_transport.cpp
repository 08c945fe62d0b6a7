#include "engine/net/enet_transport.h"

#include <enet/enet.h>

#include <algorithm>

namespace orvo {
namespace {

constexpr std::uint8_t kReliableChannel = 0;
constexpr std::uint8_t kUnreliableChannel = 1;
// A peer that does not answer is given up after 10 to 20 s of silence: a phone whose game the system paused
// for a few seconds, or a loaded machine whose frames stalled, keeps its match; a peer gone for good is still
// noticed well within a match.
constexpr std::uint32_t kTimeoutMinimumMs = 10000;
constexpr std::uint32_t kTimeoutMaximumMs = 20000;
// The largest packet either end takes or sends (a snapshot unpacks to at most 1 MiB, packing adds
// under 1 %), and what one peer may have waiting in fragments; ENet's defaults are 32 MiB each.
constexpr std::size_t kMaximumPacketBytes = 2 << 20;
constexpr std::size_t kMaximumWaitingBytes = 4 << 20;

bool InitialiseEnet() {
    static const bool ok = [] {
        if (enet_initialize() != 0) {
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ok;
}

ConnectionId IdOf(ENetPeer* peer) {
    return static_cast<ConnectionId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

void SetId(ENetPeer* peer, ConnectionId id) {
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
}

bool InHandshake(const ENetPeer& peer) {
    return peer.state >= ENET_PEER_STATE_CONNECTING && peer.state <= ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

ENetHost* CreateHost(const ENetAddress* address, std::size_t peers) {
    ENetHost* host = enet_host_create(address, peers, 2, 0, 0);
    if (host != nullptr) {
        host->maximumPacketSize = kMaximumPacketBytes;
        host->maximumWaitingData = kMaximumWaitingBytes;
    }
    return host;
}

}  // namespace

EnetTransport::EnetTransport(ENetHost* host) : _host(host) {}

EnetTransport::~EnetTransport() {
    Close(DisconnectReason::Requested);
}

std::unique_ptr<EnetTransport> EnetTransport::Listen(std::uint16_t port, std::size_t maxPeers,
                                                     std::string* error, double handshakeSeconds) {
    if (!InitialiseEnet()) {
        if (error)
            *error = "the UDP layer could not be initialised";
        return nullptr;
    }
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    ENetHost* host = CreateHost(&address, maxPeers);
    if (host == nullptr) {
        if (error)
            *error = fmt::format("UDP port {} could not be bound", port);
        return nullptr;
    }
    auto transport = std::unique_ptr<EnetTransport>(new EnetTransport(host));
    transport->_handshakeMs = static_cast<std::uint32_t>(std::clamp(handshakeSeconds, 0.001, 3600.0) * 1000);
    return transport;
}

std::unique_ptr<EnetTransport> EnetTransport::Connect(const std::string& hostName, std::uint16_t port,
                                                      std::string* error) {
    if (!InitialiseEnet()) {
        if (error)
            *error = "the UDP layer could not be initialised";
        return nullptr;
    }
    ENetHost* host = CreateHost(nullptr, 1);
    if (host == nullptr) {
        if (error)
            *error = "no UDP socket could be opened";
        return nullptr;
    }
    ENetAddress address{};
    if (enet_address_set_host(&address, hostName.c_str()) != 0) {
        enet_host_destroy(host);
        if (error)
            *error = fmt::format("the host name \"{}\" could not be resolved", hostName);
        return nullptr;
    }
    address.port = port;
    auto transport = std::unique_ptr<EnetTransport>(new EnetTransport(host));
    ENetPeer* peer = enet_host_connect(host, &address, 2, 0);
    if (peer == nullptr) {
        if (error)
            *error = "no connection slot was free";
        return nullptr;
    }
    enet_peer_timeout(peer, 0, kTimeoutMinimumMs, kTimeoutMaximumMs);
    ConnectionId id = transport->_nextId++;
    SetId(peer, id);
    transport->_peers[id] = peer;
    transport->_connecting = true;
    return transport;
}

std::uint16_t EnetTransport::Port() const {
    return _host ? _host->address.port : 0;
}

void EnetTransport::Send(ConnectionId connection, std::span<const std::uint8_t> bytes, Delivery delivery) {
    auto peer = _peers.find(connection);
    if (peer == _peers.end() || _host == nullptr) {
        return;
    }
    bool reliable = delivery == Delivery::Reliable;
    ENetPacket* packet = enet_packet_create(
        bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (enet_peer_send(peer->second, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0) {
        enet_packet_destroy(packet);
    }
}

void EnetTransport::Disconnect(ConnectionId connection, DisconnectReason reason) {
    auto found = _peers.find(connection);
    if (found == _peers.end()) {
        return;
    }
    // What is queued goes out first, then the reason, and the slot is free at once. A graceful disconnect
    // would hold the slot until the other side acknowledged it, or for the whole link time-out when it
    // never does (a refused stranger already gone), and such strangers retrying could fill every slot.
    ENetPeer* peer = found->second;
    _peers.erase(found);
    enet_host_flush(_host);
    SetId(peer, 0);
    enet_peer_disconnect_now(peer, static_cast<std::uint32_t>(reason));
}

std::optional<TransportEvent> EnetTransport::Poll() {
    if (_host == nullptr) {
        return std::nullopt;
    }
    ExpireHandshakes();
    ENetEvent event;
    while (enet_host_service(_host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                _handshakes.erase(event.peer);
                ConnectionId id = IdOf(event.peer);
                auto known = _peers.find(id);
                if (known == _peers.end() || known->second != event.peer) {
                    // A new connection, perhaps in a slot another one used before: a fresh id.
                    id = _nextId++;
                    SetId(event.peer, id);
                    enet_peer_timeout(event.peer, 0, kTimeoutMinimumMs, kTimeoutMaximumMs);
                    _peers[id] = event.peer;
                }
                _connecting = false;
                return TransportEvent{TransportEvent::Kind::Connected, id, DisconnectReason::Unknown, {}};
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                _handshakes.erase(event.peer);
                ConnectionId id = IdOf(event.peer);
                SetId(event.peer, 0);  // the slot's next connection is another one
                auto known = _peers.find(id);
                if (known == _peers.end() || known->second != event.peer)
                    break;  // a handshake that never became a connection: nobody was told of it
                _peers.erase(known);
                auto reason = static_cast<DisconnectReason>(event.data);
                if (event.data == 0) {
                    reason = _connecting ? DisconnectReason::ConnectFailed : DisconnectReason::Timeout;
                }
                if (event.data > static_cast<std::uint32_t>(DisconnectReason::ProtocolError)) {
                    reason = DisconnectReason::Unknown;
                }
                _connecting = false;
                return TransportEvent{TransportEvent::Kind::Disconnected, id, reason, {}};
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                TransportEvent received{
                    TransportEvent::Kind::Received, IdOf(event.peer), DisconnectReason::Unknown,
                    std::vector<std::uint8_t>(event.packet->data,
                                              event.packet->data + event.packet->dataLength)};
                enet_packet_destroy(event.packet);
                return received;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    return std::nullopt;
}

void EnetTransport::ExpireHandshakes() {
    if (_handshakeMs == 0)
        return;
    std::uint32_t now = enet_time_get();
    for (std::size_t i = 0; i < _host->peerCount; ++i) {
        ENetPeer* peer = &_host->peers[i];
        if (!InHandshake(*peer)) {
            _handshakes.erase(peer);
            continue;
        }
        auto [entry, fresh] = _handshakes.try_emplace(peer, now);
        if (!fresh && now - entry->second >= _handshakeMs) {
            // Half-open: the slot is freed at once; the other side, if any, times out on its own.
            _handshakes.erase(entry);
            SetId(peer, 0);
            enet_peer_reset(peer);
        }
    }
}

void EnetTransport::Flush() {
    if (_host != nullptr) {
        enet_host_flush(_host);
    }
}

std::optional<float> EnetTransport::RoundTripMilliseconds(ConnectionId connection) const {
    auto peer = _peers.find(connection);
    if (peer == _peers.end()) {
        return std::nullopt;
    }
    return static_cast<float>(peer->second->roundTripTime);
}

void EnetTransport::Close(DisconnectReason reason) {
    if (_host == nullptr) {
        return;
    }
    // Graceful where the peers answer within a moment, so that they learn the reason.
    for (auto& [id, peer] : _peers) {
        enet_peer_disconnect(peer, static_cast<std::uint32_t>(reason));
    }
    ENetEvent event;
    std::size_t open = _peers.size();
    for (int waited = 0; open > 0 && waited < 20; ++waited) {
        while (open > 0 && enet_host_service(_host, &event, 10) > 0) {
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                --open;
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(event.packet);
            }
        }
    }
    for (auto& [id, peer] : _peers) {
        if (peer->state != ENET_PEER_STATE_DISCONNECTED) {
            enet_peer_reset(peer);
        }
    }
    _peers.clear();
    enet_host_destroy(_host);
    _host = nullptr;
}

}  // namespace orvo
