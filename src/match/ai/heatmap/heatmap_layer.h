// The heat map's 32 single-bit layers; a set of layers is the bitwise or of its members.
#pragma once
#include <bit>
#include <cstdint>
#include <string_view>

#include "match/core/shared/match_enums.h"

namespace orvo::ai {

// The match's own layer enumeration; its bit operators come with it.
using ::orvo::HeatmapLayer;

inline constexpr int kHeatmapLayerCount = 32;

constexpr HeatmapLayer operator^(HeatmapLayer a, HeatmapLayer b) {
    return static_cast<HeatmapLayer>(static_cast<std::uint32_t>(a) ^ static_cast<std::uint32_t>(b));
}
/// True when `set` holds every layer of `layers` (and `layers` is not empty).
constexpr bool HasLayers(HeatmapLayer set, HeatmapLayer layers) {
    return layers != HeatmapLayer::None && (set & layers) == layers;
}
/// The layer of bit `bit` (0 = Border … 31 = AwayP4Target).
constexpr HeatmapLayer LayerOfBit(int bit) {
    return static_cast<HeatmapLayer>(1u << bit);
}
/// The bit of a single layer, or -1 when `layer` is empty or a combination.
constexpr int BitOfLayer(HeatmapLayer layer) {
    // By the lowest bit, which compiles to a bit scan and a shift: a test of a single bit becomes a
    // population count, which many targets do bit by bit.
    const auto value = static_cast<std::uint32_t>(layer);
    if (value == 0) {
        return -1;
    }
    const int bit = std::countr_zero(value);
    return value == 1u << bit ? bit : -1;
}

/// The name of a single layer ("Lane1"); empty for an empty set or a combination.
std::string_view HeatmapLayerName(HeatmapLayer layer);
/// The single layer of that name; None for an unknown name.
HeatmapLayer HeatmapLayerFromName(std::string_view name);
/// A set of layers written as names joined by ',' or '+' ("Ball+HomeP1Target"); "Home" and "Away" stand for a
/// side's four player layers and "Targets" for all eight target layers. Throws std::invalid_argument naming
/// the first unknown or empty name.
HeatmapLayer ParseHeatmapLayers(std::string_view text);

}  // namespace orvo::ai
