// Heat-weighted A* over the heat map's cells: eight neighbours, step 1 straight and 1.4 diagonal, and a
// cell's heat × multiplier added once to its f value (never to the cost carried along the path), so cool
// cells are tried first and the multiplier sets how far a path bends around heat.
//
// The search keeps one record per cell across searches; a record belongs to the current search only when
// its stamp is the search's number, so a search touches the cells it reaches and never clears the grid.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "match/ai/heatmap/heatmap.h"

namespace orvo::ai {

namespace {

struct Neighbour {
    int dx, dy;
    float step;
};
// Visited in this order (rows from below, columns from the left): ties in f keep the same parents.
constexpr Neighbour kNeighbours[] = {{-1, -1, 1.4f}, {0, -1, 1.0f}, {1, -1, 1.4f}, {-1, 0, 1.0f},
                                     {1, 0, 1.0f},   {-1, 1, 1.4f}, {0, 1, 1.0f},  {1, 1, 1.4f}};

/// A binary min-heap of (f, cell index) over a reused buffer. Any min-heap pops the same sequence: the
/// least (f, index) first, and entries equal in both are interchangeable.
class OpenHeap {
public:
    explicit OpenHeap(std::vector<std::pair<float, int>>& entries) : _entries(entries) { _entries.clear(); }

    bool Empty() const { return _entries.empty(); }

    [[gnu::always_inline]] void Push(float f, int index) {
        _entries.emplace_back(f, index);
        std::pair<float, int>* data = _entries.data();
        std::size_t at = _entries.size() - 1;
        const std::pair<float, int> entry = data[at];
        while (at > 0) {
            const std::size_t parent = (at - 1) / 2;
            if (!Before(entry, data[parent])) {
                break;
            }
            data[at] = data[parent];
            at = parent;
        }
        data[at] = entry;
    }

    /// The cell index of the least entry, removed.
    int Pop() {
        std::pair<float, int>* data = _entries.data();
        const int top = data[0].second;
        const std::pair<float, int> last = _entries.back();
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
            if (child + 1 < size && Before(data[child + 1], data[child])) {
                ++child;
            }
            if (!Before(data[child], last)) {
                break;
            }
            data[at] = data[child];
            at = child;
        }
        data[at] = last;
        return top;
    }

private:
    static bool Before(const std::pair<float, int>& a, const std::pair<float, int>& b) {
        return a.first < b.first || (!(b.first < a.first) && a.second < b.second);
    }

    std::vector<std::pair<float, int>>& _entries;
};

}  // namespace

std::uint32_t Heatmap::NextSearchStamp() {
    if (++_searchStamp == 0) {
        // After 2³² searches the stamps wrap: forget every record once, so no old stamp matches.
        for (PathfindData& record : _PathFindGridData) {
            record.Stamp = 0;
            record.ClosedStamp = 0;
        }
        _searchStamp = 1;
    }
    return _searchStamp;
}

std::vector<glm::ivec2> Heatmap::GetMovePath(const glm::vec3& originPos, HeatmapLayer layerFlags,
                                             const glm::vec3& targetPos, float heatMultiplier) {
    std::vector<glm::ivec2> path;
    const glm::ivec2 start = WorldToHeatmapIndex(originPos);
    const glm::ivec2 target = WorldToHeatmapIndex(targetPos);
    if (!IsIndexValid(start) || !IsIndexValid(target) || start == target) {
        return path;
    }
    const std::uint32_t stamp = NextSearchStamp();
    const LayerSet layers = GatherLayers(layerFlags);
    const int columns = _NumSlices.x;
    const int rows = _NumSlices.y;
    const int startIndex = CellIndex(start.x, start.y);
    const int targetIndex = CellIndex(target.x, target.y);

    PathfindData& first = _PathFindGridData[startIndex];
    first.Stamp = stamp;
    first.FVal = std::numeric_limits<float>::max();
    first.HasParent = false;
    first.Cost = 0.0f;
    // Ordered by f, then by cell index: equal f values expand the lower index first.
    // A binary heap kept in the map's own storage, so a search allocates nothing once it has run once.
    OpenHeap open(_OpenList);
    open.Push(layers.Sum(startIndex) * heatMultiplier, startIndex);

    while (!open.Empty()) {
        const int current = open.Pop();
        PathfindData& c = _PathFindGridData[current];
        if (c.ClosedStamp == stamp) {
            continue;  // an older entry of a cell already expanded: expanding it again changes nothing
        }
        c.ClosedStamp = stamp;
        const glm::ivec2 cell = c.Index;
        // A cell away from the grid's edges has all eight neighbours on the grid: no bounds to check.
        const bool inside = cell.x > 0 && cell.y > 0 && cell.x < columns - 1 && cell.y < rows - 1;
        for (const Neighbour& step : kNeighbours) {
            const int nx = cell.x + step.dx;
            const int ny = cell.y + step.dy;
            if (!inside && (nx < 0 || ny < 0 || nx >= columns || ny >= rows)) {
                continue;
            }
            const int index = current + step.dy * columns + step.dx;
            PathfindData& n = _PathFindGridData[index];
            if (index == targetIndex) {
                n.Parent = cell;
                n.HasParent = true;
                // Walk back from the target; the parent links of one search form a tree rooted at the
                // start, and the count bounds the walk against stale links all the same.
                const PathfindData* at = &n;
                for (std::size_t guard = 0; guard <= _PathFindGridData.size(); ++guard) {
                    path.push_back(at->Index);
                    if (at->Index == start) {
                        break;
                    }
                    at = &_PathFindGridData[CellIndex(at->Parent.x, at->Parent.y)];
                }
                return path;
            }
            if (n.Stamp != stamp) {
                n.Stamp = stamp;
                n.FVal = std::numeric_limits<float>::max();
                n.Heat = layers.Sum(index) * heatMultiplier;
                const float ex = static_cast<float>(target.x - nx);
                const float ey = static_cast<float>(target.y - ny);
                n.Heuristics = std::sqrt(ex * ex + ey * ey);
            }
            if (n.ClosedStamp != stamp) {
                const float g = c.Cost + step.step;
                const float f = ((step.step + c.Cost) + n.Heuristics) + n.Heat;
                if (n.FVal > f) {
                    open.Push(f, index);
                    n.FVal = f;
                    n.Cost = g;
                    n.Parent = cell;
                    n.HasParent = true;
                }
            }
        }
    }
    return path;
}

}  // namespace orvo::ai
