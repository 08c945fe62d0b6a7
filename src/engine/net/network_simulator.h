// A bad link on purpose: delays, jitters, drops and duplicates what one end sends. Reliable packets are
// never dropped: a "lost" one arrives a retransmission later, still in order, as over a real link.
// Time is the owner's (SetTime), so a virtual clock makes a run repeat exactly.
#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/net/transport.h"

namespace orvo {

struct NetworkSimulatorSettings {
    float latencyMilliseconds = 0;  // one way, added to every packet this end sends
    float jitterMilliseconds = 0;   // plus or minus, uniform
    float lossPercent = 0;          // of unreliable packets
    float duplicatePercent = 0;     // of unreliable packets
    std::uint32_t seed = 1;
};

class SimulatedTransport : public Transport {
public:
    SimulatedTransport(std::unique_ptr<Transport> inner, NetworkSimulatorSettings settings);

    void SetTime(double seconds) override;
    void Send(ConnectionId connection, std::span<const std::uint8_t> packet, Delivery delivery) override;
    void Disconnect(ConnectionId connection, DisconnectReason reason) override;
    std::optional<TransportEvent> Poll() override;
    void Flush() override;
    std::optional<float> RoundTripMilliseconds(ConnectionId connection) const override;
    void Close(DisconnectReason reason) override;

    const NetworkSimulatorSettings& Settings() const { return _settings; }
    void SetSettings(const NetworkSimulatorSettings& settings) { _settings = settings; }
    std::size_t Dropped() const { return _dropped; }
    std::size_t Duplicated() const { return _duplicated; }

private:
    struct Pending {
        double deliverAt = 0;
        std::uint64_t order = 0;
        ConnectionId connection = 0;
        Delivery delivery = Delivery::Unreliable;
        std::vector<std::uint8_t> data;
    };
    double Delay();
    bool Chance(float percent);
    void Queue(ConnectionId connection, std::span<const std::uint8_t> packet, Delivery delivery,
               double delay);
    void Release();

    std::unique_ptr<Transport> _inner;
    NetworkSimulatorSettings _settings;
    std::mt19937 _random;
    double _now = 0;
    double _lastReliable = 0;
    std::uint64_t _order = 0;
    std::vector<Pending> _pending;
    std::size_t _dropped = 0;
    std::size_t _duplicated = 0;
};

}  // namespace orvo
