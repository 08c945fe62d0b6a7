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
#include <limits>
#include <utility>

#include "match/ai/heatmap/heatmap.h"

namespace orvo::ai {

namespace {

/// No entry: above every key, since a key's high half is all ones only for a NaN f and its low half is a
/// cell index, below 2³² − 1.
constexpr std::uint64_t kNoEntry = ~std::uint64_t{0};

/// A binary min-heap of (f, cell index) over a reused buffer, each entry one 64-bit key: f's bits mapped to
/// an unsigned order in the high half, the index in the low half, so one comparison orders by f and then
/// by index. Any min-heap pops the same sequence: the least (f, index) first. The slot past the last entry
/// holds kNoEntry, so the top of an empty heap is kNoEntry and a node's second child is read unchecked.
class OpenHeap {
public:
    explicit OpenHeap(std::vector<std::uint64_t>& storage) : _storage(storage) {
        if (_storage.empty()) {
            _storage.resize(16);
        }
        _data = _storage.data();
        _capacity = _storage.size();
        _data[0] = kNoEntry;
    }

    /// The least entry; kNoEntry when empty.
    std::uint64_t Top() const { return _data[0]; }
    /// Room for `count` more pushes without a check each.
    void Reserve(std::size_t count) {
        if (_size + count >= _capacity) {
            _storage.resize(std::max(_capacity * 2, _size + count + 1));
            _data = _storage.data();
            _capacity = _storage.size();
        }
    }

