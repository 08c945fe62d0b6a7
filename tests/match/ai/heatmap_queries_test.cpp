// The heat map's queries against plain forms that read every cell one by one: the same cells in the same
// order and the same floats, NaN and infinite heat included.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/layer_setup.h"
#include "match/ai/heatmap_fixture.h"
#include "match/ai/heatmap_plain.h"

namespace orvo::ai {
namespace {

using testing::HeatmapFixture;
using testing::PlainKernelSum;
using testing::PlainMovePoints;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// A static layer read from a table of the grid's cells, row-major.
struct TableLayer : BaseHeatmapLayerSetup {
    std::vector<float> values;
    explicit TableLayer(std::vector<float> v) : values(std::move(v)) {}
    float GetSetupValue(int x, int y, int numX, int, const glm::vec3&) override {
        return values[static_cast<std::size_t>(y * numX + x)];
    }
};

/// A grid of columns × rows 1 m cells whose static `layers` hold the values `draw` gives, cell by cell.
struct QueryGrid {
    HeatmapFixture f;
    QueryGrid(int columns, int rows, const std::vector<HeatmapLayer>& layers,
              const std::function<float()>& draw)
        : f({static_cast<float>(columns), static_cast<float>(rows)}) {
        for (HeatmapLayer layer : layers) {
            std::vector<float> values(static_cast<std::size_t>(columns * rows));
            std::generate(values.begin(), values.end(), draw);
            f.map.SetLayerSetup(layer, std::make_shared<TableLayer>(std::move(values)));
        }
        f.map.Initialize();
    }
};

/// The same float: equal bits (so +0 is not −0), or both NaN.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

void ExpectSamePoints(const std::vector<HeatmapData>& got, const std::vector<HeatmapData>& expected,
                      const std::string& where) {
    ASSERT_EQ(got.size(), expected.size()) << where;
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].Index, expected[i].Index) << where << " point " << i;
        ASSERT_TRUE(SameFloat(got[i].Heatvalue, expected[i].Heatvalue))
            << where << " point " << i << ": " << got[i].Heatvalue << " vs " << expected[i].Heatvalue;
        ASSERT_EQ(got[i].Pos, expected[i].Pos) << where << " point " << i;
    }
}

/// Heat drawn mostly from a few tenths (sums round, and near-equal sums meet the tolerance), sometimes
/// NaN or an infinity.
std::function<float()> TenthsWithNonFinite(std::mt19937& random, int nonFinitePerMille) {
    return [&random, nonFinitePerMille] {
        std::uniform_int_distribution<int> pick(0, 999);
        const int p = pick(random);
        if (p < nonFinitePerMille) {
            const float special[] = {kNaN, kInf, -kInf};
            return special[p % 3];
        }
        return static_cast<float>(p % 13 - 6) * 0.1f;
    };
}

/// A disc heat point of `radius` m on `layer`, registered with the fixture's map.
CircularHeatPoint& AddDisc(HeatmapFixture& f, glm::vec3 at, HeatmapLayer layer, float intensity, float radius) {
    CircularHeatPoint& point = f.AddPoint<CircularHeatPoint>(at, layer, intensity);
    point._HeatRadius = radius;
    return point;
}

TEST(HeatmapQueries, MovePointsMatchThePlainScanOnEveryWindow) {
    // Grids narrower and wider than a run of summed cells, every window (edges and corners included),
    // sets of one to many layers, with NaN and infinite heat in some.
    struct Case {
        int columns, rows, nonFinitePerMille;
    };
    const Case cases[] = {{30, 20, 0}, {30, 20, 30}, {7, 5, 60}, {9, 4, 20}, {3, 11, 100}, {1, 1, 0}};
    const std::vector<HeatmapLayer> layers = {HeatmapLayer::Border, HeatmapLayer::Lane2, HeatmapLayer::HomeP3,
                                              HeatmapLayer::Noise1, HeatmapLayer::AwayP1Target};
    std::mt19937 random(17);
    for (const Case& c : cases) {
        QueryGrid grid(c.columns, c.rows, layers, TenthsWithNonFinite(random, c.nonFinitePerMille));
        const HeatmapLayer all = layers[0] | layers[1] | layers[2] | layers[3] | layers[4];
        std::vector<HeatmapData> reused;
        for (const HeatmapLayer set : {all, layers[1], layers[0] | layers[3], HeatmapLayer::None}) {
            for (int y = 0; y < c.rows; ++y) {
                for (int x = 0; x < c.columns; ++x) {
                    const std::string where = std::to_string(c.columns) + "×" + std::to_string(c.rows) +
                                              " window at " + std::to_string(x) + "," + std::to_string(y);
                    grid.f.map.FillMovePoints(grid.f.map.GetSlicePosition(x, y), set, reused);
                    ExpectSamePoints(reused, PlainMovePoints(grid.f.map, {x, y}, 3, 0.05f, set), where);
                }
            }
        }
    }
}

