// The heat map's read-only queries: one cell's heat, the coolest cells around a position, the move
// direction towards them and the empty spaces of an area.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "match/ai/heatmap/heat_lanes.h"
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
    // Ascending bit order, as GatherLayers lists them.
    LayerSet set;
    const auto dynamic = static_cast<std::uint32_t>(_LayersToReset);
    for (auto bits = static_cast<std::uint32_t>(layers); bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        if (((dynamic >> bit) & 1u) != 0) {
            const DynamicLayerState& state = _dynamicLayers[static_cast<std::size_t>(bit)];
            if (state.dirtyMax.x < min.x || state.dirtyMin.x > max.x || state.dirtyMax.y < min.y ||
                state.dirtyMin.y > max.y) {
                continue;  // nothing written there (an empty written rectangle meets no cell)
            }
        }
        set.values[set.count++] = _Heatmap[static_cast<std::size_t>(bit)].data();
    }
    set.PadWith(_zeroLayer.data());
    return set;
}

namespace {

Lanes Splat(float value) {
    return Lanes{value, value, value, value};
}

/// Each lane's magnitude: its sign bit cleared, as std::fabs does.
Lanes Abs(Lanes lanes) {
    return std::bit_cast<Lanes>(std::bit_cast<LaneTest>(lanes) & 0x7fffffff);
}

/// Bit i set where lane i of `test` holds.
unsigned TestBits(LaneTest test) {
#if defined(__SSE__)
    return static_cast<unsigned>(_mm_movemask_ps(std::bit_cast<__m128>(test)));
#else
    return (test[0] & 1u) | (test[1] & 2u) | (test[2] & 4u) | (test[3] & 8u);
#endif
}

/// The set bits of every byte.
constexpr std::array<std::uint8_t, 256> kBitCounts = [] {
    std::array<std::uint8_t, 256> counts{};
    for (unsigned i = 0; i < 256; ++i) {
        counts[i] = static_cast<std::uint8_t>(std::popcount(i));
    }
    return counts;
}();

/// Eight lanes, `left` then `right`, into `out`.
void StoreRun(Lanes left, Lanes right, float* out) {
    StoreLanes(out, left);
    StoreLanes(out + 4, right);
}

/// The grid cell of a position `value` (in cells) lies in: its floor saturated to ±1e9, and −1 for a NaN,
/// as WorldToHeatmapIndex gives it (1e9 being a float, the saturated float floor is the same number).
int CellOf(float value) {
    if (!(value > -1e9f && value < 1e9f)) {
        return std::isnan(value) ? -1 : value > 0.0f ? 1'000'000'000 : -1'000'000'000;
    }
    const int truncated = static_cast<int>(value);
    return truncated - static_cast<int>(static_cast<float>(truncated) > value);
}

}  // namespace

bool Heatmap::ScanCoolest(const glm::vec3& position, int radius, float tolerance, HeatmapLayer layers,
                          std::vector<HeatmapData>& result, int hold) const {
    assert(radius >= 0 && radius <= kMaxScanRadius && tolerance > 0.0f);
    result.clear();
    // WorldToHeatmapIndex without the virtual call and the double floor.
    const glm::vec2 size = _sliceSize * pitchScale;
    const glm::ivec2 centre(CellOf((position.x + _HalfFieldSize.x) / size.x),
                            CellOf((position.z + _HalfFieldSize.y) / size.y));
    // The window clipped to the grid: the same cells in the same order as skipping those off it.
    const glm::ivec2 min(std::max(centre.x - radius, 0), std::max(centre.y - radius, 0));
    const glm::ivec2 max(std::min(centre.x + radius, _NumSlices.x - 1),
                         std::min(centre.y + radius, _NumSlices.y - 1));
    if (min.x > max.x || min.y > max.y) {
        return false;
    }
    if (max.y - min.y == 2 * kMaxScanRadius) {
        return ScanWindow<2 * kMaxScanRadius + 1>(min, max, tolerance, layers, result,
                                                  hold);  // a whole window
    }
    return ScanWindow<0>(min, max, tolerance, layers, result, hold);
}

