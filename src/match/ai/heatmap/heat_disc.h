// A circular heat point's heat over its rectangle of cells for one frame: full heat within H (half a cell's
// diagonal) of the point, falling linearly to 0 at H + R, by the 3D distance to each cell's centre at
// height 0. The cells go four at a time.
#pragma once
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace orvo::ai {

class IHeatmap;

class HeatDisc {
public:
    /// The disc of a point at `point` with heat `intensity`, H `halfSlice` and R `radius`, over the cells
    /// `min` … `max` (inclusive, on the grid of `map`, not empty) of values `size` long, `columns` cells a
    /// row. Every write
    /// afterwards gives each cell the float the cell-by-cell form gives: heat = I·(1 − clamp((d − H) / R,
    /// 0, 1)) for R > 0, I within H and I·0 beyond it otherwise; the cell's sum clamped to [−1, 1], a NaN
    /// sum leaving the cell as it was.
    void Prepare(const IHeatmap& map, glm::vec3 point, float halfSlice, float radius, float intensity,
                 glm::ivec2 min, glm::ivec2 max, int columns, std::size_t size);
    /// Prepare with the cell centres at hand: `columnCentres` the x of columns min.x … max.x + 3 (the three
    /// past the rectangle where a run of four may reach, on the grid or not), `rowCentres` the z of rows
    /// min.y … max.y, as the map's GetCellCentres gives them. `rowCentres` must stay as it is while the
    /// disc is written.
    void Prepare(const float* columnCentres, const float* rowCentres, glm::vec3 point, float halfSlice,
                 float radius, float intensity, glm::ivec2 min, glm::ivec2 max, int columns, std::size_t size);
    /// Adds the heat to the rectangle's cells of `values` (`columns` cells a row).
    void Add(float* values, int columns) const;
    /// Writes the heat over the rectangle as Add does over a cleared layer, where `values` holds +0
    /// outside `writtenMin` … `writtenMax` (inclusive; empty when min > max); those cells outside the
    /// rectangle, and what it wrote, go back to +0. The written rectangle becomes the cells it wrote, within
    /// the rectangle: every cell outside it holds +0 (min > max when none). Only for R > 0.
    void Replace(float* values, int columns, glm::ivec2& writtenMin, glm::ivec2& writtenMax) const;

    /// How a run of cells is written: added to what the cells hold, or over cleared cells (+0 plus the
    /// heat, so −0 gives +0); the plain ways know the heat is a number within [−1, 1], which the clamp and
    /// the NaN test would leave as they are, and with an intensity of +0 or above that it is never −0.
    enum class Write { Add, Replace, PlainPositive, PlainNegative };

private:
    /// Writes the run of columns of each row within reach; answers the first and last rows written (y > x
    /// when none).
    template <Write How>
    glm::ivec2 WriteRows(float* values, int columns) const;

    glm::vec3 _point{0.0f};
    float _halfSlice = 0.0f;
    float _radius = 0.0f;
    float _intensity = 0.0f;
    glm::ivec2 _min{0};
    glm::ivec2 _max{-1};
    int _first = 0;          // the first column a row writes, from min.x
    int _count = 0;          // the cells a row writes: whole runs of four where there is room; 0 for none
    int _firstRow = 0;       // the first and last rows within reach (first > last when none)
    int _lastRow = -1;
    double _rowReach = 0.0;  // the squared reach left for dz², past which a whole row gets ±0
    bool _plain = false;     // R > 0 and finite, |I| ≤ 1, finite terms: no clamp or NaN can arise
    std::vector<float> _columnTerms;  // dx² + dy² per column from min.x (to 3 past max.x), summed as the
                                      // distance is
    const float* _rowCentres = nullptr;  // the world z of each row's centres, from min.y
    std::vector<float> _rowStore;        // those centres, when Prepare asked the map for them
};

}  // namespace orvo::ai
