// The heat map's 32 single-bit layers; a set of layers is the bitwise or of its members.
#pragma once
#include <cstdint>
#include <string_view>

namespace orvo::ai {

enum class HeatmapLayer : std::uint32_t {
    None = 0,
    Border = 1u << 0,
    ToHomeGoal = 1u << 1,
    ToAwayGoal = 1u << 2,
    Ball = 1u << 3,
    BallOffset = 1u << 4,
    Defence = 1u << 5,
    Lane1 = 1u << 6,
    Lane2 = 1u << 7,
    Lane3 = 1u << 8,
    HomeP1 = 1u << 9,
    HomeP2 = 1u << 10,
    HomeP3 = 1u << 11,
    HomeP4 = 1u << 12,
    AwayP1 = 1u << 13,
    AwayP2 = 1u << 14,
    AwayP3 = 1u << 15,
    AwayP4 = 1u << 16,
    Noise1 = 1u << 17,
    Noise2 = 1u << 18,
    GoalKeeper = 1u << 19,
    NegaBall = 1u << 20,
    HomeWaitZone = 1u << 21,
    AwayWaitZone = 1u << 22,
    Unused_1 = 1u << 23,
    HomeP1Target = 1u << 24,
    HomeP2Target = 1u << 25,
    HomeP3Target = 1u << 26,
    HomeP4Target = 1u << 27,
    AwayP1Target = 1u << 28,
    AwayP2Target = 1u << 29,
    AwayP3Target = 1u << 30,
    AwayP4Target = 1u << 31,
};

inline constexpr int kHeatmapLayerCount = 32;

constexpr HeatmapLayer operator|(HeatmapLayer a, HeatmapLayer b) {
    return static_cast<HeatmapLayer>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr HeatmapLayer operator&(HeatmapLayer a, HeatmapLayer b) {
    return static_cast<HeatmapLayer>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr HeatmapLayer operator^(HeatmapLayer a, HeatmapLayer b) {
    return static_cast<HeatmapLayer>(static_cast<std::uint32_t>(a) ^ static_cast<std::uint32_t>(b));
}
constexpr HeatmapLayer& operator|=(HeatmapLayer& a, HeatmapLayer b) {
    return a = a | b;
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
    const auto value = static_cast<std::uint32_t>(layer);
    if (value == 0 || (value & (value - 1)) != 0) {
        return -1;
    }
    int bit = 0;
    while ((value >> bit) != 1u) {
        ++bit;
    }
    return bit;
}

/// The name of a single layer ("Lane1"); empty for an empty set or a combination.
std::string_view HeatmapLayerName(HeatmapLayer layer);
/// The single layer of that name; None for an unknown name.
HeatmapLayer HeatmapLayerFromName(std::string_view name);

}  // namespace orvo::ai
