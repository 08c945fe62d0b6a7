// The heat map's frame-to-frame rebuild of its dynamic layers: whatever it keeps, clears or writes over,
// every cell holds the very float a map built afresh from the same points holds.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "match/ai/heatmap_fixture.h"

namespace orvo::ai {
namespace {

using testing::HeatmapFixture;

/// Writes 0.25 over cells (0, 0) … (2, 2) of its layer and, while it does, makes `victim` leave the map.
class EvictingHeatPoint : public BaseHeatPoint {
public:
    BaseHeatPoint* victim = nullptr;

    void GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const override {
        min = {0, 0};
        max = {2, 2};
    }
    float GetHeatValue(int, int) const override { return 0.25f; }
    void AddHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max, int columns) const override {
        if (victim != nullptr) {
            victim->AttachTo(nullptr);
        }
        BaseHeatPoint::AddHeat(values, min, max, columns);
    }

    ORVO_TYPE(EvictingHeatPoint, BaseHeatPoint);
};

/// A disc of a kind the map does not know: it gives no key, so the map asks it for its heat (the disc's
/// own AddHeat and ReplaceHeat) every frame instead of writing it from its key.
class OwnDisc : public CircularHeatPoint {
    ORVO_TYPE(OwnDisc, CircularHeatPoint);
};

}  // namespace

ORVO_REGISTER(EvictingHeatPoint) {}
ORVO_REGISTER(OwnDisc) {}

namespace {

/// A map over the same grid holding copies of `f`'s listed points (built-in kinds only), in their order,
/// after its first frame; `ownDiscs`: the discs as OwnDisc.
std::unique_ptr<HeatmapFixture> BuildAfresh(const HeatmapFixture& f, bool ownDiscs = false) {
    auto copy = std::make_unique<HeatmapFixture>(f.field.size, f.map._sliceSize);
    copy->map.Initialize();
    for (BaseHeatPoint* point : f.map.HeatPoints()) {
        const glm::vec3 at = point->GetTransform().Position();
        const HeatmapLayer layer = point->TargetLayer();
        const float intensity = point->_HeatIntensity;
        if (auto* disc = dynamic_cast<CircularHeatPoint*>(point)) {
            CircularHeatPoint& made = ownDiscs ? copy->AddPoint<OwnDisc>(at, layer, intensity)
                                               : copy->AddPoint<CircularHeatPoint>(at, layer, intensity);
            made._HeatRadius = disc->_HeatRadius;
        } else if (auto* band = dynamic_cast<VerticalHeatPoint*>(point)) {
            copy->AddPoint<VerticalHeatPoint>(at, layer, intensity)._HeatRadius = band->_HeatRadius;
        } else if (auto* wide = dynamic_cast<VerticalPitchwideHeatPoint*>(point)) {
            auto& made = copy->AddPoint<VerticalPitchwideHeatPoint>(at, layer, intensity);
            made._HeatRadius = wide->_HeatRadius;
            made._StepAmount = wide->_StepAmount;
        } else {
            continue;
        }
        copy->points.back()->GetComponent<BaseHeatPoint>()->SetEnabled(point->IsEnabled());
    }
    copy->map.UpdateHeatmap();
    return copy;
}

/// Every cell of every layer of `map` but `skipped` holds the same float (bit for bit) as in `expected`.
void ExpectSameLayers(const Heatmap& map, const Heatmap& expected, const std::string& what,
                      HeatmapLayer skipped = HeatmapLayer::None) {
    const glm::ivec2 cells = map.NumSlices();
    for (int bit = 0; bit < kHeatmapLayerCount; ++bit) {
        if ((LayerOfBit(bit) & skipped) != HeatmapLayer::None) {
            continue;
        }
        for (int y = 0; y < cells.y; ++y) {
            for (int x = 0; x < cells.x; ++x) {
                const float value = map.LayerValue(LayerOfBit(bit), x, y);
                const float wanted = expected.LayerValue(LayerOfBit(bit), x, y);
                ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(wanted))
                    << what << ": layer " << bit << " cell " << x << "," << y << " holds " << value << " for "
                    << wanted;
            }
        }
    }
}

TEST(HeatmapRebuild, RandomPointsMatchAMapBuiltAfreshEveryFrame) {
    // Square and tall cells (where half a cell's diagonal reaches past a disc's rectangle across).
    for (const glm::vec2 cell : {glm::vec2(1.0f, 1.0f), glm::vec2(0.8f, 2.5f)}) {
        HeatmapFixture f({30.0f, 20.0f}, cell);
        f.map.Initialize();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const auto within = [&](float a, float b) { return a + (b - a) * unit(random); };
        // Few layers, so that some hold one point and others several.
        const HeatmapLayer layers[] = {HeatmapLayer::HomeP1, HeatmapLayer::HomeP2, HeatmapLayer::HomeP1Target,
                                       HeatmapLayer::Ball, HeatmapLayer::AwayP3};
        const float radii[] = {0.0f, 0.5f, 2.2f, 3.0f, 9.0f};
        const auto layer = [&] { return layers[random() % 5]; };
        const auto place = [&] {
            return glm::vec3(within(-18, 18), unit(random) < 0.2f ? 1.5f : 0.0f, within(-13, 13));
        };
        std::vector<BaseHeatPoint*> points;
        for (int i = 0; i < 12; ++i) {
            auto& disc = f.AddPoint<CircularHeatPoint>(place(), layer(), within(-1.2f, 1.2f));
            disc._HeatRadius = radii[random() % 5];
            points.push_back(&disc);
        }
        auto& band = f.AddPoint<VerticalHeatPoint>(place(), HeatmapLayer::Ball, 0.4f);
        band._HeatRadius = 1.5f;
        points.push_back(&band);
        auto& wide = f.AddPoint<VerticalPitchwideHeatPoint>(place(), HeatmapLayer::Lane2, 0.1f);
        wide._HeatRadius = 4.0f;
        wide._StepAmount = 0.05f;
        points.push_back(&wide);

        std::vector<float> before(static_cast<std::size_t>(kHeatmapLayerCount) * 1200, 0.0f);
        std::uint64_t versions[kHeatmapLayerCount] = {};
        for (int frame = 0; frame < 60; ++frame) {
            const bool still = frame % 7 == 3;  // a frame where nothing changes
            for (BaseHeatPoint* point : points) {
                const float roll = unit(random);
                Transform& transform = point->GetTransform();
                if (still) {
                    continue;
                } else if (roll < 0.7f) {  // a footballer's step
                    transform.SetPosition(transform.Position() +
                                          glm::vec3(within(-0.3f, 0.3f), 0, within(-0.3f, 0.3f)));
                } else if (roll < 0.75f) {
                    transform.SetPosition(place());  // a jump, maybe partly or wholly off the grid
                } else if (roll < 0.8f) {
                    point->SetTargetLayer(layer());
                } else if (roll < 0.85f) {
                    point->SetEnabled(!point->IsEnabled());
                } else if (roll < 0.9f) {
                    point->AttachTo(point->Heatmap() == nullptr ? &f.map : nullptr);  // leaves or joins
                } else if (roll < 0.93f) {
                    if (auto* disc = dynamic_cast<CircularHeatPoint*>(point)) {
                        disc->_HeatRadius = radii[random() % 5];
                    }
                } else if (roll < 0.96f) {
                    point->_HeatIntensity = within(-1.2f, 1.2f);
                }
            }
            f.map.UpdateHeatmap();
            const std::string what = "cell " + std::to_string(cell.y) + ", frame " + std::to_string(frame);
            ExpectSameLayers(f.map, BuildAfresh(f)->map, what);
            // The discs written from their keys, as the discs themselves write them.
            ExpectSameLayers(f.map, BuildAfresh(f, true)->map, what + ", discs asked");
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            // A layer whose values changed has a new version.
            for (int bit = 0; bit < kHeatmapLayerCount; ++bit) {
                bool changed = false;
                for (int y = 0; y < f.map.NumSlices().y; ++y) {
                    for (int x = 0; x < f.map.NumSlices().x; ++x) {
                        float& last =
                            before[static_cast<std::size_t>(bit * 1200 + y * f.map.NumSlices().x + x)];
                        const float value = f.map.LayerValue(LayerOfBit(bit), x, y);
                        changed |= std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(last);
                        last = value;
                    }
                }
                if (changed) {
                    EXPECT_NE(f.map.LayerVersion(bit), versions[bit]) << what << ": layer " << bit;
                }
                versions[bit] = f.map.LayerVersion(bit);
            }
        }
    }
}

TEST(HeatmapRebuild, APointTakingThePlaceOfAnotherKindInTheListIsWrittenAsItsOwnKind) {
    HeatmapFixture f;
    f.map.Initialize();
    auto& disc = f.AddPoint<CircularHeatPoint>({-4, 0, 1}, HeatmapLayer::HomeP1, 0.6f);
    auto& band = f.AddPoint<VerticalHeatPoint>({5, 0, 0}, HeatmapLayer::Ball, 0.4f);
    disc._HeatRadius = band._HeatRadius = 3.0f;  // a band the map took for a disc would write a disc
    f.map.UpdateHeatmap();
    // The disc leaves and joins again behind the band: each now holds the other's place in the list.
    disc.AttachTo(nullptr);
    disc.AttachTo(&f.map);
    band.GetTransform().SetPosition({6, 0, 0});
    f.map.UpdateHeatmap();
    ExpectSameLayers(f.map, BuildAfresh(f)->map, "the band first");
    f.map.UpdateHeatmap();
    ExpectSameLayers(f.map, BuildAfresh(f)->map, "the frame after");
}

TEST(HeatmapRebuild, ADiscWrittenOverItsLayerMatchesClearingItAndAddingTheDisc) {
    HeatmapFixture f;
    f.map.Initialize();
    auto& disc = f.AddPoint<CircularHeatPoint>({0, 0, 0}, HeatmapLayer::Ball, 0.6f);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> along(-17.0f, 17.0f), across(-12.0f, 12.0f);
    const auto rectangle = [&](glm::ivec2& min, glm::ivec2& max) {
        disc.GetPointMinMax(min, max);
        min = glm::clamp(min, glm::ivec2(0), glm::ivec2(29, 19));
        max = glm::clamp(max, glm::ivec2(0), glm::ivec2(29, 19));
    };
    // As long as the map's lists: 600 cells and the 8 zeros past them, which must stay zeros.
    std::vector<float> layer(608, 0.0f);
    glm::ivec2 writtenMin{0}, writtenMax{-1};
    const glm::vec3 edges[] = {{14.9f, 0, 0}, {15.3f, 0, 9.6f}, {-14.8f, 0, -9.9f}, {9.5f, 0, 9.9f}};
    for (int step = 0; step < 200; ++step) {
        disc._HeatRadius = std::array{0.5f, 3.0f, 9.0f, 2.2f}[random() % 4];
        disc._HeatIntensity = std::array{0.6f, -1.0f, 1.5f}[random() % 3];
        const float height = random() % 3 == 0 ? 1.5f : 0.0f;
        // Small steps from the last place, jumps, and the grid's edges and corners.
        const glm::vec3 last = disc.GetTransform().Position();
        const glm::vec3 at = step % 5 == 4   ? edges[random() % 4] + glm::vec3(0, height, 0)
                             : step % 5 == 3 ? glm::vec3(along(random), height, across(random))
                                             : glm::vec3(last.x + 0.4f, height, last.z - 0.3f);
        disc.GetTransform().SetPosition(at);
        glm::ivec2 min, max;
        rectangle(min, max);
        std::vector<float> expected(608, 0.0f);
        disc.AddHeat(expected, min, max, 30);
        ASSERT_TRUE(disc.ReplaceHeat(layer, min, max, 30, writtenMin, writtenMax));
        for (std::size_t i = 0; i < layer.size(); ++i) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(layer[i]), std::bit_cast<std::uint32_t>(expected[i]))
                << "step " << step << ", cell " << i << ", radius " << disc._HeatRadius << " at " << at.x
                << "," << at.z;
        }
        EXPECT_TRUE(testing::WrittenRectangleHolds(layer, 30, min, max, writtenMin, writtenMax))
            << "step " << step;
    }
    disc._HeatRadius = 0.0f;  // no falloff band: left to clearing and adding
    EXPECT_FALSE(disc.ReplaceHeat(layer, glm::ivec2(0), glm::ivec2(3), 30, writtenMin, writtenMax));
}

TEST(HeatmapRebuild, AFarOffOrNaNPointWritesNothing) {
    HeatmapFixture f;
    f.map.Initialize();
    auto& disc = f.AddPoint<CircularHeatPoint>({0, 0, 0}, HeatmapLayer::Ball, 1.0f);
    disc._HeatRadius = 3.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const glm::vec3 at : {glm::vec3(nan, 0, 0), glm::vec3(1e12f, 0, -1e12f), glm::vec3(0, 0, nan),
                               glm::vec3(-3e38f, 0, 2e9f)}) {
        disc.GetTransform().SetPosition(at);
        f.map.UpdateHeatmap();
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(f.map.LayerValue(HeatmapLayer::Ball, x, y)), 0u)
                    << at.x << "," << at.z << ": cell " << x << "," << y;
            }
        }
    }
}

TEST(HeatmapRebuild, APointLeavingDuringTheUpdateIsNotAppliedAndItsLayerIsRebuiltAfter) {
    HeatmapFixture f;
    f.map.Initialize();
    auto& before = f.AddPoint<CircularHeatPoint>({-6, 0, 2}, HeatmapLayer::HomeP1, 0.6f);
    before._HeatRadius = 3.0f;
    auto& evicting = f.AddPoint<EvictingHeatPoint>({0, 0, 0}, HeatmapLayer::Lane1, 0.0f);
    auto& after = f.AddPoint<CircularHeatPoint>({5, 0, -3}, HeatmapLayer::HomeP2, -1.0f);
    after._HeatRadius = 9.0f;
    f.map.UpdateHeatmap();
    f.map.UpdateHeatmap();                                             // both discs kept from the first frame
    const float held = f.map.LayerValue(HeatmapLayer::HomeP1, 9, 12);  // at the earlier disc's centre
    ASSERT_GT(held, 0.5f);
    // The evicting point (not a built-in kind) is applied in order, between the two discs.
    struct Step {
        testing::MapChange change;
        bool stale;  // the earlier disc left after it was applied: its kept layer still holds its heat
    };
    const Step steps[] = {
        {{"the later disc moves and leaves before it is applied",
          [&] {
              evicting.victim = &after;
              after.GetTransform().SetPosition({4, 0, -3});
          }},
         false},
        {{"the frame after", [&] { evicting.victim = nullptr; }}, false},
        {{"the later disc joins again", [&] { after.AttachTo(&f.map); }}, false},
        {{"the earlier disc, kept, leaves after it was applied", [&] { evicting.victim = &before; }}, true},
        {{"the frame after", [&] { evicting.victim = nullptr; }}, false},
    };
    for (const Step& step : steps) {
        step.change.change();
        f.map.UpdateHeatmap();
        const char* what = step.change.what;
        EXPECT_EQ(f.map.LayerValue(HeatmapLayer::Lane1, 2, 2), 0.25f) << what;
        const bool listed = std::ranges::find(f.map.HeatPoints(), &before) != f.map.HeatPoints().end();
        EXPECT_EQ(f.map.LayerValue(HeatmapLayer::HomeP1, 9, 12), listed || step.stale ? held : 0.0f) << what;
        if (!step.stale) {
            // The fresh map holds the listed discs only: every layer but the evicting point's matches.
            ExpectSameLayers(f.map, BuildAfresh(f)->map, what, HeatmapLayer::Lane1);
        }
    }
}

}  // namespace
}  // namespace orvo::ai
