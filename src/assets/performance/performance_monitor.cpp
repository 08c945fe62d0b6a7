/*
 * Keeps a list of metric trackers, runs them together and returns their counts by metric name. The
 * frame-time tracker is in the list from construction; trackers passed to StartTracking join it
 * until ResetTracking takes them out. Data for such a period must therefore be read before
 * ResetTracking, while StopTracking leaves both the list and the counts in place. While tracking
 * runs, a timer also logs Report.
 */
#include "assets/performance/performance_monitor.h"

#include <fmt/format.h>

#include "assets/performance/frame_rate_tracker.h"
#include "engine/core/log.h"
#include "engine/core/reactive.h"
#include "foundation/serialization/json_codec.h"

namespace orvo {

namespace {

/// Disposes a tracker when the monitor's container is disposed.
class DisposeTracker : public IDisposable {
public:
    explicit DisposeTracker(std::shared_ptr<MetricTrackerBase> tracker) : _tracker(std::move(tracker)) {}
    void Dispose() override { _tracker->Dispose(); }

private:
    std::shared_ptr<MetricTrackerBase> _tracker;
};

// Copies by writing the value to JSON and reading it into a new value of the same type, so only
// what the codec carries for that type reaches the copy. Data without a value or type is returned
// as it is.
MetricData DeepCopy(const MetricData& data) {
    if (!data.value || data.type == nullptr)
        return data;
    std::string json = JsonCodec::Write(data.value.get(), *data.type, false);
    MetricData copy{data.type->MakeValue(), data.type};
    JsonCodec::Read(std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()),
                    copy.value.get(), *copy.type);
    return copy;
}

}  // namespace

PerformanceMonitor::PerformanceMonitor(std::function<double()> frameClock) {
    auto frameRate = std::make_shared<FrameRateTracker>(std::move(frameClock));
    _metricTrackers.push_back(frameRate);
    Add(std::make_shared<DisposeTracker>(frameRate));
}

void PerformanceMonitor::StartTracking() {
    for (const auto& tracker : _metricTrackers)
        tracker->StartTracking();
    // Two handles share the subscription: StopTracking disposes it through _debugUpdateDisposable,
    // and the container does so when the monitor itself is disposed. The callback uses `this`, so
    // it must not outlive the monitor.
    auto ticks = std::make_shared<Disposable>(Interval(5.0).Skip(1).Subscribe(
        [this](const std::int64_t&) { Log::Debug("performance", "{}", Report()); }));
    _debugUpdateDisposable = Disposable([ticks] { ticks->Dispose(); });
    Add(Disposable([ticks] { ticks->Dispose(); }));
}

void PerformanceMonitor::StartTracking(const std::vector<std::shared_ptr<IMetricTracker>>& trackers) {
    // The new trackers join the list first because StartTracking() starts whatever the list holds.
    for (const auto& tracker : trackers) {
        _metricTrackers.push_back(tracker);
        _metricTrackersTemporary.push_back(tracker);
    }
    StartTracking();
}

void PerformanceMonitor::StopTracking() {
    for (const auto& tracker : _metricTrackers)
        tracker->StopTracking();
    if (_debugUpdateDisposable) {
        _debugUpdateDisposable->Dispose();
        _debugUpdateDisposable.reset();
    }
}

void PerformanceMonitor::ResetTracking(bool disposeTemporaries) {
    for (const auto& tracker : _metricTrackers)
        tracker->ResetTracking();
    // Temporaries are zeroed above with the rest, then leave the list. With disposeTemporaries
    // false they are only let go, and a tracker not derived from MetricTrackerBase is not disposed
    // in either case.
    for (const auto& temporary : _metricTrackersTemporary) {
        if (auto found = std::find(_metricTrackers.begin(), _metricTrackers.end(), temporary);
            found != _metricTrackers.end())
            _metricTrackers.erase(found);
        if (disposeTemporaries) {
            if (auto base = std::dynamic_pointer_cast<MetricTrackerBase>(temporary))
                base->Dispose();
        }
    }
    _metricTrackersTemporary.clear();
}

std::map<std::string, MetricData> PerformanceMonitor::GetData() {
    std::map<std::string, MetricData> data;
    for (const auto& tracker : _metricTrackers) {
        // emplace refuses a second entry of the same name, so a clash is raised instead of one
        // tracker's counts being dropped silently.
        if (!data.emplace(tracker->MetricName(), tracker->GetData()).second)
            throw std::invalid_argument("Two performance trackers are named " + tracker->MetricName());
    }
    return data;
}

std::map<std::string, MetricData> PerformanceMonitor::GetDataCopy() {
    std::map<std::string, MetricData> data;
    for (const auto& tracker : _metricTrackers) {
        if (!data.emplace(tracker->MetricName(), DeepCopy(tracker->GetData())).second)
            throw std::invalid_argument("Two performance trackers are named " + tracker->MetricName());
    }
    return data;
}

std::string PerformanceMonitor::Report() const {
    std::string text;
    for (const auto& tracker : _metricTrackers) {
        auto* bucket = dynamic_cast<MetricTrackerBucket*>(tracker.get());
        if (bucket == nullptr)
            continue;
        text += tracker->MetricName() + " Buckets: ";
        for (int k = 0; k < bucket->BucketCount(); ++k) {
            // With three buckets of 10 the ranges read 0-10, 10-20 and 20+; the last is open
            // because AddSample puts all larger values there.
            std::string upper = k == bucket->MaxBucketIndex()
                                    ? "+"
                                    : fmt::format("-{}", bucket->BucketSize() * static_cast<float>(k + 1));
            text += fmt::format("Bucket {}: {}{} {}\n", k, bucket->BucketSize() * static_cast<float>(k),
                                upper, bucket->CountOf(k));
        }
        text += "\n";
    }
    return text;
}

}  // namespace orvo
