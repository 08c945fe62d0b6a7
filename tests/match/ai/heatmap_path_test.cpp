#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/layer_setup.h"
#include "match/ai/heatmap_fixture.h"
#include "match/ai/heatmap_plain.h"

namespace orvo::ai {
namespace {

using testing::HeatmapFixture;

struct CellLayer : BaseHeatmapLayerSetup {
    std::vector<std::pair<glm::ivec2, float>> cells;
    float GetSetupValue(int x, int y, int, int, const glm::vec3&) override {
        for (const auto& [cell, value] : cells) {
            if (cell == glm::ivec2(x, y)) {
                return value;
            }
        }
        return 0.0f;
    }
};

/// Writes a value of its own into every cell of its layer (of a 30 × 20 grid) every frame, 0 until set.
class CellsHeatPoint : public BaseHeatPoint {
public:
    std::vector<float> values = std::vector<float>(600, 0.0f);

    void GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const override {
        min = {0, 0};
        max = {29, 19};
    }
    float GetHeatValue(int x, int y) const override { return values[y * 30 + x]; }
    void Set(glm::ivec2 cell, float value) { values[cell.y * 30 + cell.x] = value; }

    ORVO_TYPE(CellsHeatPoint, BaseHeatPoint);
};

}  // namespace

ORVO_REGISTER(CellsHeatPoint) {}

namespace {

struct PathFixture : HeatmapFixture {
    std::shared_ptr<CellLayer> heat = std::make_shared<CellLayer>();
    PathFixture() { map.SetLayerSetup(HeatmapLayer::Border, heat); }
    std::vector<glm::ivec2> Path(glm::ivec2 from, glm::ivec2 to, HeatmapLayer layers = HeatmapLayer::Border,
                                 float multiplier = 1.0f) {
        return map.GetMovePath(map.GetSlicePosition(from.x, from.y), layers, map.GetSlicePosition(to.x, to.y),
                               multiplier);
    }
    /// Every cell's static heat a random multiple of ¼ in [−1, 1]: many equal f values, cold cells too.
    void FillQuarters(std::mt19937& random) {
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        heat->cells.clear();
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                heat->cells.push_back({{x, y}, std::round(value(random) * 4.0f) / 4.0f});
            }
        }
    }
    /// The heat the search adds per cell over `set`, in cell-index order.
    std::vector<float> SetHeat(HeatmapLayer set, float multiplier) const {
        std::vector<float> values(600);
        for (int i = 0; i < 600; ++i) {
            values[i] = testing::PlainCellSum(map, i % 30, i / 30, set) * multiplier;
        }
        return values;
    }
    /// The heat the search adds per cell, in cell-index order, from the static layer alone.
    std::vector<float> BorderHeat(float multiplier) const {
        std::vector<float> values(600);
        for (int i = 0; i < 600; ++i) {
            values[i] = map.LayerValue(HeatmapLayer::Border, i % 30, i / 30) * multiplier;
        }
        return values;
    }
};

TEST(HeatmapPath, EndsAndShortPaths) {
    PathFixture f;
    f.map.Initialize();
    struct Case {
        glm::ivec2 from, to;
        std::vector<glm::ivec2> path;
    };
    const Case cases[] = {
        {{5, 5}, {5, 5}, {}},                                // same cell
        {{-1, 5}, {5, 5}, {}},                               // start off the grid
        {{5, 5}, {30, 5}, {}},                               // target off the grid
        {{5, 5}, {6, 6}, {{6, 6}, {5, 5}}},                  // a diagonal neighbour
        {{5, 5}, {4, 5}, {{4, 5}, {5, 5}}},                  // a straight neighbour
        {{5, 5}, {8, 5}, {{8, 5}, {7, 5}, {6, 5}, {5, 5}}},  // three to the right: four entries along the row
        {{0, 0}, {29, 19}, {}},                              // corner to corner (length checked below)
    };
    for (const Case& c : cases) {
        const auto path = f.Path(c.from, c.to);
        if (c.from == glm::ivec2(0, 0)) {
            ASSERT_EQ(path.size(), 30u);  // 19 diagonal steps and 10 straight ones, plus the start
            EXPECT_EQ(path.front(), c.to);
            EXPECT_EQ(path.back(), c.from);
            continue;
        }
        EXPECT_EQ(path, c.path) << c.from.x << "," << c.from.y << " → " << c.to.x << "," << c.to.y;
    }
    EXPECT_TRUE(f.map.GetMovePath({-100, 0, 0}, HeatmapLayer::None, {0, 0, 0}, 1).empty());
}

