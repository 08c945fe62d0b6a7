#include "match/ai/heatmap/heat_point.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "match/ai/heatmap/heat_lanes.h"
#include "match/ai/heatmap/i_heatmap.h"
#include "match/ai/shared/ai_math.h"

namespace orvo::ai {

ORVO_REGISTER(BaseHeatPoint) {
    type.Field("_HeatIntensity", &BaseHeatPoint::_HeatIntensity);
}
ORVO_REGISTER(CircularHeatPoint) {
    type.Field("_HeatRadius", &CircularHeatPoint::_HeatRadius);
}
ORVO_REGISTER(VerticalHeatPoint) {
    type.Field("_HeatRadius", &VerticalHeatPoint::_HeatRadius);
}
ORVO_REGISTER(VerticalPitchwideHeatPoint) {
    type.Field("_HeatRadius", &VerticalPitchwideHeatPoint::_HeatRadius)
        .Field("_StepAmount", &VerticalPitchwideHeatPoint::_StepAmount);
}

void BaseHeatPoint::AttachTo(IHeatmap* heatmap) {
    if (_heatmap != nullptr && _heatmap != heatmap) {
        _heatmap->DeregisterHeatPoint(this);
    }
    _heatmap = heatmap;
    if (_heatmap != nullptr) {
        _heatmap->RegisterHeatPoint(this);
    }
}

// A point freed without OnDestroy (never awoken) still leaves the heat map's list.
BaseHeatPoint::~BaseHeatPoint() {
    if (_heatmap != nullptr) {
        _heatmap->DeregisterHeatPoint(this);
    }
}

// A point its owner attached already keeps its heat map; only an unattached one looks the match's up.
void BaseHeatPoint::Start() {
    if (_heatmap == nullptr) {
        AttachTo(HeatmapLocator::Current());
    }
}

void BaseHeatPoint::OnDestroy() {
    if (_heatmap != nullptr) {
        _heatmap->DeregisterHeatPoint(this);
        _heatmap = nullptr;
    }
}

glm::vec3 BaseHeatPoint::PointPosition() const {
    return GetTransform().Position();
}

float BaseHeatPoint::HalfSlice() const {
    return _heatmap->HalfSliceSize();
}

namespace {

void Accumulate(float& value, float heat) {
    const float added = value + heat;
    if (!std::isnan(added)) {
        value = std::clamp(added, -1.0f, 1.0f);
    }
}

}  // namespace

void BaseHeatPoint::AddHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max, int columns) const {
    for (int y = min.y; y <= max.y; ++y) {
        for (int x = min.x; x <= max.x; ++x) {
            Accumulate(values[static_cast<std::size_t>(y * columns + x)], GetHeatValue(x, y));
        }
    }
}

bool BaseHeatPoint::GetHeatKey(HeatPointKey& /*key*/) const {
    return false;
}

bool BaseHeatPoint::ReplaceHeat(std::vector<float>& /*values*/, glm::ivec2 /*min*/, glm::ivec2 /*max*/,
                                int /*columns*/, glm::ivec2& /*writtenMin*/,
                                glm::ivec2& /*writtenMax*/) const {
    return false;
}

namespace {

/// The key of a built-in kind of point: only for exactly that kind, since a derived kind may write other
/// values from the same fields.
template <typename Kind>
bool KeyOfKind(const Kind& point, glm::vec3 position, float radius, float step, HeatPointKey& key) {
    if (typeid(point) != typeid(Kind)) {
        return false;
    }
    key = {&point, &typeid(Kind), position, point._HeatIntensity, radius, step};
    return true;
}

}  // namespace

bool CircularHeatPoint::GetHeatKey(HeatPointKey& key) const {
    if (typeid(*this) != typeid(CircularHeatPoint)) {
        return false;  // a derived kind may write other values from the same fields
    }
    key = KindKey();
    return true;
}

bool VerticalHeatPoint::GetHeatKey(HeatPointKey& key) const {
    return KeyOfKind(*this, PointPosition(), _HeatRadius, 0.0f, key);
}

bool VerticalPitchwideHeatPoint::GetHeatKey(HeatPointKey& key) const {
    return KeyOfKind(*this, PointPosition(), _HeatRadius, _StepAmount, key);
}

float BaseHeatPoint::Falloff(float distance, float radius, float halfSlice) {
    const float beyond = distance - halfSlice;
    if (!(radius > 0.0f)) {
        // No falloff band: a radius of 0 would divide by zero and write NaN into the layer.
        return beyond <= 0.0f ? 1.0f : 0.0f;
    }
    const float t = beyond / radius;
    if (t < 0.0f) {
        return 1.0f;
    }
    return 1.0f - std::min(t, 1.0f);
}

