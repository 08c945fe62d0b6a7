/*
 * Turns UTF-8, UTF-16 and UTF-32 bytes into well-formed UTF-8, putting U+FFFD where the input
 * can't be decoded instead of failing. SequenceLength judges UTF-8 input one sequence at a time
 * for both the validity check and the repair. The wider encodings are assembled by ReadUnit and
 * encoded again by AppendUtf8, which is also where surrogates and out-of-range values are caught.
 * DecodeWithByteOrderMark picks the decoder and strips the mark first; the decoders themselves
 * keep a mark as ordinary text. The functions share no state.
 */
#include "foundation/utils/text_encoding.h"

namespace orvo::TextEncoding {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// The length of the well-formed sequence at `i`, or 0 when it is ill-formed; then `skip` is the length of
/// its maximal valid prefix (at least 1), which becomes one U+FFFD.
std::size_t SequenceLength(std::string_view s, std::size_t i, char32_t& codePoint, std::size_t& skip) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    skip = 1;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    // Narrowing the second byte is enough to refuse overlong forms (E0 80, F0 80), surrogates (ED
    // A0) and values above U+10FFFF (F4 90); later bytes need only the 10xxxxxx pattern.
    std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for a length of 2, 3 or 4.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) {
            return 0;
        }
        const std::uint8_t next = byte(i + k);
        const bool fits = k == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
        if (!fits) {
            return 0;
        }
        value = (value << 6) | (next & 0x3F);
        // Counts only bytes that fitted, so the byte that broke the sequence is examined again as
        // a possible lead: E2 82 41 gives skip 2, then a plain 'A'.
        skip = k + 1;
    }
    codePoint = value;
    return length;
}

// The caller guarantees `at + width` lies within `bytes` and a width of at most 4. Bytes 12 34
// read as 0x1234 big-endian and 0x3412 little-endian.
std::uint32_t ReadUnit(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width,
                       bool bigEndian) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < width; ++k) {
        std::uint32_t b = bytes[at + k];
        value |= bigEndian ? b << (8 * (width - 1 - k)) : b << (8 * k);
    }
    return value;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = kReplacement;
    }
    // Each branch is the shortest form for its range; U+20AC takes the third and becomes E2 82 AC.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view text) {
    char32_t ignored = 0;
    std::size_t skip = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = SequenceLength(text, i, ignored, skip);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    std::string out;
    // Only a starting capacity: a single bad byte grows into the three bytes of U+FFFD.
    out.reserve(text.size() + 8);
    char32_t codePoint = 0;
    std::size_t skip = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = SequenceLength(text, i, codePoint, skip);
        if (length == 0) {
            AppendUtf8(out, kReplacement);
            i += skip;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    return SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 2 <= bytes.size(); i += 2) {
        char32_t unit = ReadUnit(bytes, i, 2, bigEndian);
        // A high surrogate without a low one after it falls through alone, and the unit that
        // followed is then decoded on its own. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 4 <= bytes.size()) {
            char32_t low = ReadUnit(bytes, i + 2, 2, bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, unit);  // a lone surrogate turns into U+FFFD there
    }
    if (i < bytes.size()) {
        AppendUtf8(out, kReplacement);
    }
    return out;
}

std::string DecodeUtf32(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4) {
        AppendUtf8(out, ReadUnit(bytes, i, 4, bigEndian));
    }
    // One to three leftover bytes give a single U+FFFD.
    if (i < bytes.size()) {
        AppendUtf8(out, kReplacement);
    }
    return out;
}

std::string DecodeWithByteOrderMark(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        return DecodeUtf8(bytes.subspan(3));
    }
    // Must be tested before the UTF-16 mark FF FE, which is its prefix. UTF-16 little-endian text
    // that starts with U+0000 after its mark is therefore read as UTF-32.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
        return DecodeUtf32(bytes.subspan(4), false);
    }
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
        return DecodeUtf32(bytes.subspan(4), true);
    }
    if (StartsWith(bytes, {0xFF, 0xFE})) {
        return DecodeUtf16(bytes.subspan(2), false);
    }
    if (StartsWith(bytes, {0xFE, 0xFF})) {
        return DecodeUtf16(bytes.subspan(2), true);
    }
    return DecodeUtf8(bytes);
}

}  // namespace orvo::TextEncoding
