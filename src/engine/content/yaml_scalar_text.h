// The text-level rules of the quick YAML reader: which bytes it may read at all, and the quoted scalars
// with their escapes. Each answers false where the full reader must decide.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvo::content_detail {

/// Only tabs, carriage returns and other control bytes, a byte order mark, the Unicode line breaks and
/// bytes that are not UTF-8 need the full reader's care: plain text is everything else.
bool PlainText(std::string_view text);

/// A quoted scalar on one line starting at `pos` (its opening quote): its text in `out`, and `pos` left
/// after the closing quote. False when it runs on over lines, is not closed or holds an escape the full
/// reader must judge.
bool ReadQuotedScalar(std::string_view text, std::size_t& pos, std::string& out);

/// One escape of a double-quoted scalar, `pos` at the character after the backslash: appended to `out` and
/// `pos` left after it; false for an unknown escape or one that names no character.
bool ReadEscape(std::string_view text, std::size_t& pos, std::string& out);

}  // namespace orvo::content_detail
