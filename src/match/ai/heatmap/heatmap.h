// The match's heat map: a grid of cells centred on the world origin and covering the pitch, one value list
// per layer. Static layers are filled once by their set-ups when the grid is built; dynamic layers (those
// without a set-up) are cleared every frame and rebuilt from the registered heat points.
//
// Cell (x, y), 0 ≤ x < NumX along world x and 0 ≤ y < NumY along world z, has index y × NumX + x and its
// centre at (x·W + W/2 − HalfFieldSize.x, 0, y·D + D/2 − HalfFieldSize.y). Main thread only: path searches
// share the cell records and must not overlap.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/behaviour.h"
#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/i_heatmap.h"

namespace orvo::ai {

class BaseHeatmapLayerSetup;

/// One display tile of the debug view: plain data, drawn by whoever shows the heat map.
struct HeatmapSlice {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec4 color{0.0f};
    std::string label = "0.0";
    bool visible = false;
};

/// One path-finding record per cell (see heatmap_path.cpp). A record belongs to the search whose number n
/// gives its Mark: 2n once reached, 2n + 1 once expanded; other marks mean "untouched by this search".
struct PathfindData {
    std::uint32_t Mark = 0;
    int Parent = -1;  // the cell index this search reached the cell from
    int X = 0;        // the cell's column and row
    int Y = 0;
    float Cost = 0.0f;
    float Heat = 0.0f;
    float Heuristics = 0.0f;
    float FVal = 0.0f;
};

class Heatmap : public Behaviour, public IHeatmap {
public:
    /// The grid may hold at most this many cells; a smaller cell size is a content error.
    static constexpr long long kMaxCells = 1'000'000;

    ~Heatmap() override;

    glm::vec2 SliceSize() const override { return _sliceSize * pitchScale; }
    float HalfSliceSize() const override { return _SliceSizeMag; }
    glm::ivec2 NumSlices() const override { return _NumSlices; }
    const std::vector<HeatmapLayer>& HeatmapLayerArray() const override { return _HeatmapLayerArray; }
    /// Builds the grid from the field geometry. Throws std::logic_error without a field, and
    /// std::invalid_argument naming the value for a cell size or pitch that gives no grid or too many cells.
    void Initialize() override;
    void RegisterHeatPoint(BaseHeatPoint* point) override;
    void DeregisterHeatPoint(BaseHeatPoint* point) override;
    glm::vec3 GetMoveDir(const glm::vec3& position, HeatmapLayer layers) override;
    std::vector<HeatmapData> GetMovePoints(const glm::vec3& position, HeatmapLayer layers) const override;
    void FillMovePoints(const glm::vec3& position, HeatmapLayer layers,
                        std::vector<HeatmapData>& points) const override;
    bool FindMovePoint(const glm::vec3& position, HeatmapLayer layers, int index,
                       std::vector<HeatmapData>& points) const override;
    std::vector<glm::ivec2> GetMovePath(const glm::vec3& originPos, HeatmapLayer layerFlags,
                                        const glm::vec3& targetPos, float heatMultiplier) override;
    bool GetMovePathNextCell(const glm::vec3& originPos, HeatmapLayer layerFlags, const glm::vec3& targetPos,
                             float heatMultiplier, glm::ivec2& next) override;
    glm::vec2 WorldToHeatmap(const glm::vec3& position) const override;
    glm::ivec2 WorldToHeatmapIndex(const glm::vec3& position) const override;
    void ToggleHeatMapVisible(bool visible) override;
    void ToggleDebugLayer(HeatmapLayer layers) override;
    void SetDebugLayer(HeatmapLayer layers) override;
    glm::vec3 GetSlicePosition(int x, int y) const override;
    glm::vec3 GetSlicePosition(int index) const override;
    void GetCellCentres(int x0, int x1, float* xs, int y0, int y1, float* zs) const override;
    std::vector<HeatmapData> FindEmptySpace(float minX, float minY, float maxX, float maxY,
                                            glm::ivec2 kernelSize, HeatmapLayer layers) const override;

