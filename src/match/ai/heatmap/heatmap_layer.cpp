/*
 * Translates between layer flags and their text names through one table, searched in order for a
 * name and indexed by bit for a layer. The list parser builds on the name lookup and adds group
 * words that stand for several bits.
 */
#include "match/ai/heatmap/heatmap_layer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace orvo::ai {

namespace {

// The position is the layer's bit number, so the order must follow the flags: "Lane1" at position
// 6 is bit 6.
constexpr std::array<std::string_view, kHeatmapLayerCount> kNames = {
    "Border",       "ToHomeGoal",   "ToAwayGoal",   "Ball",         "BallOffset",   "Defence",
    "Lane1",        "Lane2",        "Lane3",        "HomeP1",       "HomeP2",       "HomeP3",
    "HomeP4",       "AwayP1",       "AwayP2",       "AwayP3",       "AwayP4",       "Noise1",
    "Noise2",       "GoalKeeper",   "NegaBall",     "HomeWaitZone", "AwayWaitZone", "Unused_1",
    "HomeP1Target", "HomeP2Target", "HomeP3Target", "HomeP4Target", "AwayP1Target", "AwayP2Target",
    "AwayP3Target", "AwayP4Target",
};

}  // namespace

std::string_view HeatmapLayerName(HeatmapLayer layer) {
    const int bit = BitOfLayer(layer);
    return bit < 0 ? std::string_view() : kNames[bit];
}

HeatmapLayer HeatmapLayerFromName(std::string_view name) {
    for (int bit = 0; bit < kHeatmapLayerCount; ++bit) {
        if (kNames[bit] == name) {
            return LayerOfBit(bit);
        }
    }
    return HeatmapLayer::None;
}

HeatmapLayer ParseHeatmapLayers(std::string_view text) {
    // These masks rest on the same order: bits 9 to 12 are HomeP1 to HomeP4, 13 to 16 the Away
    // four, 24 to 31 the eight targets.
    constexpr std::uint32_t kHome = 0xF << 9, kAway = 0xF << 13, kTargets = 0xFFu << 24;
    std::uint32_t layers = 0;
    std::size_t start = 0;
    // The bound includes the end itself, so empty text or a trailing separator yields an empty
    // name and throws. "Ball,Lane1" reads 0 to 4, then 5 to 10, and start 11 ends the loop. Spaces
    // are not trimmed.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(",+", start), text.size());
        const std::string_view name = text.substr(start, end - start);
        const HeatmapLayer single = HeatmapLayerFromName(name);
        if (single != HeatmapLayer::None) {
            layers |= static_cast<std::uint32_t>(single);
        } else if (name == "Home") {
            layers |= kHome;
        } else if (name == "Away") {
            layers |= kAway;
        } else if (name == "Targets") {
            layers |= kTargets;
        } else {
            throw std::invalid_argument("heat-map layers \"" + std::string(text) + "\": no layer \"" +
                                        std::string(name) + "\"");
        }
        start = end + 1;
    }
    return static_cast<HeatmapLayer>(layers);
}

}  // namespace orvo::ai
