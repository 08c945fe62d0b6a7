// A screen of 300 widgets of the kit (buttons, tabs, text fields, bars and captions with their frames and
// labels) laid out by a grid and drawn on the software rasteriser (SDL_VIDEODRIVER=offscreen,
// LP_NUM_THREADS=4) at 1280x720. Each iteration runs one frame: the widgets' updates, the layout, the
// canvas's draw and the wait for it; the target is at least 60 frames a second (16.7 ms a frame). Besides
// the frame rate it reports the median and 99th percentile of single frames and the process's CPU time a
// frame, all threads counted.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdlib>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace orvo {
namespace {

constexpr int kWidgets = 300;
// The kit's widgets whose parts follow their rectangle, so that 300 of them tile the screen side by side.
const char* const kKit[] = {"templates/ui/kit/Button", "templates/ui/kit/Tab", "templates/ui/kit/InputField",
                            "templates/ui/kit/Bar", "templates/ui/kit/Caption"};

struct WidgetScreen {
    WidgetScreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "4", 0);
        Clock::SetMain(&clock);
        SceneManager::SetMain(&scenes);
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.targetFrameRate = 0;
        window = std::make_unique<Window>(options);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
        SceneObject& root = *scenes.CreateObject("Canvas").Get();
        canvas = &root.AddComponent<Canvas>();
        auto& rect = root.AddComponent<RectTransform>();
        rect.anchorMin = glm::vec2(0);
        rect.anchorMax = glm::vec2(1);
        rect.sizeDelta = glm::vec2(0);
        scenes.CreateObject("EventSystem").Get()->AddComponent<UiEventSystem>();
        auto& grid = root.AddComponent<GridLayoutGroup>();
        grid.cellSize = {60, 44};
        grid.spacing = {4, 4};
        grid.constraint = GridConstraint::FixedColumnCount;
        grid.constraintCount = 20;
        for (int i = 0; i < kWidgets; ++i)
            Content::Main().Instantiate(kKit[i % 5], &root, &scenes);
        Frame();
    }
    ~WidgetScreen() {
        scenes.UnloadAll();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    void Frame() {
        clock.BeginFrame(1.0 / 60.0);
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        CanvasDrawing::Draw(*canvas, *device);
        device->Finish();
        scenes.FlushDestroyed();
    }

    Clock clock{Clock::Mode::Virtual};
    SceneManager scenes;
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
    Canvas* canvas = nullptr;
};

/// CPU seconds this process used so far, every thread counted: the rasteriser's own threads too.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_Screen300Widgets(benchmark::State& state) {
    WidgetScreen screen;
    screen.device->Stats() = RenderStats{};
    std::int64_t frames = 0;
    std::vector<double> frameMs;
    double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screen.Frame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    }
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["median_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    }
    // On a machine whose cores are shared with other work the wall time waits for the rasteriser's
    // threads; the process's CPU time a frame is what the frame costs whatever the load.
    state.counters["process_cpu_ms"] =
        (ProcessCpuSeconds() - cpuBefore) * 1e3 / std::max<std::int64_t>(frames, 1);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["draws"] =
        static_cast<double>(screen.device->Stats().drawCalls) / std::max<std::int64_t>(frames, 1);
    state.counters["triangles"] =
        static_cast<double>(screen.device->Stats().triangles) / std::max<std::int64_t>(frames, 1);
}
BENCHMARK(BM_Screen300Widgets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvo
