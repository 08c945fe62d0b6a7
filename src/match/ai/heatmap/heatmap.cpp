#include "match/ai/heatmap/heatmap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "match/ai/heatmap/heat_lanes.h"
#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/layer_setup.h"
#include "match/ai/shared/ai_math.h"

namespace orvo::ai {

ORVO_REGISTER(Heatmap) {
    type.Field("_sliceSize", &Heatmap::_sliceSize)
        .Field("_hotColor", &Heatmap::_hotColor)
        .Field("_coldColor", &Heatmap::_coldColor)
        .Field("_layerSetup", &Heatmap::_layerSetupByName);
}

namespace {

IHeatmap* g_currentHeatmap = nullptr;

/// Whether two keys hold the same bits (a key has no padding), without a call.
bool SameBits(const HeatPointKey& a, const HeatPointKey& b) {
    static_assert(sizeof(HeatPointKey) == 5 * sizeof(std::uint64_t));
    std::uint64_t x[5];
    std::uint64_t y[5];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3]) | (x[4] ^ y[4])) == 0;
}

/// Grows the written rectangle `writtenMin` … `writtenMax` (empty when min > max) to take in `min` … `max`.
void GrowWritten(glm::ivec2& writtenMin, glm::ivec2& writtenMax, glm::ivec2 min, glm::ivec2 max) {
    if (writtenMax.x < writtenMin.x) {
        writtenMin = min;
        writtenMax = max;
    } else {
        writtenMin = glm::min(writtenMin, min);
        writtenMax = glm::max(writtenMax, max);
    }
}

}  // namespace

IHeatmap* HeatmapLocator::Current() {
    return g_currentHeatmap;
}
void HeatmapLocator::SetCurrent(IHeatmap* heatmap) {
    g_currentHeatmap = heatmap;
}

Heatmap::~Heatmap() {
    for (BaseHeatPoint* point : _HeatPoints) {
        point->ForgetHeatmap(this);
    }
    if (HeatmapLocator::Current() == this) {
        HeatmapLocator::SetCurrent(nullptr);
    }
}

void Heatmap::SetLayerSetup(HeatmapLayer layer, std::shared_ptr<BaseHeatmapLayerSetup> setup) {
    if (BitOfLayer(layer) < 0) {
        throw std::invalid_argument(fmt::format("heat map layer set-up: {} is not a single layer",
                                                static_cast<std::uint32_t>(layer)));
    }
    if (setup == nullptr) {
        _layerSetup.erase(layer);
    } else {
        _layerSetup[layer] = std::move(setup);
    }
}

void Heatmap::Initialize() {
    if (_field == nullptr) {
        throw std::logic_error("heat map: Initialize needs the field geometry");
    }
    for (const auto& [name, setup] : _layerSetupByName) {
        const HeatmapLayer layer = HeatmapLayerFromName(name);
        if (layer == HeatmapLayer::None) {
            throw std::invalid_argument(fmt::format("heat map: _layerSetup names no layer \"{}\"", name));
        }
        if (setup != nullptr) {
            _layerSetup[layer] = setup;
        }
    }
    pitchScale = _field->PitchScale();
    for (auto& [layer, setup] : _layerSetup) {
        setup->Initalize(this, _field);
    }
    // Rebuilt whole, so a second call gives the same grid rather than a doubled layer list.
    _HeatmapLayerArray.clear();
    for (int bit = 0; bit < kHeatmapLayerCount; ++bit) {
        _HeatmapLayerArray.push_back(LayerOfBit(bit));
    }

    const glm::vec2 size = SliceSize();
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        throw std::invalid_argument(
            fmt::format("heat map: _sliceSize × pitchScale must be positive, is ({}, {})", size.x, size.y));
    }
    _SliceSizeMag = 0.5f * glm::length(size);
    const glm::vec2 pitch = _field->PitchSize();
    const double columns = std::ceil(static_cast<double>(pitch.x) / size.x);
    const double rows = std::ceil(static_cast<double>(pitch.y) / size.y);
    if (!(columns >= 1.0) || !(rows >= 1.0) || columns * rows > static_cast<double>(kMaxCells)) {
        throw std::invalid_argument(fmt::format(
            "heat map: pitch ({}, {}) over cells ({}, {}) gives {} × {} cells; 1 to {} are allowed", pitch.x,
            pitch.y, size.x, size.y, columns, rows, kMaxCells));
    }
    _NumSlices = {static_cast<int>(columns), static_cast<int>(rows)};
    _HalfFieldSize = 0.5f * glm::vec2(_NumSlices.x * size.x, _NumSlices.y * size.y);

    const int cells = _NumSlices.x * _NumSlices.y;
    _CreatedDebugSlices.clear();
    _PathFindGridData.clear();
    _CreatedDebugSlices.reserve(cells);
    _PathFindGridData.reserve(cells);
    _searchStamp = 0;
    for (PathMemo& memo : _pathMemos) {
        memo = PathMemo{};
    }
    _LayersToReset = HeatmapLayer::None;
    _quietLayers = 0;
    for (DynamicLayerState& state : _dynamicLayers) {
        state = DynamicLayerState{};
    }
    _columnCentres.resize(static_cast<std::size_t>(_NumSlices.x + kLanes - 1));
    _rowCentres.resize(static_cast<std::size_t>(_NumSlices.y));
    for (int x = 0; x < _NumSlices.x + kLanes - 1; ++x) {
        _columnCentres[static_cast<std::size_t>(x)] = CellCentre(x, 0).x;
    }
    for (int y = 0; y < _NumSlices.y; ++y) {
        _rowCentres[static_cast<std::size_t>(y)] = CellCentre(0, y).z;
    }
    for (int bit = 0; bit < kHeatmapLayerCount; ++bit) {
        _layerVersions[bit] = ++_versionClock;
        _Heatmap[bit].clear();
        _Heatmap[bit].reserve(cells);
        if (!_layerSetup.contains(LayerOfBit(bit))) {
            _LayersToReset |= LayerOfBit(bit);
        }
    }
    for (int y = 0; y < _NumSlices.y; ++y) {
        for (int x = 0; x < _NumSlices.x; ++x) {
            const glm::vec3 centre = GetSlicePosition(x, y);
            HeatmapSlice tile;
            tile.position = centre;
            tile.scale = {size.x, 1.0f, size.y};
            tile.color = GetHeatColor(0.0f);
            tile.label = "0.0";
            tile.visible = false;
            _CreatedDebugSlices.push_back(std::move(tile));
            PathfindData record;
            record.X = x;
            record.Y = y;
            _PathFindGridData.push_back(record);
            for (int bit = 0; bit < kHeatmapLayerCount; ++bit) {
                const auto found = _layerSetup.find(LayerOfBit(bit));
                const float value =
                    found == _layerSetup.end()
                        ? 0.0f
                        : found->second->GetSetupValue(x, y, _NumSlices.x, _NumSlices.y, centre);
                _Heatmap[bit].push_back(value);
            }
        }
    }
    for (std::vector<float>& values : _Heatmap) {
        // Zeros past the last cell, read by ScanCoolest's runs of lanes (a disc's runs of four may write
        // +0 over them, and nothing else).
        values.resize(static_cast<std::size_t>(cells) + kSumLanes, 0.0f);
    }
    _zeroLayer.assign(static_cast<std::size_t>(cells) + kSumLanes, 0.0f);
    isInitialized = true;
}

void Heatmap::RegisterHeatPoint(BaseHeatPoint* point) {
    if (point != nullptr && std::find(_HeatPoints.begin(), _HeatPoints.end(), point) == _HeatPoints.end()) {
        _HeatPoints.push_back(point);
        ++_pointListVersion;
    }
}

void Heatmap::DeregisterHeatPoint(BaseHeatPoint* point) {
    const auto found = std::find(_HeatPoints.begin(), _HeatPoints.end(), point);
    if (found != _HeatPoints.end()) {
        _HeatPoints.erase(found);
        ++_pointListVersion;
    }
}

float Heatmap::HeatSum(int index, HeatmapLayer layers) const {
    // Member layers only, in ascending bit order (the order of the layer array).
    float sum = 0.0f;
    for (auto bits = static_cast<std::uint32_t>(layers); bits != 0; bits &= bits - 1) {
        sum += _Heatmap[std::countr_zero(bits)][index];
    }
    return sum;
}

Heatmap::LayerSet Heatmap::GatherLayers(HeatmapLayer layers) const {
    LayerSet set;
    for (auto bits = static_cast<std::uint32_t>(layers); bits != 0; bits &= bits - 1) {
        set.values[set.count++] = _Heatmap[std::countr_zero(bits)].data();
    }
    set.PadWith(_zeroLayer.data());
    return set;
}