TEST(HeatmapQueries, FindMovePointTellsWhetherACellIsAMovePoint) {
    // Every window of grids narrower and wider than a run, with NaN and infinite heat; asked for every
    // cell in and around the window (those a column or row off it are other cells of the grid, or none),
    // and for indices no cell has. A cell it does not find leaves the plain scan's list, as the interface's
    // own form (a list then a search) does.
    struct Case {
        int columns, rows, nonFinitePerMille;
    };
    const Case cases[] = {{30, 20, 0}, {12, 9, 40}, {7, 5, 60}, {3, 11, 100}, {1, 1, 0}};
    const std::vector<HeatmapLayer> layers = {HeatmapLayer::Border, HeatmapLayer::HomeP3,
                                              HeatmapLayer::Noise1};
    std::mt19937 random(41);
    for (const Case& c : cases) {
        QueryGrid grid(c.columns, c.rows, layers, TenthsWithNonFinite(random, c.nonFinitePerMille));
        const Heatmap& map = grid.f.map;
        const int cells = c.columns * c.rows;
        std::vector<HeatmapData> points;
        for (const HeatmapLayer set : {layers[0] | layers[1] | layers[2], layers[1], HeatmapLayer::None}) {
            for (int y = 0; y < c.rows; ++y) {
                for (int x = 0; x < c.columns; ++x) {
                    const glm::vec3 at = map.GetSlicePosition(x, y);
                    const std::vector<HeatmapData> plain = PlainMovePoints(map, {x, y}, 3, 0.05f, set);
                    std::vector<int> asked = {-1, -cells - 1, cells, cells + x,
                                              std::numeric_limits<int>::max()};
                    for (int cy = std::max(y - 4, 0); cy <= std::min(y + 4, c.rows - 1); ++cy) {
                        for (int cx = std::max(x - 4, 0); cx <= std::min(x + 4, c.columns - 1); ++cx) {
                            asked.push_back(cy * c.columns + cx);
                        }
                    }
                    for (const int index : asked) {
                        const std::string where = std::to_string(c.columns) + "×" + std::to_string(c.rows) +
                                                  " window at " + std::to_string(x) + "," +
                                                  std::to_string(y) + ", cell " + std::to_string(index);
                        const bool listed =
                            std::any_of(plain.begin(), plain.end(),
                                        [&](const HeatmapData& p) { return p.Index == index; });
                        ASSERT_EQ(map.FindMovePoint(at, set, index, points), listed) << where;
                        if (!listed) {
                            ExpectSamePoints(points, plain, where);
                        }
                        ASSERT_EQ(map.IHeatmap::FindMovePoint(at, set, index, points), listed) << where;
                        if (!listed) {
                            ExpectSamePoints(points, plain, where);
                        }
                    }
                }
            }
        }
    }
}

