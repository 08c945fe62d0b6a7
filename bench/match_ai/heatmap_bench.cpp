// Per-frame costs of the heat map on a match-sized grid (40 × 20 cells): the dynamic layers rebuilt from
// sixteen heat points (one per footballer, one per target marker), a path search across the pitch around
// heat, and the teammates' free-space scan of half the pitch with a 3 × 3 kernel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/heatmap.h"
#include "match/ai/heatmap/layer_setup.h"

namespace orvo::ai {
namespace {

struct Field : IHeatmapField {
    glm::vec2 PitchSize() const override { return {40.0f, 20.0f}; }
    float PitchScale() const override { return 1.0f; }
    bool IsInGoalArea(const glm::vec3& p) const override {
        return std::abs(p.x) > 17.0f && std::abs(p.z) < 4.0f;
    }
};

struct MatchHeatmap {
    Field field;
    std::shared_ptr<SceneObject> object = SceneObject::MakeDetached("Heatmap");
    Heatmap& map = object->AddComponent<Heatmap>();
    std::vector<std::shared_ptr<SceneObject>> points;

    MatchHeatmap() {
        Random::Seed(7);
        map.SetField(&field);
        auto border = std::make_shared<BorderLayer>();
        border->_BorderX = 1;
        border->_BorderY = 1;
        border->_BorderValue = 0.5f;
        map.SetLayerSetup(HeatmapLayer::Border, border);
        map.SetLayerSetup(HeatmapLayer::Noise1, std::make_shared<NoiseLayer>());
        map.Initialize();
        for (int i = 0; i < 16; ++i) {
            auto owner = SceneObject::MakeDetached("Point");
            owner->GetTransform().SetPosition({-16.0f + 2.0f * i, 0.0f, (i % 5) * 3.0f - 6.0f});
            auto& point = owner->AddComponent<CircularHeatPoint>();
            point._TargetLayer = LayerOfBit(9 + (i % 8) + (i < 8 ? 0 : 15));  // HomeP1… and HomeP1Target…
            point._HeatIntensity = 0.6f;
            point._HeatRadius = 3.0f;
            point.AttachTo(&map);
            points.push_back(owner);
        }
        map.UpdateHeatmap();
    }
};

void BM_HeatmapFrame(benchmark::State& state) {
    MatchHeatmap match;
    for (auto _ : state) {
        match.map.UpdateHeatmap();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HeatmapFrame);

void BM_HeatmapPathAcrossThePitch(benchmark::State& state) {
    MatchHeatmap match;
    const HeatmapLayer layers = HeatmapLayer::Border | Heatmap::GetHomeTeamLayers() | HeatmapLayer::Noise1;
    for (auto _ : state) {
        auto path = match.map.GetMovePath({-18.5f, 0, -8.5f}, layers, {18.5f, 0, 8.5f}, 3.0f);
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_HeatmapPathAcrossThePitch);

// Short searches as the footballers ask for them (two to twelve cells), more ends than the map remembers,
// so every one is searched afresh.
void BM_HeatmapPathSearches(benchmark::State& state) {
    MatchHeatmap match;
    const HeatmapLayer layers = HeatmapLayer::Border | Heatmap::GetHomeTeamLayers() | HeatmapLayer::Noise1;
    std::vector<std::pair<glm::vec3, glm::vec3>> ends;
    for (int i = 0; i < 48; ++i) {
        const float x = -18.5f + static_cast<float>((i * 7) % 38);
        const float z = -8.5f + static_cast<float>((i * 5) % 18);
        const float reach = 2.0f + static_cast<float>(i % 11);
        ends.push_back({{x, 0.0f, z}, {std::clamp(x + reach, -19.5f, 19.5f), 0.0f, std::clamp(z - reach / 2, -9.5f, 9.5f)}});
    }
    for (auto _ : state) {
        for (const auto& [from, to] : ends) {
            auto path = match.map.GetMovePath(from, layers, to, 3.0f);
            benchmark::DoNotOptimize(path.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ends.size()));
}
BENCHMARK(BM_HeatmapPathSearches);

void BM_HeatmapFindEmptySpace(benchmark::State& state) {
    MatchHeatmap match;
    const HeatmapLayer layers = Heatmap::GetHomeTeamLayers() | Heatmap::GetAwayTeamLayers();
    for (auto _ : state) {
        auto cells = match.map.FindEmptySpace(0, -10, 20, 10, {3, 3}, layers);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_HeatmapFindEmptySpace);

}  // namespace
}  // namespace orvo::ai
