// A circular heat point's whole-frame heat, added or written over its layer, against the plain form that
// asks the point cell by cell: every cell the same float, bit for bit.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/ai/heatmap_fixture.h"

namespace orvo::ai {
namespace {

using testing::HeatmapFixture;

void ExpectSameCells(const std::vector<float>& values, const std::vector<float>& expected,
                     const std::string& what) {
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(values[i]), std::bit_cast<std::uint32_t>(expected[i]))
            << what << ", cell " << i << ": " << values[i] << " for " << expected[i];
    }
}

TEST(HeatDisc, RandomDiscsAddAndWriteOverTheirLayerAsThePlainFormDoes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Square, tall and wide cells (half a cell's diagonal may reach past the rectangle across), and a
    // scaled pitch.
    struct Grid {
        glm::vec2 pitch;
        glm::vec2 cell;
        float scale;
    };
    const Grid grids[] = {{{30, 20}, {1, 1}, 1.0f},
                          {{30, 20}, {0.8f, 2.5f}, 1.0f},
                          {{31, 19}, {2.5f, 0.7f}, 1.0f},
                          {{24, 16}, {1, 1}, 1.3f}};
    // Radii from none (full heat within half a cell's diagonal, nothing beyond) and a sliver of a cell to
    // past the grid, and intensities within [−1, 1] (no clamp can act),
    // past it, and not numbers.
    const float radii[] = {0.0f, -1.0f, 0.01f, 0.5f, 2.2f, 3.0f, 9.0f, 40.0f, inf};
    const float intensities[] = {0.6f, -1.0f, 1.0f, -0.3f, 1.5f, -2.0f, inf, -inf, nan};
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const Grid& grid : grids) {
        HeatmapFixture f(grid.pitch, grid.cell);
        f.field.scale = grid.scale;
        f.map.Initialize();
        const glm::ivec2 cells = f.map.NumSlices();
        const int columns = cells.x;
        const std::size_t size = static_cast<std::size_t>(cells.x * cells.y);
        const glm::vec2 half = 0.5f * glm::vec2(cells) * f.map.SliceSize();
        auto& disc = f.AddPoint<CircularHeatPoint>({0, 0, 0}, HeatmapLayer::Ball, 0.6f);
        // The layer the disc writes over frame after frame, and what it wrote last.
        std::vector<float> layer(size + 8, 0.0f);
        glm::ivec2 writtenMin{0}, writtenMax{-1};
        for (int step = 0; step < 300; ++step) {
            disc._HeatRadius = radii[random() % std::size(radii)];
            disc._HeatIntensity = intensities[random() % std::size(intensities)];
            const float height = random() % 4 == 0 ? 1.5f : 0.0f;
            const glm::vec3 last = disc.GetTransform().Position();
            // Small steps, jumps anywhere (partly off the grid), and points on cell edges and centres.
            glm::vec3 at;
            switch (step % 4) {
                case 0:
                    at = {last.x + (unit(random) - 0.5f), height, last.z + (unit(random) - 0.5f)};
                    break;
                case 1:
                    at = {(unit(random) * 2.4f - 1.2f) * half.x, height,
                          (unit(random) * 2.4f - 1.2f) * half.y};
                    break;
                case 2:
                    at = f.map.GetSlicePosition(static_cast<int>(random() % cells.x),
                                                static_cast<int>(random() % cells.y)) +
                         glm::vec3(0, height, 0);
                    break;
                default:
                    at = glm::vec3(-half.x, height, half.y) +
                         glm::vec3(f.map.SliceSize().x * (random() % 5), 0,
                                   -f.map.SliceSize().y * (random() % 5));
                    break;
            }
            disc.GetTransform().SetPosition(at);
            glm::ivec2 min, max;
            disc.GetPointMinMax(min, max);
            min = glm::clamp(min, glm::ivec2(0), cells - 1);
            max = glm::clamp(max, glm::ivec2(0), cells - 1);
            const std::string what = "grid " + std::to_string(grid.cell.x) + "×" +
                                     std::to_string(grid.cell.y) + ", step " + std::to_string(step) +
                                     ", radius " + std::to_string(disc._HeatRadius) + ", intensity " +
                                     std::to_string(disc._HeatIntensity) + " at " + std::to_string(at.x) +
                                     "," + std::to_string(at.z);
            // Added over values that are already there.
            std::vector<float> added(size + 8);
            for (std::size_t i = 0; i < size; ++i) {
                added[i] = unit(random) * 2.0f - 1.0f;
            }
            std::vector<float> plain = added;
            disc.AddHeat(added, min, max, columns);
            disc.BaseHeatPoint::AddHeat(plain, min, max, columns);
            ExpectSameCells(added, plain, "added, " + what);
            // Written over the last frame's disc.
            std::vector<float> cleared(size + 8, 0.0f);
            disc.BaseHeatPoint::AddHeat(cleared, min, max, columns);
            if (disc.ReplaceHeat(layer, min, max, columns, writtenMin, writtenMax)) {
                ExpectSameCells(layer, cleared, "written over, " + what);
                EXPECT_TRUE(testing::WrittenRectangleHolds(layer, columns, min, max, writtenMin, writtenMax))
                    << what;
            } else {
                layer = cleared;  // left to clearing and adding, as the heat map does
                writtenMin = min;
                writtenMax = max;
            }
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(HeatDisc, RectangleIsTheSaturatedFloorOfThePointsReach) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // floor, and ±1e9 past it (NaN to −1e9).
    const auto floored = [](float value) {
        if (!(value > -1e9f)) {
            return -1'000'000'000;
        }
        return value > 1e9f ? 1'000'000'000 : static_cast<int>(std::floor(value));
    };
    // Whole and half cells either side of 0, the last floats with halves (2²³ − ½), the saturation and
    // past it, and no numbers.
    const float cells[] = {0.0f,      -0.0f,       0.5f,       -0.5f,       1.0f, -1.0f,  2.75f, -2.75f,
                           8388607.5f, -8388607.5f, 16777216.0f, 1e9f,        -1e9f, 3e9f,   -3e9f, inf,
                           -inf,       nan};
    const float radii[] = {0.0f, 3.0f, 9.0f, inf, nan};
    const glm::vec2 slices[] = {{1.0f, 1.0f}, {0.8f, 2.5f}};
    for (const glm::vec2 slice : slices) {
        for (const float radius : radii) {
            for (const float x : cells) {
                const float y = cells[(&x - cells + 5) % std::size(cells)];
                glm::ivec2 min, max;
                CircularHeatPoint::DiscRectangle({x, y}, slice, radius, min, max);
                const float rx = radius / slice.x + 1.0f;
                const float ry = radius / slice.y + 1.0f;
                const glm::ivec2 wantedMin{floored(x - rx), floored(y - ry)};
                const glm::ivec2 wantedMax{floored(x + rx), floored(y + ry)};
                EXPECT_EQ(min, wantedMin) << x << "," << y << " radius " << radius << " slice " << slice.y;
                EXPECT_EQ(max, wantedMax) << x << "," << y << " radius " << radius << " slice " << slice.y;
            }
        }
    }
}

}  // namespace
}  // namespace orvo::ai