    /// Adds `entry`; needs room from Reserve.
    [[gnu::always_inline]] void Push(std::uint64_t entry) {
        std::uint64_t* data = _data;
        std::size_t at = _size++;
        data[_size] = kNoEntry;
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

    /// The least entry, removed.
    std::uint64_t Pop() {
        const std::uint64_t top = _data[0];
        const std::uint64_t last = _data[--_size];
        _data[_size] = kNoEntry;
        if (_size != 0) {
            SiftDown(last);
        }
        return top;
    }

    /// The least entry, replaced by `entry` (which need not be the least): one pass down instead of a
    /// push and a pop.
    std::uint64_t PopPush(std::uint64_t entry) {
        const std::uint64_t top = _data[0];
        SiftDown(entry);
        return top;
    }

    static std::uint64_t Key(float f, int index) {
        // Orders as f < f′, then index < index′. −0 is taken as +0 (as the float comparison does); a NaN f
        // is never pushed beside another entry (the search pushes only f values below a cell's earlier f).
        const auto bits = std::bit_cast<std::uint32_t>(f + 0.0f);
        const std::uint32_t order = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
        return static_cast<std::uint64_t>(order) << 32 | static_cast<std::uint32_t>(index);
    }
    static int IndexOf(std::uint64_t entry) { return static_cast<int>(static_cast<std::uint32_t>(entry)); }

private:
    /// Puts `entry` at the root and moves it down to its place.
    void SiftDown(std::uint64_t entry) {
        std::uint64_t* data = _data;
        const std::size_t size = _size;
        std::size_t at = 0;
        for (;;) {
            std::size_t child = 2 * at + 1;
            if (child >= size) {
                break;
            }
            if (data[child + 1] < data[child]) {  // (past the last entry: kNoEntry)
                ++child;
            }
            if (!(data[child] < entry)) {
                break;
            }
            data[at] = data[child];
            at = child;
        }
        data[at] = entry;
    }

    std::vector<std::uint64_t>& _storage;
    std::uint64_t* _data;
    std::size_t _capacity;  // _storage's size, kept here
    std::size_t _size = 0;
};

constexpr float kStraight = 1.0f;
constexpr float kDiagonal = 1.4f;
constexpr int kNearMargin = 2;  // cells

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
    const int startIndex = CellIndex(start.x, start.y);
    const int targetIndex = CellIndex(target.x, target.y);
    const auto multiplierBits = std::bit_cast<std::uint32_t>(heatMultiplier);
    PathMemo& memo = FindPathMemo(startIndex, targetIndex, layerFlags, multiplierBits);
    memo.lastUse = ++_pathMemoUses;
    const std::uint64_t version = LatestVersion(layerFlags);
    if (memo.start >= 0 && memo.version == version) {
        return memo.path;  // no layer of the search has changed since: every cell holds the same heat
    }
    // A search keeps near the line between its ends: the cells within kNearMargin of the rectangle they
    // span sum only the layers with heat there, the others every layer of the search (gathered when first
    // needed, as a search seldom reads them); both give the same float (see GatherLayersIn).
    LayerSet layers;
    bool gathered = false;
    const auto allLayers = [&]() -> const LayerSet& {
        if (!gathered) {
            layers = GatherLayers(layerFlags);
            gathered = true;
        }
        return layers;
    };
    const glm::ivec2 nearMin = glm::max(glm::min(start, target) - kNearMargin, glm::ivec2(0));
    const glm::ivec2 nearMax = glm::min(glm::max(start, target) + kNearMargin, _NumSlices - 1);
    const LayerSet nearLayers = GatherLayersIn(layerFlags, nearMin, nearMax);
    const auto nearWidth = static_cast<unsigned>(nearMax.x - nearMin.x);
    const auto nearHeight = static_cast<unsigned>(nearMax.y - nearMin.y);
    // The columns and rows strictly inside the near rectangle: a cell there has all eight neighbours near.
    const auto innerWidth = static_cast<unsigned>(std::max(nearMax.x - nearMin.x - 1, 0));
    const auto innerHeight = static_cast<unsigned>(std::max(nearMax.y - nearMin.y - 1, 0));
    PathfindData* const cells = _PathFindGridData.data();
    const auto heatOf = [&](int index) __attribute__((always_inline)) {
        const PathfindData& record = cells[index];
        const bool near = static_cast<unsigned>(record.X - nearMin.x) <= nearWidth &&
                          static_cast<unsigned>(record.Y - nearMin.y) <= nearHeight;
        return (near ? nearLayers : allLayers()).Sum(index) * heatMultiplier;
    };
    if (memo.start >= 0) {
        bool same = true;
        for (std::size_t i = 0; i < memo.readCount; ++i) {
            const auto [index, heat] = memo.reads[i];
            if (!(heatOf(index) == heat)) {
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
    // The cells read, written into the memo's storage with room made once per expanded cell.
    std::vector<std::pair<int, float>>& reads = memo.reads;
    std::size_t readCount = 0;
    if (reads.size() < 8) {
        reads.resize(8);
    }
    std::size_t readRoom = reads.size();
    std::pair<int, float>* readData = reads.data();
    std::vector<glm::ivec2>& path = memo.path;
    path.clear();

    const std::uint32_t reached = 2 * NextSearchStamp();
    const std::uint32_t expanded = reached + 1;
    const int columns = _NumSlices.x;
    const int rows = _NumSlices.y;

    PathfindData& first = cells[startIndex];
    first.Mark = reached;
    first.FVal = std::numeric_limits<float>::max();
    first.Parent = -1;
    first.Cost = 0.0f;
    // Ordered by f, then by cell index: equal f values expand the lower index first. The open cells are a
    // binary heap kept in the map's own storage, so a search allocates nothing once it has run once, and
    // `hand`, the least entry made while expanding the latest cell, kept out of it: the search mostly
    // heads straight on, so that entry is usually the next to expand and never enters the heap. Keys are
    // unique (a cell's entries have falling f), so taking the lesser of the hand and the heap's top
    // expands the same cells in the same order as one heap would.
    // The start's heat is left unread: its entry is the only one when the search begins, so it is taken
    // first whatever its f, and no other f holds it.
    OpenHeap open(_OpenList);
    std::uint64_t hand = OpenHeap::Key(0.0f, startIndex);

    for (;;) {
        std::uint64_t entry = hand;
        const std::uint64_t top = open.Top();
        if (!(hand < top)) {
            if (top == kNoEntry) {
                break;  // nothing left open (the hand being no less): no path
            }
            entry = hand == kNoEntry ? open.Pop() : open.PopPush(hand);
        }
        hand = kNoEntry;
        const int current = OpenHeap::IndexOf(entry);
        PathfindData& c = cells[current];
        if (c.Mark == expanded) {
            continue;  // an older entry of a cell already expanded: expanding it again changes nothing
        }
        c.Mark = expanded;
        const int cx = c.X;
        const int cy = c.Y;
        // The target cell is never reached, since the search ends as soon as a cell next to it is expanded.
        if (static_cast<unsigned>(target.x - cx + 1) <= 2 && static_cast<unsigned>(target.y - cy + 1) <= 2) {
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
        // Room for the eight neighbours' reads and entries.
        open.Reserve(8);
        if (readCount + 8 > readRoom) {
            reads.resize(std::max(readRoom * 2, readCount + 8));
            readRoom = reads.size();
            readData = reads.data();
        }
        // The layers to sum for the neighbours: the near ones when all eight are near.
        const LayerSet& around = static_cast<unsigned>(cx - nearMin.x - 1) < innerWidth &&
                                         static_cast<unsigned>(cy - nearMin.y - 1) < innerHeight
                                     ? nearLayers
                                     : allLayers();
        const float cost = c.Cost;
        // The x and z distances to the target from the current cell; a neighbour's differ by a whole cell,
        // which the float subtraction keeps exact (cell counts stay far below 2²⁴).
        const auto ex = static_cast<float>(target.x - cx);
        const auto ey = static_cast<float>(target.y - cy);
        // When f is below the cell's f so far (`old`), gives the cell f, cost g and this cell as parent,
        // and opens it with that f.
        const auto take = [&](PathfindData& n, int i, float g, float f, float old)
                              __attribute__((always_inline)) {
                                  if (old > f) {
                                      const std::uint64_t key = OpenHeap::Key(f, i);
                                      if (key < hand) {
                                          if (hand != kNoEntry) {
                                              open.Push(hand);
                                          }
                                          hand = key;
                                      } else {
                                          open.Push(key);
                                      }
                                      n.FVal = f;
                                      n.Cost = g;
                                      n.Parent = current;
                                  }
                              };
        const auto visit = [&](int index, float dx, float dy, float step) __attribute__((always_inline)) {
            PathfindData& n = cells[index];
            const std::uint32_t mark = n.Mark;
            if (mark == expanded) {
                return;
            }
            const float g = step + cost;
            if (mark != reached) {
                // First reached by this search: its heat and heuristic, and an f so far above any.
                n.Mark = reached;
                const float heat = around.Sum(index) * heatMultiplier;
                readData[readCount++] = {index, heat};
                const float nx = ex - dx;
                const float ny = ey - dy;
                const float heuristics = std::sqrt(nx * nx + ny * ny);
                n.Heat = heat;
                n.Heuristics = heuristics;
                n.FVal = std::numeric_limits<float>::max();
                take(n, index, g, (g + heuristics) + heat, std::numeric_limits<float>::max());
                return;
            }
            take(n, index, g, (g + n.Heuristics) + n.Heat, n.FVal);
        };
        // Neighbours in this order (rows from below, columns from the left), so ties in f keep the same
        // parents. A cell away from the grid's edges has all eight on the grid: no bounds to check.
        if (static_cast<unsigned>(cx - 1) < static_cast<unsigned>(columns - 2) &&
            static_cast<unsigned>(cy - 1) < static_cast<unsigned>(rows - 2)) {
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
    memo.readCount = readCount;
    memo.start = startIndex;
    memo.target = targetIndex;
    memo.layers = layerFlags;
    memo.multiplier = multiplierBits;
    memo.version = version;
    return path;
}

}  // namespace orvo::ai
