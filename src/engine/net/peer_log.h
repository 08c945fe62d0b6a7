// What the runner writes to its log about peers: a budget of lines, so a flood of bad packets cannot
// flood the log, and peer text made safe to print.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace orvo {

/// Lets `burst` lines through at once and one more every `1 / perSecond` seconds after that; the
/// lines held back are counted and reported with the next one let through.
class LogBudget {
public:
    LogBudget(double burst, double perSecond) : _burst(burst), _perSecond(perSecond), _tokens(burst) {}
    /// Whether a line may be written at `now` (seconds); `suppressed` receives how many were held back
    /// since the last one that was.
    bool Allow(double now, std::uint64_t& suppressed);

private:
    double _burst;
    double _perSecond;
    double _tokens;
    double _last = 0;
    std::uint64_t _held = 0;
};

/// Peer text as it may appear in a log line: printable ASCII stays, quotes, backslashes and every other
/// byte become escapes, and the result is cut at `maxBytes` input bytes (marked "...").
std::string EscapeForLog(std::string_view text, std::size_t maxBytes = 64);

}  // namespace orvo
