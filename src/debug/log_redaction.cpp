#include "debug/log_redaction.h"

#include <regex>

namespace orvo {

namespace {

// A key naming a secret (its own word or a part of a longer name: sessionToken, auth_ticket, LoginId),
// the separator with any quotes, and the value up to a quote, space or delimiter.
const std::regex& KeyedSecret() {
    static const std::regex pattern(
        R"(([A-Za-z0-9_\-]*(?:token|ticket|login[_\-]?id|password|passwd|secret|authorization|api[_\-]?key|cookie)[A-Za-z0-9_\-]*)("?\s*[:=]\s*"?))"
        R"(([^"\s,;&}\]\)]+))",
        std::regex::icase | std::regex::optimize);
    return pattern;
}

const std::regex& BearerSecret() {
    static const std::regex pattern(R"(\b(bearer|basic)(\s+)([A-Za-z0-9._~+/=\-]+))",
                                    std::regex::icase | std::regex::optimize);
    return pattern;
}

// A JSON Web Token wherever it stands, keyed or not: a header and a payload that are base64url JSON objects
// ("eyJ"), and a signature.
const std::regex& WebTokenSecret() {
    static const std::regex pattern(R"(()()\beyJ[A-Za-z0-9_\-]+\.eyJ[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]*)",
                                    std::regex::optimize);
    return pattern;
}

// Longer lines are cut: the matcher recurses per character, and no line of a log is read whole past this.
constexpr std::size_t kMaxLineLength = 8192;

}  // namespace

std::string RedactSecrets(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::string replacement = std::string("$1$2") + kRedacted;
    // Line by line, so that one long log never feeds the pattern matcher in a single piece.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
        std::string line(text.substr(start, stop - start));
        if (line.size() > kMaxLineLength)
            line = line.substr(0, kMaxLineLength) + " [line cut]\n";
        line = std::regex_replace(line, WebTokenSecret(), replacement);
        line = std::regex_replace(line, BearerSecret(), replacement);
        line = std::regex_replace(line, KeyedSecret(), replacement);
        result += line;
        start = stop;
    }
    return result;
}

}  // namespace orvo
