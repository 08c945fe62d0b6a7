// The heat map's read-only queries: one cell's heat, the coolest cells around a position, the move
// direction towards them and the empty spaces of an area.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "match/ai/heatmap/heatmap.h"
#include "match/ai/shared/ai_math.h"

namespace orvo::ai {

void Heatmap::GetHeatmapData(int x, int y, HeatmapLayer layers, float& heat, glm::vec3& position) const {
    if (!IsIndexValid({x, y})) {
        heat = std::numeric_limits<float>::infinity();
        position = glm::vec3(0.0f);
        return;
    }
    heat = HeatSum(CellIndex(x, y), layers);
    position = GetSlicePosition(x, y);
}

void Heatmap::ScanCoolest(const glm::vec3& position, int radius, float tolerance, HeatmapLayer layers,
                          std::vector<HeatmapData>& result) const {
    // The running best moves only when a sum lies at least `tolerance` below it; a sum within the
    // tolerance is kept without moving it. Cells off the grid are skipped, never wrapped.
    result.clear();
    const glm::ivec2 centre = WorldToHeatmapIndex(position);
    // The window clipped to the grid: the same cells in the same order as skipping those off it.
    const int x0 = std::max(centre.x - radius, 0);
    const int x1 = std::min(centre.x + radius, _NumSlices.x - 1);
    const int y0 = std::max(centre.y - radius, 0);
    const int y1 = std::min(centre.y + radius, _NumSlices.y - 1);
    if (x0 > x1 || y0 > y1) {
        return;
    }
    const LayerSet set = GatherLayers(layers);
    const int width = x1 - x0 + 1;
    // The cells kept so far, as cell indices with their sums; a new low drops them all. Only the cells
    // kept at the end get their centres.
    std::vector<std::pair<int, float>>& kept = _scanKept;
    kept.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(y1 - y0 + 1));
    std::size_t count = 0;
    float best = 1.0f;
    for (int y = y0; y <= y1; ++y) {
        for (int from = 0; from < width; from += kSumLanes) {
            // Eight cells' sums at once, each adding its layers in the same order as LayerSet::Sum; the
            // lanes past the window read the layers' padding or the next row and are never looked at.
            const int first = CellIndex(x0 + from, y);
            float sums[kSumLanes] = {};
            for (int layer = 0; layer < set.count; ++layer) {
                const float* values = set.values[layer] + first;
                for (int lane = 0; lane < kSumLanes; ++lane) {
                    sums[lane] += values[lane];
                }
            }
            // The running best moves only at a lane that is kept. When the least of the eight lies at
            // least `tolerance` above the best (the float difference being monotonic, so does every
            // lane), none is kept and the run changes nothing. A NaN lane is never kept; the lanes past
            // the window only make a run be looked at in full.
            const float low = std::min(std::min(std::min(sums[0], sums[1]), std::min(sums[2], sums[3])),
                                       std::min(std::min(sums[4], sums[5]), std::min(sums[6], sums[7])));
            if (low - best >= tolerance) {
                continue;
            }
            const int lanes = std::min(kSumLanes, width - from);
            for (int lane = 0; lane < lanes; ++lane) {
                const float sum = sums[lane];
                if (std::fabs(best - sum) < tolerance) {
                    kept[count++] = {first + lane, sum};
                } else if (sum < best) {
                    best = sum;
                    kept[0] = {first + lane, sum};
                    count = 1;
                }
            }
        }
    }
    result.resize(count);
    const int columns = _NumSlices.x;
    for (std::size_t i = 0; i < count; ++i) {
        const auto [index, sum] = kept[i];
        result[i] = {CellCentre(index % columns, index / columns), index, sum};
    }
}

std::vector<HeatmapData> Heatmap::GetMovePoints(const glm::vec3& position, HeatmapLayer layers) const {
    std::vector<HeatmapData> points;
    FillMovePoints(position, layers, points);
    return points;
}

void Heatmap::FillMovePoints(const glm::vec3& position, HeatmapLayer layers,
                             std::vector<HeatmapData>& points) const {
    ScanCoolest(position, 3, 0.05f, layers, points);
}