float Heatmap::LayerValue(HeatmapLayer layer, int x, int y) const {
    const int bit = BitOfLayer(layer);
    if (bit < 0 || !IsIndexValid({x, y})) {
        return 0.0f;
    }
    return _Heatmap[bit][CellIndex(x, y)];
}

int Heatmap::ApplicableBit(const BaseHeatPoint* point, bool listed) const {
    // Listed first: a point that left the list during this update may be gone already.
    if ((!listed && std::find(_HeatPoints.begin(), _HeatPoints.end(), point) == _HeatPoints.end()) ||
        !point->IsEnabled() || point->Heatmap() != this) {
        return -1;
    }
    return BitOfLayer(point->TargetLayer());
}

void Heatmap::ClearWritten(int bit) {
    DynamicLayerState& state = _dynamicLayers[bit];
    std::vector<float>& values = _Heatmap[bit];
    for (int y = state.dirtyMin.y; y <= state.dirtyMax.y; ++y) {
        const auto row = values.begin() + CellIndex(0, y);
        std::fill(row + state.dirtyMin.x, row + state.dirtyMax.x + 1, 0.0f);
    }
    state.dirtyMin = glm::ivec2(0);
    state.dirtyMax = glm::ivec2(-1);
}

void Heatmap::UpdateHeatmap() {
    if (!isInitialized || _updating) {
        return;  // a point's code may not rebuild the layers while they are being rebuilt
    }
    _updating = true;
    // A snapshot: a point may deregister itself (or another) while it is applied.
    _pointSnapshot.assign(_HeatPoints.begin(), _HeatPoints.end());
    const std::uint64_t listVersion = _pointListVersion;
    const auto dynamic = static_cast<std::uint32_t>(_LayersToReset);
    // A dynamic layer is rebuilt from 0 every frame; when every point writing it gives the same key as last
    // frame (and no other point joins or leaves), the rebuild would give the values it holds, so it keeps
    // them. This frame's keys are written over last frame's as they come, each compared first.
    std::uint32_t unkeyed = 0;
    std::uint32_t written = 0;  // the dynamic layers some point writes this frame
    std::uint32_t changed = 0;  // those where some key differs from last frame's in its place
    // Each point's layer bit, looked up again when applying only if a point's own code may run before
    // then (a kind the keys do not know, or a point on a static layer): the built-in kinds change nothing.
    // The snapshot and its side lists stay as they are until the next update (which cannot start during
    // this one), whatever a point's code does: their storage is read through local pointers.
    const std::size_t listed = _pointSnapshot.size();
    BaseHeatPoint* const* points = _pointSnapshot.data();
    _pointBits.resize(listed);
    _pointSlots.resize(listed);
    int* const pointBits = _pointBits.data();
    int* const pointSlots = _pointSlots.data();
    // Which of them are discs of exactly the built-in kind, kept from the last update that saw this list: a
    // listed point is the same live object (it leaves the list before it goes), and its kind is fixed.
    if (_pointKindsVersion != listVersion || _pointKinds.size() != listed) {
        _pointKinds.resize(listed);
        for (std::size_t i = 0; i < listed; ++i) {
            _pointKinds[i] = typeid(*points[i]) == typeid(CircularHeatPoint);
        }
        _pointKindsVersion = listVersion;
    }
    const std::uint8_t* const kinds = _pointKinds.data();
    // Whether the snapshot's point `i` is such a disc, asking the point only once the list has changed.
    const auto isDisc = [&](std::size_t i) {
        return _pointListVersion == listVersion ? kinds[i] != 0
                                                : typeid(*points[i]) == typeid(CircularHeatPoint);
    };
    bool ownCode = false;
    for (std::size_t i = 0; i < listed; ++i) {
        BaseHeatPoint* point = points[i];
        const int bit = ApplicableBit(point, _pointListVersion == listVersion);
        pointBits[i] = bit;
        pointSlots[i] = -1;
        if (bit < 0) {
            continue;
        }
        if ((dynamic & (1u << bit)) == 0) {
            ownCode = true;
            continue;
        }
        DynamicLayerState& state = _dynamicLayers[bit];
        if ((written & (1u << bit)) == 0) {
            written |= 1u << bit;
            state.count = 0;
        }
        HeatPointKey key;
        // The built-in disc's own key, taken directly for a point of exactly that kind (what the virtual
        // call would answer).
        bool gave = true;
        if (isDisc(i)) {
            key = static_cast<CircularHeatPoint*>(point)->KindKey();
        } else {
            gave = point->GetHeatKey(key);
        }
        if (gave) {
            const std::size_t slot = state.count++;
            if (slot < state.keys.size()) {
                // Compared bit for bit: a key of the same bits writes the very same floats (a kept layer
                // holds them, a rebuilt one gets them again), and the stored key is then this frame's.
                if (!SameBits(state.keys[slot], key)) {
                    changed |= 1u << bit;
                    state.keys[slot] = key;
                }
            } else {
                changed |= 1u << bit;
                state.keys.push_back(key);
            }
            pointSlots[i] = static_cast<int>(slot);
        } else {
            unkeyed |= 1u << bit;
            ownCode = true;
        }
    }
    // A quiet layer that no point writes would be kept again: only the others are looked at.
    std::uint32_t kept = dynamic & _quietLayers & ~written;
    std::uint32_t uncleared = 0;  // rebuilt layers not cleared yet: cleared when first written, or after
    for (std::uint32_t bits = dynamic & ~kept; bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        DynamicLayerState& state = _dynamicLayers[bit];
        const std::size_t count = (written & (1u << bit)) != 0 ? state.count : 0;
        const bool keyed = (unkeyed & (1u << bit)) == 0;
        // The same keys as last frame: as many, none differing in its place.
        if (keyed && state.keyed && (changed & (1u << bit)) == 0 && count == state.keys.size()) {
            kept |= 1u << bit;
            if (count == 0) {
                _quietLayers |= 1u << bit;
            }
            continue;
        }
        _quietLayers &= ~(1u << bit);
        uncleared |= 1u << bit;
        _layerVersions[bit] = ++_versionClock;
        state.keys.resize(count);  // this frame's keys only
        state.keyed = keyed;
    }
    // Discs written from their keys by WriteDisc: only while no point's own code runs, on a map of exactly
    // this kind (whose size and cell centres WriteDisc reads as the points would).
    const bool fastDiscs = !ownCode && typeid(*this) == typeid(Heatmap);
    for (std::size_t i = 0; i < listed; ++i) {
        BaseHeatPoint* point = points[i];
        const int bit = ownCode ? ApplicableBit(point, _pointListVersion == listVersion) : pointBits[i];
        if (bit < 0 || (kept & (1u << bit)) != 0) {
            continue;
        }
        const bool first = (uncleared & (1u << bit)) != 0;
        // The layer's first point this frame writes over what the layer held (or, when it cannot, is
        // added to the cleared layer).
        uncleared &= ~(1u << bit);
        if (fastDiscs && pointSlots[i] >= 0) {
            // No point's own code has run since the keys were taken, so this one still holds its key.
            const HeatPointKey& key = _dynamicLayers[bit].keys[static_cast<std::size_t>(pointSlots[i])];
            if (isDisc(i) && CircularHeatPoint::IsKeyOf(*static_cast<CircularHeatPoint*>(point), key) &&
                key.radius > 0.0f) {
                WriteDisc(key, bit, first);
                continue;
            }
        }
        if (first) {
            ReplaceHeat(*point, bit);
        } else {
            ApplyHeat(*point);
        }
    }
    for (std::uint32_t bits = uncleared; bits != 0; bits &= bits - 1) {
        ClearWritten(std::countr_zero(bits));  // rebuilt with no point
    }
    if (_pointListVersion != listVersion) {
        // A point joined or left during the update: a kept layer may hold a point that left, so
        // every layer is rebuilt next frame.
        for (DynamicLayerState& state : _dynamicLayers) {
            state.keyed = false;
        }
        _quietLayers = 0;
    }
    _updating = false;
    RefreshDebugSlices();
}

