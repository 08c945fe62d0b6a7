// Frame times of the home screen with its squad on the front-end pitch in a 1280 x 720 window on the
// software rasteriser at the lowest quality level (bench/support), over an offline session, for a player
// past the tutorials and for a new player under the meta tutorial's first step: each frame runs
// the scene's updates and the render of the stadium, the figures and the screen's canvas, and waits for the
// GPU. Reports the median and the 99th percentile (16.7 ms holds 60 frames a second) with the draw calls and
// triangles of an average frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/tween/tween.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "support/bench_window.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/home/home_screen_footballers.h"
#include "support/offline_bench_session.h"
#include "ui/screens/match/front_end.h"

namespace orvo {
namespace {

void BM_HomeScreenFrame(benchmark::State& state) {
    bench::BenchWindow screen({.input = true, .scenes = true, .drawScene = true});
    Disposable tweens = TweenRunner::Main().AttachTo(screen.scheduler);
    OfflineSession session = bench::StartOfflineSession(screen, "orvo-home-bench");
    // Argument 0: a player past the tutorials, the home screen as it is played again and again; 1: a new
    // player's first visit, the meta tutorial's overlay over it.
    if (state.range(0) == 0)
        session.dataModel->Ops().SkipToFinishMetaFTUE();
    {
        auto frontEnd = std::make_unique<FrontEnd>(screen.scenes, *session.dataModel);
        if (!screen.FramesUntil([&] { return frontEnd->IsReady(); }, 600)) {
            state.SkipWithError("the home screen did not open");
            return;
        }
        for (int i = 0; i < 60; ++i)  // the squad placed and the first draws warm, not measured
            screen.Frame();
        // Measured as the player sees it: the whole squad on the pitch behind the screen.
        auto* figures = dynamic_cast<UIHomeScreenFootballers*>(
            frontEnd->Manager()->FindCachedPanel("UIHomeScreenFootballers"));
        if (figures == nullptr || figures->ShownCharacters().size() != 5) {
            state.SkipWithError("the squad's five figures do not stand on the home pitch");
            return;
        }
        bench::FrameTimes times(*screen.device);
        for (auto _ : state)
            times.Time([&] { screen.Frame(); });
        times.Report(state, "home-tutorial" + std::to_string(state.range(0)));
        frontEnd.reset();
        screen.Frame(false);
    }
    session.handle->Dispose();
    screen.Frame(false);
    tweens.Dispose();
}
BENCHMARK(BM_HomeScreenFrame)
    ->ArgName("tutorial")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60 * 10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace orvo
