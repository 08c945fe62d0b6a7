#include "match/ai/heatmap/heatmap_layer.h"

#include <array>

namespace orvo::ai {

namespace {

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

}  // namespace orvo::ai
