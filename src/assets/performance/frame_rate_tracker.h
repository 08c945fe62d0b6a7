// Frame time in milliseconds between successive frames, in six buckets of a 60 Hz frame each.
#pragma once
#include <functional>

#include "assets/performance/metric_tracker.h"

namespace orvo {

class FrameRateTracker : public MetricTrackerBucket {
public:
    /// Milliseconds on a monotonic clock.
    using NowFunction = std::function<double()>;

    /// Measures on the steady clock, or on `now` (tests).
    explicit FrameRateTracker(NowFunction now = {});

    std::string MetricName() const override { return "FrameRate"; }
    float BucketSize() const override { return 16.666666f; }
    int BucketCount() const override { return 6; }

    void StartTracking() override;
    /// Milliseconds since the previous poll (or the start), never below 0.
    std::optional<float> TryGetMetric() override;

private:
    NowFunction _now;
    double lastUpdateTime = 0;  // milliseconds on _now's clock
};

}  // namespace orvo