namespace {

/// floor, saturated to ±1e9 (NaN to −1e9, which the heat map clamps to its first cell like any far-off
/// value), without a call to floorf.
int FloorToInt(float value) {
    if (!(value > -1e9f)) {
        return -1'000'000'000;
    }
    if (value > 1e9f) {
        return 1'000'000'000;
    }
    const int truncated = static_cast<int>(value);
    return value < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

/// FloorToInt of four values at once, without a branch: ±1e9 are floats, so saturating first and then
/// truncating gives the same ints.
LaneTest FloorToInts(Lanes value) {
    const Lanes low = Lanes{} - 1e9f;
    const Lanes high = Lanes{} + 1e9f;
    const Lanes above = value > low ? value : low;  // NaN as well as −1e9 and below: −1e9
    const Lanes saturated = above > high ? high : above;
    const LaneTest truncated = __builtin_convertvector(saturated, LaneTest);
    // A comparison gives −1 where it holds: one down where truncating went up.
    return truncated + (saturated < __builtin_convertvector(truncated, Lanes));
}

}  // namespace

void CircularHeatPoint::DiscRectangle(glm::vec2 cell, glm::vec2 slice, float radius, glm::ivec2& min,
                                      glm::ivec2& max) {
    const float rx = radius / slice.x + 1.0f;
    const float ry = radius / slice.y + 1.0f;
    const LaneTest ends = FloorToInts(Lanes{cell.x - rx, cell.y - ry, cell.x + rx, cell.y + ry});
    min = {ends[0], ends[1]};
    max = {ends[2], ends[3]};
}

bool CircularHeatPoint::IsKeyOfKind(const BaseHeatPoint& point, const HeatPointKey& key) {
    return typeid(point) == typeid(CircularHeatPoint) &&
           IsKeyOf(static_cast<const CircularHeatPoint&>(point), key);
}

void CircularHeatPoint::GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const {
    DiscRectangle(_heatmap->WorldToHeatmap(PointPosition()), _heatmap->SliceSize(), _HeatRadius, min, max);
}

float CircularHeatPoint::GetHeatValue(int x, int y) const {
    const float d = glm::distance(PointPosition(), _heatmap->GetSlicePosition(x, y));
    return _HeatIntensity * Falloff(d, _HeatRadius);
}

void CircularHeatPoint::PrepareDisc(const std::vector<float>& values, glm::ivec2 min, glm::ivec2 max,
                                    int columns) const {
    _disc.Prepare(*_heatmap, PointPosition(), HalfSlice(), _HeatRadius, _HeatIntensity, min, max, columns,
                  values.size());
}

void CircularHeatPoint::AddHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max,
                                int columns) const {
    if (max.x < min.x || max.y < min.y) {
        return;
    }
    PrepareDisc(values, min, max, columns);
    _disc.Add(values.data(), columns);
}

bool CircularHeatPoint::ReplaceHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max, int columns,
                                    glm::ivec2& writtenMin, glm::ivec2& writtenMax) const {
    if (!(_HeatRadius > 0.0f)) {
        return false;
    }
    PrepareDisc(values, min, max, columns);
    _disc.Replace(values.data(), columns, writtenMin, writtenMax);
    return true;
}

void VerticalHeatPoint::GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const {
    const glm::vec2 q = _heatmap->WorldToHeatmap(PointPosition());
    const float rx = _HeatRadius / _heatmap->SliceSize().x + 1.0f;
    min = {FloorToInt(q.x - rx), 0};
    max = {FloorToInt(q.x + rx), _heatmap->NumSlices().y};
}

float VerticalHeatPoint::GetHeatValue(int x, int y) const {
    const float d = std::fabs(PointPosition().x - _heatmap->GetSlicePosition(x, y).x);
    return _HeatIntensity * Falloff(d, _HeatRadius);
}

void VerticalPitchwideHeatPoint::GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const {
    min = {0, 0};
    max = _heatmap->NumSlices();
}

float VerticalPitchwideHeatPoint::GetHeatValue(int x, int /*y*/) const {
    const int column = _heatmap->WorldToHeatmapIndex(PointPosition()).x;
    const float m = static_cast<float>(std::abs(column - x));
    if (RoundHalfEven(m - _HeatRadius / 2.0f) < 1) {
        return _HeatIntensity;
    }
    return _HeatIntensity + _StepAmount * m;
}

}  // namespace orvo::ai
