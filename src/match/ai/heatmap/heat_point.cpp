#include "match/ai/heatmap/heat_point.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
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
    return KeyOfKind(*this, PointPosition(), _HeatRadius, 0.0f, key);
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

}  // namespace

void CircularHeatPoint::GetPointMinMax(glm::ivec2& min, glm::ivec2& max) const {
    const glm::vec2 q = _heatmap->WorldToHeatmap(PointPosition());
    const glm::vec2 size = _heatmap->SliceSize();
    const float rx = _HeatRadius / size.x + 1.0f;
    const float ry = _HeatRadius / size.y + 1.0f;
    min = {FloorToInt(q.x - rx), FloorToInt(q.y - ry)};
    max = {FloorToInt(q.x + rx), FloorToInt(q.y + ry)};
}

float CircularHeatPoint::GetHeatValue(int x, int y) const {
    const float d = glm::distance(PointPosition(), _heatmap->GetSlicePosition(x, y));
    return _HeatIntensity * Falloff(d, _HeatRadius);
}

namespace {

/// One row of a disc's cells from its first: the heat of each added to the cell (or, with Replace, to a
/// cleared cell, whatever it held), clamped, a NaN sum leaving the cell as it was (or at +0). The falloff
/// without branches, so that the loop vectorises: 1 − clamp((d − H) / R, 0, 1).
template <bool Replace>
void DiscRow(float* __restrict row, const float* __restrict terms, int count, float dy2, float dz2,
             float halfSlice, float radius, float intensity) {
#pragma clang loop vectorize_width(4) interleave_count(1)
    for (int i = 0; i < count; ++i) {
        const float t = (std::sqrt(terms[i] + dy2 + dz2) - halfSlice) / radius;
        const float heat = intensity * (1.0f - std::min(std::max(t, 0.0f), 1.0f));
        const float old = Replace ? 0.0f : row[i];
        const float added = old + heat;  // with Replace, +0 plus the heat: −0 gives +0
        const float clamped = std::min(std::max(added, -1.0f), 1.0f);
        row[i] = added != added ? old : clamped;
    }
}

}  // namespace

CircularHeatPoint::Disc CircularHeatPoint::PrepareDisc(const std::vector<float>& values, glm::ivec2 min,
                                                       glm::ivec2 max, int columns) const {
    Disc disc;
    disc.point = PointPosition();
    disc.halfSlice = HalfSlice();
    disc.radius = _HeatRadius;
    const int width = max.x - min.x + 1;
    // A cell at least H + R from the point gets a heat of ±0 (t ≥ 1, each float step being monotonic),
    // which leaves it as it is. So a row goes in whole runs of four cells, the last run reaching past
    // max.x, when the columns past it lie that far away (with a margin far above the float error of the
    // distance) and the values have room; otherwise it goes cell by cell to max.x.
    const double reach =
        (static_cast<double>(disc.halfSlice) + static_cast<double>(disc.radius)) * (1.0 + 1e-5);
    const int padded = (width + 3) / 4 * 4;
    const std::size_t lastRowEnd = static_cast<std::size_t>(max.y) * static_cast<std::size_t>(columns) +
                                   static_cast<std::size_t>(min.x) + static_cast<std::size_t>(padded);
    const bool runs = disc.radius > 0.0f && lastRowEnd <= values.size() &&
                      static_cast<double>(_heatmap->GetSlicePosition(max.x + 1, min.y).x) -
                              static_cast<double>(disc.point.x) >
                          reach;
    disc.count = runs ? padded : width;
    disc.rowReach = reach * reach - static_cast<double>(disc.point.y) * static_cast<double>(disc.point.y);
    GatherCentres(disc.point, min, min.x + disc.count - 1, max.y);
    return disc;
}