TEST(HeatmapQueries, MovePointsFromAnyPositionMatchThePlainScanOfItsCell) {
    // Cells of 0.7 × 1.3 m, positions on cell borders and just off them, past the grid's edges, far off,
    // infinite and NaN: the window is the one around the cell WorldToHeatmapIndex names. The 3 × 3 window
    // of GetMoveDir aims at one of the plain scan's cells.
    HeatmapFixture f({6.2f, 5.1f}, {0.7f, 1.3f});  // 9 × 4 cells
    std::mt19937 random(31);
    std::uniform_int_distribution<int> tenths(-3, 3);
    std::vector<float> border(36);
    std::generate(border.begin(), border.end(), [&] { return static_cast<float>(tenths(random)) * 0.1f; });
    f.map.SetLayerSetup(HeatmapLayer::Border, std::make_shared<TableLayer>(border));
    f.map.Initialize();
    ASSERT_EQ(f.map.NumSlices(), glm::ivec2(9, 4));
    const glm::vec3 halfCell(0.35f, 0.0f, 0.65f);
    const glm::vec3 lo = f.map.GetSlicePosition(0, 0) - halfCell;  // the grid's corners
    const glm::vec3 hi = f.map.GetSlicePosition(8, 3) + halfCell;
    const auto down = [](float v) { return std::nextafter(v, -kInf); };
    const float huge = 1e12f;
    const glm::vec3 positions[] = {
        lo,
        {down(lo.x), 0, lo.z},
        {lo.x, 0, down(lo.z)},
        hi,
        {down(hi.x), 0, down(hi.z)},
        f.map.GetSlicePosition(2, 1) + halfCell,
        f.map.GetSlicePosition(4, 2) - halfCell,
        {lo.x - 2.2f, 0, lo.z + 1.0f},
        {hi.x + 1.5f, 0, hi.z + 2.0f},
        {lo.x - 3.0f, 0, lo.z - 4.0f},
        {huge, 0, 0},
        {-huge, 0, -huge},
        {kInf, 0, 0},
        {0, 0, -kInf},
        {kNaN, 0, 0},
        {0, 0, kNaN},
        {0.123f, 7.0f, -1.9f},
    };
    std::vector<HeatmapData> reused;
    for (const glm::vec3& at : positions) {
        const glm::ivec2 cell = f.map.WorldToHeatmapIndex(at);
        const std::string where = "at " + std::to_string(at.x) + "," + std::to_string(at.z);
        f.map.FillMovePoints(at, HeatmapLayer::Border, reused);
        ExpectSamePoints(reused, PlainMovePoints(f.map, cell, 3, 0.05f, HeatmapLayer::Border), where);
        const std::vector<HeatmapData> aims = PlainMovePoints(f.map, cell, 1, 0.001f, HeatmapLayer::Border);
        const glm::vec3 dir = f.map.GetMoveDir(at, HeatmapLayer::Border);
        EXPECT_TRUE(aims.empty() ? dir == glm::vec3(0.0f)
                                 : std::any_of(aims.begin(), aims.end(),
                                               [&](const HeatmapData& aim) {
                                                   const glm::vec3 offset = aim.Pos - at;
                                                   const float length = glm::length(offset);
                                                   return dir == (length > 0.00001f ? offset / length
                                                                                    : glm::vec3(0.0f));
                                               }))
            << where;
    }
}