    /// Heat sum and centre of a cell in the grid; positive infinity and the zero vector outside it.
    void GetHeatmapData(int x, int y, HeatmapLayer layers, float& heat, glm::vec3& position) const;
    bool IsIndexValid(glm::ivec2 cell) const;
    /// Linear blend from the cold colour (heat −1) to the hot colour (heat +1), clamped.
    glm::vec4 GetHeatColor(float heat) const;
    static HeatmapLayer GetLaneLayerFromIndex(int index);
    static HeatmapLayer GetHomeTeamLayers();
    static HeatmapLayer GetAwayTeamLayers();

    /// The per-frame work, also run by Update: dynamic layers cleared, heat points applied, tiles refreshed.
    void UpdateHeatmap();

    /// The field geometry the grid is built over. Not owned; must outlive Initialize.
    void SetField(const IHeatmapField* field) { _field = field; }
    /// Gives `layer` (a single layer) a static set-up, before Initialize.
    void SetLayerSetup(HeatmapLayer layer, std::shared_ptr<BaseHeatmapLayerSetup> setup);
    bool IsInitialized() const { return isInitialized; }
    /// The value of one layer at one cell (0 for a cell off the grid or a layer that is not single).
    float LayerValue(HeatmapLayer layer, int x, int y) const;
    const std::vector<HeatmapSlice>& DebugSlices() const { return _CreatedDebugSlices; }
    HeatmapLayer DebugLayers() const { return _DebugLayers; }
    float MaxValue() const { return _MaxValue; }
    const std::vector<BaseHeatPoint*>& HeatPoints() const { return _HeatPoints; }
    /// A number that moves whenever the values of the layer of `bit` (0 … 31) may change: Initialize and
    /// every rebuild of a dynamic layer give it a new one, a frame that keeps the layer leaves it. Equal
    /// numbers from one map mean equal values. 0 for a bit out of range.
    std::uint64_t LayerVersion(int bit) const {
        return bit >= 0 && bit < kHeatmapLayerCount ? _layerVersions[static_cast<std::size_t>(bit)] : 0;
    }

    // Editor values.
    glm::vec2 _sliceSize{1.0f, 1.0f};
    glm::vec4 _hotColor{1.0f, 0.0f, 0.0f, 0.5f};
    glm::vec4 _coldColor{0.0f, 0.0f, 1.0f, 0.5f};
    /// Static layers by layer name ("Lane1") and their set-ups, as authored; joined to SetLayerSetup's at
    /// Initialize, which throws std::invalid_argument naming an unknown layer.
    std::map<std::string, std::shared_ptr<BaseHeatmapLayerSetup>> _layerSetupByName;

protected:
    void Update() override { UpdateHeatmap(); }

private:
    /// The value lists of a set of layers in ascending bit order, gathered once per query: Sum adds a
    /// cell's values in the same order as HeatSum, so both give the same float.
    struct LayerSet {
        /// Room for every layer and the zero list that pads the set to a multiple of four.
        std::array<const float*, kHeatmapLayerCount + 4> values;  // the first `padded` set by GatherLayers
        int count = 0;                                            // the layers of the set
        int padded = 0;  // count rounded up to four, the lists past count being all zeros
        /// Rounds the set up to four lists with `zeros`, a list of +0 as long as a layer.
        void PadWith(const float* zeros) {
            padded = (count + 3) / 4 * 4;
            for (int i = count; i < padded; ++i) {
                values[static_cast<std::size_t>(i)] = zeros;
            }
        }
        float Sum(int index) const {
            // A sum that starts at +0 is never −0, so the zeros added past the last layer leave it as
            // it is; four at a time, still one after another.
            float sum = 0.0f;
            for (int i = 0; i < padded; i += 4) {
                sum += values[i][index];
                sum += values[i + 1][index];
                sum += values[i + 2][index];
                sum += values[i + 3][index];
            }
            return sum;
        }
    };
    /// What UpdateHeatmap knows of one dynamic layer between frames.
    struct DynamicLayerState {
        glm::ivec2 dirtyMin{0};  // the cells written since the layer's last reset (inclusive)
        glm::ivec2 dirtyMax{-1};
        bool keyed = false;              // every point applied last frame gave a key
        std::vector<HeatPointKey> keys;  // those keys, in the order applied; this frame's written over them
        std::size_t count = 0;           // this frame's keys so far, while they are written
    };

    /// Cells summed at once by ScanCoolest; every layer's value list holds this many zeros past its last
    /// cell, so a run of lanes starting at any cell stays inside the list.
    static constexpr int kSumLanes = 8;
    static constexpr int kMaxScanRadius = 3;  // ScanCoolest's widest window: a row of it is one run

    int CellIndex(int x, int y) const { return y * _NumSlices.x + x; }
    /// GetSlicePosition without the virtual call.
    glm::vec3 CellCentre(int x, int y) const {
        const glm::vec2 size = _sliceSize * pitchScale;  // SliceSize, without the virtual call
        return {x * size.x + size.x / 2.0f - _HalfFieldSize.x, 0.0f,
                y * size.y + size.y / 2.0f - _HalfFieldSize.y};
    }
    float HeatSum(int index, HeatmapLayer layers) const;
    LayerSet GatherLayers(HeatmapLayer layers) const;
    std::uint32_t NextSearchStamp();
    /// One remembered path search: its ends, layers and multiplier, every cell whose heat it read with
    /// that heat, and its answer. The search reads nothing else, so while its layers keep their versions,
    /// or else each of those cells still holds the same heat, the answer is the same; Initialize forgets
    /// them all.
    struct PathMemo {
        int start = -1;
        int target = -1;
        HeatmapLayer layers = HeatmapLayer::None;
        std::uint32_t multiplier = 0;  // the float's bits
        std::uint64_t lastUse = 0;
        std::uint64_t version = 0;  // LatestVersion of its layers when it was filled
        std::vector<std::pair<int, float>> reads;  // the first readCount entries
        std::size_t readCount = 0;
        std::vector<glm::ivec2> path;
    };
    static constexpr int kPathMemos = 16;  // about one per footballer that searches
    /// The greatest LayerVersion among `layers`: versions come from one rising count, so it moves whenever
    /// any of them changes.
    std::uint64_t LatestVersion(HeatmapLayer layers) const;
    /// GetMovePath's answer, kept in a memo's storage: valid until the next search or Initialize.
    const std::vector<glm::ivec2>& SearchPath(const glm::vec3& originPos, HeatmapLayer layerFlags,
                                              const glm::vec3& targetPos, float heatMultiplier);
    /// The memo of exactly this search, or the least recently used one (with start −1) when none.
    PathMemo& FindPathMemo(int start, int target, HeatmapLayer layers, std::uint32_t multiplier);
    /// Sets every cell of the layer of `bit` written since its last reset back to 0.
    void ClearWritten(int bit);
    /// The first heat of the layer of `bit` this frame, in place of clearing it and applying `point`.
    void ReplaceHeat(const BaseHeatPoint& point, int bit);
    /// The layer bit `point` writes this frame, or -1 when it writes none or is no longer listed (`listed`:
    /// the list is known to be unchanged since the snapshot that holds `point`).
    int ApplicableBit(const BaseHeatPoint* point, bool listed) const;
    /// The cells of the (2·radius + 1)² window around `position` within `tolerance` of the running low;
    /// radius at most kMaxScanRadius, tolerance positive. True, `result` left empty, when `hold` (−1:
    /// none) is the index of one of those cells; otherwise false with them in `result`.
    bool ScanCoolest(const glm::vec3& position, int radius, float tolerance, HeatmapLayer layers,
                     std::vector<HeatmapData>& result, int hold = -1) const;
    /// ScanCoolest over the window from `min` to `max` (on the grid, not empty); kRows other than 0:
    /// exactly that many rows.
    template <int kRows>
    bool ScanWindow(glm::ivec2 min, glm::ivec2 max, float tolerance, HeatmapLayer layers,
                    std::vector<HeatmapData>& result, int hold) const;
    /// GatherLayers less the dynamic layers with no heat in the cells from `min` to `max` (inclusive): a
    /// dynamic layer holds 0 outside the cells written since its last reset, and a sum that adds a 0 is
    /// the same float as one that skips it.
    LayerSet GatherLayersIn(HeatmapLayer layers, glm::ivec2 min, glm::ivec2 max) const;
    void ApplyHeat(const BaseHeatPoint& point);
    /// ReplaceHeat (`first`) or ApplyHeat for a disc point of exactly the built-in kind with a falloff
    /// band, from its key of this frame, without asking the point.
    void WriteDisc(const HeatPointKey& key, int bit, bool first);
    void RefreshDebugSlices();
    void SetTilesVisible(bool visible);

