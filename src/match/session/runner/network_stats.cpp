#include "match/session/runner/network_stats.h"

namespace orvo {

void MPNetworkStats::UpdateStats(double roundTripSeconds) {
    if (!(roundTripSeconds > 0))
        return;
    _samples[_next] = roundTripSeconds;
    _next = (_next + 1) % Samples;
    if (_count < Samples)
        ++_count;
}

float MPNetworkStats::RoundTripTimeRollingAverage() const {
    if (_count == 0)
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < _count; ++i)
        sum += _samples[i];
    return static_cast<float>(sum / static_cast<double>(_count));
}

}  // namespace orvo
