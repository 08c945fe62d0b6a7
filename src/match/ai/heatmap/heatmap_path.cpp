// Heat-weighted A* over the heat map's cells: eight neighbours, step 1 straight and 1.4 diagonal, and a
// cell's heat × multiplier added once to its f value (never to the cost carried along the path), so cool
// cells are tried first and the multiplier sets how far a path bends around heat.
//
// The search keeps one record per cell across searches; a record belongs to the current search only when
// its mark carries the search's number, so a search touches the cells it reaches and never clears the grid.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "match/ai/heatmap/heatmap.h"

namespace orvo::ai {

namespace {

/// A binary min-heap of (f, cell index) over a reused buffer, each entry one 64-bit key: f's bits mapped to
/// an unsigned order in the high half, the index in the low half, so one comparison orders by f and then
/// by index. Any min-heap pops the same sequence: the least (f, index) first.
class OpenHeap {
public:
    explicit OpenHeap(std::vector<std::uint64_t>& entries) : _entries(entries) { _entries.clear(); }

    bool Empty() const { return _entries.empty(); }

    [[gnu::always_inline]] void Push(float f, int index) {
        const std::uint64_t entry = Key(f, index);
        _entries.push_back(entry);
        std::uint64_t* data = _entries.data();
        std::size_t at = _entries.size() - 1;
        while (at > 0) {
            const std::size_t parent = (at - 1) / 2;
            if (!(entry < data[parent])) {
                break;
            }
            data[at] = data[parent];
            at = parent;
        }
        data[at] = entry;
    }

    /// The cell index of the least entry, removed.
    int Pop() {
        std::uint64_t* data = _entries.data();
        const auto top = static_cast<int>(static_cast<std::uint32_t>(data[0]));
        const std::uint64_t last = _entries.back();
        _entries.pop_back();
        const std::size_t size = _entries.size();
        if (size == 0) {
            return top;
        }
        std::size_t at = 0;
        for (;;) {
            std::size_t child = 2 * at + 1;
            if (child >= size) {
                break;
            }
            if (child + 1 < size && data[child + 1] < data[child]) {
                ++child;
            }
            if (!(data[child] < last)) {
                break;
            }
            data[at] = data[child];
            at = child;
        }
        data[at] = last;
        return top;
    }

private:
    /// Orders as f < f′, then index < index′. −0 is taken as +0 (as the float comparison does); a NaN f is
    /// never pushed beside another entry (the search pushes only f values below a cell's earlier f).
    static std::uint64_t Key(float f, int index) {
        const auto bits = std::bit_cast<std::uint32_t>(f + 0.0f);
        const std::uint32_t order = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
        return static_cast<std::uint64_t>(order) << 32 | static_cast<std::uint32_t>(index);
    }

