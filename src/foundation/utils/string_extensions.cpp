/*
 * Strips punctuation from UTF-8 text and cuts out or removes pieces by exact search.
 * StripPunctuations decodes one character at a time and looks it up in a table of ranges. The
 * marker functions all rest on GetIndexOfFirstBetween, whose -1 results become an empty optional
 * in GetBetween and the end of the scan in GetAllBetween. The char overloads forward to the string
 * ones.
 */
#include "foundation/utils/string_extensions.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "foundation/utils/punctuation_table.h"
#include "foundation/utils/text_encoding.h"

namespace orvo::StringExtensions {
namespace {

/// Whether `c` is of a punctuation category (Pc, Pd, Ps, Pe, Pi, Pf, Po).
bool IsPunctuation(char32_t c) {
    const std::span<const PunctuationRange> ranges = PunctuationRanges();
    // Finds the first range that starts after c, so only the range before it can hold c. This
    // needs the ranges sorted and not overlapping. With 10-12 and 20-25, c = 15 steps back to
    // 10-12 and fails the test against 12.
    const auto after =
        std::upper_bound(ranges.begin(), ranges.end(), c,
                         [](char32_t code, const PunctuationRange& r) { return code < r.first; });
    return after != ranges.begin() && c <= std::prev(after)->last;
}

/// Decodes one well-formed sequence at `i`; 0 when ill-formed.
std::size_t Decode(std::string_view text, std::size_t i, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    // A stray continuation byte has length 0, and a sequence cut off by the end of the text is
    // refused before its bytes are read.
    if (length == 0 || i + length > text.size() || !TextEncoding::IsValidUtf8(text.substr(i, length))) {
        return 0;
    }
    // The mask keeps the lead byte's payload bits, and each later byte adds six. E2 80 94 gives 2,
    // then 0x80, then 0x2014.
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    return length;
}

}  // namespace

std::string StripPunctuations(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        std::size_t length = Decode(text, i, c);
        if (length == 0) {
            // Copies a single byte and tries again at the next, so a bad byte cannot take a
            // well-formed character with it.
            out += text[i++];
            continue;
        }
        if (!IsPunctuation(c)) {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::pair<int, int> GetIndexOfFirstBetween(std::string_view input, std::string_view start,
                                           std::string_view end, int startIndex) {
    // An index equal to the size is allowed and searches the empty rest.
    if (startIndex < 0 || static_cast<std::size_t>(startIndex) > input.size()) {
        throw std::out_of_range("The start index " + std::to_string(startIndex) + " lies outside the text.");
    }
    const std::size_t found = input.find(start, static_cast<std::size_t>(startIndex));
    if (found == std::string_view::npos) {
        return {-1, -1};
    }
    // For "a[b]c" with "[" and "]", s is 2 and e is 3.
    const std::size_t s = found + start.size();
    const std::size_t e = input.find(end, s);
    return {static_cast<int>(s), e == std::string_view::npos ? -1 : static_cast<int>(e)};
}

std::pair<int, int> GetIndexOfFirstBetween(std::string_view input, char start, char end, int startIndex) {
    return GetIndexOfFirstBetween(input, std::string_view(&start, 1), std::string_view(&end, 1), startIndex);
}

std::optional<std::string> GetBetween(std::string_view input, std::string_view start, std::string_view end) {
    const auto [s, e] = GetIndexOfFirstBetween(input, start, end, 0);
    if (s == -1 || e == -1) {
        return std::nullopt;
    }
    // The end was searched from s, so e - s cannot be negative; adjacent markers give an empty
    // string, not nullopt.
    return std::string(input.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)));
}

std::optional<std::string> GetBetween(std::string_view input, char start, char end) {
    return GetBetween(input, std::string_view(&start, 1), std::string_view(&end, 1));
}

std::vector<std::string> GetAllBetween(std::string_view input, std::string_view start, std::string_view end) {
    if (start.empty()) {
        throw std::invalid_argument("GetAllBetween needs a non-empty start marker.");
    }
    std::vector<std::string> pieces;
    int from = 0;
    for (;;) {
        // For "|a|b|" with "|" as both markers this yields "a" and "b"; the last "|" opens a piece
        // that has no end, which stops the scan.
        const auto [s, e] = GetIndexOfFirstBetween(input, start, end, from);
        if (s == -1 || e == -1) {
            return pieces;
        }
        pieces.emplace_back(input.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)));
        from = e;  // the end marker may open the next piece
    }
}

std::vector<std::string> GetAllBetween(std::string_view input, char start, char end) {
    return GetAllBetween(input, std::string_view(&start, 1), std::string_view(&end, 1));
}

std::string RemoveEnd(std::string_view input, std::size_t length) {
    // The comparison comes first because the unsigned subtraction would wrap for a larger length.
    return length >= input.size() ? std::string() : std::string(input.substr(0, input.size() - length));
}

std::string RemoveLast(std::string_view text, std::string_view search) {
    const std::size_t at = search.empty() ? std::string_view::npos : text.rfind(search);
    std::string result(text);
    if (at != std::string_view::npos) {
        result.erase(at, search.size());
    }
    return result;
}

std::string RemoveAll(std::string_view text, std::string_view search) {
    if (search.empty()) {
        throw std::invalid_argument(
            "RemoveAll needs a non-empty search text: the empty text is found everywhere.");
    }
    std::string result(text);
    // Searches from the beginning each time, since a removal can join text before the cut: taking
    // "ab" out of "aabb" leaves "ab", then nothing. Each pass shortens the text, so the loop ends.
    for (std::size_t at = result.find(search); at != std::string::npos; at = result.find(search)) {
        result.erase(at, search.size());
    }
    return result;
}

}  // namespace orvo::StringExtensions
