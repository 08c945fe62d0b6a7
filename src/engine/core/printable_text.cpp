/*
 * Escape does the work for the three public functions: it takes the text one code point at a time,
 * with DecodeUtf8 measuring each, and appends either the original bytes or an escape. Mode decides
 * how newlines, tabs, backslashes and quotes come out.
 */
#include "engine/core/printable_text.h"

#include <fmt/format.h>

namespace orvo {
namespace {

/// The length of the well-formed UTF-8 sequence at the start of `text` and its code point; 0 when the bytes
/// there are not one (overlong forms and surrogates included).
std::size_t DecodeUtf8(std::string_view text, char32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so `text` must not be empty; Escape's loop condition sees to
    // that.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // `least` is the smallest code point that needs this length. The bytes C0 AF decode to
        // 0x2F, below 0x80, and are refused as overlong.
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = (point << 6) | (byte(i) & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

/// Characters that break a line or change how the text around them is shown.
bool IsFormatBreaking(char32_t point) {
    return (point >= 0x80 && point <= 0x9F) || point == 0x2028 || point == 0x2029 ||
           (point >= 0x200E && point <= 0x200F) || (point >= 0x202A && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069) || point == 0x061C || point == 0xFEFF;
}

enum class Mode { Quoted, Log };

std::string Escape(std::string_view text, Mode mode) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = DecodeUtf8(text, point);
        if (length == 0) {
            out += fmt::format("\\x{:02X}", static_cast<unsigned char>(text.front()));
            // Dropping a single byte lets decoding resume at the next one, so a valid character
            // after a broken lead byte is kept.
            text.remove_prefix(1);
            continue;
        }
        if (mode == Mode::Log && point == '\n') {
            // The indent marks a continuation: text after a line break inside a message cannot
            // start at column zero.
            out += "\n    ";
        } else if (mode == Mode::Log && point == '\t') {
            out += '\t';
        } else if (point == '\n') {
            out += "\\n";
        } else if (point == '\r') {
            out += "\\r";
        } else if (point == '\t') {
            out += "\\t";
        } else if (point < 0x20 || point == 0x7F) {
            out += fmt::format("\\x{:02X}", static_cast<unsigned>(point));
        } else if (IsFormatBreaking(point)) {
            out += fmt::format("\\u{{{:04X}}}", static_cast<unsigned>(point));
        } else if (mode == Mode::Quoted && (point == '\\' || point == '"')) {
            out += '\\';
            out += static_cast<char>(point);
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    return Escape(text, Mode::Quoted);
}

std::string QuotedText(std::string_view text) {
    return "\"" + Escape(text, Mode::Quoted) + "\"";
}

std::string LogSafeText(std::string_view text) {
    return Escape(text, Mode::Log);
}

}  // namespace orvo
