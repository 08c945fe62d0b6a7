/*
 * Tallies a picture's pixels by coarsened colour in a single pass, takes the largest tally as the
 * background, and words the result as one line.
 */
#include "apps/orvo-lab/picture_summary.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/render/image.h"

namespace orvo::lab {

PictureSummary SummarizePicture(const Image& picture) {
    PictureSummary summary;
    const std::size_t pixels = static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    // An empty picture keeps both figures at 0 and never reaches the division by the pixel count.
    if (pixels == 0)
        return summary;
    std::unordered_map<std::uint16_t, std::size_t> counts;
    const std::uint8_t* bytes = picture.Pixels();
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = bytes + i * 4;
        // Packs three 5-bit channels into 15 bits and ignores the fourth byte: 255, 128, 7 becomes
        // 31, 16, 0, which is key 32256.
        const auto key = static_cast<std::uint16_t>(((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3));
        ++counts[key];
    }
    std::size_t commonest = 0;
    for (const auto& [key, count] : counts)
        commonest = std::max(commonest, count);
    summary.colours = static_cast<int>(counts.size());
    // Multiplying before dividing keeps the fraction: 370 of 1000 pixels gives 37, not 0.
    summary.coveredPercent = static_cast<int>((pixels - commonest) * 100 / pixels);
    return summary;
}

std::string FormatPictureSummary(const PictureSummary& summary) {
    return fmt::format("picture of {} colours, {} % covered", summary.colours, summary.coveredPercent);
}

}  // namespace orvo::lab
