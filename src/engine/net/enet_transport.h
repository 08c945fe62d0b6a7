// The transport between machines: UDP through ENet, channel 0 reliable and channel 1 unreliable.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/net/transport.h"

struct _ENetHost;
struct _ENetPeer;

namespace orvo {

class EnetTransport : public Transport {
public:
    /// A host bound to `port` on every interface (0: any free port); null when the port cannot be bound.
    /// A handshake not finished within `handshakeSeconds` is abandoned and frees its slot.
    static std::unique_ptr<EnetTransport> Listen(std::uint16_t port, std::size_t maxPeers,
                                                 std::string* error = nullptr, double handshakeSeconds = 5);
    /// A client connecting to `host`:`port`; it reports Connected, or Disconnected when nobody answers.
    static std::unique_ptr<EnetTransport> Connect(const std::string& host, std::uint16_t port,
                                                  std::string* error = nullptr);
    ~EnetTransport() override;

    std::uint16_t Port() const;
    void Send(ConnectionId connection, std::span<const std::uint8_t> packet, Delivery delivery) override;
    void Disconnect(ConnectionId connection, DisconnectReason reason) override;
    std::optional<TransportEvent> Poll() override;
    void Flush() override;
    std::optional<float> RoundTripMilliseconds(ConnectionId connection) const override;
    void Close(DisconnectReason reason) override;

private:
    explicit EnetTransport(_ENetHost* host);
    void ExpireHandshakes();

    _ENetHost* _host = nullptr;
    std::map<ConnectionId, _ENetPeer*> _peers;
    ConnectionId _nextId = 1;
    bool _connecting = false;
    /// Listening hosts: slots in a handshake, with when it was first seen (ENet's clock, ms).
    std::map<_ENetPeer*, std::uint32_t> _handshakes;
    std::uint32_t _handshakeMs = 0;  // 0: handshakes are left to ENet's own time-outs
};

}  // namespace orvo
