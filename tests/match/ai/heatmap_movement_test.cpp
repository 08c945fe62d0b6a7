// Low-point movement over a heat map that changes every frame, step by step against the plain form: the move
// points listed, the cached cell kept while listed, else the cell best aligned with the facing picked and
// its stopping distance drawn.
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/layer_setup.h"
#include "match/ai/heatmap_fixture.h"
#include "match/ai/movement/heatmap_movement.h"

namespace orvo::ai {
namespace {

using testing::HeatmapFixture;

/// The movement as first written, drawing from its own source.
struct PlainLowPointMovement {
    Random& random;
    float minStop;
    float maxStop;
    int cachedIndex = -1;
    glm::vec3 targetPos{0.0f};
    float cachedTargetDist = 0.0f;

    MovementData Move(const IHeatmap& map, HeatmapLayer layers, glm::vec3 at, glm::vec3 forward,
                      float multiplier) {
        const std::vector<HeatmapData> points = map.GetMovePoints(at, layers);
        if (points.empty()) {
            return {};
        }
        bool listed = false;
        for (const HeatmapData& point : points) {
            listed = listed || (cachedIndex >= 0 && point.Index == cachedIndex);
        }
        if (!listed) {
            float best = -1.0f;
            const HeatmapData* chosen = nullptr;
            for (const HeatmapData& point : points) {
                const glm::vec3 to = point.Pos - at;
                const float length = glm::length(to);
                const float alignment = glm::dot(forward, length > 1e-5f ? to / length : glm::vec3(0.0f));
                if (alignment > best) {
                    best = alignment;
                    chosen = &point;
                }
            }
            cachedIndex = chosen != nullptr ? chosen->Index : -1;
            targetPos = chosen != nullptr ? chosen->Pos : glm::vec3(0.0f);
            cachedTargetDist = minStop + random.Value() * (maxStop - minStop);
        }
        const float distance = glm::distance(at, targetPos);
        if (distance > cachedTargetDist) {
            return MovementData(
                glm::vec3((targetPos.x - at.x) / distance, (targetPos.z - at.z) / distance, 0.0f),
                multiplier);
        }
        return {};
    }
};

/// A static layer of a few tenths drawn per cell.
struct DrawnLayer : BaseHeatmapLayerSetup {
    std::mt19937 random;
    explicit DrawnLayer(unsigned seed) : random(seed) {}
    float GetSetupValue(int, int, int, int, const glm::vec3&) override {
        return static_cast<float>(std::uniform_int_distribution<int>(-3, 3)(random)) * 0.05f;
    }
};

struct RandomScope {
    Random random;
    explicit RandomScope(std::uint32_t seed) : random(seed) { Random::SetMain(&random); }
    ~RandomScope() { Random::SetMain(nullptr); }
};

TEST(HeatmapMovement, FollowsThePlainFormOverAChangingMap) {
    // A footballer walking and turning across a 16 × 10 grid while heat points move, grow and cover its
    // window (so that no cell is listed, and the move stops), over sets of static and dynamic layers.
    struct Case {
        const char* what;
        HeatmapLayer layers;
        float minStop, maxStop;
    };
    const Case cases[] = {
        {"static and dynamic layers", HeatmapLayer::Border | HeatmapLayer::HomeP2 | HeatmapLayer::AwayP1,
         0.5f, 2.0f},
        {"dynamic layers only", HeatmapLayer::HomeP2 | HeatmapLayer::AwayP1 | HeatmapLayer::HomeP1Target,
         0.0f, 0.5f},
        {"one static layer, far stops", HeatmapLayer::Border, 3.0f, 6.0f},
        {"no layer", HeatmapLayer::None, 0.2f, 1.0f},
    };
    bool sawEmpty = false;
    bool sawKept = false;
    bool sawPicked = false;
    for (const Case& c : cases) {
        HeatmapFixture f({16.0f, 10.0f});
        f.map.SetLayerSetup(HeatmapLayer::Border, std::make_shared<DrawnLayer>(5));
        f.map.Initialize();
        auto& mate = f.AddPoint<CircularHeatPoint>({-6.0f, 0, -3.0f}, HeatmapLayer::HomeP2, 0.3f);
        mate._HeatRadius = 2.0f;
        auto& rival = f.AddPoint<CircularHeatPoint>({4.0f, 0, 2.0f}, HeatmapLayer::AwayP1, 0.2f);
        rival._HeatRadius = 3.0f;
        auto& target = f.AddPoint<CircularHeatPoint>({0.0f, 0, 0.0f}, HeatmapLayer::HomeP1Target, -0.4f);
        target._HeatRadius = 2.5f;
        // Two hot points that, over the footballer, lift every cell of its window past any low (a layer
        // holds at most 1).
        auto& cover = f.AddPoint<CircularHeatPoint>({30.0f, 0, 0}, HeatmapLayer::HomeP2, 3.0f);
        cover._HeatRadius = 6.0f;
        auto& cover2 = f.AddPoint<CircularHeatPoint>({30.0f, 0, 0}, HeatmapLayer::AwayP1, 3.0f);
        cover2._HeatRadius = 6.0f;

        RandomScope scope(77);
        Random plainRandom(77);
        HeatmapMovement moving;
        moving.Initalize(&f.map, c.minStop, c.maxStop);
        PlainLowPointMovement plain{plainRandom, c.minStop, c.maxStop};
        glm::vec3 at(-7.0f, 0.0f, -4.0f);
        for (int step = 0; step < 240; ++step) {
            const float t = static_cast<float>(step) * 0.05f;
            mate.GetTransform().SetPosition({-6.0f + 0.3f * t, 0, -3.0f + 0.1f * t});
            rival.GetTransform().SetPosition({4.0f * std::cos(t), 0, 3.0f * std::sin(t)});
            target._HeatRadius = 1.0f + 2.0f * std::fabs(std::sin(0.7f * t));
            at += glm::vec3(0.06f, 0.0f, 0.035f) * std::cos(0.1f * t);
            // For a while the hot points cover the footballer's window: nothing is listed.
            const glm::vec3 hot = step >= 100 && step < 110 ? at : glm::vec3(30.0f, 0, 0);
            cover.GetTransform().SetPosition(hot);
            cover2.GetTransform().SetPosition(hot);
            f.map.UpdateHeatmap();
            const glm::vec3 forward =
                glm::normalize(glm::vec3(std::cos(0.3f * t), 0.0f, std::sin(0.5f * t) + 0.1f));
            const int cached = plain.cachedIndex;
            const float stop = plain.cachedTargetDist;
            const std::string where = std::string(c.what) + ", step " + std::to_string(step);
            const MovementData expected = plain.Move(f.map, c.layers, at, forward, 0.8f);
            const MovementData got = moving.MoveToHeatmapLowPoint(c.layers, at, forward, 0.8f);
            ASSERT_EQ(got, expected) << where;
            ASSERT_EQ(moving.CachedIndex(), plain.cachedIndex) << where;
            ASSERT_EQ(moving.TargetPos(), plain.targetPos) << where;
            ASSERT_EQ(moving.CachedTargetDist(), plain.cachedTargetDist) << where;
            const bool kept = plain.cachedIndex == cached && plain.cachedTargetDist == stop;
            sawEmpty = sawEmpty || f.map.GetMovePoints(at, c.layers).empty();
            sawKept = sawKept || (kept && cached >= 0);
            sawPicked = sawPicked || (!kept && cached >= 0);
        }
    }
    // The walk meets every branch: a cell kept, a cell dropped for another, and no cell at all.
    EXPECT_TRUE(sawEmpty && sawKept && sawPicked) << sawEmpty << sawKept << sawPicked;
}

}  // namespace
}  // namespace orvo::ai
