// Text helpers. Positions are byte offsets into UTF-8 text; searches compare exactly (letter case counts).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvo::StringExtensions {

/// The text without its punctuation characters (the Unicode categories Pc, Pd, Ps, Pe, Pi, Pf and Po),
/// everything else in order. Ill-formed UTF-8 is kept as it is.
std::string StripPunctuations(std::string_view text);

/// (s, e): s is just after the first `start` found from `startIndex`, e the first `end` found from s;
/// (-1, -1) when start is absent, (s, -1) when end is. Throws std::out_of_range when startIndex is past the
/// end.
std::pair<int, int> GetIndexOfFirstBetween(std::string_view input, std::string_view start,
                                           std::string_view end, int startIndex);
std::pair<int, int> GetIndexOfFirstBetween(std::string_view input, char start, char end, int startIndex);

/// The text between the first `start` and the next `end`; none when either is missing.
std::optional<std::string> GetBetween(std::string_view input, std::string_view start, std::string_view end);
std::optional<std::string> GetBetween(std::string_view input, char start, char end);

/// Every text between a `start` and the next `end`, scanning on from each end found (so one marker can close
/// a piece and open the next). Throws std::invalid_argument for an empty start, which would never advance.
std::vector<std::string> GetAllBetween(std::string_view input, std::string_view start, std::string_view end);
std::vector<std::string> GetAllBetween(std::string_view input, char start, char end);

/// The input without its last `length` bytes; empty when length is at least the input's length.
std::string RemoveEnd(std::string_view input, std::size_t length);
/// The text without the last occurrence of `search`; unchanged when absent or when search is empty.
std::string RemoveLast(std::string_view text, std::string_view search);
/// Removes the first occurrence of `search` again and again until none is left (a removal may form a new
/// one). Throws std::invalid_argument for an empty search, which is found everywhere and would never end.
std::string RemoveAll(std::string_view text, std::string_view search);

}  // namespace orvo::StringExtensions