glm::vec3 Heatmap::GetMoveDir(const glm::vec3& position, HeatmapLayer layers) {
    std::vector<HeatmapData> coolest;
    ScanCoolest(position, 1, 0.001f, layers, coolest);
    if (coolest.empty()) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 offset = coolest[Random::Main().Range(static_cast<int>(coolest.size()))].Pos - position;
    const float length = glm::length(offset);
    return length > 0.00001f ? offset / length : glm::vec3(0.0f);
}

std::vector<HeatmapData> Heatmap::FindEmptySpace(float minX, float minY, float maxX, float maxY,
                                                 glm::ivec2 kernelSize, HeatmapLayer layers) const {
    std::vector<HeatmapData> result;
    if (!isInitialized) {
        return result;
    }
    const glm::vec2 size = SliceSize();
    const auto column = [&](float worldX) {
        return std::clamp(RoundHalfEven((worldX + _HalfFieldSize.x) / size.x), 0, _NumSlices.x - 1);
    };
    const auto row = [&](float worldZ) {
        return std::clamp(RoundHalfEven((worldZ + _HalfFieldSize.y) / size.y), 0, _NumSlices.y - 1);
    };
    const int x0 = column(std::min(minX, maxX));
    const int x1 = column(std::max(minX, maxX));
    const int y0 = row(std::min(minY, maxY));
    const int y1 = row(std::max(minY, maxY));
    const bool emptyKernel = kernelSize.x < 1 || kernelSize.y < 1;
    result.reserve(static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1));
    // Each cell's layer sum once, over the rectangle grown by the kernel (clamped to the grid): a kernel sum
    // adds the same cell sums in the same order as summing the layers cell by cell.
    const int kx0 = emptyKernel ? x0 : std::clamp(x0 - kernelSize.x / 2, 0, _NumSlices.x - 1);
    const int kx1 =
        emptyKernel ? x0 : std::clamp(x1 - kernelSize.x / 2 + kernelSize.x - 1, 0, _NumSlices.x - 1);
    const int ky0 = emptyKernel ? y0 : std::clamp(y0 - kernelSize.y / 2, 0, _NumSlices.y - 1);
    const int ky1 =
        emptyKernel ? y0 : std::clamp(y1 - kernelSize.y / 2 + kernelSize.y - 1, 0, _NumSlices.y - 1);
    const int width = kx1 - kx0 + 1;
    std::vector<float>& sums = _kernelSums;
    sums.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(ky1 - ky0 + 1));
    if (!emptyKernel) {
        const LayerSet set = GatherLayers(layers);
        for (int y = ky0; y <= ky1; ++y) {
            for (int x = kx0; x <= kx1; ++x) {
                sums[static_cast<std::size_t>((y - ky0) * width + (x - kx0))] = set.Sum(CellIndex(x, y));
            }
        }
    }
    const int halfX = kernelSize.x / 2;
    const int halfY = kernelSize.y / 2;
    for (int y = y0; y <= y1; ++y) {
        const bool rowsInside = y - halfY >= 0 && y - halfY + kernelSize.y - 1 < _NumSlices.y;
        for (int x = x0; x <= x1; ++x) {
            float sum = 0.0f;
            if (!emptyKernel && rowsInside && x - halfX >= 0 && x - halfX + kernelSize.x - 1 < _NumSlices.x) {
                // The kernel inside the grid: no cell to clamp, the same cells in the same order.
                const float* corner =
                    sums.data() + static_cast<std::size_t>((y - halfY - ky0) * width + (x - halfX - kx0));
                for (int r = 0; r < kernelSize.y; ++r) {
                    const float* row = corner + static_cast<std::size_t>(r * width);
                    for (int k = 0; k < kernelSize.x; ++k) {
                        sum += row[k];
                    }
                }
            } else if (!emptyKernel) {
                for (int r = 0; r < kernelSize.y; ++r) {
                    const int cy = std::clamp(y - kernelSize.y / 2 + r, 0, _NumSlices.y - 1);
                    const float* row = sums.data() + static_cast<std::size_t>((cy - ky0) * width);
                    for (int k = 0; k < kernelSize.x; ++k) {
                        const int cx = std::clamp(x - kernelSize.x / 2 + k, 0, _NumSlices.x - 1);
                        sum += row[cx - kx0];
                    }
                }
            }
            result.push_back({CellCentre(x, y), CellIndex(x, y), sum});
        }
    }
    return result;
}

}  // namespace orvo::ai