template <int kRows>
bool Heatmap::ScanWindow(glm::ivec2 min, glm::ivec2 max, float tolerance, HeatmapLayer layers,
                         std::vector<HeatmapData>& result, int hold) const {
    // In window order, a sum within `tolerance` of the running low is kept without moving it; one that is
    // not and lies below the low becomes the new low, alone.
    static_assert(kSumLanes == 8 && 2 * kMaxScanRadius + 1 <= kSumLanes,
                  "a row of the window is two sets of four lanes, its kept cells one byte");
    const int x0 = min.x;
    const int y0 = min.y;
    const int rows = kRows > 0 ? kRows : max.y - y0 + 1;
    // Per row of the window: its cells' sums and the bits of those kept so far.
    const std::size_t floats = static_cast<std::size_t>(rows) * kSumLanes;
    if (_scanSums.size() < floats) {
        _scanSums.resize(floats);
        _scanKept.resize(static_cast<std::size_t>(rows));
    }
    float* const sums = _scanSums.data();
    // Each layer added to every cell of the window in ascending bit order from +0, as LayerSet::Sum adds
    // them, a row at once; the lanes past the window read the layers' padding or the next row and never
    // count. A dynamic layer holds +0 outside the cells written since its last reset, and a sum that adds
    // +0 is the same float as one that skips it (a sum from +0 is never −0): only the layers written in
    // the window are added, and, but in a whole window summed in registers, only in the rows they wrote.
    const auto dynamic = static_cast<std::uint32_t>(_LayersToReset);
    for (int row = 0; kRows == 0 && row < rows; ++row) {
        StoreLanes(sums + row * kSumLanes, Lanes{});
        StoreLanes(sums + row * kSumLanes + 4, Lanes{});
    }
    Lanes whole[2 * std::max(kRows, 1)] = {};
    for (auto bits = static_cast<std::uint32_t>(layers); bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        int top = y0;
        int bottom = max.y;
        if (((dynamic >> bit) & 1u) != 0) {
            const DynamicLayerState& state = _dynamicLayers[static_cast<std::size_t>(bit)];
            if (state.dirtyMax.x < x0 || state.dirtyMin.x > max.x || state.dirtyMax.y < y0 ||
                state.dirtyMin.y > max.y) {
                continue;  // nothing written there (an empty written rectangle meets no cell)
            }
            top = std::max(top, state.dirtyMin.y);
            bottom = std::min(bottom, state.dirtyMax.y);
        }
        if constexpr (kRows > 0) {
            const float* values = _Heatmap[static_cast<std::size_t>(bit)].data() + CellIndex(x0, y0);
            for (int row = 0; row < kRows; ++row, values += _NumSlices.x) {
                whole[2 * row] += LoadLanes(values);
                whole[2 * row + 1] += LoadLanes(values + 4);
            }
        } else {
            const float* values = _Heatmap[static_cast<std::size_t>(bit)].data() + CellIndex(x0, top);
            float* out = sums + (top - y0) * kSumLanes;
            for (int y = top; y <= bottom; ++y, values += _NumSlices.x, out += kSumLanes) {
                StoreLanes(out, LoadLanes(out) + LoadLanes(values));
                StoreLanes(out + 4, LoadLanes(out + 4) + LoadLanes(values + 4));
            }
        }
    }
    for (int lanes = 0; lanes < 2 * kRows; ++lanes) {
        StoreLanes(sums + lanes * 4, whole[lanes]);
    }
    // Every row against the running low, all its lanes at once: kept (|low − sum| < tolerance, false for
    // a NaN) or else below it, which for a positive tolerance is low − sum ≥ tolerance (the difference of
    // two floats is positive exactly when the first is the greater, and NaN when either is NaN or both
    // are the same infinity). The lanes before a row's first new low are decided by the old low; from
    // there on the rest are tested again. A new low drops every cell before it, so only the rows from
    // `firstKept` on count.
    const unsigned window = (1u << (max.x - x0 + 1)) - 1u;
    const Lanes near = Splat(tolerance);
    if (hold >= 0) {
        // A cell index names one column and row of the grid. The cell is kept when it is the last new low
        // or comes after it within `tolerance` of it (of 1 when no cell is a new low): only the new lows
        // are followed here, as the pass below finds them, and the cell is tested alone.
        const int holdRow = hold / _NumSlices.x - y0;
        const int holdLane = hold % _NumSlices.x - x0;
        if (holdRow >= 0 && holdRow < rows && holdLane >= 0 && holdLane <= max.x - x0) {
            float low = 1.0f;
            int lowRow = -1;  // the last new low, none yet
            int lowLane = -1;
            for (int row = 0; row < rows; ++row) {
                const float* cells = sums + row * kSumLanes;
                const Lanes left = LoadLanes(cells);
                const Lanes right = LoadLanes(cells + 4);
                for (unsigned open = window;;) {
                    const Lanes lowLanes = Splat(low);
                    const unsigned falls =
                        (TestBits(lowLanes - left >= near) | TestBits(lowLanes - right >= near) << 4) & open;
                    if (falls == 0) {
                        break;
                    }
                    lowLane = std::countr_zero(falls);
                    lowRow = row;
                    low = cells[lowLane];
                    open &= ~((2u << lowLane) - 1u);
                }
            }
            const bool after = holdRow > lowRow || (holdRow == lowRow && holdLane > lowLane);
            if ((holdRow == lowRow && holdLane == lowLane) ||
                (after && std::fabs(low - sums[holdRow * kSumLanes + holdLane]) < tolerance)) {
                return true;
            }
        }
    }
    std::uint8_t* const kept = _scanKept.data();
    int firstKept = 0;
    int count = 0;  // the cells kept from firstKept on
    float best = 1.0f;
    for (int row = 0; row < rows; ++row) {
        const float* cells = sums + row * kSumLanes;
        const Lanes low = LoadLanes(cells);
        const Lanes high = LoadLanes(cells + 4);
        unsigned open = window;
        unsigned keep = 0;
        for (;;) {
            const Lanes bestLanes = Splat(best);
            const Lanes lowGap = bestLanes - low;
            const Lanes highGap = bestLanes - high;
            const unsigned within = TestBits(Abs(lowGap) < near) | TestBits(Abs(highGap) < near) << 4;
            const unsigned falls = (TestBits(lowGap >= near) | TestBits(highGap >= near) << 4) & open;
            if (falls == 0) {
                keep |= within & open;
                break;
            }
            const int lane = std::countr_zero(falls);
            best = cells[lane];
            keep = 1u << lane;
            firstKept = row;
            count = 0;
            open &= ~((2u << lane) - 1u);  // the lanes after it
        }
        kept[row] = static_cast<std::uint8_t>(keep);
        count += kBitCounts[keep];
    }
    result.resize(static_cast<std::size_t>(count));
    HeatmapData* out = result.data();
    for (int row = firstKept; row < rows; ++row) {
        const int y = y0 + row;
        const float z = _rowCentres[static_cast<std::size_t>(y)];
        for (unsigned bits = kept[row]; bits != 0; bits &= bits - 1u) {
            const int lane = std::countr_zero(bits);
            const int x = x0 + lane;
            *out++ = {{_columnCentres[static_cast<std::size_t>(x)], 0.0f, z},
                      CellIndex(x, y),
                      sums[row * kSumLanes + lane]};
        }
    }
    return false;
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

bool Heatmap::FindMovePoint(const glm::vec3& position, HeatmapLayer layers, int index,
                            std::vector<HeatmapData>& points) const {
    return ScanCoolest(position, 3, 0.05f, layers, points, index);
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
    // (and a run of lanes past them: a run of kernel sums is stored whole)
    sums.assign(static_cast<std::size_t>(width + kSumLanes), 0.0f);
    // Row y of the candidates, row-major as the rectangle is read, with the kernel sums of `sums`; the
    // centres from the grid's lists of them (the candidates' cells are on the grid).
    const auto writeRow = [&](int y) {
        HeatmapData* out = result.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(width);
        const float z = _rowCentres[static_cast<std::size_t>(y)];
        const float* xs = _columnCentres.data() + x0;
        const int first = CellIndex(x0, y);
        for (int i = 0; i < width; ++i) {
            out[i] = {{xs[i], 0.0f, z}, first + i, sums[static_cast<std::size_t>(i)]};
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
    // Whole runs of kSumLanes candidates: the lanes past the last candidate read the padding, which is
    // left as an earlier query wrote it (those lanes are never kept); the candidates read `used` columns.
    const int tableWidth = (width + kSumLanes - 1) / kSumLanes * kSumLanes + kernelSize.x - 1;
    const int used = width + kernelSize.x - 1;
    const int tableRows = y1 - y0 + kernelSize.y;
    std::vector<float>& table = _kernelSums;
    // A run of cell sums is stored whole, its lanes past the row's used columns into the padding, the
    // next row (written after it) or, from the last row, a run past the table.
    table.resize(static_cast<std::size_t>(tableWidth) * static_cast<std::size_t>(tableRows) + kSumLanes);
    // The used columns on the grid (the candidates' own columns always are).
    const int inFirst = std::max(0, -tableX);
    const int inLast = std::min(used - 1, _NumSlices.x - 1 - tableX);
    const int inCount = inLast - inFirst + 1;
    const LayerSet set =
        GatherLayersIn(layers, {tableX + inFirst, std::clamp(tableY, 0, _NumSlices.y - 1)},
                       {tableX + inLast, std::clamp(tableY + tableRows - 1, 0, _NumSlices.y - 1)});
    for (int r = 0; r < tableRows; ++r) {
        float* out = table.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(tableWidth);
        const int gridRow = std::clamp(tableY + r, 0, _NumSlices.y - 1);
        if (r > 0 && gridRow == std::clamp(tableY + r - 1, 0, _NumSlices.y - 1)) {
            std::copy_n(out - tableWidth, used, out);  // a row above or below the grid: its edge again
            continue;
        }
        // Each cell's layers in ascending order, as LayerSet::Sum adds them, eight cells at once (a run
        // past the row's last cell reads the next row or the lists' padding, and is not kept).
        float* inside = out + inFirst;
        const int start = CellIndex(tableX + inFirst, gridRow);
        for (int from = 0; from < inCount; from += kSumLanes) {
            Lanes left{};  // +0
            Lanes right{};
            for (int layer = 0; layer < set.count; ++layer) {
                const float* values = set.values[layer] + start + from;
                left += LoadLanes(values);
                right += LoadLanes(values + 4);
            }
            StoreRun(left, right, inside + from);
        }
        std::fill(out, inside, inside[0]);
        std::fill(inside + inCount, out + used, inside[inCount - 1]);
    }
    // The kernels of every row, their size an int or, for the usual 3 × 3, a constant the loops unroll by.
    const auto kernelRows = [&](auto kernelX, auto kernelY) {
        for (int y = y0; y <= y1; ++y) {
            const float* block =
                table.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(tableWidth);
            for (int from = 0; from < width; from += kSumLanes) {
                Lanes left{};  // +0
                Lanes right{};
                for (int r = 0; r < kernelY; ++r) {
                    const float* cells = block +
                                         static_cast<std::size_t>(r) * static_cast<std::size_t>(tableWidth) +
                                         static_cast<std::size_t>(from);
                    for (int k = 0; k < kernelX; ++k) {
                        left += LoadLanes(cells + k);
                        right += LoadLanes(cells + k + 4);
                    }
                }
                StoreRun(left, right, sums.data() + from);
            }
            writeRow(y);
        }
    };
    if (kernelSize == glm::ivec2(3, 3)) {
        kernelRows(std::integral_constant<int, 3>{}, std::integral_constant<int, 3>{});
    } else {
        kernelRows(kernelSize.x, kernelSize.y);
    }
    return result;
}

}  // namespace orvo::ai