void Heatmap::WriteDisc(const HeatPointKey& key, int bit, bool first) {
    // What the point's GetPointMinMax and ReplaceHeat or AddHeat do, with the key's position, intensity
    // and radius (the point's own this frame), this map for the point's, and the cell centres from the
    // lists GetCellCentres copies.
    glm::ivec2 min{0};
    glm::ivec2 max{0};
    const glm::vec2 size = _sliceSize * pitchScale;  // SliceSize, and WorldToHeatmap of the position
    const glm::vec2 cell{(key.position.x + _HalfFieldSize.x) / size.x,
                         (key.position.z + _HalfFieldSize.y) / size.y};
    CircularHeatPoint::DiscRectangle(cell, size, key.radius, min, max);
    min = glm::clamp(min, glm::ivec2(0), _NumSlices - 1);
    max = glm::clamp(max, glm::ivec2(0), _NumSlices - 1);
    DynamicLayerState& state = _dynamicLayers[bit];
    std::vector<float>& values = _Heatmap[bit];
    if (max.x < min.x || max.y < min.y) {
        if (first) {
            ClearWritten(bit);  // an empty rectangle writes nothing
        }
        return;
    }
    _disc.Prepare(_columnCentres.data() + min.x, _rowCentres.data() + min.y, key.position, _SliceSizeMag,
                  key.radius, key.intensity, min, max, _NumSlices.x, values.size());
    if (first) {
        _disc.Replace(values.data(), _NumSlices.x, state.dirtyMin, state.dirtyMax);
        return;
    }
    GrowWritten(state.dirtyMin, state.dirtyMax, min, max);
    _disc.Add(values.data(), _NumSlices.x);
}

