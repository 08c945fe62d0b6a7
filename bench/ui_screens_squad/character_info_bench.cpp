// Frame times of the footballer information screen in a 1280 x 720 window on the software rasteriser
// (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4) at the lowest quality level, over an offline session: the
// screen's lighting scene "CharacterInfoLighting" with its own camera, key light and two point lights, the
// footballer's figure posed by its animator, and the screen's canvas. Each frame runs the scene's updates
// and the render, and waits for the GPU. Reports the median and the 99th percentile (16.7 ms holds 60 frames
// a second) with the draw calls and triangles of an average frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/tween/tween.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "support/bench_window.h"
#include "support/offline_bench_session.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/match/front_end.h"
#include "ui/screens/squad/info/ui_character_info.h"

namespace orvo {
namespace {

void BM_CharacterInfoFrame(benchmark::State& state) {
    bench::BenchWindow bench({.input = true, .scenes = true, .drawScene = true});
    Disposable tweens = TweenRunner::Main().AttachTo(bench.scheduler);
    OfflineSession session = bench::StartOfflineSession(bench, "orvo-character-info-bench");
    bench::FrameTimes times(*bench.device);
    {
        auto frontEnd = std::make_unique<FrontEnd>(bench.scenes, *session.dataModel);
        bench.FramesUntil([&] { return frontEnd->IsReady(); }, 600);
        UIManager& manager = *frontEnd->Manager();
        manager.GetBlackboard().SetValue(UICharacterInfo::SelectedCharacterId, std::string("fs_rico"));
        manager.OpenUIPanel("UICharacterInfo");
        for (int i = 0; i < 120; ++i)  // the lighting scene and the model loaded, the first draws warm, not measured
            bench.Frame(true);
        if (bench.scenes.GetScene("CharacterInfoLighting") == nullptr)
            state.SkipWithError("the information screen's lighting scene did not load");
        times = bench::FrameTimes(*bench.device);
        for (auto _ : state)
            times.Time([&] { bench.Frame(true); });
        times.Report(state, "character-info");
        frontEnd.reset();
        bench.Frame(false);
    }
    session.handle->Dispose();
    bench.Frame(false);
    tweens.Dispose();
}
BENCHMARK(BM_CharacterInfoFrame)->Iterations(60 * 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvo
