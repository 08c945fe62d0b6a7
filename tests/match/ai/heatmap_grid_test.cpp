/*
 * Checks the heat map's grid by building small maps and comparing them with hand-worked numbers or
 * with a slow, plain calculation of the same result. Static layers are handed over as functions of
 * the cell and read when the map is initialised, while heat points write their layers at each
 * update. Queries and debug tiles then read sums over the chosen layers. Setups, pitch and scale
 * therefore go in before Initialize, and moved or changed points show only after the next
 * UpdateHeatmap. Most tests use the default 30 × 20 pitch with 1 × 1 cells, so cell (x, y) has
 * index y × 30 + x.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/render/line_batch.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/heatmap_debug_lines.h"
#include "match/ai/heatmap/heatmap_field.h"
#include "match/ai/heatmap/layer_setup.h"
#include "match/ai/heatmap_fixture.h"
#include "match/ai/heatmap_plain.h"
#include "match/core/field/field_boundaries.h"

namespace orvo::ai {
namespace {

using testing::HeatmapFixture;

/// A static layer filled by a function of the cell.
struct FunctionLayer : BaseHeatmapLayerSetup {
    std::function<float(int, int)> value;
    explicit FunctionLayer(std::function<float(int, int)> f) : value(std::move(f)) {}
    // The value depends on the cell alone; the other arguments are ignored, so a test can state
    // its expected heat from x and y.
    float GetSetupValue(int x, int y, int, int, const glm::vec3&) override { return value(x, y); }
};

/// Gives each of `layers` a static value per cell drawn from `draw` and builds the 30 × 20 grid.
void SetRandomStaticLayers(HeatmapFixture& f, std::span<const HeatmapLayer> layers,
                           const std::function<float()>& draw) {
    // One block of 600 values (30 × 20) per layer, row by row: cell (2, 3) of the second layer is
    // at 600 + 3 × 30 + 2 = 692. Drawing them all up front fixes which number each cell gets for a
    // given seed, whatever order the map asks in.
    std::vector<float> values(layers.size() * 600);
    for (float& value : values) {
        value = draw();
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The function refers to the local `values` and copies `i`, so the map has to read its
        // static layers before this helper returns.
        f.map.SetLayerSetup(layers[i], std::make_shared<FunctionLayer>([&values, i](int x, int y) {
                                return values[i * 600 + static_cast<std::size_t>(y * 30 + x)];
                            }));
    }
    f.map.Initialize();  // the only reader of the values
}

// The grid is centred on the origin and the scale multiplies the cell, not the pitch. With scale
// 2, a 30 × 20 pitch gets 15 × 10 cells of 2 × 2, and the first centre is −15 + 1 = −14 across.
TEST(HeatmapGrid, GeometryFollowsPitchCellAndScale) {
    struct Case {
        glm::vec2 pitch, cell;
        float scale;
        glm::ivec2 slices;
        glm::vec3 firstCentre;
        float halfSlice;
    };
    // The last column is half a cell's diagonal: 0.5 × √(1 + 1) ≈ 0.7071 for a square cell and 0.5
    // × √(4 + 1) ≈ 1.118 for a 2 × 1 one. A pitch of 30.5 gets 31 columns, so its first centre is
    // −15.5 + 0.5 = −15.
    const Case cases[] = {
        {{30, 20}, {1, 1}, 1, {30, 20}, {-14.5f, 0, -9.5f}, 0.70710677f},
        {{30.5f, 20}, {1, 1}, 1, {31, 20}, {-15.0f, 0, -9.5f}, 0.70710677f},  // half extent 15.5: still
                                                                              // centred
        {{30, 20}, {1, 1}, 2, {15, 10}, {-14.0f, 0, -9.0f}, 1.4142135f},
        {{30, 20}, {2, 1}, 1, {15, 20}, {-14.0f, 0, -9.5f}, 1.118034f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "pitch " << c.pitch.x << " cell " << c.cell.x << " scale " << c.scale);
        HeatmapFixture f(c.pitch, c.cell);
        f.field.scale = c.scale;
        f.map.Initialize();
        EXPECT_EQ(f.map.NumSlices(), c.slices);
        EXPECT_EQ(f.map.GetSlicePosition(0, 0), c.firstCentre);
        EXPECT_EQ(f.map.GetSlicePosition(0), c.firstCentre);
        EXPECT_FLOAT_EQ(f.map.HalfSliceSize(), c.halfSlice);
        EXPECT_EQ(f.map.WorldToHeatmapIndex(c.firstCentre), glm::ivec2(0, 0));
        EXPECT_EQ(f.map.DebugSlices().size(), static_cast<std::size_t>(c.slices.x * c.slices.y));
        EXPECT_EQ(f.map.HeatmapLayerArray().size(), 32u);
    }
    HeatmapFixture f;
    f.map.Initialize();
    // A rectangle shrunk to the last cell's centre returns that one cell, with index 19 × 30 + 29
    // = 599. It is returned even though no layer is summed.
    const std::vector<HeatmapData> last =
        f.map.FindEmptySpace(14.5f, 9.5f, 14.5f, 9.5f, {1, 1}, HeatmapLayer::None);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].Index, 599);
    EXPECT_EQ(last[0].Pos, glm::vec3(14.5f, 0, 9.5f));
    EXPECT_EQ(f.map.WorldToHeatmapIndex({-16, 0, 0}).x, -1);  // not clamped
    // The far corner of the pitch already belongs to the cell past the last one, (30, 20). Callers
    // that index with the result have to clamp it or check its range themselves.
    EXPECT_EQ(f.map.WorldToHeatmapIndex({15, 0, 10}), glm::ivec2(30, 20));
    EXPECT_EQ(f.map.HeatmapLayerArray().front(), HeatmapLayer::Border);
    EXPECT_EQ(f.map.HeatmapLayerArray().back(), HeatmapLayer::AwayP4Target);
    EXPECT_EQ(static_cast<std::uint32_t>(Heatmap::GetHomeTeamLayers()), 7680u);
    EXPECT_EQ(static_cast<std::uint32_t>(Heatmap::GetAwayTeamLayers()), 122880u);
    EXPECT_EQ(Heatmap::GetLaneLayerFromIndex(2), HeatmapLayer::Lane3);
    // Lane indices count from 0, so 2 is the third lane, and an index past it yields None instead
    // of throwing.
    EXPECT_EQ(Heatmap::GetLaneLayerFromIndex(3), HeatmapLayer::None);
}

// A missing field is a logic_error, while unusable numbers are an invalid_argument.
TEST(HeatmapGrid, BadGeometryIsRefusedByName) {
    HeatmapFixture noField;
    noField.map.SetField(nullptr);
    EXPECT_THROW(noField.map.Initialize(), std::logic_error);
    // Zero, negative and NaN cells cannot divide a pitch. The last size is a valid number but
    // would ask for 30,000 × 20,000 = 600 million cells.
    for (glm::vec2 cell : {glm::vec2(0, 1), glm::vec2(1, -1), glm::vec2(NAN, 1), glm::vec2(0.001f, 0.001f)}) {
        HeatmapFixture f({30, 20}, cell);
        // Caught by hand because the message is checked too: it has to name the heat map.
        try {
            f.map.Initialize();
            ADD_FAILURE() << "cell " << cell.x << ", " << cell.y << " accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("heat map"), std::string::npos);
        }
        // A refused geometry leaves the map uninitialised, not half built.
        EXPECT_FALSE(f.map.IsInitialized());
    }
    HeatmapFixture noPitch({0, 20});
    EXPECT_THROW(noPitch.map.Initialize(), std::invalid_argument);
    // A setup fills exactly one layer, so a combination of two is refused.
    EXPECT_THROW(noPitch.map.SetLayerSetup(HeatmapLayer::Lane1 | HeatmapLayer::Lane2, nullptr),
                 std::invalid_argument);
}

TEST(HeatmapGrid, HeatPointsFillDynamicLayersEachFrameClampedAndInsideTheGrid) {
    HeatmapFixture f;
    f.map.Initialize();
    // Radius 2, intensity -1 on cells of 1 × 1 at the centre of cell (10, 10).
    auto& disc = f.AddPoint<CircularHeatPoint>(f.map.GetSlicePosition(10, 10), HeatmapLayer::Ball, -1.0f);
    disc._HeatRadius = 2.0f;
    glm::ivec2 min, max;
    disc.GetPointMinMax(min, max);
    EXPECT_EQ(min, glm::ivec2(7, 7));  // three cells beyond the point's cell on each side
    EXPECT_EQ(max, glm::ivec2(13, 13));
    // Points take effect only here; attaching one or changing its radius alone leaves the layer
    // values as they were.
    f.map.UpdateHeatmap();
    const float h = f.map.HalfSliceSize();
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Ball, 10, 10), -1.0f);
    // Heat is full up to the half diagonal h and then falls to 0 over the radius. One cell away
    // that is 1 − (1 − 0.7071) / 2 ≈ 0.854, times the intensity −1.
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Ball, 11, 10), -(1.0f - (1.0f - h) / 2.0f));
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Ball, 13, 10), 0.0f);  // 3 ≥ H + 2 away

    // Two points on one cell: clamped per step; a frame later only this frame's points count.
    auto& second = f.AddPoint<CircularHeatPoint>(f.map.GetSlicePosition(10, 10), HeatmapLayer::Ball, -1.0f);
    second._HeatRadius = 2.0f;
    // The two points would sum to −2 at their shared cell, and the clamp holds it at −1.
    f.map.UpdateHeatmap();
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Ball, 10, 10), -1.0f);
    second.SetEnabled(false);
    disc.SetEnabled(false);
    // With both points disabled the cell has to return to 0, so heat from the earlier frame must
    // not stay behind in the layer.
    f.map.UpdateHeatmap();
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Ball, 10, 10), 0.0f);

    // A column band at the right edge reaches every row of its columns, and no cell of the next row.
    auto& band = f.AddPoint<VerticalHeatPoint>({14.5f, 0, 0}, HeatmapLayer::Defence, 0.5f);
    band._HeatRadius = 1.0f;
    f.map.UpdateHeatmap();
    for (int y : {0, 10, 19}) {
        EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Defence, 29, y), 0.5f);
    }
    // In row-major order cell (0, 1) directly follows (29, 0), so a band running one column too
    // far would show up here.
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Defence, 0, 1), 0.0f);

    // Registration is a set; a point with a combined target writes nothing.
    const std::size_t listed = f.map.HeatPoints().size();
    f.map.RegisterHeatPoint(&band);
    EXPECT_EQ(f.map.HeatPoints().size(), listed);
    // The point stands in cell (15, 10) with full intensity, so the 0 read there below shows that
    // it was skipped and not merely out of reach.
    auto& combined =
        f.AddPoint<CircularHeatPoint>({0, 0, 0}, HeatmapLayer::Lane1 | HeatmapLayer::Lane2, 1.0f);
    f.map.UpdateHeatmap();
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Lane1, 15, 10), 0.0f);
    f.map.DeregisterHeatPoint(&combined);
    // Removing a point that is no longer listed does nothing. `listed` was counted before this
    // point joined, so equal sizes mean exactly it has gone.
    f.map.DeregisterHeatPoint(&combined);
    EXPECT_EQ(f.map.HeatPoints().size(), listed);
}

// A map that carries its layers over between frames has to give the same values as one built from
// nothing with the same points. Each step changes one thing, updates the kept map, and compares
// all layers cell by cell.
TEST(HeatmapGrid, LayersKeptFromFrameToFrameMatchAMapBuiltAfresh) {
    HeatmapFixture f;
    f.map.Initialize();
    auto& self = f.AddPoint<CircularHeatPoint>({2, 0, 3}, HeatmapLayer::HomeP1, 0.6f);
    self._HeatRadius = 3.0f;
    auto& target = f.AddPoint<CircularHeatPoint>({-5, 0, -2}, HeatmapLayer::HomeP1Target, -1.0f);
    target._HeatRadius = 9.0f;
    auto& band = f.AddPoint<VerticalHeatPoint>({8, 0, 0}, HeatmapLayer::Ball, 0.5f);
    band._HeatRadius = 1.0f;
    // The same points, built into a map that never saw an earlier frame.
    const auto fresh = [&f] {
        // Held by pointer because the map is given the address of the fixture's own field, so the
        // fixture must stay where it was built.
        auto map = std::make_unique<HeatmapFixture>();
        map->map.Initialize();
        for (BaseHeatPoint* point : f.map.HeatPoints()) {
            const glm::vec3 at = point->GetTransform().Position();
            if (auto* disc = dynamic_cast<CircularHeatPoint*>(point)) {
                map->AddPoint<CircularHeatPoint>(at, disc->TargetLayer(), disc->_HeatIntensity)._HeatRadius =
                    disc->_HeatRadius;
            } else if (auto* column = dynamic_cast<VerticalHeatPoint*>(point)) {
                map->AddPoint<VerticalHeatPoint>(at, column->TargetLayer(), column->_HeatIntensity)
                    ._HeatRadius = column->_HeatRadius;
            }
            // `points.back()` is the copy just added. Its enabled state is carried over too, so a
            // disabled point stays silent in both maps.
            map->points.back()->GetComponent<BaseHeatPoint>()->SetEnabled(point->IsEnabled());
        }
        map->map.UpdateHeatmap();
        return map;
    };
    // The steps build on each other, so their order matters: enabling follows disabling, and the
    // target must have left before it can join again. Moving the band to HomeP1 also empties one
    // layer while a second point starts adding to another.
    const testing::MapChange steps[] = {
        {"first frame", [] {}},
        {"nothing changes", [] {}},
        {"a point moves", [&] { self.GetTransform().SetPosition({4, 0, 3}); }},
        {"its intensity changes", [&] { target._HeatIntensity = -0.5f; }},
        {"its radius changes", [&] { target._HeatRadius = 2.0f; }},
        {"a point is disabled", [&] { self.SetEnabled(false); }},
        {"and enabled again", [&] { self.SetEnabled(true); }},
        {"a point writes another layer", [&] { band.SetTargetLayer(HeatmapLayer::HomeP1); }},
        {"a point leaves", [&] { f.map.DeregisterHeatPoint(&target); }},
        {"and joins again", [&] { target.AttachTo(&f.map); }},
        {"the grid is built again", [&] { f.map.Initialize(); }},
    };
    // A layer's version moves whenever its values change, and stays on a frame where nothing changes.
    std::vector<float> before(kHeatmapLayerCount * 600, 0.0f);
    // Versions start from 0 and `before` from all zeros, so a layer that gains heat in the first
    // frame must already have a version other than 0.
    std::vector<std::uint64_t> versions(kHeatmapLayerCount, 0);
    for (const testing::MapChange& step : steps) {
        step.change();
        f.map.UpdateHeatmap();
        const auto expected = fresh();
        for (int bit = 0; bit < kHeatmapLayerCount; ++bit) {
            bool changed = false;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 30; ++x) {
                    const float value = f.map.LayerValue(LayerOfBit(bit), x, y);
                    // Compared exactly, without a tolerance: both maps have to arrive at the same
                    // float.
                    ASSERT_EQ(value, expected->map.LayerValue(LayerOfBit(bit), x, y))
                        << step.what << ": layer " << bit << " cell " << x << "," << y;
                    float& last = before[static_cast<std::size_t>(bit * 600 + y * 30 + x)];
                    // Compares bits, so a change from +0 to −0 counts as a change although the two
                    // are equal as floats.
                    changed |= std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(last);
                    last = value;
                }
            }
            const std::uint64_t version = f.map.LayerVersion(bit);
            if (changed) {
                EXPECT_NE(version, versions[bit]) << step.what << ": layer " << bit;
            }
            // Only this step demands an unchanged version. In the others a version may move
            // although the layer's values came out the same.
            if (std::string_view(step.what) == "nothing changes") {
                EXPECT_EQ(version, versions[bit]) << step.what << ": layer " << bit;
            }
            versions[bit] = version;
        }
    }
    // Bits outside the 32 layers answer 0 on either side instead of reading past the list.
    EXPECT_EQ(f.map.LayerVersion(-1), 0u);
    EXPECT_EQ(f.map.LayerVersion(kHeatmapLayerCount), 0u);
}

// The disc's own whole-frame addition has to equal the base class's cell-by-cell form exactly,
// over different radii, signs of intensity and heights above the pitch.
TEST(HeatmapGrid, DiscHeatOfAWholeFrameMatchesItsCellByCellValues) {
    HeatmapFixture f;
    f.map.Initialize();
    auto& disc = f.AddPoint<CircularHeatPoint>({0, 0, 0}, HeatmapLayer::Ball, 0.6f);
    std::mt19937 random(11);
    // Positions reach 2 m past the pitch's ±15 and ±10, so some discs are cut by an edge or have
    // their centre off the grid.
    std::uniform_real_distribution<float> along(-17.0f, 17.0f), across(-12.0f, 12.0f), start(-1.0f, 1.0f);
    for (const float radius : {0.5f, 3.0f, 9.0f}) {
        for (const float intensity : {0.6f, -1.0f}) {
            for (const float height : {0.0f, 1.5f}) {
                // Random places, then the grid's edges and corners, where a row's last cells are the
                // grid's and the values' last.
                const glm::vec3 edges[] = {
                    {14.9f, 0, 0}, {15.3f, 0, 9.6f}, {-14.8f, 0, -9.9f}, {9.5f, 0, 9.9f}};
                for (int placing = 0; placing < 24; ++placing) {
                    disc._HeatRadius = radius;
                    disc._HeatIntensity = intensity;
                    const glm::vec3 at = placing < 20 ? glm::vec3(along(random), height, across(random))
                                                      : edges[placing - 20] + glm::vec3(0, height, 0);
                    disc.GetTransform().SetPosition(at);
                    glm::ivec2 min, max;
                    disc.GetPointMinMax(min, max);
                    // AddHeat is handed cells inside the grid, so the rectangle is clamped first;
                    // the raw one may reach past either edge.
                    min = glm::clamp(min, glm::ivec2(0), glm::ivec2(29, 19));
                    max = glm::clamp(max, glm::ivec2(0), glm::ivec2(29, 19));
                    // As long as the map's own lists (600 cells and 8 more) or exactly the grid.
                    std::vector<float> fast(placing % 2 == 0 ? 608 : 600);
                    // Starting from random values shows that heat is added to what is there and
                    // that cells outside the rectangle stay untouched.
                    for (float& value : fast) {
                        value = start(random);
                    }
                    std::vector<float> cellByCell = fast;
                    disc.AddHeat(fast, min, max, 30);
                    // The qualified call bypasses the disc's override and runs the base class's
                    // form on the same point.
                    disc.BaseHeatPoint::AddHeat(cellByCell, min, max, 30);
                    ASSERT_EQ(fast, cellByCell)
                        << "radius " << radius << " at " << disc.GetTransform().Position().x << ","
                        << disc.GetTransform().Position().z;
                }
            }
        }
    }
}

// Either side may be destroyed first: a dying map clears the pointer its points hold, and a dying
// point takes itself off the map's list.
TEST(HeatmapGrid, PointsAndMapMayGoInEitherOrder) {
    auto early = std::make_unique<HeatmapFixture>();
    early->map.Initialize();
    auto owner = SceneObject::MakeDetached("Point");
    auto& point = owner->AddComponent<CircularHeatPoint>();
    point._TargetLayer = HeatmapLayer::Ball;
    point.AttachTo(&early->map);
    early.reset();  // the map first: the point forgets it
    EXPECT_EQ(point.Heatmap(), nullptr);

    HeatmapFixture f;
    f.map.Initialize();
    // The current map is global state shared by all tests. It is reset to null below, before `f`
    // goes away, and so that the scene part runs with no current map.
    HeatmapLocator::SetCurrent(&f.map);
    auto other = SceneObject::MakeDetached("Other");
    other->AddComponent<CircularHeatPoint>().AttachTo(HeatmapLocator::Current());
    ASSERT_EQ(f.map.HeatPoints().size(), 1u);
    other.reset();  // the point first: it leaves the list
    EXPECT_TRUE(f.map.HeatPoints().empty());
    f.map.UpdateHeatmap();
    HeatmapLocator::SetCurrent(nullptr);

    // Started in a scene while no heat map is current, a point its owner attached keeps its map; an
    // unattached one finds none and is never applied.
    SceneManager scenes;
    Scene& scene = scenes.CreateScene("Points");
    auto attached = SceneObject::MakeDetached("Attached");
    attached->AddComponent<CircularHeatPoint>().AttachTo(&f.map);
    auto* loose = &scene.AddRootObject(SceneObject::MakeDetached("Loose")).AddComponent<CircularHeatPoint>();
    auto* kept = scene.AddRootObject(attached).GetComponent<CircularHeatPoint>();
    // Start is where an unattached point looks for the current heat map. None is set, so `loose`
    // stays without one, and the point already attached must not lose its own.
    scenes.RunStarts();
    EXPECT_EQ(kept->Heatmap(), &f.map);
    EXPECT_EQ(loose->Heatmap(), nullptr);
    EXPECT_EQ(f.map.HeatPoints(), std::vector<BaseHeatPoint*>{kept});
    // `attached` is still held here, so its point leaves the list because the scene is unloaded,
    // not because the last reference is gone.
    scenes.UnloadAll();
    EXPECT_TRUE(f.map.HeatPoints().empty());
}

// Heat depends on the column alone: the point stands in row 3, yet rows 0 and 7 give the same
// plateau.
TEST(HeatmapGrid, PitchwidePointKeepsAPlateauThenStepsFromItsOwnColumn) {
    HeatmapFixture f;
    f.map.Initialize();
    auto& point =
        f.AddPoint<VerticalPitchwideHeatPoint>(f.map.GetSlicePosition(10, 3), HeatmapLayer::Defence, -0.5f);
    point._HeatRadius = 3.0f;
    point._StepAmount = 0.1f;
    for (int dx : {0, 1, 2}) {
        EXPECT_FLOAT_EQ(point.GetHeatValue(10 + dx, 0), -0.5f) << dx;
        EXPECT_FLOAT_EQ(point.GetHeatValue(10 - dx, 7), -0.5f) << dx;
    }
    // The steps count from the point's own column, not from the plateau's edge: three columns away
    // gives −0.5 + 3 × 0.1 = −0.2, where counting from the edge would give −0.4.
    EXPECT_FLOAT_EQ(point.GetHeatValue(13, 0), -0.5f + 0.3f);
}

// The window reaches three cells to each side, 7 × 7 = 49 cells, and is cut at the grid's edge,
// which leaves 4 × 4 = 16 at a corner.
TEST(HeatmapGrid, MovePointsKeepTheCoolestCellsOfTheWindow) {
    HeatmapFixture f;
    // Two equal lows lie in a field of 0.2, both inside the window around (10, 10), and the
    // columns from 20 on are too hot to be chosen.
    f.map.SetLayerSetup(HeatmapLayer::Border, std::make_shared<FunctionLayer>([](int x, int y) {
                            if ((x == 9 && y == 9) || (x == 11 && y == 10)) {
                                return -0.5f;
                            }
                            return x >= 20 ? 1.1f
                                           : 0.2f;  // past 1.05 (and 1.001), not at it: float sums round
                        }));
    f.map.Initialize();
    const glm::vec3 centre = f.map.GetSlicePosition(10, 10);
    const std::vector<HeatmapData> coolest = f.map.GetMovePoints(centre, HeatmapLayer::Border);
    ASSERT_EQ(coolest.size(), 2u);  // both equal lows, in row-major window order
    EXPECT_EQ(coolest[0].Index, 9 * 30 + 9);
    EXPECT_EQ(coolest[1].Index, 10 * 30 + 11);
    EXPECT_FLOAT_EQ(coolest[1].Heatvalue, -0.5f);

    EXPECT_EQ(f.map.GetMovePoints(centre, HeatmapLayer::None).size(), 49u);  // every sum is 0
    EXPECT_EQ(f.map.GetMovePoints(f.map.GetSlicePosition(0, 0), HeatmapLayer::None).size(), 16u);  // corner
    // The window around column 25 spans columns 22 to 28, all at 1.1, so no cell qualifies. The
    // direction is then a zero vector, and callers must expect one that has no length.
    EXPECT_TRUE(f.map.GetMovePoints(f.map.GetSlicePosition(25, 10), HeatmapLayer::Border).empty());
    EXPECT_EQ(f.map.GetMoveDir(f.map.GetSlicePosition(25, 10), HeatmapLayer::Border), glm::vec3(0.0f));
    // From (9, 8) the 3 × 3 window covers columns 8 to 10 and rows 7 to 9. The other low at (11,
    // 10) is outside, so the direction is straight along z.
    const glm::vec3 dir = f.map.GetMoveDir(f.map.GetSlicePosition(9, 8), HeatmapLayer::Border);
    EXPECT_FLOAT_EQ(dir.x, 0.0f);  // toward (9, 9), the only low of its 3 × 3 window
    EXPECT_FLOAT_EQ(dir.z, 1.0f);
}

TEST(HeatmapGrid, MovePointsOverManyLayersMatchAPlainScanOfEveryWindow) {
    // Three static layers of tenths (sums round, and near-equal sums meet the tolerance), scanned from
    // every cell, the grid's last cells and corners included, against the window read cell by cell.
    HeatmapFixture f;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> tenths(-6, 6);
    const HeatmapLayer layers[] = {HeatmapLayer::Border, HeatmapLayer::Lane2, HeatmapLayer::Noise1};
    SetRandomStaticLayers(f, layers, [&] { return static_cast<float>(tenths(random)) * 0.1f; });
    const HeatmapLayer all = layers[0] | layers[1] | layers[2];
    std::vector<HeatmapData> reused;  // filled window after window, as the movement does
    // All three layers, two that are not neighbours, and none, where each sum is 0 and the whole
    // window comes back.
    for (const HeatmapLayer set : {all, layers[0] | layers[2], HeatmapLayer::None}) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                const glm::vec3 at = f.map.GetSlicePosition(x, y);
                const std::vector<HeatmapData> expected =
                    testing::PlainMovePoints(f.map, {x, y}, 3, 0.05f, set);
                // `reused` is deliberately not emptied between windows. Cells left over from the
                // previous window would make its size or order differ from the plain scan.
                f.map.FillMovePoints(at, set, reused);
                for (const std::vector<HeatmapData>& got : {f.map.GetMovePoints(at, set), reused}) {
                    ASSERT_EQ(got.size(), expected.size()) << "window at " << x << "," << y;
                    for (std::size_t i = 0; i < got.size(); ++i) {
                        ASSERT_EQ(got[i].Index, expected[i].Index) << "window at " << x << "," << y;
                        // The sums are compared exactly, so the layers have to be added in the
                        // same order as in the plain scan.
                        ASSERT_EQ(got[i].Heatvalue, expected[i].Heatvalue) << "window at " << x << "," << y;
                        ASSERT_EQ(got[i].Pos, expected[i].Pos) << "window at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// Bounds turn into cells by rounding to the nearest, halves to the even one. They may come in
// either order and may lie off the grid.
TEST(HeatmapGrid, FindEmptySpaceRoundsHalvesToEvenAndClampsItsKernel) {
    HeatmapFixture f;
    f.map.SetLayerSetup(HeatmapLayer::Border,
                        std::make_shared<FunctionLayer>([](int x, int) { return 0.01f * x; }));
    f.map.Initialize();
    struct Case {
        float minX, maxX;
        int x0, x1;
    };
    // (x + 15) / 1 lands exactly on halves: 2.5 → 2, 3.5 → 4, 4.5 → 4, 5.5 → 6.
    const Case cases[] = {
        {-12.5f, -11.5f, 2, 4}, {-10.5f, -9.5f, 4, 6}, {-11.5f, -12.5f, 2, 4}, {-40, 40, 0, 29}};
    for (const Case& c : cases) {
        // A z of −9.5 gives 0.5, which rounds to row 0, so an index is simply the column. From
        // −12.5 to −11.5 that means columns 2 to 4, three cells.
        const auto cells = f.map.FindEmptySpace(c.minX, -9.5f, c.maxX, -9.5f, {1, 1}, HeatmapLayer::Border);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.x1 - c.x0 + 1)) << c.minX;
        EXPECT_EQ(cells.front().Index, c.x0) << c.minX;
        EXPECT_EQ(cells.back().Index, c.x1) << c.minX;
    }
    // Both axes are swapped here, and the cells must still come in the same row-major order.
    const auto swapped = f.map.FindEmptySpace(5, 3, -5, -3, {3, 3}, HeatmapLayer::Border);
    const auto ordered = f.map.FindEmptySpace(-5, -3, 5, 3, {3, 3}, HeatmapLayer::Border);
    ASSERT_EQ(swapped.size(), ordered.size());
    for (std::size_t i = 0; i < swapped.size(); ++i) {
        EXPECT_EQ(swapped[i].Index, ordered[i].Index);
    }
    // At the corner a 3 × 3 kernel counts the edge cells again: columns 0, 0, 1 in each of three rows.
    const auto corner = f.map.FindEmptySpace(-15, -10, -15, -10, {3, 3}, HeatmapLayer::Border);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_FLOAT_EQ(corner[0].Heatvalue, 3 * (0.0f + 0.0f + 0.01f));
    // A kernel of width 0 adds no cells, so the result is 0, although the cell itself (column 15)
    // holds 0.15.
    EXPECT_FLOAT_EQ(f.map.FindEmptySpace(0, 0, 0, 0, {0, 3}, HeatmapLayer::Border)[0].Heatvalue, 0.0f);
}

// Each returned cell's heat is recomputed as a direct sum over its kernel and must match to the
// last bit.
TEST(HeatmapGrid, FindEmptySpaceOverRandomHeatMatchesAPlainKernelSum) {
    HeatmapFixture f;
    std::mt19937 random(9);
    std::uniform_real_distribution<float> heat(-1.0f, 1.0f);
    const HeatmapLayer layers[] = {HeatmapLayer::Border, HeatmapLayer::Noise2};
    SetRandomStaticLayers(f, layers, [&] { return heat(random); });
    // Float addition depends on its order, so each cell's layers are summed first and the kernel
    // then adds those sums row by row. Another order could round differently and fail the exact
    // comparison below.
    const auto cellSum = [&](int x, int y) {
        float sum = 0.0f;  // the layers in ascending order
        sum += f.map.LayerValue(layers[0], x, y);
        sum += f.map.LayerValue(layers[1], x, y);
        return sum;
    };
    struct Case {
        glm::vec4 rect;  // min x, min z, max x, max z
        glm::ivec2 kernel;
    };
    const Case cases[] = {
        {{-15, -10, 15, 10}, {3, 3}},  // the whole grid: edges clamp, the inside does not
        {{-4, -3, 6, 2}, {3, 3}},      // inside only
        {{-15, -10, 15, 10}, {2, 4}},  // an even kernel leans toward the higher cells
        {{-15, -10, -9, 10}, {5, 1}},  {{8, 5, 15, 10}, {1, 1}},
        {{-15, -10, 15, 10}, {31, 3}},  // wider than the grid: every cell clamps
    };
    for (const Case& c : cases) {
        const auto cells =
            f.map.FindEmptySpace(c.rect.x, c.rect.y, c.rect.z, c.rect.w, c.kernel, layers[0] | layers[1]);
        // Without this check an empty result would pass, as the loop would compare nothing.
        ASSERT_FALSE(cells.empty());
        for (const HeatmapData& cell : cells) {
            const int x = cell.Index % 30, y = cell.Index / 30;
            float expected = 0.0f;
            for (int r = 0; r < c.kernel.y; ++r) {
                for (int k = 0; k < c.kernel.x; ++k) {
                    // A kernel cell off the grid is replaced by the nearest edge cell, which then
                    // counts more than once. With width 3 at column 29 the columns are 28, 29 and
                    // 29.
                    expected += cellSum(std::clamp(x - c.kernel.x / 2 + k, 0, 29),
                                        std::clamp(y - c.kernel.y / 2 + r, 0, 19));
                }
            }
            ASSERT_EQ(cell.Heatvalue, expected)
                << "kernel " << c.kernel.x << "×" << c.kernel.y << " at " << x << "," << y;
            ASSERT_EQ(cell.Pos, f.map.GetSlicePosition(x, y));
        }
    }
}

// A tile's colour is its sum divided by the previous frame's maximum, and a maximum of 0 leaves
// the sum as it is.
TEST(HeatmapGrid, DebugTilesNeverDivideByAnEmptyMaximum) {
    HeatmapFixture f;
    f.map.Initialize();
    f.map.ToggleDebugLayer(HeatmapLayer::Ball);
    // Toggling shows the tiles at once; their colours and labels wait for the next updates.
    EXPECT_TRUE(f.map.DebugSlices()[0].visible);
    f.map.UpdateHeatmap();  // first frame and an empty layer: the maximum is 0
    f.map.UpdateHeatmap();
    EXPECT_EQ(f.map.MaxValue(), 0.0f);
    EXPECT_EQ(f.map.DebugSlices()[0].color, f.map.GetHeatColor(0.0f));
    EXPECT_EQ(f.map.DebugSlices()[0].label, "0.00");

    auto& cool = f.AddPoint<CircularHeatPoint>(f.map.GetSlicePosition(0, 0), HeatmapLayer::Ball, -0.5f);
    cool._HeatRadius = 0.0f;  // no falloff band: full heat within the half diagonal only
    f.map.UpdateHeatmap();
    f.map.UpdateHeatmap();
    const glm::vec4 colour = f.map.DebugSlices()[0].color;
    EXPECT_TRUE(std::isfinite(colour.x) && std::isfinite(colour.y) && std::isfinite(colour.z));
    // All other cells are at 0, above −0.5, so the maximum stays 0 and the cool cell is coloured
    // by its raw value.
    EXPECT_EQ(colour, f.map.GetHeatColor(-0.5f));
    EXPECT_EQ(f.map.DebugSlices()[0].label, "-0.50");
    // The neighbour's centre is 1 away, beyond the half diagonal of about 0.707, so with radius 0
    // it gets nothing.
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Ball, 1, 0), 0.0f);

    cool._HeatIntensity = 0.5f;
    f.map.UpdateHeatmap();  // normalised by the previous frame's maximum (0): shown as it stands
    f.map.UpdateHeatmap();  // then by 0.5
    // The maximum has caught up by the second update, so 0.5 / 0.5 gives the colour of 1.
    EXPECT_EQ(f.map.DebugSlices()[0].color, f.map.GetHeatColor(1.0f));

    f.map.ToggleDebugLayer(HeatmapLayer::Ball);
    EXPECT_FALSE(f.map.DebugSlices()[0].visible);
}

}  // namespace
}  // namespace orvo::ai

namespace orvo::ai {
namespace {

// Uses the match's own field through its adapter in place of the plain rectangle. `field` and
// `view` are declared before the fixture, so they outlive the map that is given their addresses.
TEST(HeatmapGrid, BuildsOverTheMatchFieldAndDrawsItsVisibleTilesAsLines) {
    FieldBoundaries field;
    FieldBoundariesHeatmapField view(&field);
    EXPECT_EQ(view.PitchSize(), field.PitchSize());
    // The goal areas lie at both ends along x, and the centre spot is in neither.
    EXPECT_TRUE(view.IsInGoalArea(glm::vec3(-18, 0, 0)));
    EXPECT_TRUE(view.IsInGoalArea(glm::vec3(18, 0, 0)));
    EXPECT_FALSE(view.IsInGoalArea(glm::vec3(0, 0, 0)));
    HeatmapFixture f;
    // Replaces the fixture's rectangle before the grid is built, so the size follows the match
    // field: 40 × 23 cells instead of 30 × 20.
    f.map.SetField(&view);
    f.map.Initialize();
    EXPECT_EQ(f.map.NumSlices(), glm::ivec2(40, 23));
    LineBatch lines;
    EXPECT_EQ(AddHeatmapDebugLines(f.map, lines), 0) << "nothing while the debug view is off";
    f.map.ToggleHeatMapVisible(true);
    EXPECT_EQ(AddHeatmapDebugLines(f.map, lines), 40 * 23);
    // Four edges for each of the 920 tiles make at least 3680 segments. The function returns the
    // number of tiles, not of lines.
    EXPECT_GE(lines.SegmentCount(), 4u * 40 * 23);
}

}  // namespace
}  // namespace orvo::ai
