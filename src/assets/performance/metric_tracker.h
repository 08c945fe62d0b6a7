// Metrics tracked during a match: each polled once per frame while tracking, counted into a histogram.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/type_info.h"
#include "foundation/lifetime/disposable_interface.h"

namespace orvo {

/// A tracker's data: a value of a registered type, shared so that the holder sees later counts.
struct MetricData {
    std::shared_ptr<void> value;
    const TypeInfo* type = nullptr;

    template <typename T>
    static MetricData Of(std::shared_ptr<T> value) {
        return {std::move(value), &TypeInfoOf<T>()};
    }
    template <typename T>
    T* As() const {
        return type == &TypeInfoOf<T>() ? static_cast<T*>(value.get()) : nullptr;
    }
};

class IMetricTracker {
public:
    virtual ~IMetricTracker() = default;
    virtual std::string MetricName() const = 0;
    virtual void StartTracking() = 0;
    virtual void StopTracking() = 0;
    virtual void ResetTracking() = 0;
    /// The tracker's live data (a MetricTrackerBucketData for bucket trackers).
    virtual MetricData GetData() = 0;
};

/// Polls its metric at every frame start while tracking.
class MetricTrackerBase : public IMetricTracker, public IDisposable {
public:
    void StartTracking() override;
    void StopTracking() override;
    void Dispose() override;
    bool IsTracking() const { return UpdateDisposable.has_value(); }
    bool IsDisposed() const { return _disposed; }

    virtual void PollMetric() = 0;
    /// The metric's present value, or nothing when it has none this frame.
    virtual std::optional<float> TryGetMetric() = 0;

protected:
    std::optional<Disposable> UpdateDisposable;
    bool _disposed = false;
};

struct MetricTrackerBucketData {
    float BucketSize = 0;
    std::map<std::string, std::int32_t> BucketData;  // bucket index ("0", "1", ...) to count

    ORVO_STRUCT(MetricTrackerBucketData)
};

/// A histogram over BucketCount buckets of BucketSize; values past the last bucket's lower bound land in
/// the last one, values below 0 in the first.
class MetricTrackerBucket : public MetricTrackerBase {
public:
    virtual float BucketSize() const = 0;
    virtual int BucketCount() const = 0;
    int MaxBucketIndex() const { return BucketCount() - 1; }

    void ResetTracking() override;
    /// The live record: later polls and resets show in it.
    MetricData GetData() override;
    void PollMetric() override;
    /// Counts one value, as a poll does.
    void AddSample(float value);
    std::int32_t CountOf(int bucket) const;

protected:
    void EnsureBuckets();

    std::shared_ptr<MetricTrackerBucketData> _buckets;
};

}  // namespace orvo
