/*
 * Checks BitOfLayer against a table of raw masks, then as the inverse of LayerOfBit for bits 0 up
 * to kHeatmapLayerCount.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "match/ai/heatmap/heatmap_layer.h"

namespace orvo::ai {
namespace {

TEST(HeatmapLayer, BitOfASingleLayerAndNoneForAnEmptySetOrACombination) {
    struct Case {
        std::uint32_t layers;
        int bit;
    };
    // 0x80000001 sets bits 0 and 31, so a scan stopping at the first set bit would give 0 or 31,
    // not -1.
    const Case cases[] = {{0u, -1}, {1u, 0},           {1u << 9, 9},      {1u << 31, 31},
                          {3u, -1}, {0x80000001u, -1}, {0xFFFFFFFFu, -1}, {(1u << 24) | (1u << 25), -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(BitOfLayer(static_cast<HeatmapLayer>(c.layers)), c.bit) << std::hex << c.layers;
    }
    for (int bit = 0; bit < kHeatmapLayerCount; ++bit) {
        EXPECT_EQ(BitOfLayer(LayerOfBit(bit)), bit);
    }
}

}  // namespace
}  // namespace orvo::ai
