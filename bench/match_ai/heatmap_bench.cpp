// Per-frame costs of the heat map on a match-sized grid (40 × 20 cells): the dynamic layers rebuilt from
// sixteen heat points (one per footballer, one per target marker), a path search across the pitch around
// heat, and the teammates' free-space scan of half the pitch with a 3 × 3 kernel.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