TEST(HeatmapPath, HeatBendsThePathByItsMultiplierOnly) {
    PathFixture f;
    f.heat->cells = {{{6, 5}, 1.0f}, {{7, 5}, 1.0f}, {{6, 4}, -0.5f}, {{7, 4}, -0.5f}};
    f.map.Initialize();
    const std::vector<glm::ivec2> straight{{8, 5}, {7, 5}, {6, 5}, {5, 5}};
    EXPECT_EQ(f.Path({5, 5}, {8, 5}, HeatmapLayer::None), straight);
    EXPECT_EQ(f.Path({5, 5}, {8, 5}, HeatmapLayer::Border, 0.0f), straight);  // multiplier 0 = no layers
    const auto bent = f.Path({5, 5}, {8, 5});
    const std::vector<glm::ivec2> around{{8, 5}, {7, 4}, {6, 4}, {5, 5}};  // through the cool cells
    EXPECT_EQ(bent, around);
    // Searches share the cell records: another search between two equal ones changes nothing.
    const auto other = f.Path({20, 15}, {2, 1});
    EXPECT_FALSE(other.empty());
    EXPECT_EQ(f.Path({5, 5}, {8, 5}), around);
}

/// The search as plainly stated: expand the open cell of lowest (f, index) until a neighbour is the target.
std::vector<glm::ivec2> PlainSearch(const std::vector<float>& heat, glm::ivec2 size, glm::ivec2 start,
                                    glm::ivec2 target) {
    const int cells = size.x * size.y;
    std::vector<float> cost(cells, 0.0f), f(cells, std::numeric_limits<float>::max()), h(cells, 0.0f);
    std::vector<int> parent(cells, -1);
    std::vector<char> reached(cells, 0), open(cells, 0), closed(cells, 0);
    const int from = start.y * size.x + start.x;
    reached[from] = open[from] = 1;
    for (;;) {
        int current = -1;
        for (int i = 0; i < cells; ++i) {
            if (open[i] && (current < 0 || f[i] < f[current])) {  // ties: the lower index
                current = i;
            }
        }
        if (current < 0) {
            return {};
        }
        open[current] = 0;
        closed[current] = 1;
        const glm::ivec2 cell{current % size.x, current / size.x};
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const glm::ivec2 next = cell + glm::ivec2(dx, dy);
                if ((dx == 0 && dy == 0) || next.x < 0 || next.y < 0 || next.x >= size.x ||
                    next.y >= size.y) {
                    continue;
                }
                const int index = next.y * size.x + next.x;
                if (next == target) {
                    std::vector<glm::ivec2> path{next};
                    for (int at = current; at >= 0; at = at == from ? -1 : parent[at]) {
                        path.push_back({at % size.x, at / size.x});
                    }
                    return path;
                }
                if (!reached[index]) {
                    reached[index] = 1;
                    h[index] = std::hypot(float(target.x - next.x), float(target.y - next.y));
                }
                const float step = dx != 0 && dy != 0 ? 1.4f : 1.0f;
                const float total = step + cost[current] + h[index] + heat[index];
                if (!closed[index] && f[index] > total) {
                    f[index] = total;
                    cost[index] = cost[current] + step;
                    parent[index] = current;
                    open[index] = 1;
                }
            }
        }
    }
}

