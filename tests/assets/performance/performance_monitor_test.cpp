/*
 * Tests how the performance monitor sorts per-frame measurements into buckets, and who owns the
 * counts afterwards. The tests move a clock of their own and run frames, so each frame time is
 * known exactly. A second tracker with a queue of prepared values stands in for a session metric.
 * The usual order is start, frames, stop, read and reset, and the tests check what each step
 * leaves behind.
 */
#include "assets/performance/performance_monitor.h"

#include <gtest/gtest.h>

#include "assets/performance/frame_rate_tracker.h"
#include "assets/support/frame_fixture.h"

namespace orvo {
namespace {

/// A ping-like metric whose values the test hands in.
class QueueTracker : public MetricTrackerBucket {
public:
    // Consumed from the front, one value per poll. Once it is empty, a poll yields no sample.
    std::vector<float> values;
    std::string MetricName() const override { return _name; }
    float BucketSize() const override { return 50; }
    int BucketCount() const override { return 4; }
    std::optional<float> TryGetMetric() override {
        if (values.empty())
            return std::nullopt;
        float value = values.front();
        values.erase(values.begin());
        return value;
    }
    std::string _name = "Ping";
};

class PerformanceMonitorTest : public testing::FrameFixture {
protected:
    // Reads the counts under the keys "0" to "5" in order and skips missing keys, so a tracker
    // with four buckets gives a vector of four.
    std::vector<std::int32_t> Buckets(const MetricData& data) {
        std::vector<std::int32_t> counts;
        for (int i = 0; i < 6; ++i) {
            auto found = data.As<MetricTrackerBucketData>()->BucketData.find(std::to_string(i));
            if (found != data.As<MetricTrackerBucketData>()->BucketData.end())
                counts.push_back(found->second);
        }
        return counts;
    }

    // Declared before the monitor, whose clock function reads it through this.
    double _now = 1000;  // milliseconds on the monitor's clock
    PerformanceMonitor _monitor{[this] { return _now; }};
};

TEST_F(PerformanceMonitorTest, FrameTimesFillTheirBuckets) {
    _monitor.StartTracking();
    // With buckets 16.67 ms wide, 10 falls in bucket 0, 17 in bucket 1 and 40 in bucket 2. 90 and
    // 500 lie beyond 83.33 and share the last one, bucket 5.
    for (double frame : {10.0, 17.0, 40.0, 90.0, 500.0}) {
        // The clock moves before the frame runs, so the poll in that frame sees exactly this
        // duration.
        _now += frame;
        RunFrames(1);
    }
    _monitor.StopTracking();
    RunFrames(3);  // no longer polled
    std::map<std::string, MetricData> data = _monitor.GetData();
    ASSERT_EQ(data.count("FrameRate"), 1u);
    EXPECT_FLOAT_EQ(data["FrameRate"].As<MetricTrackerBucketData>()->BucketSize, 16.666666f);
    EXPECT_EQ(Buckets(data["FrameRate"]), (std::vector<std::int32_t>{1, 1, 1, 0, 0, 2}));
}

TEST_F(PerformanceMonitorTest, AClockThatGoesBackCountsAsTheFastestBucket) {
    FrameRateTracker tracker([this] { return _now; });
    tracker.StartTracking();
    // The elapsed time becomes -30 ms, which would give a negative bucket number; it has to be
    // counted in bucket 0.
    _now -= 30;
    RunFrames(1);
    EXPECT_EQ(tracker.CountOf(0), 1);
    tracker.StopTracking();
}

TEST_F(PerformanceMonitorTest, ACopyKeepsItsCountsAcrossAReset) {
    _monitor.StartTracking();
    _now += 20;
    RunFrames(1);
    _monitor.StopTracking();
    // Taken before the reset along with the live data. 20 ms lies in bucket 1, and that count must
    // survive in the copy, while the data from GetData() shares its counts with the monitor and
    // drops to zero.
    std::map<std::string, MetricData> copy = _monitor.GetDataCopy();
    std::map<std::string, MetricData> live = _monitor.GetData();
    _monitor.ResetTracking(true);
    EXPECT_EQ(Buckets(copy["FrameRate"]), (std::vector<std::int32_t>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Buckets(live["FrameRate"]), (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Buckets(_monitor.GetData()["FrameRate"]), (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0}));
}

TEST_F(PerformanceMonitorTest, SessionTrackersLastOnePeriodAndAreDisposedOnlyWhenAsked) {
    auto ping = std::make_shared<QueueTracker>();
    // With buckets 50 wide, 20 goes to bucket 0 and 180 to bucket 3. 400 would be bucket 8 and is
    // held to the last one, 3, which gives {1, 0, 0, 2}.
    ping->values = {20, 180, 400};
    _monitor.StartTracking({ping});
    RunFrames(3);
    _monitor.StopTracking();
    std::map<std::string, MetricData> data = _monitor.GetData();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(Buckets(data["Ping"]), (std::vector<std::int32_t>{1, 0, 0, 2}));
    // Removes the session tracker and, because of the true, disposes it. The built-in frame rate
    // tracker stays for the next period.
    _monitor.ResetTracking(true);
    EXPECT_EQ(_monitor.GetData().count("Ping"), 0u);
    EXPECT_EQ(_monitor.GetData().count("FrameRate"), 1u);
    EXPECT_TRUE(ping->IsDisposed());

    auto kept = std::make_shared<QueueTracker>();
    _monitor.StartTracking({kept});
    _monitor.StopTracking();
    // With false the session tracker still leaves the monitor but is not disposed, so whoever
    // passed it in can go on using it.
    _monitor.ResetTracking(false);
    EXPECT_EQ(_monitor.Trackers().size(), 1u);
    EXPECT_FALSE(kept->IsDisposed());
}

TEST_F(PerformanceMonitorTest, TwoTrackersOfOneNameAreRefused) {
    auto twin = std::make_shared<QueueTracker>();
    // The data is keyed by metric name, so a second "FrameRate" has no place in the map. Starting
    // and stopping still work; the refusal comes when the data is read.
    twin->_name = "FrameRate";
    _monitor.StartTracking({twin});
    _monitor.StopTracking();
    EXPECT_THROW(_monitor.GetData(), std::invalid_argument);
}

TEST_F(PerformanceMonitorTest, TheReportListsEveryBucketAndTheDummyReportsNothing) {
    _monitor.StartTracking();
    _now += 5;
    RunFrames(1);
    _monitor.StopTracking();
    std::string report = _monitor.Report();
    // The 5 ms frame is the single count in bucket 0. The last bucket has no upper bound and is
    // printed as its lower one, 5 * 16.67 = 83.33, with a plus.
    EXPECT_NE(report.find("FrameRate Buckets: Bucket 0: 0-16.666666 1\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Bucket 5: 83.33333+ 0\n"), std::string::npos) << report;

    PerformanceMonitorDummy dummy;
    dummy.StartTracking();
    dummy.StopTracking();
    dummy.ResetTracking(true);
    EXPECT_TRUE(dummy.GetData().empty());
    EXPECT_TRUE(dummy.GetDataCopy().empty());
}

}  // namespace
}  // namespace orvo
