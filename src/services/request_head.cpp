/*
 * Works on HTTP request heads as plain text, without touching a socket. FindHeadEnd tells when a
 * head is complete, ParseRequestHead then turns it into method, path, body framing and range
 * count, and WithContentLength writes a head with new framing. Header names are compared without
 * regard to case.
 */
#include "services/request_head.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orvo {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool NameIs(std::string_view name, std::string_view wanted) {
    // The sizes are compared first because std::equal reads `wanted` for as many characters as
    // `name` has. The casts are needed since std::tolower is undefined for negative char values.
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

/// "bytes=0-1, 5-" names two ranges; an empty element between commas names none.
std::size_t CountRanges(std::string_view value) {
    std::size_t count = 0;
    bool inRange = false;
    // Without a '=' find gives npos, and npos + 1 wraps to 0, so the whole value is counted.
    for (char c : value.substr(std::min(value.find('=') + 1, value.size()))) {
        if (c == ',') {
            inRange = false;
        } else if (c != ' ' && c != '\t' && !inRange) {
            // Counts at the first character of an element: "bytes=0-1,,5-" counts at '0' and at
            // '5', giving 2.
            inRange = true;
            ++count;
        }
    }
    return count;
}

}  // namespace

std::optional<std::size_t> FindHeadEnd(std::string_view bytes) {
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return end + 4;
}

std::string WithContentLength(std::string_view head, std::size_t length) {
    std::string rewritten;
    std::size_t start = 0;
    std::size_t lineEnd = 0;
    // An empty line has lineEnd == start and ends the loop before it is copied; the new header and
    // a fresh empty line follow below.
    while ((lineEnd = head.find("\r\n", start)) != std::string_view::npos && lineEnd > start) {
        const std::string_view line = head.substr(start, lineEnd + 2 - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !NameIs(line.substr(0, colon), "Transfer-Encoding")) {
            rewritten.append(line);
        }
        start = lineEnd + 2;
    }
    rewritten += "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    return rewritten;
}

std::optional<RequestHead> ParseRequestHead(std::string_view head) {
    RequestHead parsed;
    std::size_t lineEnd = head.find("\r\n");
    if (lineEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    // One space alone, as in "GET /", makes both positions equal: the version is missing.
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace ||
        !requestLine.substr(lastSpace + 1).starts_with("HTTP/1.")) {
        return std::nullopt;
    }
    parsed.method = std::string(requestLine.substr(0, firstSpace));
    const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    // "/a?b=1" gives "/a"; without a '?' find gives npos and the whole target is kept.
    parsed.path = std::string(target.substr(0, target.find('?')));

    std::size_t start = lineEnd + 2;
    while ((lineEnd = head.find("\r\n", start)) != std::string_view::npos && lineEnd > start) {
        const std::string_view line = head.substr(start, lineEnd - start);
        start = lineEnd + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        if (NameIs(name, "Content-Length")) {
            std::uint64_t length = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            // from_chars stops at the first character that is no digit, so "12x" leaves `end`
            // short of the value's end. A sign or a number above 64 bits sets the error, and a
            // second header is refused even if it repeats the same number.
            if (error != std::errc() || end != value.data() + value.size() || value.empty() ||
                parsed.contentLength) {
                return std::nullopt;
            }
            parsed.contentLength = length;
        } else if (NameIs(name, "Transfer-Encoding")) {
            // The whole value must match, so a list such as "gzip, chunked" is refused too.
            if (!NameIs(value, "chunked")) {
                return std::nullopt;
            }
            parsed.chunked = true;
        } else if (NameIs(name, "Range")) {
            parsed.ranges += CountRanges(value);
        }
    }
    if (parsed.chunked && parsed.contentLength) {
        return std::nullopt;  // two framings: a request smuggling attempt or a broken client
    }
    return parsed;
}

}  // namespace orvo
