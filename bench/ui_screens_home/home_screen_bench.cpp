// Frame times of the home screen with its squad on the front-end pitch in a 1280 x 720 window on the
// software rasteriser at the lowest quality level (bench/support), over an offline session: each frame runs
// the scene's updates and the render of the stadium, the figures and the screen's canvas, and waits for the
// GPU. Reports the median and the 99th percentile (16.7 ms holds 60 frames a second) with the draw calls and
// triangles of an average frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/tween/tween.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "support/bench_window.h"
#include "support/offline_bench_session.h"
#include "ui/screens/match/front_end.h"

namespace orvo {
namespace {

void BM_HomeScreenFrame(benchmark::State& state) {
    bench::BenchWindow screen({.input = true, .scenes = true, .drawScene = true});
    Disposable tweens = TweenRunner::Main().AttachTo(screen.scheduler);
    OfflineSession session = bench::StartOfflineSession(screen, "orvo-home-bench");
    {
        auto frontEnd = std::make_unique<FrontEnd>(screen.scenes, *session.dataModel);
        screen.FramesUntil([&] { return frontEnd->IsReady(); }, 600);
        for (int i = 0; i < 60; ++i)  // the squad placed and the first draws warm, not measured
            screen.Frame();
        bench::FrameTimes times(*screen.device);
        for (auto _ : state)
            times.Time([&] { screen.Frame(); });
        times.Report(state);
        frontEnd.reset();
        screen.Frame(false);
    }
    session.handle->Dispose();
    screen.Frame(false);
    tweens.Dispose();
}
BENCHMARK(BM_HomeScreenFrame)->Iterations(60 * 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvo
