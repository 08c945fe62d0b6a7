// Heat points: scene components on moving objects (footballers, target markers) that add heat to one dynamic
// layer of the heat map every frame, over a rectangle of cells around the object.
#pragma once
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/behaviour.h"
#include "match/ai/heatmap/heat_disc.h"
#include "match/ai/heatmap/heatmap_layer.h"
#include "match/core/shared/read_only_views.h"

namespace orvo::ai {

class IHeatmap;

using ::orvo::IHeatPoint;

/// One heat point's inputs to its layer this frame, as far as they decide what it writes: two frames with
/// equal keys for every point of a layer write the same values.
struct HeatPointKey {
    const void* point = nullptr;
    const void* kind = nullptr;  // the point's dynamic type
    glm::vec3 position{0.0f};
    float intensity = 0.0f;
    float radius = 0.0f;
    float step = 0.0f;
    bool operator==(const HeatPointKey&) const = default;
};

class BaseHeatPoint : public Behaviour, public IHeatPoint {
public:
    HeatmapLayer TargetLayer() const final { return _TargetLayer; }
    void SetTargetLayer(HeatmapLayer layer) override { _TargetLayer = layer; }

    /// The inclusive rectangle of cells the point may touch; the heat map clamps it to the grid.
    virtual void GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const = 0;
    /// What the point adds to cell (x, y) this frame.
    virtual float GetHeatValue(int x, int y) const = 0;
    /// Adds this frame's heat to every cell of the rectangle (already clamped to the grid) of one layer's
    /// values, `columns` cells a row, each sum clamped to [-1, 1] and a NaN skipped. The default asks
    /// GetHeatValue cell by cell.
    virtual void AddHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max, int columns) const;
    /// Fills `key` with everything this frame's heat depends on besides the heat map's grid, and answers
    /// true; false (the default) for a point whose heat the key cannot tell, which is applied every frame.
    virtual bool GetHeatKey(HeatPointKey& key) const;
    /// The first heat of a layer this frame, written over what the layer held: afterwards every cell holds
    /// what clearing the layer and then AddHeat over the rectangle (already clamped to the grid, not empty)
    /// would leave, where `values` holds +0 outside the rectangle `writtenMin` … `writtenMax` (inclusive;
    /// empty when min > max) on entry; on return it is a rectangle within this frame's that holds every
    /// cell this frame's heat left other than +0 (empty when none). Answers false, changing
    /// nothing, when it cannot (the default): the heat map then clears the layer and calls AddHeat. A point
    /// that changes what AddHeat writes changes this with it.
    virtual bool ReplaceHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max, int columns,
                             glm::ivec2& writtenMin, glm::ivec2& writtenMax) const;

    /// The heat map the point registered with (null when none was found).
    IHeatmap* Heatmap() const { return _heatmap; }
    /// Registers with `heatmap` (null: none), as Start does with the match's heat map.
    void AttachTo(IHeatmap* heatmap);
    /// Called by a heat map that goes away first: the point keeps no pointer to it.
    void ForgetHeatmap(const IHeatmap* heatmap) {
        if (_heatmap == heatmap) {
            _heatmap = nullptr;
        }
    }

    ~BaseHeatPoint() override;

    float _HeatIntensity = 0.0f;  // heat at the point itself; negative makes a cool spot
    HeatmapLayer _TargetLayer = HeatmapLayer::None;

protected:
    void Start() override;
    void OnDestroy() override;

    /// The point's world position.
    glm::vec3 PointPosition() const;
    /// Full heat within HalfSliceSize of the point, falling linearly to 0 at HalfSliceSize + radius.
    float Falloff(float distance, float radius) const { return Falloff(distance, radius, HalfSlice()); }
    static float Falloff(float distance, float radius, float halfSlice);
    float HalfSlice() const;

    IHeatmap* _heatmap = nullptr;

    ORVO_TYPE(BaseHeatPoint, Behaviour);
};

/// Heat around the point over a disc of `_HeatRadius` (3D distance to each cell's centre at height 0).
class CircularHeatPoint : public BaseHeatPoint {
public:
    void GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const override;
    float GetHeatValue(int x, int y) const override;
    /// The same values as GetHeatValue, with the position and the cell centres read once per frame.
    void AddHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max, int columns) const override;
    bool GetHeatKey(HeatPointKey& key) const override;
    /// False for a point without a falloff band (radius 0 or less).
    bool ReplaceHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max, int columns,
                     glm::ivec2& writtenMin, glm::ivec2& writtenMax) const override;

    /// The rectangle GetPointMinMax gives for a point at heat-map coordinates `cell` (WorldToHeatmap of its
    /// position) with radius `radius` on cells of size `slice` (the map's SliceSize).
    static void DiscRectangle(glm::vec2 cell, glm::vec2 slice, float radius, glm::ivec2& min, glm::ivec2& max);
    /// True when `point` is of exactly this kind and `key` its key: its heat the key and the map alone
    /// decide.
    static bool IsKeyOfKind(const BaseHeatPoint& point, const HeatPointKey& key);
    /// IsKeyOfKind for a point already known to be of exactly this kind.
    static bool IsKeyOf(const CircularHeatPoint& point, const HeatPointKey& key) {
        return key.kind == &typeid(CircularHeatPoint) && key.point == &point;
    }
    /// GetHeatKey's key, for a point already known to be of exactly this kind.
    HeatPointKey KindKey() const {
        return {this, &typeid(CircularHeatPoint), PointPosition(), _HeatIntensity, _HeatRadius, 0.0f};
    }

    float _HeatRadius = 0.0f;

private:
    /// The disc of this frame over the rectangle (clamped to the grid, not empty).
    void PrepareDisc(const std::vector<float>& values, glm::ivec2 min, glm::ivec2 max, int columns) const;

    mutable HeatDisc _disc;  // this frame's disc, its storage reused every frame

    ORVO_TYPE(CircularHeatPoint, BaseHeatPoint);
};

/// Heat over a band of columns across the whole width, by the x distance only.
class VerticalHeatPoint : public BaseHeatPoint {
public:
    void GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const override;
    float GetHeatValue(int x, int y) const override;
    bool GetHeatKey(HeatPointKey& key) const override;

    float _HeatRadius = 0.0f;

    ORVO_TYPE(VerticalHeatPoint, BaseHeatPoint);
};

/// Heat over the whole grid: a plateau `_HeatRadius` columns wide around the point's column, then a step of
/// `_StepAmount` per column counted from the point's own column.
class VerticalPitchwideHeatPoint : public BaseHeatPoint {
public:
    void GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const override;
    float GetHeatValue(int x, int y) const override;
    bool GetHeatKey(HeatPointKey& key) const override;

    float _HeatRadius = 0.0f;  // a width in columns
    float _StepAmount = 0.0f;

    ORVO_TYPE(VerticalPitchwideHeatPoint, BaseHeatPoint);
};

}  // namespace orvo::ai