TEST(HeatmapPath, RepeatedSearchesOverRandomHeatMatchThePlainSearch) {
    PathFixture f;
    std::mt19937 random(7);
    f.FillQuarters(random);
    f.map.Initialize();
    const float multiplier = 3.0f;
    const std::vector<float> heat = f.BorderHeat(multiplier);
    std::uniform_int_distribution<int> column(0, 29), row(0, 19);
    std::vector<std::pair<glm::ivec2, glm::ivec2>> ends;
    for (int search = 0; search < 200; ++search) {
        const glm::ivec2 from{column(random), row(random)}, to{column(random), row(random)};
        if (from != to) {
            ends.push_back({from, to});
        }
    }
    // Twice over: the second pass asks again what the map remembers (the latest searches) and what it
    // has had to forget (the earlier ones), and a few ends over and over in between.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const auto& [from, to] = i % 3 == 2 ? ends[i % 5] : ends[i];
            EXPECT_EQ(f.Path(from, to, HeatmapLayer::Border, multiplier),
                      PlainSearch(heat, {30, 20}, from, to))
                << "pass " << pass << ": " << from.x << "," << from.y << " → " << to.x << "," << to.y;
        }
    }
}

TEST(HeatmapPath, EdgesCornersAndTheNextCellMatchThePlainSearch) {
    PathFixture f;
    std::mt19937 random(11);
    f.FillQuarters(random);
    f.map.Initialize();
    const glm::ivec2 spots[] = {{0, 0},   {29, 0},  {0, 19},  {29, 19}, {1, 1},  {28, 18}, {15, 0},
                                {15, 19}, {0, 10},  {29, 10}, {14, 10}, {1, 0},  {0, 1},   {2, 2}};
    for (const float multiplier : {0.5f, 2.0f, 4.0f}) {
        const std::vector<float> heat = f.BorderHeat(multiplier);
        for (const glm::ivec2 from : spots) {
            for (const glm::ivec2 to : spots) {
                const auto expected = from == to ? std::vector<glm::ivec2>{} : PlainSearch(heat, {30, 20}, from, to);
                EXPECT_EQ(f.Path(from, to, HeatmapLayer::Border, multiplier), expected)
                    << multiplier << ": " << from.x << "," << from.y << " → " << to.x << "," << to.y;
                // The next cell alone, whether the search is remembered or run again.
                glm::ivec2 next{-7, -7};
                const bool found = f.map.GetMovePathNextCell(f.map.GetSlicePosition(from.x, from.y),
                                                             HeatmapLayer::Border, f.map.GetSlicePosition(to.x, to.y),
                                                             multiplier, next);
                ASSERT_EQ(found, expected.size() >= 2);
                EXPECT_EQ(next, found ? expected[expected.size() - 2] : glm::ivec2(-7, -7));
            }
        }
    }
}

TEST(HeatmapPath, RepeatedSearchesFollowEveryChangeOfTheirLayers) {
    PathFixture f;
    f.heat->cells = {{{12, 10}, 1.0f}, {{13, 9}, 0.5f}};
    f.map.Initialize();
    auto& player = f.AddPoint<CircularHeatPoint>(f.map.GetSlicePosition(15, 10), HeatmapLayer::HomeP1, 1.0f);
    player._HeatRadius = 2.0f;
    auto& other = f.AddPoint<CircularHeatPoint>(f.map.GetSlicePosition(15, 4), HeatmapLayer::AwayP1, 1.0f);
    other._HeatRadius = 2.0f;
    const HeatmapLayer layers = HeatmapLayer::Border | HeatmapLayer::HomeP1;
    const float multiplier = 4.0f;
    const testing::MapChange steps[] = {
        {"first frame", [] {}},
        {"nothing changes", [] {}},
        {"a point of a searched layer moves",
         [&] {
             player.GetTransform().SetPosition({1.5f, 0, 0.5f});
         }},
        {"a point of another layer moves",
         [&] {
             other.GetTransform().SetPosition({-3, 0, 1});
         }},
        {"the searched layer's point turns cold", [&] { player._HeatIntensity = -1.0f; }},
        {"it is disabled", [&] { player.SetEnabled(false); }},
        {"the grid is built again over other static heat",
         [&] {
             f.heat->cells = {{{14, 10}, 1.0f}, {{14, 11}, 1.0f}, {{14, 9}, 1.0f}};
             f.map.Initialize();
         }},
    };
    const std::pair<glm::ivec2, glm::ivec2> queries[] = {{{5, 10}, {25, 10}}, {{25, 12}, {4, 8}}};
    for (const testing::MapChange& step : steps) {
        step.change();
        f.map.UpdateHeatmap();
        std::vector<float> heat(600);
        for (int i = 0; i < 600; ++i) {
            float sum = 0.0f;  // the layers' order, as the search adds them
            sum += f.map.LayerValue(HeatmapLayer::Border, i % 30, i / 30);
            sum += f.map.LayerValue(HeatmapLayer::HomeP1, i % 30, i / 30);
            heat[i] = sum * multiplier;
        }
        for (int ask = 0; ask < 2; ++ask) {
            for (const auto& [from, to] : queries) {
                EXPECT_EQ(f.Path(from, to, layers, multiplier), PlainSearch(heat, {30, 20}, from, to))
                    << step.what << ": " << from.x << "," << from.y << " → " << to.x << "," << to.y;
            }
        }
    }
}

