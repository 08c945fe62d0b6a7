// A screen of 300 widgets of the kit (buttons, tabs, text fields, bars and captions with their frames and
// labels) laid out by a grid and drawn on the software rasteriser at 1280x720 (bench/support). Each
// iteration runs one frame: the widgets' updates, the layout, the canvas's draw and the wait for it; the
// target is at least 60 frames a second (16.7 ms a frame). Besides the frame rate it reports the median and
// 99th percentile of single frames and the process's CPU time a frame, all threads counted.
#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "support/bench_window.h"

namespace orvo {
namespace {

constexpr int kWidgets = 300;
// The kit's widgets whose parts follow their rectangle, so that 300 of them tile the screen side by side.
const char* const kKit[] = {"templates/ui/kit/Button", "templates/ui/kit/Tab", "templates/ui/kit/InputField",
                            "templates/ui/kit/Bar", "templates/ui/kit/Caption"};

void BM_Screen300Widgets(benchmark::State& state) {
    bench::BenchWindow screen;
    SceneObject& root = *screen.scenes.CreateObject("Canvas").Get();
    root.AddComponent<Canvas>();
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = glm::vec2(0);
    rect.anchorMax = glm::vec2(1);
    rect.sizeDelta = glm::vec2(0);
    screen.scenes.CreateObject("EventSystem").Get()->AddComponent<UiEventSystem>();
    auto& grid = root.AddComponent<GridLayoutGroup>();
    grid.cellSize = {60, 44};
    grid.spacing = {4, 4};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 20;
    for (int i = 0; i < kWidgets; ++i)
        Content::Main().Instantiate(kKit[i % 5], &root, &screen.scenes);
    screen.Frame();
    bench::FrameTimes times(*screen.device);
    std::int64_t frames = 0;
    for (auto _ : state) {
        times.Time([&] { screen.Frame(); });
        ++frames;
    }
    times.Report(state, "screen-300-widgets");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Screen300Widgets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvo
