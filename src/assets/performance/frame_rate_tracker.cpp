/*
 * Samples frame time as the gap between successive readings of one clock, with StartTracking
 * setting the first mark.
 */
#include "assets/performance/frame_rate_tracker.h"

#include <algorithm>
#include <chrono>

namespace orvo {

namespace {
double SteadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameRateTracker::FrameRateTracker(NowFunction now) : _now(now ? std::move(now) : SteadyMilliseconds) {
    EnsureBuckets();
}

void FrameRateTracker::StartTracking() {
    MetricTrackerBucket::StartTracking();
    lastUpdateTime = _now();
}

std::optional<float> FrameRateTracker::TryGetMetric() {
    // Reading also moves the mark: readings at 100 and 116 give 16, and a further one at 120 gives
    // 4.
    double now = _now();
    double elapsed = std::max(0.0, now - lastUpdateTime);
    lastUpdateTime = now;
    return static_cast<float>(elapsed);
}

}  // namespace orvo
