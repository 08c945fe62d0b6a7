// Counts how frame time (and any metric a session adds) is spread over a few buckets during a match; the
// match end takes a copy of the counts for its analytics event under "PerformanceData".
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/performance/metric_tracker.h"
#include "foundation/lifetime/disposable_container_base.h"

namespace orvo {

class FrameRateTracker;

class IPerformanceMonitor {
public:
    virtual ~IPerformanceMonitor() = default;
    virtual void StartTracking() = 0;
    virtual void StartTracking(const std::vector<std::shared_ptr<IMetricTracker>>& trackers) = 0;
    virtual void StopTracking() = 0;
    virtual void ResetTracking(bool disposeTemporaries) = 0;
    virtual std::map<std::string, MetricData> GetData() = 0;
    /// As GetData, each value a deep copy that later resets leave alone.
    virtual std::map<std::string, MetricData> GetDataCopy() = 0;
};

class PerformanceMonitor : public DisposableContainerBase, public IPerformanceMonitor {
public:
    /// With the built-in frame-time tracker; `frameClock` measures it (tests), the steady clock by default.
    explicit PerformanceMonitor(std::function<double()> frameClock = {});

    void StartTracking() override;
    /// Adds the trackers for this period only; ResetTracking removes them again.
    void StartTracking(const std::vector<std::shared_ptr<IMetricTracker>>& trackers) override;
    void StopTracking() override;
    void ResetTracking(bool disposeTemporaries) override;
    /// Throws std::invalid_argument when two trackers share a metric name.
    std::map<std::string, MetricData> GetData() override;
    std::map<std::string, MetricData> GetDataCopy() override;

    /// The 5-second report: every bucket tracker's counts, one line per bucket.
    std::string Report() const;
    const std::vector<std::shared_ptr<IMetricTracker>>& Trackers() const { return _metricTrackers; }

private:
    std::vector<std::shared_ptr<IMetricTracker>> _metricTrackers;
    std::vector<std::shared_ptr<IMetricTracker>> _metricTrackersTemporary;
    std::optional<Disposable> _debugUpdateDisposable;
};

/// For offline sessions: does nothing, reports nothing.
class PerformanceMonitorDummy : public IPerformanceMonitor {
public:
    void StartTracking() override {}
    void StartTracking(const std::vector<std::shared_ptr<IMetricTracker>>&) override {}
    void StopTracking() override {}
    void ResetTracking(bool) override {}
    std::map<std::string, MetricData> GetData() override { return {}; }
    std::map<std::string, MetricData> GetDataCopy() override { return {}; }
};

}  // namespace orvo
