// The small services of the local side: rolling connection statistics, the ping histogram, the
// achievements a match advances and the watch on a single-player match left in the background.
#include <gtest/gtest.h>

#include "match/client/gameplay_achievements.h"
#include "match/session/launcher/match_inactivity_tracker.h"
#include "match/session/runner/network_stats.h"

namespace orvo {
namespace {

TEST(NetworkStats, RollingStatisticsKeepTheLastFiftyNonZeroSamples) {
    RollingAverageInt ints;
    EXPECT_EQ(ints.Min(), 0);
    EXPECT_EQ(ints.Max(), 0);
    EXPECT_EQ(ints.Average(), 0);
    ints.RecordSample(1);
    EXPECT_EQ(ints.Min(), 1);
    EXPECT_EQ(ints.Max(), 1);
    ints.RecordSample(2);
    ints.RecordSample(0);  // ignored
    EXPECT_EQ(ints.Count(), 2u);
    EXPECT_EQ(ints.Average(), 1) << "integer averages truncate";
    // The middle figure is the maximum; the minimum and the truncated average are both 1 here.
    EXPECT_EQ(ints.GetString(), "1 / 2 / 1");

    RollingAverageInt window;
    window.RecordSample(100);  // the only maximum, evicted by the 51st sample
    // The samples cycle through 5, 6 and 7. With the 100 before them that makes 51, one over the
    // window, so the maximum must drop to 7 once the 100 leaves.
    for (int i = 0; i < 50; ++i)
        window.RecordSample(5 + i % 3);
    EXPECT_EQ(window.Count(), 50u);
    EXPECT_EQ(window.Max(), 7);
    EXPECT_EQ(window.Min(), 5);

    RollingAverageFloat rtt;
    rtt.RecordSample(0.0355f);
    EXPECT_EQ(rtt.GetString(), "0.036 / 0.036 / 0.036");
    // Ties go to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}

TEST(NetworkStats, AverageSizeDividesByAtLeastOnePacket) {
    MPNetworkStats stats(ConnectionType::Direct);
    NetworkStatsSnapshot snapshot;
    snapshot.roundTripTime = 0.05f;
    snapshot.bandwidthIn = 300;
    // With no packets the divisor is raised to one, so the average is 300 / 1 = 300 rather than a
    // division by zero.
    snapshot.packetsIn = 0;
    snapshot.bandwidthOut = 101;
    snapshot.packetsOut = 2;
    stats.UpdateStats(snapshot);
    EXPECT_EQ(stats.StatAvgPacketSizeIn().Average(), 300);
    EXPECT_EQ(stats.StatAvgPacketSizeOut().Average(), 50) << "50.5 rounds to the even 50";
    EXPECT_EQ(stats.StatBandwidthInputIn().Count(), 0u);
}

TEST(NetworkStats, PingBucketsAreTenMillisecondsWithTheLastFromThreeHundredUp) {
    PingTracker tracker;
    EXPECT_FALSE(tracker.TryGetMetric().has_value());
    // 35.5 ms falls in bucket 3, which covers 30 up to 40. 500 ms is beyond the last boundary and
    // lands in bucket 30, which starts at 300.
    tracker.AddSample(35.5f);
    tracker.AddSample(500);
    EXPECT_EQ(tracker.CountOf(3), 1);
    EXPECT_EQ(tracker.CountOf(30), 1);
}

TEST(MatchInactivityTracker, APauseLongerThanTheThresholdTimesOut) {
    int timeouts = 0;
    MatchInactivityTracker tracker(1000, [&] { ++timeouts; });
    // Times are passed in as offsets from t0, so the test needs no waiting and can hit the
    // threshold to the millisecond.
    auto t0 = MatchInactivityTracker::WallClock::now();
    tracker.OnApplicationResumed(t0);
    EXPECT_EQ(timeouts, 0) << "no pause recorded yet";
    tracker.OnApplicationPaused(t0);
    // The comparison is strict: 1000 ms against a threshold of 1000 doesn't time out, 1001 ms
    // does.
    tracker.OnApplicationResumed(t0 + std::chrono::milliseconds(1000));
    EXPECT_EQ(timeouts, 0) << "exactly the threshold";
    tracker.OnApplicationResumed(t0 + std::chrono::milliseconds(1001));
    EXPECT_EQ(timeouts, 1) << "a second resume compares with the same pause";
}

}  // namespace
}  // namespace orvo