void Heatmap::ApplyHeat(const BaseHeatPoint& point) {
    const int bit = BitOfLayer(point.TargetLayer());
    if (bit < 0) {
        return;  // no list for an empty or combined target
    }
    glm::ivec2 min{0};
    glm::ivec2 max{0};
    point.GetPointMinMax(min, max);
    min = glm::clamp(min, glm::ivec2(0), _NumSlices - 1);
    max = glm::clamp(max, glm::ivec2(0), _NumSlices - 1);
    if (max.x < min.x || max.y < min.y) {
        return;  // an empty rectangle writes nothing
    }
    DynamicLayerState& state = _dynamicLayers[bit];
    GrowWritten(state.dirtyMin, state.dirtyMax, min, max);
    point.AddHeat(_Heatmap[bit], min, max, _NumSlices.x);
    if ((static_cast<std::uint32_t>(_LayersToReset) & (1u << bit)) == 0) {
        // A static layer keeps what is added to it: its version moves with every addition, as a rebuilt
        // layer's does when it changes, so remembered paths over it are searched again.
        _layerVersions[bit] = ++_versionClock;
    }
}

void Heatmap::ReplaceHeat(const BaseHeatPoint& point, int bit) {
    glm::ivec2 min{0};
    glm::ivec2 max{0};
    point.GetPointMinMax(min, max);
    min = glm::clamp(min, glm::ivec2(0), _NumSlices - 1);
    max = glm::clamp(max, glm::ivec2(0), _NumSlices - 1);
    DynamicLayerState& state = _dynamicLayers[bit];
    if (max.x < min.x || max.y < min.y ||
        !point.ReplaceHeat(_Heatmap[bit], min, max, _NumSlices.x, state.dirtyMin, state.dirtyMax)) {
        ClearWritten(bit);
        ApplyHeat(point);
    }
}

void Heatmap::RefreshDebugSlices() {
    if (_DebugLayers == HeatmapLayer::None) {
        _MaxValue = 0.0f;  // no layer shown: every tile's sum is 0
        return;
    }
    _activeDebugLayers.clear();
    for (HeatmapLayer layer : _HeatmapLayerArray) {
        if ((layer & _DebugLayers) != HeatmapLayer::None) {
            _activeDebugLayers.push_back(layer);
        }
    }
    float running = 0.0f;
    if (_activeDebugLayers.empty()) {
        _MaxValue = 0.0f;  // every tile's sum is 0: nothing to show or normalise
        return;
    }
    for (int index = 0; index < static_cast<int>(_CreatedDebugSlices.size()); ++index) {
        float sum = 0.0f;
        for (HeatmapLayer layer : _activeDebugLayers) {
            sum += _Heatmap[BitOfLayer(layer)][index];
        }
        HeatmapSlice& tile = _CreatedDebugSlices[index];
        if (tile.visible) {
            // The previous frame's maximum normalises the colour; while it is 0 (the first frame, an empty
            // layer, or sums that are all 0 or below) the sum is shown as it stands instead of dividing by 0.
            const float shown = _MaxValue > 0.0f ? sum / _MaxValue : sum;
            tile.color = GetHeatColor(shown);
            tile.label = fmt::format("{:.2f}", sum);
        }
        running = std::max(running, sum);
    }
    _MaxValue = running;
}

