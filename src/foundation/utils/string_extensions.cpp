#include "foundation/utils/string_extensions.h"

#include <stdexcept>

#include "foundation/utils/text_encoding.h"

namespace orvo::StringExtensions {
namespace {

bool IsPunctuation(char32_t c) {
    if (c < 0x80) {
        return std::string_view("!\"#%&'()*,-./:;?@[\\]_{}").find(static_cast<char>(c)) !=
               std::string_view::npos;
    }
    switch (c) {
        case 0xA1:
        case 0xA7:
        case 0xAB:
        case 0xB6:
        case 0xB7:
        case 0xBB:
        case 0xBF:
            return true;
        case 0x2044:
        case 0x2052:
            return false;  // mathematical symbols inside the punctuation block
        case 0x3030:
        case 0x303D:
        case 0x30A0:
        case 0x30FB:
        case 0xFF3F:
        case 0xFF5B:
        case 0xFF5D:
            return true;
        default:
            break;
    }
    return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x2E00 && c <= 0x2E4F) ||
           (c >= 0x3001 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011) || (c >= 0x3014 && c <= 0x301F) ||
           (c >= 0xFF01 && c <= 0xFF03) || (c >= 0xFF05 && c <= 0xFF0A) || (c >= 0xFF0C && c <= 0xFF0F) ||
           (c >= 0xFF1A && c <= 0xFF1B) || (c >= 0xFF1F && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF3D) ||
           (c >= 0xFF5F && c <= 0xFF65);
}

/// Decodes one well-formed sequence at `i`; 0 when ill-formed.
std::size_t Decode(std::string_view text, std::size_t i, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || i + length > text.size() || !TextEncoding::IsValidUtf8(text.substr(i, length))) {
        return 0;
    }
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
    if (startIndex < 0 || static_cast<std::size_t>(startIndex) > input.size()) {
        throw std::out_of_range("The start index " + std::to_string(startIndex) + " lies outside the text.");
    }
    const std::size_t found = input.find(start, static_cast<std::size_t>(startIndex));
    if (found == std::string_view::npos) {
        return {-1, -1};
    }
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
    for (std::size_t at = result.find(search); at != std::string::npos; at = result.find(search)) {
        result.erase(at, search.size());
    }
    return result;
}

}  // namespace orvo::StringExtensions