// Heat that changes around a remembered path: beside it (warming, or cooling while still above the way
// taken), on it, across the row beside it so that the path bends, and far from anything the search reads.
TEST(HeatmapPath, HeatChangesAroundRememberedPathsGiveThePlainSearch) {
    PathFixture f;
    f.map.Initialize();
    auto& point = f.AddPoint<CellsHeatPoint>({0, 0, 0}, HeatmapLayer::HomeP1, 1.0f);
    const auto row = [&](int y, float value) {
        for (int x = 7; x <= 13; ++x) {
            point.Set({x, y}, value);
        }
    };
    const testing::MapChange steps[] = {
        {"first frame", [] {}},
        {"a cell beside the way warms", [&] { point.Set({10, 11}, 0.5f); }},
        {"it cools, still warmer than the way", [&] { point.Set({10, 11}, 0.25f); }},
        {"a cell two rows off cools a little", [&] { point.Set({9, 12}, -0.25f); }},
        {"a cell on the way warms", [&] { point.Set({11, 10}, 0.75f); }},
        {"the row beside the way cools below it", [&] { row(9, -1.0f); }},
        {"a cell of the bent way warms", [&] { point.Set({10, 9}, 1.0f); }},
        {"heat far from every search", [&] { point.Set({27, 1}, 1.0f); }},
        {"the cool row warms back to nothing", [&] { row(9, 0.0f); }},
    };
    const std::pair<glm::ivec2, glm::ivec2> queries[] = {
        {{5, 10}, {16, 10}}, {{16, 9}, {4, 10}}, {{10, 14}, {10, 5}}};
    const HeatmapLayer layers = HeatmapLayer::Border | HeatmapLayer::HomeP1;
    for (const testing::MapChange& step : steps) {
        step.change();
        f.map.UpdateHeatmap();
        for (const float multiplier : {0.5f, 3.0f}) {
            const std::vector<float> heat = f.SetHeat(layers, multiplier);
            for (const auto& [from, to] : queries) {
                EXPECT_EQ(f.Path(from, to, layers, multiplier), PlainSearch(heat, {30, 20}, from, to))
                    << step.what << ", ×" << multiplier << ": " << from.x << "," << from.y << " → " << to.x
                    << "," << to.y;
            }
        }
    }
}

