// Opening a cached screen: the push, the hide of the screen it covers, the show with its model update and
// focus. Two copies of the shipped demonstration screen take turns on top. Target: under 16 ms (one frame
// at 60 Hz); the median and the 99th percentile of single opens are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/content/content.h"
#include "ui/framework/panels/basic_panels.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

void OpenCachedPanel(benchmark::State& state) {
    UIWorld world;
    for (const char* name : {"UIFrameworkDemo", "UIFrameworkDemoCopy"}) {
        std::shared_ptr<SceneObject> screen = Content::Main().BuildTemplate("ui/demo/UIFrameworkDemo");
        screen->GetComponent<UIBasicPanel>()->_panelName = name;
        world.assets.templates[name] = screen;
    }
    world.AddPanel("UIHomeScreen", PanelType::Screen);
    world.Start();
    world.Open("UIFrameworkDemo");
    world.Open("UIFrameworkDemoCopy");
    std::vector<double> seconds;
    bool copy = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Task<Ref<UIPanel>> open = world.manager->OpenUIPanelTask(copy ? "UIFrameworkDemoCopy" : "UIFrameworkDemo", false);
        benchmark::DoNotOptimize(open.IsCompleted());
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        copy = !copy;
        if (seconds.size() % 64 == 0) {
            state.PauseTiming();
            world.Open("UIFrameworkDemo", true);  // keeps the stack short
            state.ResumeTiming();
        }
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["p99_ms"] = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)] * 1e3;
}
BENCHMARK(OpenCachedPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvo::test
