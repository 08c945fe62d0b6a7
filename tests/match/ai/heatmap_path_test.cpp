#include <gtest/gtest.h>

#include "match/ai/heatmap/layer_setup.h"
#include "match/ai/heatmap_fixture.h"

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

struct PathFixture : HeatmapFixture {
    std::shared_ptr<CellLayer> heat = std::make_shared<CellLayer>();
    PathFixture() { map.SetLayerSetup(HeatmapLayer::Border, heat); }
    std::vector<glm::ivec2> Path(glm::ivec2 from, glm::ivec2 to, HeatmapLayer layers = HeatmapLayer::Border,
                                 float multiplier = 1.0f) {
        return map.GetMovePath(map.GetSlicePosition(from.x, from.y), layers, map.GetSlicePosition(to.x, to.y),
                               multiplier);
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

}  // namespace
}  // namespace orvo::ai
