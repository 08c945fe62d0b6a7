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

Heatmap::LayerSet Heatmap::GatherLayersIn(HeatmapLayer layers, glm::ivec2 min, glm::ivec2 max) const {
    // GatherLayers first: it lists the layers in ascending bit order.
    const LayerSet all = GatherLayers(layers);
    LayerSet set;
    int member = 0;
    for (auto bits = static_cast<std::uint32_t>(layers); bits != 0; bits &= bits - 1, ++member) {
        const int bit = std::countr_zero(bits);
        if ((static_cast<std::uint32_t>(_LayersToReset) & (1u << bit)) != 0) {
            const DynamicLayerState& state = _dynamicLayers[static_cast<std::size_t>(bit)];
            if (state.dirtyMax.x < min.x || state.dirtyMin.x > max.x || state.dirtyMax.y < min.y ||
                state.dirtyMin.y > max.y) {
                continue;  // nothing written there (an empty written rectangle meets no cell)
            }
        }
        set.values[set.count++] = all.values[member];
    }
    set.padded = (set.count + 3) / 4 * 4;
    for (int i = set.count; i < set.padded; ++i) {
        set.values[i] = _zeroLayer.data();
    }
    return set;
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
    const LayerSet set = GatherLayersIn(layers, {x0, y0}, {x1, y1});
    const int width = x1 - x0 + 1;
    // The cells kept so far with their sums; a new low drops them all. Only the cells kept at the end
    // get their centres.
    std::vector<ScanCell>& kept = _scanKept;
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(y1 - y0 + 1);
    if (kept.size() < cells) {
        kept.resize(cells);
    }
    std::size_t count = 0;
    float best = 1.0f;
    // A cell is kept (|best − sum| < tolerance) or moves the best (sum < best) only when best − sum lies
    // above this bound, which a NaN sum never does. As the best only ever falls, so does best − sum (the
    // float difference being monotonic): a cell of a run that does neither at the run's first best does
    // neither at any later one, so only the cells that might are looked at, in order.
    const float acts = tolerance > 0.0f ? -tolerance : 0.0f;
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
            unsigned acting = 0;
            for (int lane = 0; lane < kSumLanes; ++lane) {
                acting |= static_cast<unsigned>(best - sums[lane] > acts) << lane;
            }
            acting &= (1u << std::min(kSumLanes, width - from)) - 1u;
            for (; acting != 0; acting &= acting - 1u) {
                const int lane = std::countr_zero(acting);
                const float sum = sums[lane];
                if (std::fabs(best - sum) < tolerance) {
                    kept[count++] = {x0 + from + lane, y, sum};
                } else if (sum < best) {
                    best = sum;
                    kept[0] = {x0 + from + lane, y, sum};
                    count = 1;
                }
            }
        }
    }
    result.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ScanCell& cell = kept[i];
        result[i] = {CellCentre(cell.x, cell.y), CellIndex(cell.x, cell.y), cell.sum};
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
    std::vector<HeatmapData>& coolest = _moveDirPoints;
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
    const int width = x1 - x0 + 1;
    result.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(y1 - y0 + 1));
    std::vector<float>& sums = _kernelRow;  // one row of candidates' kernel sums
    sums.assign(static_cast<std::size_t>(width), 0.0f);
    // Row y of the candidates, row-major as the rectangle is read, with the kernel sums of `sums`.
    const auto writeRow = [&](int y) {
        HeatmapData* out = result.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(width);
        for (int i = 0; i < width; ++i) {
            out[i] = {CellCentre(x0 + i, y), CellIndex(x0 + i, y), sums[static_cast<std::size_t>(i)]};
        }
    };
    if (kernelSize.x < 1 || kernelSize.y < 1) {
        for (int y = y0; y <= y1; ++y) {
            writeRow(y);
        }
        return result;
    }
    const int halfX = kernelSize.x / 2;
    const int halfY = kernelSize.y / 2;
    if (kernelSize.x > _NumSlices.x || kernelSize.y > _NumSlices.y) {
        // A kernel wider than the grid: each candidate reads its cells clamped, one by one.
        const LayerSet set = GatherLayers(layers);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float& sum = sums[static_cast<std::size_t>(x - x0)];
                sum = 0.0f;
                for (int r = 0; r < kernelSize.y; ++r) {
                    const int cy = std::clamp(y - halfY + r, 0, _NumSlices.y - 1);
                    for (int k = 0; k < kernelSize.x; ++k) {
                        sum += set.Sum(CellIndex(std::clamp(x - halfX + k, 0, _NumSlices.x - 1), cy));
                    }
                }
            }
            writeRow(y);
        }
        return result;
    }
    // A table of cell sums over every cell a kernel reads, unclamped: the kernel of candidate (x, y)
    // starts at its column x − halfX and row y − halfY, and an entry off the grid holds the sum of the
    // nearest cell on it. Each kernel is then a plain block of the table, read in the same order as the
    // clamped cells one by one, so it gives the same float; the candidates of a row add each kernel cell
    // side by side.
    const int tableX = x0 - halfX;
    const int tableY = y0 - halfY;
    // Whole runs of kSumLanes candidates: the lanes past the last candidate read the padding.
    const int tableWidth = (width + kSumLanes - 1) / kSumLanes * kSumLanes + kernelSize.x - 1;
    const int tableRows = y1 - y0 + kernelSize.y;
    std::vector<float>& table = _kernelSums;
    table.resize(static_cast<std::size_t>(tableWidth) * static_cast<std::size_t>(tableRows));
    // The table's columns on the grid (the candidates' own columns always are).
    const int inFirst = std::max(0, -tableX);
    const int inLast = std::min(tableWidth - 1, _NumSlices.x - 1 - tableX);
    const int inCount = inLast - inFirst + 1;
    const LayerSet set =
        GatherLayersIn(layers, {tableX + inFirst, std::clamp(tableY, 0, _NumSlices.y - 1)},
                       {tableX + inLast, std::clamp(tableY + tableRows - 1, 0, _NumSlices.y - 1)});
    for (int r = 0; r < tableRows; ++r) {
        float* out = table.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(tableWidth);
        const int gridRow = std::clamp(tableY + r, 0, _NumSlices.y - 1);
        if (r > 0 && gridRow == std::clamp(tableY + r - 1, 0, _NumSlices.y - 1)) {
            std::copy_n(out - tableWidth, tableWidth, out);  // a row above or below the grid: its edge again
            continue;
        }
        // Each cell's layers in ascending order, as LayerSet::Sum adds them, eight cells at once (a run
        // past the row's last cell reads the next row or the lists' padding, and is not kept).
        float* inside = out + inFirst;
        const int start = CellIndex(tableX + inFirst, gridRow);
        for (int from = 0; from < inCount; from += kSumLanes) {
            float run[kSumLanes] = {};
            for (int layer = 0; layer < set.count; ++layer) {
                const float* values = set.values[layer] + start + from;
                for (int lane = 0; lane < kSumLanes; ++lane) {
                    run[lane] += values[lane];
                }
            }
            std::copy_n(run, std::min(kSumLanes, inCount - from), inside + from);
        }
        std::fill(out, inside, inside[0]);
        std::fill(inside + inCount, out + tableWidth, inside[inCount - 1]);
    }
    for (int y = y0; y <= y1; ++y) {
        const float* block =
            table.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(tableWidth);
        for (int from = 0; from < width; from += kSumLanes) {
            float run[kSumLanes] = {};
            for (int r = 0; r < kernelSize.y; ++r) {
                const float* cells = block +
                                     static_cast<std::size_t>(r) * static_cast<std::size_t>(tableWidth) +
                                     static_cast<std::size_t>(from);
                for (int k = 0; k < kernelSize.x; ++k) {
                    for (int lane = 0; lane < kSumLanes; ++lane) {
                        run[lane] += cells[k + lane];
                    }
                }
            }
            std::copy_n(run, std::min(kSumLanes, width - from), sums.begin() + from);
        }
        writeRow(y);
    }
    return result;
}

}  // namespace orvo::ai
