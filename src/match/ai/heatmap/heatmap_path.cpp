// Heat-weighted A* over the heat map's cells: eight neighbours, step 1 straight and 1.4 diagonal, and a
// cell's heat × multiplier added once to its f value (never to the cost carried along the path), so cool
// cells are tried first and the multiplier sets how far a path bends around heat.
#include <cmath>
#include <limits>
#include <algorithm>
#include <functional>
#include <utility>

#include "match/ai/heatmap/heatmap.h"

namespace orvo::ai {

std::vector<glm::ivec2> Heatmap::GetMovePath(const glm::vec3& originPos, HeatmapLayer layerFlags,
                                             const glm::vec3& targetPos, float heatMultiplier) {
    std::vector<glm::ivec2> path;
    const glm::ivec2 start = WorldToHeatmapIndex(originPos);
    const glm::ivec2 target = WorldToHeatmapIndex(targetPos);
    if (!IsIndexValid(start) || !IsIndexValid(target) || start == target) {
        return path;
    }
    for (PathfindData& record : _PathFindGridData) {
        record.FVal = std::numeric_limits<float>::max();
        record.IsInit = false;
    }
    std::fill(_CloseList.begin(), _CloseList.end(), false);

    PathfindData& first = _PathFindGridData[CellIndex(start.x, start.y)];
    first.IsInit = true;
    first.HasParent = false;
    first.Cost = 0.0f;
    // Ordered by f, then by cell index: equal f values expand the lower index first.
    // A binary heap kept in the map's own storage, so a search allocates nothing once it has run once.
    std::vector<std::pair<float, int>>& open = _OpenList;
    open.clear();
    const auto push = [&open](float f, int index) {
        open.emplace_back(f, index);
        std::push_heap(open.begin(), open.end(), std::greater<>());
    };
    push(HeatSum(CellIndex(start.x, start.y), layerFlags) * heatMultiplier, CellIndex(start.x, start.y));

    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>());
        const int current = open.back().second;
        open.pop_back();
        _CloseList[current] = true;
        const PathfindData& c = _PathFindGridData[current];
        const glm::ivec2 cell = c.Index;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) {
                    continue;
                }
                const glm::ivec2 next{cell.x + dx, cell.y + dy};
                if (!IsIndexValid(next)) {
                    continue;
                }
                const int index = CellIndex(next.x, next.y);
                PathfindData& n = _PathFindGridData[index];
                if (next == target) {
                    n.Parent = cell;
                    n.HasParent = true;
                    // Walk back from the target; the parent links of one search form a tree rooted at the
                    // start, and the count bounds the walk against stale links all the same.
                    const PathfindData* step = &n;
                    for (std::size_t guard = 0; guard <= _PathFindGridData.size(); ++guard) {
                        path.push_back(step->Index);
                        if (step->Index == start) {
                            break;
                        }
                        step = &_PathFindGridData[CellIndex(step->Parent.x, step->Parent.y)];
                    }
                    return path;
                }
                if (!n.IsInit) {
                    n.IsInit = true;
                    n.Heat = HeatSum(index, layerFlags) * heatMultiplier;
                    const float ex = static_cast<float>(target.x - next.x);
                    const float ey = static_cast<float>(target.y - next.y);
                    n.Heuristics = std::sqrt(ex * ex + ey * ey);
                }
                if (!_CloseList[index]) {
                    const float step = dx * dx + dy * dy == 2 ? 1.4f : 1.0f;
                    const float g = c.Cost + step;
                    const float f = ((step + c.Cost) + n.Heuristics) + n.Heat;
                    if (n.FVal > f) {
                        push(f, index);
                        n.FVal = f;
                        n.Cost = g;
                        n.Parent = cell;
                        n.HasParent = true;
                    }
                }
            }
        }
    }
    return path;
}

}  // namespace orvo::ai
