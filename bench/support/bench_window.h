// What the frame benchmarks share: a 1280 x 720 off-screen window on the software rasteriser
// (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4) with its graphics device, a virtual clock of 1/60 s a frame,
// the scheduler and the scene manager set as the main ones, optionally the input system and the content's
// layers, scenes and lowest quality tier; one frame as the game runs it; and the frame times' median and
// 99th percentile with the draw calls, triangles and CPU time of an average frame.
#pragma once
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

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

namespace orvo::bench {

struct BenchWindowOptions {
    /// SDL's events pumped each frame into an input system (the match and home read the keyboard).
    bool input = false;
    /// Content layers, scene loading from the content, and the lowest quality tier, for 3D scenes.
    bool scenes = false;
    /// The scene drawn through its cameras before the canvases.
    bool drawScene = false;
};

/// CPU seconds this process used so far, every thread counted: the rasteriser's own threads too.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The off-screen video driver and four rasteriser threads, unless the environment says otherwise.
inline void SoftwareRasteriser() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
}

class BenchWindow {
public:
    explicit BenchWindow(BenchWindowOptions options = {}) : _options(options) {
        SoftwareRasteriser();
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        if (_options.input) {
            pump = std::make_unique<EventPump>();
            input = std::make_unique<InputSystem>(*pump);
        }
        WindowOptions window;
        window.offscreen = true;
        window.vsync = false;
        window.targetFrameRate = 0;
        this->window = std::make_unique<Window>(window);
        if (pump)
            this->window->Attach(*pump);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(this->window->DrawableSize());
        if (_options.scenes) {
            QualitySettings::SetQualityLevel(0);
            Content::Main().LoadLayers();
            Content::Main().InstallSceneSource(scenes);
        }
    }
    ~BenchWindow() {
        scenes.UnloadAll();
        device.reset();
        window.reset();
        input.reset();
        pump.reset();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    /// One frame as the game runs it; with `draw`, the scene (when asked for) and every canvas are drawn,
    /// the GPU waited for and the picture shown.
    void Frame(bool draw = true) {
        clock.BeginFrame(1.0 / 60.0);
        scheduler.RunFrameStart();
        if (pump)
            pump->PumpEvents();
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        if (draw) {
            if (_options.drawScene)
                RenderScene(*device);
            for (Canvas* canvas : Canvas::Active())
                CanvasDrawing::Draw(*canvas, *device);
            device->Finish();
            window->Swap();
        }
        scheduler.RunEndOfFrame();
        scenes.FlushDestroyed();
    }

    /// Frames until `done` holds or `most` have run; whether it held.
    template <typename Done>
    bool FramesUntil(Done done, int most, bool draw = false) {
        for (int i = 0; i < most && !done(); ++i)
            Frame(draw);
        return done();
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    std::unique_ptr<EventPump> pump;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;

private:
    BenchWindowOptions _options;
};

/// The wall time of each measured frame, and what the device and the process spent over them.
class FrameTimes {
public:
    explicit FrameTimes(GraphicsDevice& device) : _device(&device) {
        _device->Stats() = {};
        _cpuBefore = ProcessCpuSeconds();
    }
    /// Times one frame.
    template <typename Run>
    void Time(Run run) {
        const auto begin = std::chrono::steady_clock::now();
        run();
        _ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    /// median_ms and p99_ms (16.7 ms holds 60 frames a second), their frame rates, the slowest frame, the
    /// draw calls and triangles of an average frame and the process's CPU time a frame.
    void Report(benchmark::State& state) {
        const double cpu = ProcessCpuSeconds() - _cpuBefore;
        const RenderStats stats = _device->Stats();
        if (_ms.empty())
            return;
        std::vector<double> sorted = _ms;
        std::sort(sorted.begin(), sorted.end());
        const double frames = static_cast<double>(sorted.size());
        const double median = sorted[sorted.size() / 2];
        const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = p99;
        state.counters["median_fps"] = 1000.0 / std::max(median, 1e-6);
        state.counters["p99_fps"] = 1000.0 / std::max(p99, 1e-6);
        state.counters["worst_ms"] = sorted.back();
        state.counters["draws"] = static_cast<double>(stats.drawCalls) / frames;
        state.counters["triangles"] = static_cast<double>(stats.triangles) / frames;
        // On a machine whose cores are shared with other work the wall time waits for the rasteriser's
        // threads; the process's CPU time a frame is what the frame costs whatever the load.
        state.counters["process_cpu_ms"] = cpu * 1e3 / frames;
    }

private:
    GraphicsDevice* _device;
    double _cpuBefore = 0;
    std::vector<double> _ms;
};

}  // namespace orvo::bench
