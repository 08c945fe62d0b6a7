/*
 * Keeps sliding windows of connection figures and turns the runner's raw tick counts into samples
 * for them. A snapshot is taken from the runner, UpdateStats spreads it over the rolling averages,
 * and each average maintains its sum and bounds as samples enter and leave. The ping tracker
 * stands apart and asks the runner directly.
 */
#include "match/session/runner/network_stats.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/net/network_runner.h"

namespace orvo {

std::int32_t RoundHalfEven(double value) {
    return static_cast<std::int32_t>(std::nearbyint(value));  // the default rounding mode is to nearest even
}

template <typename T>
void RollingAverage<T>::Widen(T sample) {
    // The unset markers are the type's extreme values, so the first sample becomes both minimum
    // and maximum.
    if (_min == Unset(true) || sample < _min)
        _min = sample;
    if (_max == Unset(false) || sample > _max)
        _max = sample;
}

template <typename T>
void RollingAverage<T>::RecordSample(T sample) {
    if (_ignoreZeroStatValue && sample == 0)
        return;
    // A full window drops its oldest sample for the new one, and the sum is adjusted by the
    // difference instead of being added up again.
    if (_samples.size() >= _maxSampleCount) {
        T removed = _samples.front();
        _samples.pop_front();
        _sum -= removed;
        _sum += sample;
        _samples.push_back(sample);
        auto same = [](T a, T b) {
            if constexpr (std::is_floating_point_v<T>)
                return std::abs(a - b) < 0.001f;
            else
                return a == b;
        };
        // Only losing a sample at a bound can narrow the range, so the window is rescanned just
        // then, with the new sample already in it. Otherwise the new sample can at most widen the
        // range.
        if (same(removed, _min) || same(removed, _max))
            RecalculateBounds();
        else
            Widen(sample);
        return;
    }
    _sum += sample;
    _samples.push_back(sample);
    Widen(sample);
}

template <typename T>
void RollingAverage<T>::Reset() {
    _sum = 0;
    _min = Unset(true);
    _max = Unset(false);
    _samples.clear();
}

template <typename T>
void RollingAverage<T>::RecalculateBounds() {
    _min = Unset(true);
    _max = Unset(false);
    for (T sample : _samples)
        Widen(sample);
}

template <typename T>
float RollingAverage<T>::Average() const {
    if (_samples.empty())
        return 0;
    // The integer division comes before the cast: samples 1, 2 and 2 average to 1, not 1.67.
    if constexpr (std::is_integral_v<T>)
        return static_cast<float>(_sum / static_cast<T>(_samples.size()));
    else
        return _sum / static_cast<float>(_samples.size());
}

template <typename T>
std::string RollingAverage<T>::GetString() const {
    if constexpr (std::is_integral_v<T>)
        return fmt::format("{} / {} / {}", Min(), Max(), Average());
    else
        return fmt::format("{:.3f} / {:.3f} / {:.3f}", Min(), Max(), Average());
}

// The member templates are defined in this source file, so a further sample type needs its own
// instantiation here to link elsewhere.
template class RollingAverage<std::int32_t>;
template class RollingAverage<float>;

NetworkStatsSnapshot NetworkStatsSnapshot::Of(const NetworkRunner& runner) {
    NetworkStatsSnapshot snapshot;
    const NetworkTickStats& tick = runner.Stats().lastTick;
    // A zero round trip is dropped by RecordSample, which keeps the count at 0 until the link has
    // a real value; FusionManager::Update waits for that before relaying latency.
    snapshot.roundTripTime = static_cast<float>(runner.GetPlayerRtt(runner.LocalPlayer()));
    snapshot.bandwidthIn = static_cast<float>(tick.bytesIn);
    snapshot.bandwidthOut = static_cast<float>(tick.bytesOut);
    // The runner does not count input bytes apart; those statistics stay empty (zero samples are ignored).
    snapshot.packetsIn = static_cast<float>(tick.packetsIn);
    snapshot.packetsOut = static_cast<float>(tick.packetsOut);
    return snapshot;
}

void MPNetworkStats::UpdateStats(const NetworkStatsSnapshot& snapshot) {
    _statRTT.RecordSample(snapshot.roundTripTime);
    // The floor of 1 avoids a division by zero in a tick without packets. 900 bytes in 2 packets
    // record 450, and 5 bytes in 2 packets record 2, as 2.5 rounds to even.
    _statAvgPacketSizeIn.RecordSample(RoundHalfEven(snapshot.bandwidthIn / std::max(snapshot.packetsIn, 1.0f)));
    _statAvgPacketSizeOut.RecordSample(RoundHalfEven(snapshot.bandwidthOut / std::max(snapshot.packetsOut, 1.0f)));
    _statSimulationTimeOffset = snapshot.simulationTimeOffset;
    _statBandwidthIn.RecordSample(RoundHalfEven(snapshot.bandwidthIn));
    _statBandwidthOut.RecordSample(RoundHalfEven(snapshot.bandwidthOut));
    _statBandwidthInputIn.RecordSample(RoundHalfEven(snapshot.inputBandwidthIn));
    _statBandwidthInputOut.RecordSample(RoundHalfEven(snapshot.inputBandwidthOut));
}

std::optional<float> PingTracker::TryGetMetric() {
    // The lock keeps the runner alive for the length of this call.
    std::shared_ptr<const NetworkRunner> runner = _runner.lock();
    if (runner == nullptr || !runner->IsRunning())
        return std::nullopt;
    // Seconds become milliseconds to match the bucket size: 0.045 gives 45.
    return static_cast<float>(runner->GetPlayerRtt(runner->LocalPlayer()) * 1000.0);
}

}  // namespace orvo
