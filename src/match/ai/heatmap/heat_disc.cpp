#include "match/ai/heatmap/heat_disc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/ai/heatmap/heat_lanes.h"
#include "match/ai/heatmap/i_heatmap.h"

// Every float step on its own, as the cell-by-cell form takes it: no multiply fused with an add.
#pragma clang fp contract(off)

namespace orvo::ai {

namespace {

/// Four cells at once, each lane giving the float the same operations give one cell (no fused steps).
template <typename T>
T Splat(float value) {
    return T{} + value;
}
float Sqrt(float value) {
    return std::sqrt(value);
}
Lanes Sqrt(Lanes value) {
    return __builtin_elementwise_sqrt(value);
}

/// A cell's heat, or four lanes': I·(1 − min(max(t, 0), 1)), t = (√(term + dz²) − H) / R, where min and
/// max pass a NaN t through as std::min and std::max do.
template <typename T>
T Heat(T term, float dz2, float halfSlice, float radius, float intensity) {
    const T t = (Sqrt(term + dz2) - halfSlice) / radius;
    const T zero = Splat<T>(0.0f);
    const T one = Splat<T>(1.0f);
    const T low = t < zero ? zero : t;
    const T clamped = one < low ? one : low;
    return intensity * (one - clamped);
}

/// The cell's value after adding `heat` to `old`: the sum clamped to [−1, 1], or `old` for a NaN sum.
template <typename T>
T Accumulated(T old, T heat) {
    const T added = old + heat;
    const T low = added < Splat<T>(-1.0f) ? Splat<T>(-1.0f) : added;
    const T clamped = Splat<T>(1.0f) < low ? Splat<T>(1.0f) : low;
    return added != added ? old : clamped;
}

using Write = HeatDisc::Write;

/// A plain cell's heat: I·min(max(1 − t, 0), 1), the same float as Heat for a t that is not NaN (1 − t
/// lies within [0, 1] for t within it, above 1 for t below 0 and below 0 for t above 1).
template <typename T>
T PlainHeat(T term, float dz2, float halfSlice, float radius, float intensity) {
    const T t = (Sqrt(term + dz2) - halfSlice) / radius;
    const T one = Splat<T>(1.0f);
    const T zero = Splat<T>(0.0f);
    const T falling = one - t;
    // Neither is NaN and `falling` is never −0 (x − y is +0 when equal), so the order of each choice
    // leaves the float as it is.
    const T high = falling < one ? falling : one;
    return intensity * (high > zero ? high : zero);
}

/// `count` cells of a row from `row`, their terms from `terms`; kRuns other than 0: `count` is exactly that
/// many runs of four, so the loop unrolls whole.
template <Write How, int kRuns = 0>
void DiscCells(float* row, const float* terms, int count, float dz2, float halfSlice, float radius,
               float intensity) {
    const int runs = kRuns != 0 ? kRuns : count / kLanes;
    for (int run = 0; run < runs; ++run, row += kLanes, terms += kLanes) {
        constexpr int i = 0;
        if constexpr (How == Write::PlainPositive) {
            StoreLanes(row + i, PlainHeat(LoadLanes(terms + i), dz2, halfSlice, radius, intensity));
        } else if constexpr (How == Write::PlainNegative) {
            StoreLanes(row + i,
                  Splat<Lanes>(0.0f) + PlainHeat(LoadLanes(terms + i), dz2, halfSlice, radius, intensity));
        } else {
            const Lanes heat = Heat(LoadLanes(terms + i), dz2, halfSlice, radius, intensity);
            StoreLanes(row + i, Accumulated(How == Write::Add ? LoadLanes(row + i) : Splat<Lanes>(0.0f), heat));
        }
    }
    for (int i = 0; kRuns == 0 && i < count - runs * kLanes; ++i) {
        const float heat = Heat(terms[i], dz2, halfSlice, radius, intensity);
        row[i] = Accumulated(How == Write::Add ? row[i] : 0.0f, heat);
    }
}

/// Sets cells x0 … x1 of `row` to +0: a disc's few cells by overlapping runs of four, without a loop (or a
/// call), longer runs by std::fill.
void ZeroCells(float* row, int x0, int x1) {
    const int count = x1 - x0 + 1;
    if (count <= 0) {
        return;
    }
    if (count < kLanes) {
        row[x0] = 0.0f;
        row[x0 + count / 2] = 0.0f;
        row[x1] = 0.0f;
    } else if (count <= 3 * kLanes) {
        StoreLanes(row + x0, Lanes{});
        StoreLanes(row + x0 + (count - kLanes) / 2, Lanes{});
        StoreLanes(row + x1 + 1 - kLanes, Lanes{});
    } else {
        std::fill(row + x0, row + x1 + 1, 0.0f);
    }
}

}  // namespace

void HeatDisc::Prepare(const IHeatmap& map, glm::vec3 point, float halfSlice, float radius, float intensity,
                       glm::ivec2 min, glm::ivec2 max, int columns, std::size_t size) {
    // The terms of the rectangle's columns and of the three past it, where a run of four may reach.
    const int listed = max.x - min.x + kLanes;
    if (_columnTerms.size() < static_cast<std::size_t>(listed)) {
        _columnTerms.resize(static_cast<std::size_t>(listed));
    }
    _rowStore.resize(static_cast<std::size_t>(max.y - min.y + 1));
    map.GetCellCentres(min.x, min.x + listed - 1, _columnTerms.data(), min.y, max.y, _rowStore.data());
    // The terms are worked out over the centres in place.
    Prepare(_columnTerms.data(), _rowStore.data(), point, halfSlice, radius, intensity, min, max, columns,
            size);
}

void HeatDisc::Prepare(const float* columnCentres, const float* rowCentres, glm::vec3 point, float halfSlice,
                       float radius, float intensity, glm::ivec2 min, glm::ivec2 max, int columns,
                       std::size_t size) {
    _point = point;
    _halfSlice = halfSlice;
    _radius = radius;
    _intensity = intensity;
    _min = min;
    _max = max;
    _rowCentres = rowCentres;
    _firstRow = 0;
    _lastRow = -1;
    const int width = max.x - min.x + 1;
    const int listed = width + kLanes - 1;
    if (_columnTerms.size() < static_cast<std::size_t>(listed)) {
        _columnTerms.resize(static_cast<std::size_t>(listed));  // grown only: a row reads the first `listed`
    }
    // A cell's centre has its column's x and its row's z (and y 0): dx² + dy² + dz² in the order of a 3D
    // distance, its first sum kept per column.
    const float dy2 = point.y * point.y;
    float* terms = _columnTerms.data();
    Lanes unfinite{};  // every term times 0: NaN from an infinite or NaN term
    int i = 0;
    for (; i + kLanes <= listed; i += kLanes) {
        const Lanes dx = point.x - LoadLanes(columnCentres + i);
        const Lanes dx2 = dx * dx;
        const Lanes term = dx2 + dy2;
        StoreLanes(terms + i, term);
        unfinite += term * 0.0f;
    }
    for (; i < listed; ++i) {
        const float dx = point.x - columnCentres[i];
        const float dx2 = dx * dx;
        terms[i] = dx2 + dy2;
        unfinite[0] += terms[i] * 0.0f;
    }
    const bool finite = !std::isnan(unfinite[0] + unfinite[1] + unfinite[2] + unfinite[3]);
    // (|I| ≤ 1 holds only for a finite I.)
    _plain = radius > 0.0f && std::isfinite(radius) && std::isfinite(halfSlice) && std::fabs(intensity) <= 1.0f &&
             finite;

    // A cell whose squared distance passes (H + R)² by a margin far above the float error of the distance
    // gets t ≥ 1, each float step being monotonic, so a heat of ±0 (or NaN with an infinite I): it leaves
    // a cell as it is and a cleared cell at +0. Adding dz² ≥ 0 only makes a term larger, so the columns
    // whose term passes it, and the rows whose dz² alone (after dy²) does, are left out. Both a NaN term
    // and a NaN reach leave every column out, as the NaN distances they come from write nothing.
    const double reach = (static_cast<double>(halfSlice) + static_cast<double>(radius)) * (1.0 + 1e-5);
    const double reach2 = reach * reach;
    _rowReach = reach2 - static_cast<double>(point.y) * static_cast<double>(point.y);
    _first = 0;
    _count = 0;
    if (!(radius > 0.0f)) {
        _count = width;  // no falloff band: every cell, one by one
        return;
    }
    const auto within = [&](int column) { return static_cast<double>(terms[column]) <= reach2; };
    int a = 0;
    while (a < width && !within(a)) {
        ++a;
    }
    int b = width - 1;
    while (b >= a && !within(b)) {
        --b;
    }
    if (a > b) {
        return;  // no column within reach
    }
    // Whole runs of four from the first column within reach. The last run may reach past max.x where the
    // values have room and the column past max.x lies beyond the reach (then so do those after it, the
    // terms rising past their least, which lies within the rectangle): those cells get ±0. Otherwise the
    // runs start further left, down to min.x, and what is left goes cell by cell.
    const int wanted = (b - a + kLanes) / kLanes * kLanes;
    const std::size_t lastRowEnd = static_cast<std::size_t>(max.y) * static_cast<std::size_t>(columns) +
                                   static_cast<std::size_t>(min.x) + static_cast<std::size_t>(a + wanted);
    if (a + wanted <= width || (lastRowEnd <= size && !within(width))) {
        _first = a;
        _count = wanted;
    } else {
        _first = std::max(0, width - wanted);
        _count = width - _first;
    }
    // The rows within reach are one run, dz² falling then rising down the rectangle (each float step
    // being monotonic); a NaN dz² is never within it.
    const auto rowWithin = [&](int y) {
        const float dz = point.z - rowCentres[y - min.y];
        return static_cast<double>(dz * dz) <= _rowReach;
    };
    int top = min.y;
    while (top <= max.y && !rowWithin(top)) {
        ++top;
    }
    int bottom = max.y;
    while (bottom >= top && !rowWithin(bottom)) {
        --bottom;
    }
    _firstRow = top;
    _lastRow = bottom;
}

namespace {

/// The disc's rows `firstRow` … `lastRow` (all within reach), `row` at the first one's first cell.
template <Write How, int kRuns>
void DiscRows(float* row, int columns, const float* terms, int count, int firstRow, int lastRow,
              const float* centres, float pointZ, float halfSlice, float radius, float intensity) {
    for (int y = firstRow; y <= lastRow; ++y, row += columns) {
        const float dz = pointZ - centres[y - firstRow];
        const float dz2 = dz * dz;
        DiscCells<How, kRuns>(row, terms, count, dz2, halfSlice, radius, intensity);
    }
}

/// DiscRows with kRuns `runs` where that is one to kMost, else with any count.
template <Write How, int kRuns = 1, int kMost = 6>
void DiscRowsOfRuns(int runs, float* row, int columns, const float* terms, int count, int firstRow,
                    int lastRow, const float* centres, float pointZ, float halfSlice, float radius,
                    float intensity) {
    if constexpr (kRuns > kMost) {
        DiscRows<How, 0>(row, columns, terms, count, firstRow, lastRow, centres, pointZ, halfSlice, radius,
                         intensity);
    } else if (runs == kRuns) {
        DiscRows<How, kRuns>(row, columns, terms, count, firstRow, lastRow, centres, pointZ, halfSlice, radius,
                             intensity);
    } else {
        DiscRowsOfRuns<How, kRuns + 1, kMost>(runs, row, columns, terms, count, firstRow, lastRow, centres,
                                              pointZ, halfSlice, radius, intensity);
    }
}

}  // namespace

template <HeatDisc::Write How>
glm::ivec2 HeatDisc::WriteRows(float* values, int columns) const {
    // The rows within reach, worked out by Prepare (none when no column is within reach).
    if (_count == 0 || _firstRow > _lastRow) {
        return {0, -1};
    }
    const float* terms = _columnTerms.data() + _first;
    float* row = values + static_cast<std::size_t>(_firstRow) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(_min.x + _first);
    const float* centres = _rowCentres + (_firstRow - _min.y);
    // A row of a whole number of runs (the common discs' one to six) goes without a loop over its runs.
    DiscRowsOfRuns<How>(_count % kLanes == 0 ? _count / kLanes : 0, row, columns, terms, _count, _firstRow,
                        _lastRow, centres, _point.z, _halfSlice, _radius, _intensity);
    return {_firstRow, _lastRow};
}

void HeatDisc::Add(float* values, int columns) const {
    if (!(_radius > 0.0f)) {
        // No falloff band: full heat within H, and I·0 beyond it, cell by cell.
        for (int y = _min.y; y <= _max.y; ++y) {
            const float dz = _point.z - _rowCentres[static_cast<std::size_t>(y - _min.y)];
            const float dz2 = dz * dz;
            for (int x = _min.x; x <= _max.x; ++x) {
                const float d = std::sqrt(_columnTerms[static_cast<std::size_t>(x - _min.x)] + dz2);
                const float falloff = d - _halfSlice <= 0.0f ? 1.0f : 0.0f;
                float& cell = values[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                                     static_cast<std::size_t>(x)];
                cell = Accumulated(cell, _intensity * falloff);
            }
        }
        return;
    }
    WriteRows<Write::Add>(values, columns);
}

void HeatDisc::Replace(float* values, int columns, glm::ivec2& writtenMin, glm::ivec2& writtenMax) const {
    glm::ivec2 rows;
    if (!_plain) {
        rows = WriteRows<Write::Replace>(values, columns);
    } else if (std::signbit(_intensity)) {
        rows = WriteRows<Write::PlainNegative>(values, columns);
    } else {
        rows = WriteRows<Write::PlainPositive>(values, columns);
    }
    // Only the written cells can hold anything but +0: the rows written over the run's columns, within
    // the rectangle (the cells past it got +0).
    const glm::ivec2 newMin{_min.x + _first, rows.x};
    const glm::ivec2 newMax{std::min(_min.x + _first + _count - 1, _max.x), rows.y};
    const glm::ivec2 oldMin = writtenMin;
    const glm::ivec2 oldMax = writtenMax;
    // An old rectangle within the new one (the common step of a footballer) holds nothing outside it.
    const bool within = newMin.x <= oldMin.x && newMin.y <= oldMin.y && oldMax.x <= newMax.x &&
                        oldMax.y <= newMax.y;
    if (oldMin.x <= oldMax.x && oldMin.y <= oldMax.y && !within) {
        // What the old rectangle held outside the new one (all of it when the new one is empty).
        const bool empty = newMin.x > newMax.x || newMin.y > newMax.y;
        const glm::ivec2 keptMin = empty ? oldMax + 1 : newMin;
        const glm::ivec2 keptMax = empty ? oldMax : newMax;
        const auto rowOf = [&](int y) {
            return values + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
        };
        for (int y = oldMin.y; y <= std::min(oldMax.y, keptMin.y - 1); ++y) {
            ZeroCells(rowOf(y), oldMin.x, oldMax.x);
        }
        for (int y = std::max(oldMin.y, keptMax.y + 1); y <= oldMax.y; ++y) {
            ZeroCells(rowOf(y), oldMin.x, oldMax.x);
        }
        const int y0 = std::max(oldMin.y, keptMin.y);
        const int y1 = std::min(oldMax.y, keptMax.y);
        if (oldMin.x < keptMin.x) {
            for (int y = y0; y <= y1; ++y) {
                ZeroCells(rowOf(y), oldMin.x, std::min(oldMax.x, keptMin.x - 1));
            }
        }
        if (oldMax.x > keptMax.x) {
            for (int y = y0; y <= y1; ++y) {
                ZeroCells(rowOf(y), std::max(oldMin.x, keptMax.x + 1), oldMax.x);
            }
        }
    }
    const bool wrote = newMin.x <= newMax.x && newMin.y <= newMax.y;
    writtenMin = wrote ? newMin : glm::ivec2(0);
    writtenMax = wrote ? newMax : glm::ivec2(-1);
}

}  // namespace orvo::ai
