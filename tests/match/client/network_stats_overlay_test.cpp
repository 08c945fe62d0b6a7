/*
 * Checks what a panel of nine labels shows for a match's network statistics. Snapshots are fed
 * into the statistics, the overlay is handed a runner together with them, and the labels are read
 * back as plain strings. Initialize prints at once, and from then on OnRenderTime decides whether
 * the time it is given is due for another print. The tests pass that time in by hand, so the
 * runner is never started and the schedule is exact.
 */
#include "match/client/diagnostics/network_stats_overlay.h"

#include <gtest/gtest.h>

#include "engine/net/network_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "match/session/runner/network_stats.h"

namespace orvo {
namespace {

class NetworkStatsOverlayTest : public ::testing::Test {
protected:
    NetworkStatsOverlayTest() {
        SceneObject& panel = *scenes.CreateObject("NetworkStats").Get();
        overlay = &panel.AddComponent<MPNetworkStatsOverlay>();
        // Each text field gets a label of its own under the panel, so a value printed into the
        // wrong field shows up as a wrong string in two places.
        Ref<Label>* fields[] = {&overlay->_textValueConnectionType,    &overlay->_textValueRTT,
                                &overlay->_textValueBandwidthIn,       &overlay->_textValueBandwidthOut,
                                &overlay->_textValueBandwidthInputIn,  &overlay->_textValueBandwidthInputOut,
                                &overlay->_textValueAvgPacketSizeIn,   &overlay->_textValueAvgPacketSizeOut,
                                &overlay->_textValueSimulationTimeOffset};
        for (Ref<Label>* field : fields) {
            SceneObject& text = *scenes.CreateObject("Value").Get();
            text.SetParent(&panel);
            *field = Ref<Label>(&text.AddComponent<Label>());
        }
    }
    ~NetworkStatsOverlayTest() override { scenes.UnloadAll(); }

    std::string Text(const Ref<Label>& field) const { return field.Get()->Text(); }
    void Sample(float rtt, float bandwidthIn) {
        NetworkStatsSnapshot snapshot;
        snapshot.roundTripTime = rtt;
        snapshot.bandwidthIn = bandwidthIn;
        snapshot.packetsIn = 2;
        snapshot.bandwidthOut = 644;
        snapshot.packetsOut = 0;  // divides by one
        snapshot.inputBandwidthOut = 2.5f;
        snapshot.simulationTimeOffset = 0.0125f;
        stats.UpdateStats(snapshot);
    }

    SceneManager scenes;
    MPNetworkStatsOverlay* overlay = nullptr;
    MPNetworkStats stats{ConnectionType::Relayed};
};

TEST_F(NetworkStatsOverlayTest, PrintsEveryStatisticIntoItsText) {
    Sample(0.030f, 101);
    Sample(0.050f, 99);
    auto runner = std::make_shared<NetworkRunner>();  // never started: its render time stays 0
    overlay->Initialize(*runner, &stats);
    EXPECT_EQ(Text(overlay->_textValueConnectionType), "Relayed");
    EXPECT_EQ(Text(overlay->_textValueRTT), "0.030 / 0.050 / 0.040");
    // The three numbers are lowest, highest and average, not the order of arrival: 101 was
    // recorded before 99.
    EXPECT_EQ(Text(overlay->_textValueBandwidthIn), "99 / 101 / 100");
    EXPECT_EQ(Text(overlay->_textValueBandwidthOut), "644 / 644 / 644");
    EXPECT_EQ(Text(overlay->_textValueBandwidthInputIn), "0 / 0 / 0") << "zero samples are never recorded";
    EXPECT_EQ(Text(overlay->_textValueBandwidthInputOut), "2 / 2 / 2") << "2.5 rounds to the even 2";
    EXPECT_EQ(Text(overlay->_textValueAvgPacketSizeIn), "50 / 50 / 50") << "101 / 2 and 99 / 2 round to even";
    EXPECT_EQ(Text(overlay->_textValueAvgPacketSizeOut), "644 / 644 / 644");
    EXPECT_EQ(Text(overlay->_textValueSimulationTimeOffset), "0.0125");
    // The first print happens at render time 0, so the next one is due one increment later.
    EXPECT_DOUBLE_EQ(overlay->NextUpdateTime(), MPNetworkStatsOverlay::UpdateIncrement);
}

TEST_F(NetworkStatsOverlayTest, RefreshesTwiceASecondAndCatchesUpAFrameAtATime) {
    auto runner = std::make_shared<NetworkRunner>();
    Sample(0.1f, 10);
    overlay->Initialize(*runner, &stats);
    ASSERT_EQ(Text(overlay->_textValueBandwidthIn), "10 / 10 / 10");
    // A refresh shows the samples recorded since the last; between refreshes the texts stay.
    struct Step {
        double renderTime;
        bool refreshes;
        double nextAfter;
    };
    const Step steps[] = {
        {0.25, false, 0.5}, {0.5, true, 1.0},  {0.9, false, 1.0},
        {2.6, true, 1.5},   {2.62, true, 2.0}, {2.64, true, 2.5},  // a jump ahead: once a frame, not all at once
        {2.66, true, 3.0},  {2.68, false, 3.0}, {3.1, true, 3.5},
    };
    int bandwidth = 10;
    // A time exactly on the due mark refreshes, as 0.5 does. Each refresh moves the mark by 0.5
    // from where it stood, not from the current time: after the jump to 2.6 it goes from 1.0 to
    // 1.5, and the following frames refresh until it reaches 3.0.
    for (const Step& step : steps) {
        // The bandwidth rises by one at every step, so a refresh has to change the text and an
        // unchanged text means there was none. At 0.5 the samples 11 and 12 are both waiting.
        Sample(0.1f, static_cast<float>(++bandwidth));
        const std::string before = Text(overlay->_textValueBandwidthIn);
        overlay->OnRenderTime(step.renderTime);
        EXPECT_EQ(Text(overlay->_textValueBandwidthIn) != before, step.refreshes) << "at " << step.renderTime;
        EXPECT_DOUBLE_EQ(overlay->NextUpdateTime(), step.nextAfter) << "at " << step.renderTime;
    }
}

TEST_F(NetworkStatsOverlayTest, WithoutStatisticsOrTextsNothingIsWritten) {
    overlay->_textValueRTT = Ref<Label>();  // a panel that leaves a text out
    // Called before Initialize, when the overlay has no statistics yet; the time is past the first
    // mark, so only their absence can keep the texts empty.
    overlay->OnRenderTime(1);
    EXPECT_EQ(Text(overlay->_textValueConnectionType), "");
    auto runner = std::make_shared<NetworkRunner>();
    // The missing round-trip text is skipped without stopping the others. No sample has been
    // recorded either, so printing has to cope with empty statistics too.
    overlay->Initialize(*runner, &stats);
    EXPECT_EQ(Text(overlay->_textValueConnectionType), "Relayed");
}

}  // namespace
}  // namespace orvo
