// Parsing JSON text into a document whose size is bounded while it is read. Internal to the JSON reader: with
// json_codec.cpp, the only file that includes the JSON library.
#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace orvo::JsonCodec::detail {

/// Members keep their order, and every member of an object is kept, a repeated name included: a dictionary
/// key that repeats a format marker ("$type") stays an entry of its own.
using Json = nlohmann::ordered_json;

struct ParseLimits {
    std::size_t maxDepth;   // objects and arrays open at once
    std::size_t maxValues;  // values of every kind, containers included
};

/// Payload text as an error message quotes it: at most a line's worth, control characters escaped, so that
/// no payload can flood or forge a log line.
std::string Excerpt(std::string_view text, std::size_t longest = 120);

/// The JSON value that is the whole of `text` (content after it, or a NUL byte anywhere, is an error). A number written with a fraction or
/// an exponent whose value is a whole number within 64 bits becomes that integer, exactly. Throws
/// SerializationError for malformed text and as soon as a limit is passed.
Json ParseDocument(std::string_view text, const ParseLimits& limits);

}  // namespace orvo::JsonCodec::detail
