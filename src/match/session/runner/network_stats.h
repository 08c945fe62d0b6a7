// Rolling connection statistics over the last 50 samples (round-trip time, bandwidths, packet sizes),
// fed each frame from the runner's statistics of the previous tick, and the ping histogram of the
// session's performance report.
#pragma once
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "assets/performance/metric_tracker.h"
#include "engine/net/runner_types.h"

namespace orvo {

class NetworkRunner;

/// One rolling statistic: zero samples may be ignored; bounds are unset until the first sample.
template <typename T>
class RollingAverage {
public:
    static constexpr std::size_t _maxSampleCount = 50;
    explicit RollingAverage(bool ignoreZeroStatValue = true) : _ignoreZeroStatValue(ignoreZeroStatValue) {}

    void RecordSample(T sample);
    void Reset();
    void RecalculateBounds();
    float Min() const { return _min == Unset(true) ? 0.0f : static_cast<float>(_min); }
    float Max() const { return _max == Unset(false) ? 0.0f : static_cast<float>(_max); }
    /// Integer samples average by truncating division.
    float Average() const;
    std::string GetString() const;
    std::size_t Count() const { return _samples.size(); }

private:
    static T Unset(bool min) { return min ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest(); }
    void Widen(T sample);

    bool _ignoreZeroStatValue;
    std::deque<T> _samples;
    T _min = Unset(true), _max = Unset(false);
    T _sum = 0;
};

using RollingAverageInt = RollingAverage<std::int32_t>;
using RollingAverageFloat = RollingAverage<float>;

/// What the runner measured over the previous tick.
struct NetworkStatsSnapshot {
    float roundTripTime = 0;  // seconds
    float bandwidthIn = 0, bandwidthOut = 0, inputBandwidthIn = 0, inputBandwidthOut = 0;
    float packetsIn = 0, packetsOut = 0;
    float simulationTimeOffset = 0;
    static NetworkStatsSnapshot Of(const NetworkRunner& runner);
};

class MPNetworkStats {
public:
    static constexpr int MaxSampleCount = 50;
    explicit MPNetworkStats(ConnectionType connectionType) : _connectionType(connectionType) {}

    void UpdateStats(const NetworkStatsSnapshot& snapshot);
    orvo::ConnectionType ConnectionType() const { return _connectionType; }
    const RollingAverageFloat& StatRTT() const { return _statRTT; }
    const RollingAverageInt& StatBandwidthIn() const { return _statBandwidthIn; }
    const RollingAverageInt& StatBandwidthOut() const { return _statBandwidthOut; }
    const RollingAverageInt& StatBandwidthInputIn() const { return _statBandwidthInputIn; }
    const RollingAverageInt& StatBandwidthInputOut() const { return _statBandwidthInputOut; }
    const RollingAverageInt& StatAvgPacketSizeIn() const { return _statAvgPacketSizeIn; }
    const RollingAverageInt& StatAvgPacketSizeOut() const { return _statAvgPacketSizeOut; }
    float StatSimulationTimeOffset() const { return _statSimulationTimeOffset; }

private:
    orvo::ConnectionType _connectionType;
    RollingAverageFloat _statRTT;
    RollingAverageInt _statBandwidthIn, _statBandwidthOut, _statBandwidthInputIn, _statBandwidthInputOut;
    RollingAverageInt _statAvgPacketSizeIn, _statAvgPacketSizeOut;
    float _statSimulationTimeOffset = 0;
};

/// Every frame's round-trip time into a histogram of 10-millisecond buckets (the last from 300 ms up). The
/// performance report may keep it past the match: once the runner has gone or stopped it reports nothing.
class PingTracker : public MetricTrackerBucket {
public:
    explicit PingTracker(std::weak_ptr<const NetworkRunner> runner = {}) : _runner(std::move(runner)) { EnsureBuckets(); }
    std::string MetricName() const override { return "Ping"; }
    float BucketSize() const override { return 10; }
    int BucketCount() const override { return 31; }
    std::optional<float> TryGetMetric() override;

private:
    std::weak_ptr<const NetworkRunner> _runner;
};

/// Rounds to the nearest integer, halves to the even neighbour.
std::int32_t RoundHalfEven(double value);

/// Where the latency goes: the client's match-quality relay (the HUD's connection indicator).
struct MatchQualityReport {
    std::function<void(float latencySeconds)> sendCurrentLatencyUpdate;
    std::function<void(ConnectionType type)> sendCurrentConnectionType;
};

}  // namespace orvo