TEST(HeatmapQueries, MovePointsOfHandMadeRows) {
    // A 7 × 3 grid whose one window, centred at (3, 1), covers it all: a first row of 0.4 (cells 0–6; the
    // low moves there, 1 − 0.4 being past the tolerance), the case's row (cells 7–13), then a row of 0.9
    // that is never kept; the run of eight summed with the case's row reads its first cell too.
    struct Case {
        const char* what;
        std::vector<float> second;  // the second row, left to right
        std::vector<int> kept;      // the cells kept, in order
    };
    const Case cases[] = {
        {"a low after two NaN cells", {0.5f, kNaN, kNaN, 0.1f, 0.5f, 0.5f, 0.5f}, {10}},
        {"NaN cells alone", {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}, {0, 1, 2, 3, 4, 5, 6}},
        {"minus infinity, then nothing is near it", {0.4f, -kInf, 0.0f, -kInf, 0.4f, 0.4f, 0.4f}, {8}},
        {"plus infinity", {kInf, kInf, kInf, kInf, kInf, kInf, 0.42f}, {0, 1, 2, 3, 4, 5, 6, 13}},
        {"within the tolerance on both sides",
         {0.36f, 0.44f, 0.351f, 0.5f, 0.4f, 0.4f, 0.4f},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}},
        {"a new low, then cells near it", {0.3f, 0.4f, 0.32f, 0.27f, 0.34f, 0.36f, 0.3f}, {7, 9, 10, 11, 13}},
    };
    for (const Case& c : cases) {
        std::vector<float> values(7, 0.4f);
        values.insert(values.end(), c.second.begin(), c.second.end());
        values.insert(values.end(), 7, 0.9f);
        HeatmapFixture f({7.0f, 3.0f});
        f.map.SetLayerSetup(HeatmapLayer::Border, std::make_shared<TableLayer>(values));
        f.map.Initialize();
        std::vector<int> kept;
        for (const HeatmapData& point :
             f.map.GetMovePoints(f.map.GetSlicePosition(3, 1), HeatmapLayer::Border)) {
            kept.push_back(point.Index);
        }
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

TEST(HeatmapQueries, EmptySpacesMatchThePlainKernelSums) {
    // Kernels odd, even, empty, as wide as the grid and wider; rectangles inside, at edges and corners, and
    // past the grid; heat with NaN and infinities.
    struct Case {
        glm::vec4 rect;  // min x, min z, max x, max z (world; the grid is centred on the origin)
        glm::ivec2 kernel;
    };
    const Case cases[] = {
        {{-20, -20, 20, 20}, {3, 3}},  {{-1, -1, 2, 1}, {3, 3}},      {{-20, -20, 20, 20}, {2, 4}},
        {{-20, -20, 20, 20}, {4, 1}},  {{4, 2, 4, 2}, {5, 5}},        {{-20, -20, 20, 20}, {1, 1}},
        {{-20, -20, 20, 20}, {0, 3}},  {{-20, -20, 20, 20}, {3, -1}}, {{-20, -20, 20, 20}, {9, 5}},
        {{-20, -20, 20, 20}, {10, 2}}, {{-3, 0, 3, 2}, {3, 6}},
    };
    std::mt19937 random(23);
    const std::vector<HeatmapLayer> layers = {HeatmapLayer::Border, HeatmapLayer::AwayP2,
                                              HeatmapLayer::Noise2};
    for (const int nonFinite : {0, 15}) {
        std::uniform_real_distribution<float> heat(-1.0f, 1.0f);
        std::uniform_int_distribution<int> pick(0, 999);
        QueryGrid grid(9, 5, layers, [&] {
            const int p = pick(random);
            return p < nonFinite ? (p % 2 == 0 ? kNaN : kInf) : heat(random);
        });
        const HeatmapLayer set = layers[0] | layers[1] | layers[2];
        for (const Case& c : cases) {
            const std::vector<HeatmapData> cells =
                grid.f.map.FindEmptySpace(c.rect.x, c.rect.y, c.rect.z, c.rect.w, c.kernel, set);
            ASSERT_FALSE(cells.empty());
            int previous = -1;
            for (const HeatmapData& cell : cells) {
                const int x = cell.Index % 9, y = cell.Index / 9;
                const std::string where = "kernel " + std::to_string(c.kernel.x) + "×" +
                                          std::to_string(c.kernel.y) + " at " + std::to_string(x) + "," +
                                          std::to_string(y);
                ASSERT_GT(cell.Index, previous) << where;  // row-major
                previous = cell.Index;
                ASSERT_TRUE(SameFloat(cell.Heatvalue, PlainKernelSum(grid.f.map, x, y, c.kernel, set)))
                    << where << ": " << cell.Heatvalue;
                ASSERT_EQ(cell.Pos, grid.f.map.GetSlicePosition(x, y)) << where;
            }
        }
    }
}

TEST(HeatmapQueries, QueriesFollowTheHeatPointsFrameByFrame) {
    // Dynamic layers over random static heat, changed between frames: each query skips the layers with
    // nothing written near it, so every window and kernel is read again after each change.
    HeatmapFixture f({16.0f, 10.0f});
    std::mt19937 random(29);
    std::uniform_int_distribution<int> tenths(-4, 4);
    std::vector<float> border(160);
    std::generate(border.begin(), border.end(), [&] { return static_cast<float>(tenths(random)) * 0.1f; });
    f.map.SetLayerSetup(HeatmapLayer::Border, std::make_shared<TableLayer>(border));
    f.map.Initialize();
    auto& mate = AddDisc(f, {-6.2f, 0, -3.1f}, HeatmapLayer::HomeP2, 0.6f, 2.0f);
    auto& target = AddDisc(f, {5.4f, 0, 2.6f}, HeatmapLayer::HomeP1Target, -1.0f, 3.0f);
    auto& rival = AddDisc(f, {0.3f, 0, 4.8f}, HeatmapLayer::AwayP1, 0.6f, 1.0f);
    const testing::MapChange steps[] = {
        {"first frame", [] {}},
        {"nothing changes", [] {}},
        {"a point moves across the grid", [&] { mate.GetTransform().SetPosition({6.5f, 0, 3.5f}); }},
        {"a point moves to a corner", [&] { target.GetTransform().SetPosition({-7.9f, 0, -4.9f}); }},
        {"a point moves off the grid", [&] { rival.GetTransform().SetPosition({30.0f, 0, 0.0f}); }},
        {"a point grows", [&] { mate._HeatRadius = 6.0f; }},
        {"a point writes another layer", [&] { rival.SetTargetLayer(HeatmapLayer::HomeP2); }},
        {"and comes back", [&] { rival.GetTransform().SetPosition({1.0f, 0, 0.0f}); }},
        {"a point leaves", [&] { f.map.DeregisterHeatPoint(&mate); }},
        {"a point is disabled", [&] { target.SetEnabled(false); }},
        {"a point joins", [&] { mate.AttachTo(&f.map); }},
        {"the grid is built again", [&] { f.map.Initialize(); }},
    };
    const HeatmapLayer sets[] = {
        HeatmapLayer::Border | HeatmapLayer::HomeP2 | HeatmapLayer::AwayP1 | HeatmapLayer::HomeP1Target,
        HeatmapLayer::HomeP2 | HeatmapLayer::AwayP1, HeatmapLayer::HomeP1Target};
    std::vector<HeatmapData> reused;
    for (const testing::MapChange& step : steps) {
        step.change();
        f.map.UpdateHeatmap();
        for (const HeatmapLayer set : sets) {
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const std::string where =
                        std::string(step.what) + ": window at " + std::to_string(x) + "," + std::to_string(y);
                    f.map.FillMovePoints(f.map.GetSlicePosition(x, y), set, reused);
                    ExpectSamePoints(reused, PlainMovePoints(f.map, {x, y}, 3, 0.05f, set), where);
                }
            }
            for (const glm::vec4 rect :
                 {glm::vec4(-8, -5, 8, 5), glm::vec4(2, 1, 6, 4), glm::vec4(-8, -5, -6, -3)}) {
                for (const HeatmapData& cell :
                     f.map.FindEmptySpace(rect.x, rect.y, rect.z, rect.w, {3, 3}, set)) {
                    const int x = cell.Index % 16, y = cell.Index / 16;
                    ASSERT_TRUE(SameFloat(cell.Heatvalue, PlainKernelSum(f.map, x, y, {3, 3}, set)))
                        << step.what << ": kernel at " << x << "," << y;
                }
            }
        }
    }
}

