#include "foundation/serialization/json_document.h"

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "foundation/serialization/serialization_error.h"
#include "foundation/utils/text_encoding.h"

namespace orvo::JsonCodec::detail {

/// Payload text as an error message quotes it: at most a line's worth, control characters escaped, so that
/// no payload can flood or forge a log line.
std::string Excerpt(std::string_view text, std::size_t longest) {
    std::string excerpt;
    for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            excerpt += fmt::format("\\x{:02x}", c);
        } else {
            excerpt += static_cast<char>(c);
        }
    }
    if (text.size() > longest) {
        excerpt += fmt::format("... ({} bytes)", text.size());
    }
    return TextEncoding::SanitizeUtf8(excerpt);
}

namespace {

/// The parser's own description whole, the text it last read as an excerpt.
SerializationError ParseFailure(std::string_view what) {
    constexpr std::string_view kLastRead = "; last read: ";
    const std::size_t at = what.find(kLastRead);
    std::string message = "The payload is not valid JSON: " + Excerpt(what.substr(0, at), 400);
    if (at != std::string_view::npos) {
        message += std::string(kLastRead) + Excerpt(what.substr(at + kLastRead.size()));
    }
    return SerializationError(message);
}

/// The exact integer that a number literal with a fraction or exponent denotes ("1.0", "25e1", "1.5e3"), when
/// it is one and fits 64 bits; negative zero stays a floating-point value so that its sign survives.
std::optional<Json> ExactInteger(std::string_view literal) {
    const bool negative = !literal.empty() && literal.front() == '-';
    if (negative) {
        literal.remove_prefix(1);
    }
    std::string digits;
    std::size_t at = 0;
    while (at < literal.size() && literal[at] >= '0' && literal[at] <= '9') {
        digits += literal[at++];
    }
    std::int64_t exponent = 0;
    if (at < literal.size() && literal[at] == '.') {
        ++at;
        while (at < literal.size() && literal[at] >= '0' && literal[at] <= '9') {
            digits += literal[at++];
            --exponent;
        }
    }
    if (at < literal.size() && (literal[at] == 'e' || literal[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < literal.size() && literal[at] == '-';
        if (at < literal.size() && (literal[at] == '-' || literal[at] == '+')) {
            ++at;
        }
        std::int64_t written = 0;
        while (at < literal.size() && literal[at] >= '0' && literal[at] <= '9') {
            written = std::min<std::int64_t>(written * 10 + (literal[at++] - '0'), 1'000'000'000);
        }
        exponent += negativeExponent ? -written : written;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return negative ? std::nullopt : std::optional<Json>(Json(std::uint64_t{0}));
    }
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (exponent < 0 || static_cast<std::int64_t>(digits.size()) + exponent > 20) {
        return std::nullopt;  // a fraction remains, or more digits than 64 bits hold
    }
    std::uint64_t value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc()) {
        return std::nullopt;
    }
    for (std::int64_t i = 0; i < exponent; ++i) {
        if (value > std::numeric_limits<std::uint64_t>::max() / 10) {
            return std::nullopt;
        }
        value *= 10;
    }
    if (!negative) {
        return Json(value);
    }
    constexpr std::uint64_t kLowest = std::uint64_t{1} << 63;  // the magnitude of the lowest int64
    if (value > kLowest) {
        return std::nullopt;
    }
    return Json(value == kLowest ? std::numeric_limits<std::int64_t>::min()
                                 : -static_cast<std::int64_t>(value));
}

/// Builds the document as the parser reports it, counting what it builds. The parser itself keeps no
/// recursion, so the depth limit bounds both the document and the reader that walks it.
class BoundedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    BoundedBuilder(Json& root, const ParseLimits& limits) : _root(root), _limits(limits) {}

    bool null() { return Add(Json()); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t& literal) {
        if (std::optional<Json> exact = ExactInteger(literal)) {
            return Add(std::move(*exact));
        }
        return Add(Json(value));
    }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    bool binary(binary_t&) {
        throw SerializationError("The payload is not valid JSON: it holds binary data.");
    }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(string_t& name) {
        _key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        throw ParseFailure(error.what());
    }

private:
    Json* Add(Json value) {
        if (++_values > _limits.maxValues) {
            throw SerializationError(
                fmt::format("The payload holds more than {} values: it is larger than any record.",
                            _limits.maxValues));
        }
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Json& parent = *_open.back();
        if (parent.is_array()) {
            auto& items = *parent.get_ptr<Json::array_t*>();
            items.push_back(std::move(value));
            return &items.back();
        }
        // Appended, never looked up: a repeated name is kept as written, and an object of n members costs n.
        auto& members = static_cast<Json::object_t::Container&>(*parent.get_ptr<Json::object_t*>());
        members.emplace_back(std::move(_key), std::move(value));
        return &members.back().second;
    }

    bool Open(Json container) {
        if (_open.size() >= _limits.maxDepth) {
            throw SerializationError(
                fmt::format("The payload is nested more than {} levels deep.", _limits.maxDepth));
        }
        // A container is only ever appended to while it is the innermost one open, so the pointer stays valid.
        _open.push_back(Add(std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    Json& _root;
    const ParseLimits& _limits;
    std::vector<Json*> _open;
    std::string _key;
    std::size_t _values = 0;
};

}  // namespace

Json ParseDocument(std::string_view text, const ParseLimits& limits) {
    // The parser takes a NUL byte for the end of the text, so it would accept what came before one.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw SerializationError(fmt::format("The payload is not valid JSON: a NUL byte at offset {}.", nul));
    }
    Json document;
    BoundedBuilder builder(document, limits);
    try {
        // Strict: the value is the whole text, so content after it is an error.
        Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true);
    } catch (const Json::exception& error) {
        throw ParseFailure(error.what());
    }
    return document;
}

}  // namespace orvo::JsonCodec::detail
