/*
 * Delays, drops and duplicates outgoing packets before they reach the wrapped transport, while
 * incoming events pass through unchanged. Send queues a packet with a due time, and Release hands
 * over what is due whenever time is set, a packet is sent or the transport is flushed. The clock
 * moves only in SetTime, so delayed packets wait until it is called. All random choices draw from
 * one seeded generator, so their sequence depends on the order of the calls.
 */
#include "engine/net/network_simulator.h"

#include <algorithm>

namespace orvo {

SimulatedTransport::SimulatedTransport(std::unique_ptr<Transport> inner, NetworkSimulatorSettings settings)
    : _inner(std::move(inner)), _settings(settings), _random(settings.seed) {}

void SimulatedTransport::SetTime(double seconds) {
    _now = seconds;
    _inner->SetTime(seconds);
    Release();
}

// In seconds. A latency of 100 with a jitter of 30 gives 0.07 to 0.13; a latency of 10 with the
// same jitter could reach -0.02 and is held at 0.
double SimulatedTransport::Delay() {
    double jitter = 0;
    if (_settings.jitterMilliseconds > 0) {
        jitter = std::uniform_real_distribution<double>(-_settings.jitterMilliseconds,
                                                        _settings.jitterMilliseconds)(_random);
    }
    return std::max(0.0, (_settings.latencyMilliseconds + jitter) / 1000.0);
}

bool SimulatedTransport::Chance(float percent) {
    return percent > 0 && std::uniform_real_distribution<float>(0, 100)(_random) < percent;
}

void SimulatedTransport::Queue(ConnectionId connection, std::span<const std::uint8_t> packet,
                               Delivery delivery, double delay) {
    double at = _now + delay;
    if (delivery == Delivery::Reliable) {
        // If the last one is due at 1.20 and this one comes out at 1.15, it is moved to 1.20 and
        // the order number puts it second. The limit is shared by all connections.
        at = std::max(at, _lastReliable);  // reliable packets keep their order
        _lastReliable = at;
    }
    _pending.push_back(
        {at, _order++, connection, delivery, std::vector<std::uint8_t>(packet.begin(), packet.end())});
}

void SimulatedTransport::Send(ConnectionId connection, std::span<const std::uint8_t> packet,
                              Delivery delivery) {
    if (delivery == Delivery::Reliable) {
        double delay = Delay();
        if (Chance(_settings.lossPercent)) {
            // Loss only makes a reliable packet late: at a latency of 100 it adds 0.25 s.
            delay += 2 * _settings.latencyMilliseconds / 1000.0 + 0.05;  // one retransmission
        }
        Queue(connection, packet, delivery, delay);
        Release();
        return;
    }
    if (Chance(_settings.lossPercent)) {
        ++_dropped;
        return;
    }
    Queue(connection, packet, delivery, Delay());
    if (Chance(_settings.duplicatePercent)) {
        ++_duplicated;
        // The copy draws its own delay, so it may overtake the first.
        Queue(connection, packet, delivery, Delay());
    }
    Release();
}

void SimulatedTransport::Release() {
    if (_pending.empty()) {
        return;
    }
    // The order number settles equal times, which std::sort alone would leave in no fixed order.
    std::sort(_pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) {
        return a.deliverAt != b.deliverAt ? a.deliverAt < b.deliverAt : a.order < b.order;
    });
    std::size_t due = 0;
    while (due < _pending.size() && _pending[due].deliverAt <= _now) {
        _inner->Send(_pending[due].connection, _pending[due].data, _pending[due].delivery);
        ++due;
    }
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(due));
}

void SimulatedTransport::Disconnect(ConnectionId connection, DisconnectReason reason) {
    // What was already sent still goes out first, as a graceful disconnect would.
    for (Pending& pending : _pending) {
        if (pending.connection == connection) {
            _inner->Send(pending.connection, pending.data, pending.delivery);
        }
    }
    std::erase_if(_pending, [&](const Pending& p) { return p.connection == connection; });
    _inner->Disconnect(connection, reason);
}

std::optional<TransportEvent> SimulatedTransport::Poll() {
    return _inner->Poll();
}

void SimulatedTransport::Flush() {
    Release();
    _inner->Flush();
}

std::optional<float> SimulatedTransport::RoundTripMilliseconds(ConnectionId connection) const {
    return _inner->RoundTripMilliseconds(connection);
}

void SimulatedTransport::Close(DisconnectReason reason) {
    // Unlike Disconnect, closing discards the packets still waiting.
    _pending.clear();
    _inner->Close(reason);
}

}  // namespace orvo
