// What the frame benchmarks share: a 1280 x 720 off-screen window on the software rasteriser
// (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4) with its graphics device, a virtual clock of 1/60 s a frame,
// the scheduler and the scene manager set as the main ones, optionally the input system and the content's
// layers, scenes and lowest quality tier; one frame as the game runs it; and the frame times' median and
// 99th percentile with the draw calls, triangles and CPU time of an average frame. A benchmark whose program
// logged an error while its window was open (a screen's template that failed to load, a text without its
// arguments) fails with that error: it would have timed something other than what the game shows.
#pragma once
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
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

/// The errors logged while a bench window is open, every thread's.
struct LoggedErrors {
    std::mutex lock;
    std::vector<std::string> messages;

    static LoggedErrors& Main() {
        static LoggedErrors errors;
        return errors;
    }
    void Listen() {
        {
            std::lock_guard guard(lock);
            messages.clear();
        }
        Log::SetListener([this](LogLevel level, std::string_view category, std::string_view message) {
            if (level != LogLevel::Error)
                return;
            std::lock_guard guard(lock);
            messages.push_back(fmt::format("{}: {}", category, message));
        });
    }
    /// How many were logged, and the first of them.
    std::pair<std::size_t, std::string> Taken() {
        std::lock_guard guard(lock);
        return {messages.size(), messages.empty() ? std::string() : messages.front()};
    }
};

class BenchWindow {
public:
    explicit BenchWindow(BenchWindowOptions options = {}) : _options(options) {
        LoggedErrors::Main().Listen();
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
        Log::SetListener(nullptr);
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
        // ORVO_BENCH_FILL=1 also counts the pixels the triangles cover (at a cost to the frame times).
        const char* fill = std::getenv("ORVO_BENCH_FILL");
        _device->MeasureFill(fill != nullptr && *fill == '1');
        _cpuBefore = ProcessCpuSeconds();
    }
    /// Times one frame.
    template <typename Run>
    void Time(Run run) {
        const auto begin = std::chrono::steady_clock::now();
        run();
        _ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    /// median_ms and p99_ms (16.7 ms holds 60 frames a second), their frame rates, the slowest frame, the
    /// draw calls and triangles of an average frame and the process's CPU time a frame; `picture` names the
    /// last frame's picture when they are kept.
    void Report(benchmark::State& state, const std::string& picture = "frame") {
        const double cpu = ProcessCpuSeconds() - _cpuBefore;
        if (const auto [count, first] = LoggedErrors::Main().Taken(); count > 0) {
            state.SkipWithError(fmt::format("{} error(s) logged, the first: {}", count, first).c_str());
            return;
        }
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
        // ORVO_BENCH_PICTURES=<folder> keeps the last frame drawn, as <folder>/<picture>.png.
        if (const char* folder = std::getenv("ORVO_BENCH_PICTURES"); folder != nullptr && *folder)
            _device->ReadPixels().SavePng(std::string(folder) + "/" + picture + ".png");
        if (stats.pixels > 0) {
            const glm::ivec2 screen = _device->ScreenSize();
            state.counters["pixels"] = stats.pixels / frames;
            state.counters["overdraw"] = stats.pixels / frames / (static_cast<double>(screen.x) * screen.y);
        }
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
