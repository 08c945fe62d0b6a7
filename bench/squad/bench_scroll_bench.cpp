// The squad screen (the shipped template) with 300 footballers on its bench, drawn on the software
// rasteriser (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4) at 1280x720 while the bench scrolls down and up
// by a steady drag. Each iteration is one frame: the screen's updates, the list's recycling of its cells,
// the canvas's draw and the wait for it. The target is 60 frames a second or more; it reports the median
// and the 99th percentile of the frame times, and the process's CPU time a frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/loc/localization_system.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "metagame/model/configs/character_configs.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/squad/display/ui_bench_display.h"
#include "ui/screens/squad/display/ui_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/panels/ui_squad_select_panel.h"
#include "ui/screens/squad/squad_session.h"

namespace orvo {
namespace {

constexpr int kBenchFootballers = 300;

/// The shipped configuration with copies of its footballers ("fs_rico_2" ...) until 300 are unlocked beyond
/// the squad.
std::shared_ptr<const IConfigSource> ConfigsWithManyFootballers(std::vector<std::string>& copies) {
    auto shipped = squadtest::ShippedConfigs();
    std::vector<std::shared_ptr<IConfigEntity>> entities = shipped->Entities();
    const auto originals = shipped->GetAll<CharacterConfig>();
    for (int n = 0; static_cast<int>(copies.size()) < kBenchFootballers; ++n) {
        const auto& original = originals[static_cast<std::size_t>(n) % originals.size()];
        auto copy = std::make_shared<CharacterConfig>(*original);
        copy->Id = original->Id + "_" + std::to_string(n / originals.size() + 2);
        copies.push_back(copy->Id);
        entities.push_back(copy);
    }
    return std::make_shared<ConfigSource_FromEntities>(std::move(entities));
}

/// A copy's portrait is its original's: "Icon_fs_rico_2" shows "Icon_fs_rico".
class CopiesShowTheirOriginals final : public ISpriteSource {
public:
    Task<std::shared_ptr<const Sprite>> LoadSprite(std::string name, CancellationToken token) override {
        co_return co_await _content.LoadSprite(Original(name), token);
    }
    void UnloadSprite(const std::string& name) override { _content.UnloadSprite(Original(name)); }

private:
    static std::string Original(const std::string& name) {
        const auto cut = name.find_last_of('_');
        const bool copy = cut != std::string::npos && cut + 1 < name.size() &&
                          std::all_of(name.begin() + static_cast<long>(cut) + 1, name.end(), ::isdigit) &&
                          name.rfind("Icon_", 0) == 0 && std::count(name.begin(), name.end(), '_') >= 3;
        return copy ? name.substr(0, cut) : name;
    }
    ISpriteSource& _content = ISpriteSource::Main();
};

struct BenchScreen {
    BenchScreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "4", 0);
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.targetFrameRate = 0;
        window = std::make_unique<Window>(options);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
        ISpriteSource::SetMain(&sprites);
        std::vector<std::string> copies;
        auto configs = ConfigsWithManyFootballers(copies);
        model = std::make_unique<squadtest::ShippedDataModel>(copies, 12, configs);

        SceneObject& root = *scenes.CreateObject("Canvas").Get();
        squadtest::Stretch(root);
        canvas = &root.AddComponent<Canvas>();
        events = &scenes.CreateObject("EventSystem").Get()->AddComponent<UiEventSystem>();
        manager = &squadtest::MakePanelManager(scenes, root, assets);
        Task<> ready = [](BenchScreen* self) -> Task<> {
            co_await LocalizationSystem::Main().InitializeAsync();
            co_await self->manager->Initialize(self->model.get(), [] {});
            co_await self->manager->OpenUIPanelTask("UISquadSelect", false);
        }(this);
        for (int i = 0; i < 120 && !ready.IsCompleted(); ++i)
            Frame();
        ready.Result();
        auto* panel = dynamic_cast<UISquadSelectPanel*>(manager->FindCachedPanel("UISquadSelect"));
        benchCount = static_cast<int>(panel->BenchDisplay()->List()->Ids().size());
        for (int i = 0; i < 40; ++i)
            Frame();  // the fade is over, every sprite loaded
    }
    ~BenchScreen() {
        scenes.UnloadAll();
        ISpriteSource::SetMain(nullptr);
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    void Frame() {
        clock.BeginFrame(1.0 / 60.0);
        scheduler.RunFrameStart();
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        for (Canvas* each : Canvas::Active())
            CanvasDrawing::Draw(*each, *device);
        device->Finish();
        scheduler.RunEndOfFrame();
        scenes.FlushDestroyed();
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    CopiesShowTheirOriginals sprites;
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<squadtest::ShippedDataModel> model;
    squadtest::ContentPanelAssets assets;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
    UIManager* manager = nullptr;
    int benchCount = 0;
};

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_SquadBenchOf300Scrolling(benchmark::State& state) {
    BenchScreen screen;
    // A finger on the bench's empty right margin... of its list, dragging 12 units a frame, turning at the ends.
    const glm::vec2 start{1280 - 32 - 472 / 2, 720 - 360};
    float offset = 0, step = -12;
    std::vector<double> frameMs;
    screen.events->ProcessPointer(7, PointerPhase::Down, start);
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        offset += step;
        if (offset < -300 || offset > 0) {
            screen.events->ProcessPointer(7, PointerPhase::Up, start + glm::vec2(0, offset - step));
            step = -step;
            screen.events->ProcessPointer(7, PointerPhase::Down, start);
            offset = step;
        }
        const auto begin = std::chrono::steady_clock::now();
        screen.events->ProcessPointer(7, PointerPhase::Move, start + glm::vec2(0, offset));
        screen.Frame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(frameMs.begin(), frameMs.end());
    auto percentile = [&](double p) { return frameMs.empty() ? 0.0 : frameMs[static_cast<std::size_t>(p * (frameMs.size() - 1))]; };
    state.counters["bench_footballers"] = screen.benchCount;
    state.counters["median_ms"] = percentile(0.5);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["median_fps"] = 1000.0 / std::max(percentile(0.5), 1e-6);
    state.counters["p99_fps"] = 1000.0 / std::max(percentile(0.99), 1e-6);
    state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / std::max<std::size_t>(frameMs.size(), 1);
}
BENCHMARK(BM_SquadBenchOf300Scrolling)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace orvo
