// Frame times of a single-player match in a 1280 x 720 window on the software rasteriser at the lowest
// quality level (bench/support), seen through the match's presentation in the stadium with its crowd (the
// spectators counter): each frame runs the match (host and client), the scene's updates and the render of
// the scene and its canvases, and waits for the GPU. Reports the median and the 99th percentile over 15 s of
// play (16.7 ms holds 60 frames a second), with the draw calls and triangles of an average frame. The
// argument shows the on-screen touch controls (1) or not (0), as a touch device would.
#include <benchmark/benchmark.h>

#include "match/client/view/window_match.h"
#include "match/presentation/stadium/crowd_controller.h"
#include "match/presentation/view/window_presentation.h"
#include "support/bench_window.h"

namespace orvo {
namespace {

void BM_WindowMatchFrame(benchmark::State& state) {
    bench::BenchWindow screen({.input = true, .scenes = true, .drawScene = true});
    auto match = std::make_unique<WindowMatch>(
        screen.scenes, WindowMatchOptions{600, 1, "home-user", "", state.range(0) != 0});
    ShowMatchThroughPresentation(*match);
    for (int i = 0; i < 60 * 8; ++i)  // set-up and the first kick-off, not measured
        screen.Frame();
    bench::FrameTimes times(*screen.device);
    for (auto _ : state)
        times.Time([&] { screen.Frame(); });
    times.Report(state, "match-touch" + std::to_string(state.range(0)));
    if (const CrowdController* crowd = screen.scenes.FindObjectOfType<CrowdController>())
        state.counters["spectators"] =
            static_cast<double>(crowd->HomeTeamAgents().size() + crowd->AwayTeamAgents().size());
    match.reset();
    screen.Frame();
}
BENCHMARK(BM_WindowMatchFrame)
    ->ArgName("touchControls")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60 * 15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace orvo