    std::vector<std::uint64_t>& _entries;
};

constexpr float kStraight = 1.0f;
constexpr float kDiagonal = 1.4f;

}  // namespace

std::uint32_t Heatmap::NextSearchStamp() {
    // Marks are 2n and 2n + 1: after 2³¹ searches forget every record once, so no old mark matches.
    if (++_searchStamp >= 0x80000000u) {
        for (PathfindData& record : _PathFindGridData) {
            record.Mark = 0;
        }
        _searchStamp = 1;
    }
    return _searchStamp;
}

Heatmap::PathMemo& Heatmap::FindPathMemo(int start, int target, HeatmapLayer layers,
                                         std::uint32_t multiplier) {
    PathMemo* oldest = &_pathMemos[0];
    for (PathMemo& memo : _pathMemos) {
        if (memo.start == start && memo.target == target && memo.layers == layers &&
            memo.multiplier == multiplier) {
            return memo;
        }
        if (memo.lastUse < oldest->lastUse) {
            oldest = &memo;
        }
    }
    oldest->start = -1;
    return *oldest;
}

std::uint64_t Heatmap::LatestVersion(HeatmapLayer layers) const {
    std::uint64_t latest = 0;
    for (auto bits = static_cast<std::uint32_t>(layers); bits != 0; bits &= bits - 1) {
        latest = std::max(latest, LayerVersion(std::countr_zero(bits)));
    }
    return latest;
}

std::vector<glm::ivec2> Heatmap::GetMovePath(const glm::vec3& originPos, HeatmapLayer layerFlags,
                                             const glm::vec3& targetPos, float heatMultiplier) {
    return SearchPath(originPos, layerFlags, targetPos, heatMultiplier);
}

bool Heatmap::GetMovePathNextCell(const glm::vec3& originPos, HeatmapLayer layerFlags,
                                  const glm::vec3& targetPos, float heatMultiplier, glm::ivec2& next) {
    return NextCellOf(SearchPath(originPos, layerFlags, targetPos, heatMultiplier), next);
}

const std::vector<glm::ivec2>& Heatmap::SearchPath(const glm::vec3& originPos, HeatmapLayer layerFlags,
                                                   const glm::vec3& targetPos, float heatMultiplier) {
    static const std::vector<glm::ivec2> kNoPath;
    const glm::ivec2 start = WorldToHeatmapIndex(originPos);
    const glm::ivec2 target = WorldToHeatmapIndex(targetPos);
    if (!IsIndexValid(start) || !IsIndexValid(target) || start == target) {
        return kNoPath;
    }
    const LayerSet layers = GatherLayers(layerFlags);
    const int startIndex = CellIndex(start.x, start.y);
    const int targetIndex = CellIndex(target.x, target.y);
    const auto multiplierBits = std::bit_cast<std::uint32_t>(heatMultiplier);
    PathMemo& memo = FindPathMemo(startIndex, targetIndex, layerFlags, multiplierBits);
    memo.lastUse = ++_pathMemoUses;
    const std::uint64_t version = LatestVersion(layerFlags);
    if (memo.start >= 0 && memo.version == version) {
        return memo.path;  // no layer of the search has changed since: every cell holds the same heat
    }
    if (memo.start >= 0) {
        bool same = true;
        for (const auto& [index, heat] : memo.reads) {
            if (!(layers.Sum(index) * heatMultiplier == heat)) {
                same = false;  // (a NaN heat is never the same)
                break;
            }
        }
        if (same) {
            memo.version = version;
            return memo.path;
        }
    }
    memo.start = -1;  // until this search has filled it
    std::vector<std::pair<int, float>>& reads = memo.reads;
    reads.clear();
    std::vector<glm::ivec2>& path = memo.path;
    path.clear();

    const std::uint32_t reached = 2 * NextSearchStamp();
    const std::uint32_t expanded = reached + 1;
    const int columns = _NumSlices.x;
    const int rows = _NumSlices.y;
    PathfindData* const cells = _PathFindGridData.data();

    PathfindData& first = cells[startIndex];
    first.Mark = reached;
    first.FVal = std::numeric_limits<float>::max();
    first.Parent = -1;
    first.Cost = 0.0f;
    // Ordered by f, then by cell index: equal f values expand the lower index first.
    // A binary heap kept in the map's own storage, so a search allocates nothing once it has run once.
    OpenHeap open(_OpenList);
    const float startHeat = layers.Sum(startIndex) * heatMultiplier;
    reads.emplace_back(startIndex, startHeat);
    open.Push(startHeat, startIndex);

    while (!open.Empty()) {
        const int current = open.Pop();
        PathfindData& c = cells[current];
        if (c.Mark == expanded) {
            continue;  // an older entry of a cell already expanded: expanding it again changes nothing
        }
        c.Mark = expanded;
        const int cx = c.X;
        const int cy = c.Y;
        // The target cell is never reached, since the search ends as soon as a cell next to it is expanded.
        if (std::abs(target.x - cx) <= 1 && std::abs(target.y - cy) <= 1) {
            // Walk back from the target; the parent links of one search form a tree rooted at the start,
            // and the count bounds the walk against stale links all the same.
            path.push_back(target);
            int at = current;
            for (std::size_t guard = 0; guard <= _PathFindGridData.size() && at >= 0; ++guard) {
                const PathfindData& record = cells[at];
                path.push_back({record.X, record.Y});
                if (at == startIndex) {
                    break;
                }
                at = record.Parent;
            }
            break;
        }
        const float cost = c.Cost;
        // The x and z distances to the target from the current cell; a neighbour's differ by a whole cell,
        // which the float subtraction keeps exact (cell counts stay far below 2²⁴).
        const auto ex = static_cast<float>(target.x - cx);
        const auto ey = static_cast<float>(target.y - cy);
        const auto visit = [&](int index, float dx, float dy, float step) __attribute__((always_inline)) {
            PathfindData& n = cells[index];
            if (n.Mark == expanded) {
                return;
            }
            if (n.Mark != reached) {
                n.Mark = reached;
                n.FVal = std::numeric_limits<float>::max();
                n.Heat = layers.Sum(index) * heatMultiplier;
                reads.emplace_back(index, n.Heat);
                const float nx = ex - dx;
                const float ny = ey - dy;
                n.Heuristics = std::sqrt(nx * nx + ny * ny);
            }
            const float g = step + cost;
            const float f = (g + n.Heuristics) + n.Heat;
            if (n.FVal > f) {
                open.Push(f, index);
                n.FVal = f;
                n.Cost = g;
                n.Parent = current;
            }
        };
        // Neighbours in this order (rows from below, columns from the left), so ties in f keep the same
        // parents. A cell away from the grid's edges has all eight on the grid: no bounds to check.
        if (cx > 0 && cy > 0 && cx < columns - 1 && cy < rows - 1) {
            const int below = current - columns;
            const int above = current + columns;
            visit(below - 1, -1.0f, -1.0f, kDiagonal);
            visit(below, 0.0f, -1.0f, kStraight);
            visit(below + 1, 1.0f, -1.0f, kDiagonal);
            visit(current - 1, -1.0f, 0.0f, kStraight);
            visit(current + 1, 1.0f, 0.0f, kStraight);
            visit(above - 1, -1.0f, 1.0f, kDiagonal);
            visit(above, 0.0f, 1.0f, kStraight);
            visit(above + 1, 1.0f, 1.0f, kDiagonal);
            continue;
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = cx + dx;
                const int ny = cy + dy;
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= columns || ny >= rows) {
                    continue;
                }
                visit(current + dy * columns + dx, static_cast<float>(dx), static_cast<float>(dy),
                      dx != 0 && dy != 0 ? kDiagonal : kStraight);
            }
        }
    }
    memo.start = startIndex;
    memo.target = targetIndex;
    memo.layers = layerFlags;
    memo.multiplier = multiplierBits;
    memo.version = version;
    return path;
}

}  // namespace orvo::ai