    float pitchScale = 1.0f;
    glm::ivec2 _NumSlices{0, 0};
    glm::vec2 _HalfFieldSize{0.0f, 0.0f};
    float _SliceSizeMag = 0.0f;
    std::map<HeatmapLayer, std::shared_ptr<BaseHeatmapLayerSetup>> _layerSetup;
    HeatmapLayer _LayersToReset = HeatmapLayer::None;
    // Per dynamic layer: the written cells and last frame's heat point keys; reset by Initialize.
    std::array<DynamicLayerState, kHeatmapLayerCount> _dynamicLayers;
    std::array<std::uint64_t, kHeatmapLayerCount> _layerVersions{};  // see LayerVersion
    std::uint64_t _versionClock = 0;  // the latest version given to any layer; never goes back
    // Dynamic layers that held no point last frame and were kept: a frame passes them over unless a point
    // writes them. Reset by Initialize and whenever the point list changes during an update.
    std::uint32_t _quietLayers = 0;
    std::vector<float> _columnCentres;  // the x of every column's centre (and of the three past the last,
                                        // where a disc's run of four may reach) and the z of every row's, as
    std::vector<float> _rowCentres;     // CellCentre gives them; set by Initialize
    std::vector<BaseHeatPoint*> _pointSnapshot;  // UpdateHeatmap's copy of the point list, reused
    std::vector<int> _pointBits;                 // the snapshot's layer bits (−1: none), reused
    std::vector<int> _pointSlots;  // each one's key in its layer's keys (−1: none), reused
    // 1 for each disc of exactly the built-in kind in the snapshot, while the point list keeps the version.
    std::vector<std::uint8_t> _pointKinds;
    std::uint64_t _pointKindsVersion = ~std::uint64_t{0};
    HeatDisc _disc;  // WriteDisc's disc, its storage reused
    bool _updating = false;
    std::uint64_t _pointListVersion = 0;                          // counts joins and leaves of the point list
    std::array<std::vector<float>, kHeatmapLayerCount> _Heatmap;  // by layer bit, cell-index order
    std::vector<float> _zeroLayer;  // as long as a layer's list and all zeros: LayerSet's padding
    std::vector<HeatmapLayer> _HeatmapLayerArray;
    std::vector<BaseHeatPoint*> _HeatPoints;
    std::vector<HeatmapSlice> _CreatedDebugSlices;
    std::vector<PathfindData> _PathFindGridData;
    std::vector<std::uint64_t> _OpenList;  // the path search's heap of (f, cell index) keys, reused
    // The queries' storage, reused from call to call.
    mutable std::vector<float> _kernelSums;  // FindEmptySpace's table of cell sums
    mutable std::vector<float> _kernelRow;   // FindEmptySpace's kernel sums of one row
    // ScanCoolest's sums of a window, kSumLanes floats a row, and the bits of each row's cells kept.
    mutable std::vector<float> _scanSums;
    mutable std::vector<std::uint8_t> _scanKept;  // (at least a window's rows)
    std::vector<HeatmapData> _moveDirPoints;      // GetMoveDir's coolest cells
    std::uint32_t _searchStamp = 0;               // the number of the latest path search
    std::array<PathMemo, kPathMemos> _pathMemos;  // cleared by Initialize
    std::uint64_t _pathMemoUses = 0;
    HeatmapLayer _DebugLayers = HeatmapLayer::None;
    std::vector<HeatmapLayer> _activeDebugLayers;
    float _MaxValue = 0.0f;
    bool isInitialized = false;
    const IHeatmapField* _field = nullptr;

    ORVO_TYPE(Heatmap, Behaviour);
};

}  // namespace orvo::ai