// A point on a static layer adds its heat every frame, and nothing clears it: a remembered path must see the
// layer change as a point on a rebuilt layer would, whether the point writes more or the same heat again.
TEST(HeatmapPath, HeatAddedToAStaticLayerReachesRememberedPaths) {
    PathFixture f;
    f.map.Initialize();
    auto& point = f.AddPoint<CellsHeatPoint>({0, 0, 0}, HeatmapLayer::Border, 1.0f);
    const std::pair<glm::ivec2, glm::ivec2> query{{5, 10}, {16, 10}};
    const testing::MapChange steps[] = {
        {"nothing added yet", [] {}},
        {"a cell on the way warms", [&] { point.Set({10, 10}, 0.75f); }},
        {"it warms again by the same heat", [] {}},
        {"the row beside the way cools", [&] { for (int x = 7; x <= 13; ++x) point.Set({x, 9}, -0.5f); }},
    };
    for (const testing::MapChange& step : steps) {
        step.change();
        f.map.UpdateHeatmap();
        EXPECT_EQ(f.Path(query.first, query.second), PlainSearch(f.BorderHeat(1.0f), {30, 20}, query.first, query.second))
            << step.what;
    }
}

// The same searches frame after frame while a few cells anywhere change between frames, so that most
// changes miss a search, many fall beside its way and some on it or where it would now go.
TEST(HeatmapPath, RepeatedSearchesUnderFewChangesAFrameMatchThePlainSearch) {
    PathFixture f;
    std::mt19937 random(31);
    f.FillQuarters(random);
    f.map.Initialize();
    auto& point = f.AddPoint<CellsHeatPoint>({0, 0, 0}, HeatmapLayer::AwayP2, 1.0f);
    const HeatmapLayer layers = HeatmapLayer::Border | HeatmapLayer::AwayP2;
    const std::pair<glm::ivec2, glm::ivec2> searches[] = {{{3, 4}, {14, 9}},    {{14, 9}, {3, 4}},
                                                          {{20, 15}, {26, 3}},  {{0, 10}, {8, 10}},
                                                          {{29, 19}, {22, 19}}, {{7, 7}, {9, 8}}};
    std::uniform_int_distribution<int> column(0, 29), row(0, 19), changes(1, 3), quarter(-4, 4);
    for (int frame = 0; frame < 150; ++frame) {
        for (int change = changes(random); change > 0; --change) {
            point.Set({column(random), row(random)}, static_cast<float>(quarter(random)) / 4.0f);
        }
        f.map.UpdateHeatmap();
        for (const float multiplier : {1.0f, 3.0f}) {
            const std::vector<float> heat = f.SetHeat(layers, multiplier);
            for (const auto& [from, to] : searches) {
                EXPECT_EQ(f.Path(from, to, layers, multiplier), PlainSearch(heat, {30, 20}, from, to))
                    << "frame " << frame << ", ×" << multiplier << ": " << from.x << "," << from.y << " → "
                    << to.x << "," << to.y;
            }
        }
    }
}

// A wall of cells whose heat is no number, or infinite, is never entered: nothing crosses it, and a search
// from one side to the other runs out of open cells and gives no path.
TEST(HeatmapPath, AWallOfUnusableHeatLeavesNoPath) {
    for (const float wall :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        PathFixture f;
        for (int y = 0; y < 20; ++y) {
            f.heat->cells.push_back({{12, y}, wall});
        }
        f.map.Initialize();
        const std::vector<float> heat = f.BorderHeat(2.0f);
        EXPECT_TRUE(f.Path({5, 5}, {20, 8}, HeatmapLayer::Border, 2.0f).empty()) << wall;
        EXPECT_TRUE(PlainSearch(heat, {30, 20}, {5, 5}, {20, 8}).empty());
        // Beside the wall, on one side, the search runs as usual.
        EXPECT_EQ(f.Path({2, 2}, {9, 15}, HeatmapLayer::Border, 2.0f),
                  PlainSearch(heat, {30, 20}, {2, 2}, {9, 15}));
        // Heat changing on both sides and on the wall leaves it a wall, as the same searches asked again
        // after each change find.
        auto& point = f.AddPoint<CellsHeatPoint>({0, 0, 0}, HeatmapLayer::HomeP1, 1.0f);
        const HeatmapLayer layers = HeatmapLayer::Border | HeatmapLayer::HomeP1;
        const glm::ivec2 changed[] = {{12, 5}, {11, 6}, {13, 8}, {6, 5}, {20, 9}};
        for (const glm::ivec2 cell : changed) {
            point.Set(cell, -1.0f);
            f.map.UpdateHeatmap();
            const std::vector<float> now = f.SetHeat(layers, 2.0f);
            EXPECT_TRUE(f.Path({5, 5}, {20, 8}, layers, 2.0f).empty())
                << wall << " " << cell.x << "," << cell.y;
            EXPECT_EQ(f.Path({2, 2}, {9, 15}, layers, 2.0f), PlainSearch(now, {30, 20}, {2, 2}, {9, 15}));
        }
    }
}

