/*
 * Drives trackers from the frame loop and counts their samples in a shared histogram record.
 * StartTracking subscribes PollMetric to the frame tick; the bucket version asks TryGetMetric for
 * a value and passes it to AddSample. The record is made on first need and afterwards changed in
 * place, so a holder of GetData's result sees later counts.
 */
#include "assets/performance/metric_tracker.h"

#include <cmath>

#include "engine/core/reactive.h"
#include "foundation/serialization/wire_types.h"

namespace orvo {

ORVO_REGISTER(MetricTrackerBucketData) {
    type.Field("BucketSize", &MetricTrackerBucketData::BucketSize)
        .Field("BucketData", &MetricTrackerBucketData::BucketData);
}

ORVO_WIRE_TYPE(MetricTrackerBucketData, "Orvo.Core.PerformanceMonitor.MetricTrackerBucketData",
               "Orvo.Core.PerformanceMonitor")

void MetricTrackerBase::StartTracking() {
    UpdateDisposable = EveryFrame().Subscribe([this](const std::int64_t&) { PollMetric(); });
}

void MetricTrackerBase::StopTracking() {
    if (UpdateDisposable) {
        UpdateDisposable->Dispose();
        UpdateDisposable.reset();
    }
}

void MetricTrackerBase::Dispose() {
    if (UpdateDisposable)
        UpdateDisposable->Dispose();
    _disposed = true;
}

void MetricTrackerBucket::EnsureBuckets() {
    if (!_buckets) {
        _buckets = std::make_shared<MetricTrackerBucketData>();
        _buckets->BucketSize = BucketSize();
        for (int i = 0; i < BucketCount(); ++i)
            _buckets->BucketData[std::to_string(i)] = 0;
    }
}

void MetricTrackerBucket::ResetTracking() {
    EnsureBuckets();
    for (int i = 0; i < BucketCount(); ++i)
        _buckets->BucketData[std::to_string(i)] = 0;
}

MetricData MetricTrackerBucket::GetData() {
    EnsureBuckets();
    return MetricData::Of(_buckets);
}

void MetricTrackerBucket::PollMetric() {
    if (std::optional<float> value = TryGetMetric())
        AddSample(*value);
}

void MetricTrackerBucket::AddSample(float value) {
    EnsureBuckets();
    // Without this check a NaN would be counted in bucket 0, as std::max(0.0f, NaN) yields 0, and
    // positive infinity in the last bucket.
    if (!std::isfinite(value))
        return;
    // A negative value (a clock set back) counts as the fastest bucket rather than as no bucket at all.
    double index = std::trunc(std::max(0.0f, value) / BucketSize());
    // The comparison is made in double before the cast, so a huge value cannot overflow int. With
    // six buckets of 10, a value of 25 gives 2, and 900 gives 90, which is held to 5.
    int bucket = index >= MaxBucketIndex() ? MaxBucketIndex() : static_cast<int>(index);
    ++_buckets->BucketData[std::to_string(bucket)];
}

std::int32_t MetricTrackerBucket::CountOf(int bucket) const {
    if (!_buckets)
        return 0;
    // Unlike operator[], find adds no entry for a bucket outside the range.
    auto found = _buckets->BucketData.find(std::to_string(bucket));
    return found == _buckets->BucketData.end() ? 0 : found->second;
}

}  // namespace orvo