void CircularHeatPoint::AddHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max,
                                int columns) const {
    if (max.x < min.x || max.y < min.y) {
        return;
    }
    const Disc disc = PrepareDisc(values, min, max, columns);
    const glm::vec3 point = disc.point;
    const float dy2 = point.y * point.y;
    if (!(disc.radius > 0.0f)) {
        for (int y = min.y; y <= max.y; ++y) {
            const float dz = point.z - _rowCentres[static_cast<std::size_t>(y - min.y)];
            const float dz2 = dz * dz;
            for (int x = min.x; x <= max.x; ++x) {
                const float d = std::sqrt(_columnTerms[static_cast<std::size_t>(x - min.x)] + dy2 + dz2);
                Accumulate(values[static_cast<std::size_t>(y * columns + x)],
                           _HeatIntensity * Falloff(d, disc.radius, disc.halfSlice));
            }
        }
        return;
    }
    for (int y = min.y; y <= max.y; ++y) {
        const float dz = point.z - _rowCentres[static_cast<std::size_t>(y - min.y)];
        if (!(static_cast<double>(dz) * static_cast<double>(dz) <= disc.rowReach)) {
            continue;  // the whole row beyond the reach, or a NaN distance: no cell changes
        }
        DiscRow<false>(values.data() + static_cast<std::size_t>(y * columns + min.x), _columnTerms.data(),
                       disc.count, dy2, dz * dz, disc.halfSlice, disc.radius, _HeatIntensity);
    }
}

void CircularHeatPoint::GatherCentres(const glm::vec3& point, glm::ivec2 min, int last, int maxRow) const {
    // A cell's centre has its column's x and its row's z (and y 0). The squared distance splits into a
    // column term and a row term, summed in the order of a 3D distance.
    _columnTerms.resize(static_cast<std::size_t>(last - min.x + 1));
    _rowCentres.resize(static_cast<std::size_t>(maxRow - min.y + 1));
    _heatmap->GetCellCentres(min.x, last, _columnTerms.data(), min.y, maxRow, _rowCentres.data());
    for (float& term : _columnTerms) {
        const float dx = point.x - term;
        term = dx * dx;
    }
}

bool CircularHeatPoint::ReplaceHeat(std::vector<float>& values, glm::ivec2 min, glm::ivec2 max, int columns,
                                    glm::ivec2& writtenMin, glm::ivec2& writtenMax) const {
    if (!(_HeatRadius > 0.0f)) {
        return false;
    }
    const Disc disc = PrepareDisc(values, min, max, columns);
    const float dy2 = disc.point.y * disc.point.y;
    const auto zero = [&values, columns](int y, int x0, int x1) {
        float* row = values.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
        for (int x = x0; x <= x1; ++x) {
            row[x] = 0.0f;
        }
    };
    const glm::ivec2 oldMin = writtenMin;
    const glm::ivec2 oldMax = writtenMax;
    const bool had = oldMin.x <= oldMax.x && oldMin.y <= oldMax.y;
    // Each row of the rectangle within reach is written whole, as AddHeat writes it over a cleared row
    // (its run past max.x, and on into the next row, giving only +0); the other rows of the rectangle,
    // and what the old rectangle held outside the new one, go back to +0.
    for (int y = min.y; y <= max.y; ++y) {
        const float dz = disc.point.z - _rowCentres[static_cast<std::size_t>(y - min.y)];
        if (static_cast<double>(dz) * static_cast<double>(dz) <= disc.rowReach) {
            DiscRow<true>(values.data() + static_cast<std::size_t>(y * columns + min.x), _columnTerms.data(),
                          disc.count, dy2, dz * dz, disc.halfSlice, disc.radius, _HeatIntensity);
        } else if (had && y >= oldMin.y && y <= oldMax.y) {
            zero(y, std::max(oldMin.x, min.x), std::min(oldMax.x, max.x));
        }
    }
    if (had) {
        for (int y = oldMin.y; y <= std::min(oldMax.y, min.y - 1); ++y) {
            zero(y, oldMin.x, oldMax.x);
        }
        for (int y = std::max(oldMin.y, max.y + 1); y <= oldMax.y; ++y) {
            zero(y, oldMin.x, oldMax.x);
        }
        const int y0 = std::max(oldMin.y, min.y);
        const int y1 = std::min(oldMax.y, max.y);
        if (oldMin.x < min.x) {
            for (int y = y0; y <= y1; ++y) {
                zero(y, oldMin.x, std::min(oldMax.x, min.x - 1));
            }
        }
        if (oldMax.x > max.x) {
            for (int y = y0; y <= y1; ++y) {
                zero(y, std::max(oldMin.x, max.x + 1), oldMax.x);
            }
        }
    }
    writtenMin = min;
    writtenMax = max;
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
