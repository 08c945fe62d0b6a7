// Byte-to-text conversions for bodies and payloads that arrive from outside: every result is valid UTF-8.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvo::TextEncoding {

/// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

/// `bytes` as UTF-8 with every ill-formed sequence replaced by U+FFFD.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes);
std::string SanitizeUtf8(std::string_view text);

/// UTF-16 little- or big-endian code units to UTF-8; unpaired surrogates and a trailing odd byte become
/// U+FFFD.
std::string DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian);
/// UTF-32 code units to UTF-8; values that are no scalar value and trailing bytes become U+FFFD.
std::string DecodeUtf32(std::span<const std::uint8_t> bytes, bool bigEndian);

/// Appends the UTF-8 form of one scalar value (U+FFFD for a surrogate or a value above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

/// Text from bytes that may begin with a byte-order mark (UTF-8, UTF-16 or UTF-32, either order); UTF-8
/// without.
std::string DecodeWithByteOrderMark(std::span<const std::uint8_t> bytes);

}  // namespace orvo::TextEncoding
