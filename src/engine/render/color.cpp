/*
 * Converts colours from HTML text and to a packed 32-bit integer. Malformed text yields an empty
 * optional, and components outside 0..1 are clamped before packing.
 */
#include "engine/render/color.h"

#include <cmath>

namespace orvo {

static int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    float components[4] = {0, 0, 0, 1};
    // The length check leaves whole digit pairs, so i + 1 stays in range. "#FF8000" gives 1,
    // 128/255 and 0, and alpha keeps its preset 1.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        components[c] = (high * 16 + low) / 255.0f;
    }
    return Color{components[0], components[1], components[2], components[3]};
}

static std::uint32_t ToByte(float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

ORVO_REGISTER(Color) {
    type.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
}

// Red lands in the lowest byte, the reverse of Hex(): opaque red packs to 0xFF0000FF.
std::uint32_t Color::ToRgba8() const {
    return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16) | (ToByte(a) << 24);
}

}  // namespace orvo