glm::vec4 Heatmap::GetHeatColor(float heat) const {
    const float t = std::clamp((heat + 1.0f) / 2.0f, 0.0f, 1.0f);
    return _coldColor + (_hotColor - _coldColor) * (std::isnan(t) ? 0.5f : t);
}

void Heatmap::SetTilesVisible(bool visible) {
    for (HeatmapSlice& tile : _CreatedDebugSlices) {
        tile.visible = visible;
    }
}

void Heatmap::ToggleHeatMapVisible(bool visible) {
    SetTilesVisible(visible);
}

void Heatmap::ToggleDebugLayer(HeatmapLayer layers) {
    _DebugLayers = _DebugLayers ^ layers;
    SetTilesVisible(_DebugLayers != HeatmapLayer::None);
}

void Heatmap::SetDebugLayer(HeatmapLayer layers) {
    _DebugLayers = layers;
    SetTilesVisible(_DebugLayers != HeatmapLayer::None);
}

glm::vec2 Heatmap::WorldToHeatmap(const glm::vec3& position) const {
    const glm::vec2 size = SliceSize();
    return {(position.x + _HalfFieldSize.x) / size.x, (position.z + _HalfFieldSize.y) / size.y};
}

glm::ivec2 Heatmap::WorldToHeatmapIndex(const glm::vec3& position) const {
    const glm::vec2 cell = WorldToHeatmap(position);
    // Saturated, so a far-off or NaN position reads as off the grid rather than overflowing.
    const auto toInt = [](float value) {
        if (std::isnan(value)) {
            return -1;
        }
        return static_cast<int>(std::clamp(std::floor(static_cast<double>(value)), -1e9, 1e9));
    };
    return {toInt(cell.x), toInt(cell.y)};
}

glm::vec3 Heatmap::GetSlicePosition(int x, int y) const {
    return CellCentre(x, y);
}

void Heatmap::GetCellCentres(int x0, int x1, float* xs, int y0, int y1, float* zs) const {
    // Copied from the grid's own lists where the range lies on the grid, worked out past its edges.
    if (x0 >= 0 && x1 < _NumSlices.x) {
        std::copy(_columnCentres.begin() + x0, _columnCentres.begin() + x1 + 1, xs);
    } else {
        for (int x = x0; x <= x1; ++x) {
            xs[x - x0] = CellCentre(x, y0).x;
        }
    }
    if (y0 >= 0 && y1 < _NumSlices.y) {
        std::copy(_rowCentres.begin() + y0, _rowCentres.begin() + y1 + 1, zs);
    } else {
        for (int y = y0; y <= y1; ++y) {
            zs[y - y0] = CellCentre(x0, y).z;
        }
    }
}

glm::vec3 Heatmap::GetSlicePosition(int index) const {
    if (index < 0 || index >= static_cast<int>(_CreatedDebugSlices.size())) {
        throw std::out_of_range(fmt::format("heat map: no cell of index {} (the grid has {})", index,
                                            _CreatedDebugSlices.size()));
    }
    return _CreatedDebugSlices[index].position;
}

bool Heatmap::IsIndexValid(glm::ivec2 cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < _NumSlices.x && cell.y < _NumSlices.y;
}

HeatmapLayer Heatmap::GetLaneLayerFromIndex(int index) {
    switch (index) {
        case 0:
            return HeatmapLayer::Lane1;
        case 1:
            return HeatmapLayer::Lane2;
        case 2:
            return HeatmapLayer::Lane3;
        default:
            return HeatmapLayer::None;
    }
}

HeatmapLayer Heatmap::GetHomeTeamLayers() {
    return HeatmapLayer::HomeP1 | HeatmapLayer::HomeP2 | HeatmapLayer::HomeP3 | HeatmapLayer::HomeP4;
}

HeatmapLayer Heatmap::GetAwayTeamLayers() {
    return HeatmapLayer::AwayP1 | HeatmapLayer::AwayP2 | HeatmapLayer::AwayP3 | HeatmapLayer::AwayP4;
}

}  // namespace orvo::ai
