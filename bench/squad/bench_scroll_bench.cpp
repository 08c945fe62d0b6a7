// The squad screen (the shipped template) with 300 footballers on its bench, drawn on the software
// rasteriser at 1280x720 (bench/support) while the bench scrolls down and up by a steady drag. Each
// iteration is one frame: the screen's updates, the list's recycling of its cells, the portraits of the
// footballers scrolling in drawn from their figures, the canvas's draw and the wait for it. The target is 60
// frames a second or more; it reports the median and the 99th percentile of the frame times, the process's
// CPU time a frame and the portraits drawn.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/loc/localization_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "metagame/model/configs/character_configs.h"
#include "support/bench_window.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/portraits/footballer_portraits.h"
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
        ISpriteSource::SetMain(&sprites);
        std::vector<std::string> copies;
        auto configs = ConfigsWithManyFootballers(copies);
        model = std::make_unique<squadtest::ShippedDataModel>(copies, 12, configs);

        SceneObject& root = *window.scenes.CreateObject("Canvas").Get();
        squadtest::Stretch(root);
        root.AddComponent<Canvas>();
        events = &window.scenes.CreateObject("EventSystem").Get()->AddComponent<UiEventSystem>();
        manager = &squadtest::MakePanelManager(window.scenes, root, assets);
        Task<> ready = [](BenchScreen* self) -> Task<> {
            co_await LocalizationSystem::Main().InitializeAsync();
            co_await self->manager->Initialize(self->model.get(), [] {});
            co_await self->manager->OpenUIPanelTask("UISquadSelect", false);
        }(this);
        window.FramesUntil([&] { return ready.IsCompleted(); }, 120, true);
        ready.Result();
        auto* panel = dynamic_cast<UISquadSelectPanel*>(manager->FindCachedPanel("UISquadSelect"));
        benchCount = static_cast<int>(panel->BenchDisplay()->List()->Ids().size());
        for (int i = 0; i < 40; ++i)
            window.Frame();  // the fade is over, every sprite loaded and the first portraits drawn
    }
    ~BenchScreen() {
        window.scenes.UnloadAll();
        ISpriteSource::SetMain(nullptr);
    }

    bench::BenchWindow window;
    CopiesShowTheirOriginals sprites;
    std::unique_ptr<squadtest::ShippedDataModel> model;
    squadtest::ContentPanelAssets assets;
    UiEventSystem* events = nullptr;
    UIManager* manager = nullptr;
    int benchCount = 0;
};

void BM_SquadBenchOf300Scrolling(benchmark::State& state) {
    // Argument 0 draws no portraits (the cards keep their icons), to show what the portraits cost.
    FootballerPortraits studio;
    studio.perFrame = state.range(0) != 0 ? 2 : 0;
    FootballerPortraits::SetMain(&studio);
    BenchScreen screen;
    // A finger on the bench's empty right margin... of its list, dragging 12 units a frame, turning at the ends.
    const glm::vec2 start{1280 - 32 - 472 / 2, 720 - 360};
    float offset = 0, step = -12;
    screen.events->ProcessPointer(7, PointerPhase::Down, start);
    const std::int64_t portraitsBefore = studio.RenderedCount();
    bench::FrameTimes times(*screen.window.device);
    for (auto _ : state) {
        offset += step;
        if (offset < -300 || offset > 0) {
            screen.events->ProcessPointer(7, PointerPhase::Up, start + glm::vec2(0, offset - step));
            step = -step;
            screen.events->ProcessPointer(7, PointerPhase::Down, start);
            offset = step;
        }
        times.Time([&] {
            screen.events->ProcessPointer(7, PointerPhase::Move, start + glm::vec2(0, offset));
            screen.window.Frame();
        });
    }
    times.Report(state, "bench-portraits" + std::to_string(state.range(0)));
    state.counters["bench_footballers"] = screen.benchCount;
    state.counters["portraits_drawn"] = static_cast<double>(studio.RenderedCount() - portraitsBefore);
    FootballerPortraits::SetMain(nullptr);
}
BENCHMARK(BM_SquadBenchOf300Scrolling)
    ->ArgName("portraits")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
}  // namespace orvo
