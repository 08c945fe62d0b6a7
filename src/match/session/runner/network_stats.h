// The runner's link as the match reports it: a rolling average of the round-trip time and the kind of
// connection, sent to the match-quality relay about once a second of unscaled time.
#pragma once
#include <array>
#include <cstddef>
#include <functional>

#include "engine/net/runner_types.h"

namespace orvo {

class MPNetworkStats {
public:
    static constexpr std::size_t Samples = 30;  // about half a second of frames

    explicit MPNetworkStats(ConnectionType connectionType) : _connectionType(connectionType) {}

    /// One round-trip time in seconds; unknown times (0 or less) are not averaged.
    void UpdateStats(double roundTripSeconds);
    /// The average of the last known samples; 0 before the first.
    float RoundTripTimeRollingAverage() const;
    ConnectionType CurrentConnectionType() const { return _connectionType; }

private:
    std::array<double, Samples> _samples{};
    std::size_t _count = 0, _next = 0;
    ConnectionType _connectionType;
};

/// Where the latency goes: the client's match-quality relay (the HUD's connection indicator).
struct MatchQualityReport {
    std::function<void(float latencySeconds)> sendCurrentLatencyUpdate;
    std::function<void(ConnectionType type)> sendCurrentConnectionType;
};

}  // namespace orvo
