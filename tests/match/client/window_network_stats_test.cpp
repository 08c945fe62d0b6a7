// The network statistics panel over a match in a window, shown under its diagnostic flag.
#include "engine/net/network_runner.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "match/client/diagnostics/network_stats_overlay.h"
#include "match/client/diagnostics/network_stats_panel.h"
#include "match/client/window_match_fixture.h"

namespace orvo::window_test {
namespace {

class WindowNetworkStatsTest : public WindowMatchTest {
protected:
    // The second argument is the flag that puts the statistics panel into the match scene, which
    // the test's first assertion relies on.
    WindowNetworkStatsTest() : WindowMatchTest(false, true) {}
};

TEST_F(WindowNetworkStatsTest, ThePanelPrintsTheRunnersStatisticsOnceItRuns) {
    NetworkStatsPanel* panel = nullptr;
    // The null check keeps the first panel found; without it, a later root that has none would
    // overwrite the pointer with null.
    for (const auto& root : match->GetScene().RootObjects())
        if (panel == nullptr)
            panel = root->GetComponentInChildren<NetworkStatsPanel>();
    ASSERT_NE(panel, nullptr) << "the flag puts the panel into the match scene";
    ASSERT_TRUE(RunUntil([&] { return panel->IsStarted(); }, 60 * 10)) << "the panel starts with the runner";
    MPNetworkStatsOverlay* overlay = panel->overlay.Get();
    ASSERT_NE(overlay, nullptr);
    // Lets the started overlay run for a while, so the texts and the next update time read below
    // come from a running match.
    Frames(90);
    EXPECT_EQ(overlay->_textValueConnectionType.Get()->Text(),
              ConnectionTypeName(match->Match().Peer().Fusion().NetworkStats()->ConnectionType()));
    // Only the separator is checked, since the measured times differ from run to run.
    EXPECT_NE(overlay->_textValueRTT.Get()->Text().find(" / "), std::string::npos)
        << overlay->_textValueRTT.Get()->Text();
    EXPECT_GT(overlay->NextUpdateTime(), match->Match().Runner()->LocalRenderTime())
        << "refreshed on time, not fallen behind";
    Frame("match-network-stats.png");
}

}  // namespace
}  // namespace orvo::window_test
