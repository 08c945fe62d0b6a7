// A scripted match for headless runs: its length, how soon each kick-off is taken, and the goals and
// quits at given seconds of the match clock. One instruction a line; '#' starts a comment:
//   length 60        match seconds (1 to 3600)
//   kickoff 0.5      seconds into each kick-off before the taker passes (without it the host forces it at 5 s)
//   goal 12 home     a goal by home (or away) once the match clock shows 12 s elapsed
//   quit 40 away     away's user asks to leave at 40 s
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "match/core/shared/match_enums.h"

namespace orvo {

struct MatchScript {
    enum class Kind { Goal, Quit };
    struct Event {
        Kind kind = Kind::Goal;
        float matchSeconds = 0;
        TeamSide side = TeamSide::Home;
    };
    static constexpr std::size_t MaxEvents = 256;
    static constexpr std::size_t MaxBytes = 64 * 1024;

    float lengthSeconds = 60;
    std::optional<float> kickOffSeconds = 0.5f;
    std::vector<Event> events;  // in match-clock order

    /// Throws std::invalid_argument naming the line and what is wrong with it.
    static MatchScript Parse(const std::string& text);
    /// Reads and parses a file; errors name the file.
    static MatchScript Load(const std::string& path);
};

}  // namespace orvo
