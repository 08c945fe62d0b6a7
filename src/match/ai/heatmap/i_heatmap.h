// The match's heat map as the opponent, the teammates and the heat points use it: a grid of cells over the
// pitch with one heat value per layer and cell, in [-1, 1]. Lower heat is more attractive; a query sums the
// chosen layers without clamping.
#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "match/ai/heatmap/heatmap_layer.h"

namespace orvo::ai {

class BaseHeatPoint;

/// One query answer: a cell's centre, its index (y × NumX + x) and its heat or kernel sum.
struct HeatmapData {
    glm::vec3 Pos{0.0f};
    int Index = 0;
    float Heatvalue = 0.0f;
};

class IHeatmap {
public:
    virtual ~IHeatmap() = default;

    /// World size of one cell (x along world x, y along world z).
    virtual glm::vec2 SliceSize() const = 0;
    /// Half the length of a cell's diagonal.
    virtual float HalfSliceSize() const = 0;
    /// (columns, rows).
    virtual glm::ivec2 NumSlices() const = 0;
    /// Every layer in ascending bit order.
    virtual const std::vector<HeatmapLayer>& HeatmapLayerArray() const = 0;
    virtual void Initialize() = 0;
    virtual void RegisterHeatPoint(BaseHeatPoint* point) = 0;
    virtual void DeregisterHeatPoint(BaseHeatPoint* point) = 0;
    /// Unit direction to a random coolest cell of the 3 × 3 window around `position`; zero when none.
    virtual glm::vec3 GetMoveDir(const glm::vec3& position, HeatmapLayer layers) = 0;
    /// The coolest cells of the 7 × 7 window around `position`, in window order.
    virtual std::vector<HeatmapData> GetMovePoints(const glm::vec3& position, HeatmapLayer layers) const = 0;
    /// GetMovePoints into `points` (its contents replaced), reusing its storage.
    virtual void FillMovePoints(const glm::vec3& position, HeatmapLayer layers,
                                std::vector<HeatmapData>& points) const = 0;
    /// True when cell `index` is one of GetMovePoints' cells, `points` then holding any list; false with
    /// `points` as FillMovePoints leaves it otherwise.
    virtual bool FindMovePoint(const glm::vec3& position, HeatmapLayer layers, int index,
                               std::vector<HeatmapData>& points) const {
        FillMovePoints(position, layers, points);
        for (const HeatmapData& point : points) {
            if (point.Index == index) {
                return true;
            }
        }
        return false;
    }
    /// Cells of a heat-weighted A* path from target back to start (both included); empty when none.
    virtual std::vector<glm::ivec2> GetMovePath(const glm::vec3& originPos, HeatmapLayer layerFlags,
                                                const glm::vec3& targetPos, float heatMultiplier) = 0;
    /// The cell after the start on GetMovePath's path (its second-last entry) into `next`, without the
    /// list; false, leaving `next` as it was, when that path has fewer than two cells.
    virtual bool GetMovePathNextCell(const glm::vec3& originPos, HeatmapLayer layerFlags,
                                     const glm::vec3& targetPos, float heatMultiplier, glm::ivec2& next) {
        return NextCellOf(GetMovePath(originPos, layerFlags, targetPos, heatMultiplier), next);
    }
    /// Fractional cell coordinates of a world position.
    virtual glm::vec2 WorldToHeatmap(const glm::vec3& position) const = 0;
    /// The cell of a world position; not clamped, so positions off the grid give cells off the grid.
    virtual glm::ivec2 WorldToHeatmapIndex(const glm::vec3& position) const = 0;
    virtual void ToggleHeatMapVisible(bool visible) = 0;
    virtual void ToggleDebugLayer(HeatmapLayer layers) = 0;
    virtual void SetDebugLayer(HeatmapLayer layers) = 0;
    /// Centre of cell (x, y); any integers, no range check.
    virtual glm::vec3 GetSlicePosition(int x, int y) const = 0;
    /// The x of the centres of columns x0 … x1 and the z of the centres of rows y0 … y1, as GetSlicePosition
    /// gives them, into `xs` and `zs` (x1 − x0 + 1 and y1 − y0 + 1 values).
    virtual void GetCellCentres(int x0, int x1, float* xs, int y0, int y1, float* zs) const {
        for (int x = x0; x <= x1; ++x) {
            xs[x - x0] = GetSlicePosition(x, y0).x;
        }
        for (int y = y0; y <= y1; ++y) {
            zs[y - y0] = GetSlicePosition(x0, y).z;
        }
    }
    /// Position of the display tile of a cell index.
    virtual glm::vec3 GetSlicePosition(int index) const = 0;
    /// Kernel sums of every cell of a world rectangle (minY and maxY are world z values).
    virtual std::vector<HeatmapData> FindEmptySpace(float minX, float minY, float maxX, float maxY,
                                                    glm::ivec2 kernelSize, HeatmapLayer layers) const = 0;

protected:
    /// The cell after the start of a path from target back to start (its second-last entry) into `next`;
    /// false, leaving `next` as it was, for a path of fewer than two cells.
    static bool NextCellOf(const std::vector<glm::ivec2>& path, glm::ivec2& next) {
        if (path.size() < 2) {
            return false;
        }
        next = path[path.size() - 2];
        return true;
    }
};

/// What the heat map needs of the field geometry.
class IHeatmapField {
public:
    virtual ~IHeatmapField() = default;
    /// x: from the home goal area's minimum x to the away goal area's maximum x; y: the playable width.
    virtual glm::vec2 PitchSize() const = 0;
    virtual float PitchScale() const = 0;
    /// True inside the home or the away goal area.
    virtual bool IsInGoalArea(const glm::vec3& position) const = 0;
};

/// Where heat points find the match's heat map: the match hub sets it for the life of the match scene.
class HeatmapLocator {
public:
    static IHeatmap* Current();
    /// Null when the match scene ends. Not owned.
    static void SetCurrent(IHeatmap* heatmap);
};

}  // namespace orvo::ai
