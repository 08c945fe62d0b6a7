/*
 * Holds log lines about peers to a budget of tokens that refills with time, and escapes peer text
 * byte by byte.
 */
#include "engine/net/peer_log.h"

#include <algorithm>

#include <fmt/format.h>

namespace orvo {

bool LogBudget::Allow(double now, std::uint64_t& suppressed) {
    // A time that stands still or goes back adds no tokens and leaves _last alone.
    if (now > _last) {
        // At perSecond 2, a gap of 0.25 s adds half a token, up to _burst.
        _tokens = std::min(_burst, _tokens + (now - _last) * _perSecond);
        _last = now;
    }
    if (_tokens < 1) {
        ++_held;
        return false;
    }
    _tokens -= 1;
    suppressed = _held;
    _held = 0;
    return true;
}

std::string EscapeForLog(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t shown = std::min(text.size(), maxBytes);
    out.reserve(shown + 8);
    for (std::size_t i = 0; i < shown; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // A newline becomes the four characters \x0a, so the text stays on one line.
            out += fmt::format("\\x{:02x}", c);
        }
    }
    if (shown < text.size())
        out += "...";
    return out;
}

}  // namespace orvo
