/*
 * Screens raw bytes for the simple subset of UTF-8 and reads one-line quoted scalars out of it.
 * ReadQuotedScalar walks the characters and hands each backslash in double quotes to ReadEscape,
 * which turns hexadecimal digits into a code point and writes it as UTF-8. The readers share a
 * position that moves forward as they consume text, and they append to `out` without clearing it.
 * After a false answer both may already have changed, so a caller that tries another way must
 * restore them itself.
 */
#include "engine/content/yaml_scalar_text.h"

namespace orvo::content_detail {
namespace {

// Writes one code point in one to four bytes, the lead byte holding the top bits and each further
// byte six more. U+00E9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29). The code must be at most
// 0x10FFFF, which Hex ensures for escapes.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// The value of `digits` hexadecimal digits at `pos`, or -1 when they are not all there or name no
/// character.
std::int64_t Hex(std::string_view text, std::size_t& pos, int digits) {
    // Eight digits fill these 32 bits exactly, so the longest escape cannot overflow. The wider
    // signed return type keeps -1 apart from every code.
    std::uint32_t code = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = pos < text.size() ? text[pos] : '\0';
        ++pos;
        const int value = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (value < 0) {
            return -1;
        }
        code = code * 16 + static_cast<std::uint32_t>(value);
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return -1;
    }
    return code;
}

}  // namespace

bool ReadEscape(std::string_view text, std::size_t& pos, std::string& out) {
    // At the end of the text this is a NUL character, not the digit '0', so it falls to the
    // default case and fails.
    const char c = pos < text.size() ? text[pos] : '\0';
    ++pos;
    switch (c) {
        case '0':
            out += '\0';
            return true;
        case 'a':
            out += '\a';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'v':
            out += '\v';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 'e':
            out += '\x1B';
            return true;
        case ' ':
        case '"':
        case '/':
        case '\\':
            out += c;
            return true;
        case 'N':
            AppendUtf8(out, 0x85);
            return true;
        case '_':
            AppendUtf8(out, 0xA0);
            return true;
        case 'L':
            AppendUtf8(out, 0x2028);
            return true;
        case 'P':
            AppendUtf8(out, 0x2029);
            return true;
        case 'x':
        case 'u':
        case 'U': {
            // The digits name a code point, not a raw byte: \xE9 appends the two bytes of U+00E9.
            const std::int64_t code = Hex(text, pos, c == 'x' ? 2 : c == 'u' ? 4 : 8);
            if (code < 0) {
                return false;
            }
            AppendUtf8(out, static_cast<std::uint32_t>(code));
            return true;
        }
        default:
            return false;
    }
}

bool PlainText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // The line feed is the one control character let through.
            if ((c < 0x20 && c != '\n') || c == 0x7F) {
                return false;
            }
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only start overlong forms and 0x80 to 0xBF are continuation bytes,
        // so they get length 0. Bytes above 0xF4 get 3 here and are refused by the next test.
        const int length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // The length is checked against the text before the loop below reads the continuation
        // bytes.
        if (length == 0 || c > 0xF4 || i + length > text.size()) {
            return false;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. The
        // bytes E2 80 A8 thus add up to 0x2028, which is refused below.
        std::uint32_t code = c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0x85 ||
            code == 0x2028 || code == 0x2029 || code == 0xFEFF) {
            return false;
        }
        i += length;
    }
    return true;
}

// `pos` must be inside the text, as the opening quote is read without a bounds check; that
// character also decides which rules apply.
bool ReadQuotedScalar(std::string_view text, std::size_t& pos, std::string& out) {
    const char quote = text[pos];
    ++pos;
    for (;;) {
        const char c = pos < text.size() ? text[pos] : '\0';
        if (c == '\n' || c == '\0') {
            return false;  // runs on over lines, or is not closed
        }
        ++pos;
        if (c == quote) {
            // In single quotes a doubled quote stands for one, so 'it''s' gives it's.
            if (quote == '\'' && pos < text.size() && text[pos] == '\'') {
                out += '\'';
                ++pos;
                continue;
            }
            return true;
        }
        // ReadEscape consumes the character after the backslash, so \" does not close the scalar.
        // In single quotes a backslash is ordinary text.
        if (c == '\\' && quote == '"') {
            if (!ReadEscape(text, pos, out)) {
                return false;
            }
        } else {
            out += c;
        }
    }
}

}  // namespace orvo::content_detail
