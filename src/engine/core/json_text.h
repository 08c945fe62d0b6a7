// Reading one JSON text whole with the JSON library, bounded while it is read. Include it only from the .cpp
// of a reader that already uses the library: it keeps the heavy header out of every other file.
#pragma once
#include <fmt/format.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvo {

/// What a JSON text failed on, with the place (a byte offset, a line and column, or the member) in the text.
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JsonTextLimits {
    std::size_t maxDepth;             // objects and arrays open at once
    bool refuseRepeatedNames = true;  // an object naming one member twice keeps only one of its values
};

/// `text` as one JSON value, all of it: what follows the value is an error, and so is a NUL byte anywhere
/// (the library would take it for the end of the text and accept what came before). Nesting deeper than
/// `limits.maxDepth` is refused as each container opens, by a count, so neither the check nor the parser
/// recurses. Throws JsonTextError naming the place.
template <typename Json = nlohmann::json>
Json ParseJsonText(std::string_view text, const JsonTextLimits& limits) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw JsonTextError(fmt::format("a NUL byte at offset {}", nul));
    }
    // The member names of each object open, innermost last; an array holds an unused entry.
    std::vector<std::unordered_set<std::string>> names;
    const auto check = [&](int depth, typename Json::parse_event_t event, Json& parsed) {
        using Event = typename Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (static_cast<std::size_t>(depth) + 1 > limits.maxDepth) {
                    throw JsonTextError(fmt::format("nested more than {} levels deep", limits.maxDepth));
                }
                names.emplace_back();
                break;
            case Event::object_end:
            case Event::array_end:
                names.pop_back();
                break;
            case Event::key:
                if (limits.refuseRepeatedNames && !names.empty() &&
                    !names.back().insert(parsed.template get<std::string>()).second) {
                    throw JsonTextError(fmt::format("the member \"{}\" appears twice in one object",
                                                    parsed.template get<std::string>().substr(0, 80)));
                }
                break;
            default:
                break;
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), check, true);
    } catch (const typename Json::exception& error) {
        // A syntax error, or a number past what a double holds. The library's message names the line, column
        // and what it last read, which is quoted with control characters escaped so that it forges no log
        // line.
        std::string message;
        for (const char c : std::string_view(error.what()).substr(0, 400)) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                message += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
            } else {
                message += c;
            }
        }
        throw JsonTextError(message);
    }
}

}  // namespace orvo
