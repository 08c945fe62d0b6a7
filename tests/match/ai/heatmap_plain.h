// The heat map's queries written plainly, every cell read one by one, for tests to compare against.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "match/ai/heatmap/heatmap.h"

namespace orvo::ai::testing {

/// A cell's heat: its layers of `set` in ascending order.
inline float PlainCellSum(const Heatmap& map, int x, int y, HeatmapLayer set) {
    float sum = 0.0f;
    for (int bit = 0; bit < kHeatmapLayerCount; ++bit) {
        if (HasLayers(set, LayerOfBit(bit))) {
            sum += map.LayerValue(LayerOfBit(bit), x, y);
        }
    }
    return sum;
}

/// The move points as first written: every cell of the window in turn against the running low.
inline std::vector<HeatmapData> PlainMovePoints(const Heatmap& map, glm::ivec2 centre, int radius,
                                                float tolerance, HeatmapLayer set) {
    const glm::ivec2 grid = map.NumSlices();
    std::vector<HeatmapData> result;
    float best = 1.0f;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
        for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
            if (x < 0 || y < 0 || x >= grid.x || y >= grid.y) {
                continue;
            }
            const float sum = PlainCellSum(map, x, y, set);
            const HeatmapData cell{map.GetSlicePosition(x, y), y * grid.x + x, sum};
            if (std::fabs(best - sum) < tolerance) {
                result.push_back(cell);
            } else if (sum < best) {
                result = {cell};
                best = sum;
            }
        }
    }
    return result;
}

/// One candidate's kernel sum as first written: its cells clamped to the grid, row by row.
inline float PlainKernelSum(const Heatmap& map, int x, int y, glm::ivec2 kernel, HeatmapLayer set) {
    const glm::ivec2 grid = map.NumSlices();
    float sum = 0.0f;
    for (int r = 0; r < kernel.y; ++r) {
        for (int k = 0; k < kernel.x; ++k) {
            sum += PlainCellSum(map, std::clamp(x - kernel.x / 2 + k, 0, grid.x - 1),
                                std::clamp(y - kernel.y / 2 + r, 0, grid.y - 1), set);
        }
    }
    return sum;
}

}  // namespace orvo::ai::testing