TEST(HeatmapQueries, RepeatedScansFollowEveryChangeOfTheirWindow) {
    // A few windows, as a frame's movers ask them, asked again every frame while some layers change, others
    // or none: points moving within a cell, across windows and onto the grid, one adding heat to a static
    // layer every frame, sets that differ only in layers with no heat in a window, and the grid built again
    // at another size. Each window is asked twice in a row for its list, then for every cell in and around
    // it, then for its 3 × 3 aim: an answer kept from an earlier frame shows.
    HeatmapFixture f({16.0f, 10.0f});
    std::mt19937 random(53);
    std::uniform_int_distribution<int> tenths(-4, 4);
    const auto table = [&](int cells) {
        std::vector<float> values(static_cast<std::size_t>(cells));
        std::generate(values.begin(), values.end(), [&] { return static_cast<float>(tenths(random)) * 0.1f; });
        return std::make_shared<TableLayer>(std::move(values));
    };
    f.map.SetLayerSetup(HeatmapLayer::Border, table(16 * 10));
    f.map.SetLayerSetup(HeatmapLayer::Lane1, table(16 * 10));
    f.map.Initialize();
    auto& mate = AddDisc(f, {-6.2f, 0, -3.1f}, HeatmapLayer::HomeP2, 0.6f, 2.0f);
    auto& target = AddDisc(f, {5.4f, 0, 2.6f}, HeatmapLayer::HomeP1Target, -1.0f, 3.0f);
    auto& rival = AddDisc(f, {30.0f, 0, 0.0f}, HeatmapLayer::AwayP1, 0.6f, 1.0f);
    CircularHeatPoint* lanePoint = nullptr;
    const testing::MapChange steps[] = {
        {"first frame", [] {}},
        {"nothing changes", [] {}},
        {"nothing changes again", [] {}},
        {"a point moves within its cell", [&] { mate.GetTransform().SetPosition({-6.1f, 0, -3.2f}); }},
        {"a point moves a cell", [&] { mate.GetTransform().SetPosition({-5.1f, 0, -3.2f}); }},
        {"a point moves across the grid", [&] { target.GetTransform().SetPosition({-4.5f, 0, -2.5f}); }},
        {"a point comes onto the grid", [&] { rival.GetTransform().SetPosition({0.5f, 0, 0.5f}); }},
        {"a point's heat changes", [&] { rival._HeatIntensity = 0.3f; }},
        {"a point adds to a static layer",
         [&] { lanePoint = &AddDisc(f, {2.5f, 0, -1.5f}, HeatmapLayer::Lane1, -0.1f, 2.0f); }},
        {"and adds again", [] {}},
        {"and again from elsewhere", [&] { lanePoint->GetTransform().SetPosition({-3.5f, 0, 3.5f}); }},
        {"it leaves", [&] { f.map.DeregisterHeatPoint(lanePoint); }},
        {"the grid is built again", [&] { f.map.Initialize(); }},
        {"the grid is built smaller",
         [&] {
             f.field.size = {9.0f, 6.0f};
             f.map.SetLayerSetup(HeatmapLayer::Border, table(9 * 6));
             f.map.SetLayerSetup(HeatmapLayer::Lane1, table(9 * 6));
             f.map.Initialize();
         }},
        {"and nothing changes", [] {}},
    };
    const HeatmapLayer sets[] = {
        HeatmapLayer::Border | HeatmapLayer::HomeP2 | HeatmapLayer::AwayP1 | HeatmapLayer::HomeP1Target,
        HeatmapLayer::Border | HeatmapLayer::HomeP2,
        HeatmapLayer::Lane1 | HeatmapLayer::HomeP1Target,
        HeatmapLayer::HomeP2 | HeatmapLayer::AwayP1,
    };
    const glm::ivec2 windows[] = {{0, 0}, {15, 9}, {3, 2}, {7, 5}, {12, 7}, {5, 8}, {10, 1}, {1, 6}, {14, 4}};
    std::vector<HeatmapData> reused;
    for (const testing::MapChange& step : steps) {
        step.change();
        f.map.UpdateHeatmap();
        const glm::ivec2 grid = f.map.NumSlices();
        for (const HeatmapLayer set : sets) {
            for (const glm::ivec2 window : windows) {
                const int x = std::min(window.x, grid.x - 1);
                const int y = std::min(window.y, grid.y - 1);
                const std::string where = std::string(step.what) + ": window at " + std::to_string(x) +
                                          "," + std::to_string(y);
                const glm::vec3 at = f.map.GetSlicePosition(x, y);
                const std::vector<HeatmapData> plain = PlainMovePoints(f.map, {x, y}, 3, 0.05f, set);
                for (int again = 0; again < 2; ++again) {
                    f.map.FillMovePoints(at, set, reused);
                    ExpectSamePoints(reused, plain, where);
                }
                for (int cy = std::max(y - 4, 0); cy <= std::min(y + 4, grid.y - 1); ++cy) {
                    for (int cx = std::max(x - 4, 0); cx <= std::min(x + 4, grid.x - 1); ++cx) {
                        const int index = cy * grid.x + cx;
                        const bool listed =
                            std::any_of(plain.begin(), plain.end(),
                                        [&](const HeatmapData& p) { return p.Index == index; });
                        ASSERT_EQ(f.map.FindMovePoint(at, set, index, reused), listed)
                            << where << ", cell " << index;
                        if (!listed) {
                            ExpectSamePoints(reused, plain, where);
                        }
                    }
                }
                const std::vector<HeatmapData> aims = PlainMovePoints(f.map, {x, y}, 1, 0.001f, set);
                const glm::vec3 dir = f.map.GetMoveDir(at, set);
                EXPECT_TRUE(aims.empty() ? dir == glm::vec3(0.0f)
                                         : std::any_of(aims.begin(), aims.end(),
                                                       [&](const HeatmapData& aim) {
                                                           const glm::vec3 offset = aim.Pos - at;
                                                           const float length = glm::length(offset);
                                                           return dir == (length > 0.00001f
                                                                              ? offset / length
                                                                              : glm::vec3(0.0f));
                                                       }))
                    << where;
            }
        }
    }
}

}  // namespace
}  // namespace orvo::ai
