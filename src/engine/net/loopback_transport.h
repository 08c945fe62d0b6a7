// Peers in one process: a host listens under a name, clients connect by that name. Packets are handed
// over at the next poll, in order and never lost; wrap an end in SimulatedTransport for a worse link.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/net/transport.h"

namespace orvo {

class LoopbackEndpoint;

class LoopbackNetwork : public std::enable_shared_from_this<LoopbackNetwork> {
public:
    static std::shared_ptr<LoopbackNetwork> Create();

    /// A host's end under `session`, or null when the name is taken.
    std::unique_ptr<Transport> Listen(const std::string& session);
    /// A client's end; it reports Connected, or Disconnected (ConnectFailed) when nobody listens.
    std::unique_ptr<Transport> Connect(const std::string& session);
    bool IsListening(const std::string& session) const;

private:
    friend class LoopbackEndpoint;
    struct Link {
        LoopbackEndpoint* a = nullptr;
        ConnectionId aId = 0;
        LoopbackEndpoint* b = nullptr;
        ConnectionId bId = 0;
    };
    void Forget(LoopbackEndpoint* endpoint);

    std::map<std::string, LoopbackEndpoint*> _listeners;
};

class LoopbackEndpoint : public Transport {
public:
    explicit LoopbackEndpoint(std::shared_ptr<LoopbackNetwork> network) : _network(std::move(network)) {}
    ~LoopbackEndpoint() override;

    void Send(ConnectionId connection, std::span<const std::uint8_t> packet, Delivery delivery) override;
    void Disconnect(ConnectionId connection, DisconnectReason reason) override;
    std::optional<TransportEvent> Poll() override;
    void Close(DisconnectReason reason) override;

private:
    friend class LoopbackNetwork;
    struct Peer {
        LoopbackEndpoint* endpoint = nullptr;
        ConnectionId remoteId = 0;
    };
    ConnectionId Attach(LoopbackEndpoint* other, ConnectionId otherId);
    void Push(TransportEvent event) { _inbox.push_back(std::move(event)); }
    void Lost(ConnectionId connection, DisconnectReason reason);

    std::shared_ptr<LoopbackNetwork> _network;
    std::map<ConnectionId, Peer> _peers;
    std::deque<TransportEvent> _inbox;
    ConnectionId _nextId = 1;
};

}  // namespace orvo
