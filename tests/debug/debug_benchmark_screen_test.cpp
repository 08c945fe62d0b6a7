// The benchmark screen of the debug menu: its figures from the frames it timed, and its shipped template.
#include <gtest/gtest.h>

#include "debug/pages/debug_benchmark_screen.h"
#include "engine/content/content.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace orvo {
namespace {

TEST(DebugBenchmarkScreen, ItReadsOutTheMedianThePercentileAndTheRateOfTheLatestFrames) {
    SceneManager scenes;
    SceneManager::SetMain(&scenes);
    scenes.CreateScene("Bench");
    Ref<SceneObject> screen = Content::Main().Instantiate("templates/Debug/UIBenchmark", nullptr, &scenes);
    ASSERT_TRUE(screen);
    auto* bench = screen->GetComponent<DebugBenchmarkScreen>();
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->GetPanelName(), "UIBenchmark");
    ASSERT_NE(bench->_summary.Get(), nullptr);
    EXPECT_EQ(bench->Summary(), "Timing frames...");

    // 99 frames of 1/60 s and one slow one of 50 ms: the median stays, the 99th percentile shows the
    // slowest but one.
    for (int i = 0; i < 99; ++i)
        bench->CountFrame(1.0 / 60);
    bench->CountFrame(0.05);
    EXPECT_EQ(bench->Summary(), "100 frames | median 16.67 ms | p99 16.67 ms | 58.8 FPS");
    // The text shown is rebuilt at each half second of frames, not at every frame.
    EXPECT_EQ(bench->_summary->Text().substr(0, 10), "93 frames ") << bench->_summary->Text();
    bench->CountFrame(0);  // a paused clock times nothing
    bench->CountFrame(-1);
    EXPECT_EQ(bench->Summary().substr(0, 10), "100 frames");

    // Only the latest frames count: a long run of slow frames replaces the fast ones.
    for (std::size_t i = 0; i < DebugBenchmarkScreen::kKeptFrames; ++i)
        bench->CountFrame(0.1);
    EXPECT_EQ(bench->Summary(), "600 frames | median 100.00 ms | p99 100.00 ms | 10.0 FPS");
    bench->Restart();
    EXPECT_EQ(bench->_summary->Text(), "Timing frames...");
    scenes.UnloadAll();
    SceneManager::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo
