// Linear RGBA colour, components 0..1.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/type_info.h"

namespace orvo {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    /// 0xRRGGBB, opaque.
    static constexpr Color Hex(std::uint32_t rgb) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
    }
    /// "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> ParseHtml(std::string_view text);

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    /// Each component scaled to 0..255, rounded, clamped.
    std::uint32_t ToRgba8() const;

    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    ORVO_STRUCT(Color)
};

}  // namespace orvo
