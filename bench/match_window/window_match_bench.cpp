// Frame times of a single-player match in a 1280 x 720 window on the software rasteriser
// (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4) at the lowest quality level, seen through the match's
// presentation in the stadium with its crowd (the spectators counter): each frame runs the match (host and
// client), the scene's updates and the render of the scene and its canvases, and waits for the GPU. Reports the median and the 99th percentile over 15 s of play (16.7 ms holds 60 frames a second),
// with the draw calls and triangles of an average frame. The argument shows the on-screen touch controls
// (1) or not (0), as a touch device would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "match/client/view/window_match.h"
#include "match/presentation/stadium/crowd_controller.h"
#include "match/presentation/view/window_presentation.h"

namespace orvo {
namespace {

void BM_WindowMatchFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler(&clock);
    Clock::SetMain(&clock);
    Scheduler::SetMain(&scheduler);
    SceneManager scenes;
    SceneManager::SetMain(&scenes);
    EventPump pump;
    InputSystem input(pump);
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.targetFrameRate = 0;
    auto window = std::make_unique<Window>(options);
    window->Attach(pump);
    auto device = std::make_unique<GraphicsDevice>();
    device->SetScreenSize(window->DrawableSize());
    QualitySettings::SetQualityLevel(0);
    Content::Main().LoadLayers();
    Content::Main().InstallSceneSource(scenes);
    std::vector<double> frames;
    RenderStats stats;
    {
        auto match = std::make_unique<WindowMatch>(
            scenes, WindowMatchOptions{600, 1, "home-user", "", state.range(0) != 0});
        ShowMatchThroughPresentation(*match);
        auto frame = [&] {
            clock.BeginFrame(1.0 / 60);
            scheduler.RunFrameStart();
            pump.PumpEvents();
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            RenderScene(*device);
            for (Canvas* canvas : Canvas::Active())  // the on-screen controls and HUD, as the game draws them
                CanvasDrawing::Draw(*canvas, *device);
            device->Finish();
            window->Swap();
            scheduler.RunEndOfFrame();
            scenes.FlushDestroyed();
        };
        for (int i = 0; i < 60 * 8; ++i)  // set-up and the first kick-off, not measured
            frame();
        device->Stats() = {};
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            frame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        stats = device->Stats();
        if (const CrowdController* crowd = scenes.FindObjectOfType<CrowdController>())
            state.counters["spectators"] = static_cast<double>(crowd->HomeTeamAgents().size() + crowd->AwayTeamAgents().size());
        match.reset();
        frame();
    }
    scenes.UnloadAll();
    device.reset();
    window.reset();
    SceneManager::SetMain(nullptr);
    Scheduler::SetMain(nullptr);
    Clock::SetMain(nullptr);
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        auto perFrame = [&](std::size_t total) { return static_cast<double>(total) / frames.size(); };
        state.counters["draws"] = perFrame(stats.drawCalls);
        state.counters["triangles"] = perFrame(stats.triangles);
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["worst_ms"] = frames.back();
    }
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