// Many points on their own layers, moved every frame: searches of every length, some past the points'
// written cells and some along the grid's edges, over sets that hold some of those layers and not others.
TEST(HeatmapPath, SearchesAmongMovingPointsOfManyLayersMatchThePlainSearch) {
    PathFixture f;
    std::mt19937 random(23);
    f.FillQuarters(random);
    f.map.Initialize();
    std::uniform_real_distribution<float> along(-15.0f, 15.0f), across(-10.0f, 10.0f), unit(0.0f, 1.0f);
    const HeatmapLayer players[] = {HeatmapLayer::HomeP1, HeatmapLayer::HomeP2, HeatmapLayer::HomeP3,
                                    HeatmapLayer::HomeP4, HeatmapLayer::AwayP1, HeatmapLayer::AwayP2,
                                    HeatmapLayer::AwayP3, HeatmapLayer::AwayP4};
    std::vector<CircularHeatPoint*> points;
    for (const HeatmapLayer layer : players) {
        auto& point = f.AddPoint<CircularHeatPoint>({along(random), 0, across(random)}, layer, 1.0f);
        point._HeatRadius = 1.5f + 2.0f * unit(random);
        points.push_back(&point);
    }
    const HeatmapLayer sets[] = {
        HeatmapLayer::Border | Heatmap::GetHomeTeamLayers() | Heatmap::GetAwayTeamLayers(),
        HeatmapLayer::Border | Heatmap::GetAwayTeamLayers(),
        HeatmapLayer::HomeP2 | HeatmapLayer::AwayP3,
        Heatmap::GetHomeTeamLayers(),
    };
    std::uniform_int_distribution<int> column(0, 29), row(0, 19), reach(-6, 6), pick(0, 3);
    for (int frame = 0; frame < 6; ++frame) {
        for (CircularHeatPoint* point : points) {
            point->GetTransform().SetPosition({along(random), 0, across(random)});
            point->_HeatIntensity = unit(random) < 0.2f ? -0.5f : 1.0f;  // some cold
        }
        f.map.UpdateHeatmap();
        for (int search = 0; search < 40; ++search) {
            const glm::ivec2 from{column(random), row(random)};
            // Mostly short searches, as the footballers make them; every fourth across the grid.
            const glm::ivec2 to = search % 4 == 0
                                      ? glm::ivec2{column(random), row(random)}
                                      : glm::clamp(from + glm::ivec2{reach(random), reach(random)},
                                                   glm::ivec2(0), glm::ivec2(29, 19));
            if (from == to) {
                continue;
            }
            const HeatmapLayer set = sets[pick(random)];
            const float multiplier = 3.0f;
            std::vector<float> heat(600);
            for (int i = 0; i < 600; ++i) {
                heat[i] = testing::PlainCellSum(f.map, i % 30, i / 30, set) * multiplier;
            }
            const auto expected = PlainSearch(heat, {30, 20}, from, to);
            EXPECT_EQ(f.Path(from, to, set, multiplier), expected)
                << "frame " << frame << ": " << from.x << "," << from.y << " → " << to.x << "," << to.y;
            glm::ivec2 next{-7, -7};
            ASSERT_EQ(f.map.GetMovePathNextCell(f.map.GetSlicePosition(from.x, from.y), set,
                                                f.map.GetSlicePosition(to.x, to.y), multiplier, next),
                      expected.size() >= 2);
            if (expected.size() >= 2) {
                EXPECT_EQ(next, expected[expected.size() - 2]);
            }
        }
    }
}

}  // namespace
}  // namespace orvo::ai
