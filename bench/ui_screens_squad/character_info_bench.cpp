// Frame times of the footballer information screen in a 1280 x 720 window on the software rasteriser
// (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4) at the lowest quality level, over an offline session: the
// screen's lighting scene "CharacterInfoLighting" with its own camera, key light and two point lights, the
// footballer's figure posed by its animator, and the screen's canvas. Each frame runs the scene's updates
// and the render, and waits for the GPU. Reports the median and the 99th percentile (16.7 ms holds 60 frames
// a second) with the draw calls and triangles of an average frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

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
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "foundation/blackboard/blackboard.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/match/front_end.h"
#include "ui/screens/squad/info/ui_character_info.h"

namespace orvo {
namespace {

void BM_CharacterInfoFrame(benchmark::State& state) {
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
    Disposable tweens = TweenRunner::Main().AttachTo(scheduler);
    auto frame = [&](bool draw) {
        clock.BeginFrame(1.0 / 60);
        scheduler.RunFrameStart();
        pump.PumpEvents();
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        if (draw) {
            RenderScene(*device);
            for (Canvas* canvas : Canvas::Active())
                CanvasDrawing::Draw(*canvas, *device);
            device->Finish();
            window->Swap();
        }
        scheduler.RunEndOfFrame();
        scenes.FlushDestroyed();
    };
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvo-character-info-bench";
    std::filesystem::remove_all(folder);
    OfflineSessionOptions offline;
    offline.savePath = (folder / "OfflineSave.dat").string();
    Task<OfflineSession> start = MetagameSessionOffline::Create(true, {}, false, nullptr, [] {}, offline);
    for (int i = 0; i < 600 && !start.IsCompleted(); ++i)
        frame(false);
    OfflineSession session = start.Result();
    std::vector<double> frames;
    RenderStats stats;
    {
        auto frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
        for (int i = 0; i < 600 && !frontEnd->IsReady(); ++i)
            frame(false);
        UIManager& manager = *frontEnd->Manager();
        manager.GetBlackboard().SetValue(UICharacterInfo::SelectedCharacterId, std::string("fs_rico"));
        manager.OpenUIPanel("UICharacterInfo");
        for (int i = 0; i < 120; ++i)  // the lighting scene and the model loaded, the first draws warm, not measured
            frame(true);
        if (scenes.GetScene("CharacterInfoLighting") == nullptr)
            state.SkipWithError("the information screen's lighting scene did not load");
        device->Stats() = {};
        for (auto _ : state) {
            auto begin = std::chrono::steady_clock::now();
            frame(true);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
        stats = device->Stats();
        frontEnd.reset();
        frame(false);
    }
    session.handle->Dispose();
    frame(false);
    tweens.Dispose();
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
    }
}
BENCHMARK(BM_CharacterInfoFrame)->Iterations(60 * 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvo
