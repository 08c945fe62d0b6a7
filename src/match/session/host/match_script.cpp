/*
 * Turns the text of a match script into a checked MatchScript, or throws std::invalid_argument
 * with a message meant for the script's writer. Load reads a bounded amount of a file and hands it
 * to Parse, which goes line by line and uses Number and Side for the operands. Checks that need
 * the whole script, and the sorting of events, wait until the last line has been read.
 */
#include "match/session/host/match_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvo {

namespace {

// Both bounds are inclusive. strtof stops at the first character it cannot use, so "12s" leaves
// end on the 's' and is refused. It does accept "nan" and "inf", which is why isfinite is asked
// too.
float Number(const std::string& text, float low, float high, int line, const char* what) {
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < low || value > high)
        throw std::invalid_argument(fmt::format("line {}: {} takes a number from {} to {}, not \"{}\"", line, what,
                                                low, high, text));
    return value;
}

TeamSide Side(const std::string& text, int line) {
    if (text == "home")
        return TeamSide::Home;
    if (text == "away")
        return TeamSide::Away;
    throw std::invalid_argument(fmt::format("line {}: the side is home or away, not \"{}\"", line, text));
}

}  // namespace

MatchScript MatchScript::Parse(const std::string& text) {
    if (text.size() > MaxBytes)
        throw std::invalid_argument(fmt::format("a match script is at most {} bytes", MaxBytes));
    MatchScript script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines are counted as well, so the number in an error matches what an
        // editor shows.
        ++number;
        if (auto hash = raw.find('#'); hash != std::string::npos)
            raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty())
            continue;
        const std::string& verb = parts[0];
        // The count includes the verb itself: "goal 12 home" has three parts.
        auto expect = [&](std::size_t count, const char* form) {
            if (parts.size() != count)
                throw std::invalid_argument(fmt::format("line {}: write \"{}\"", number, form));
        };
        if (verb == "length") {
            expect(2, "length SECONDS");
            script.lengthSeconds = Number(parts[1], 1, 3600, number, "length");
        } else if (verb == "kickoff") {
            expect(2, "kickoff SECONDS|forced");
            // An empty optional means that no taker is scripted, which differs from 0, a pass with
            // no wait.
            if (parts[1] == "forced")
                script.kickOffSeconds.reset();
            else
                script.kickOffSeconds = Number(parts[1], 0, 60, number, "kickoff");
        } else if (verb == "goal" || verb == "quit") {
            expect(3, verb == "goal" ? "goal SECONDS home|away" : "quit SECONDS home|away");
            // Tested before the event is added, so the 256th goal or quit is accepted and the
            // 257th refused.
            if (script.events.size() >= MaxEvents)
                throw std::invalid_argument(fmt::format("line {}: a script holds at most {} goals and quits", number,
                                                        MaxEvents));
            script.events.push_back({verb == "goal" ? Kind::Goal : Kind::Quit,
                                     Number(parts[1], 0, 3600, number, verb.c_str()), Side(parts[2], number)});
        } else {
            throw std::invalid_argument(
                fmt::format("line {}: unknown instruction \"{}\" (length, kickoff, goal, quit)", number, verb));
        }
    }
    // Checked after the loop because "length" may follow the events: "goal 50 home" and then
    // "length 40" is refused here. An event exactly at the end is allowed, and without a "length"
    // line the default of 60 s applies.
    for (const Event& event : script.events)
        if (event.matchSeconds > script.lengthSeconds)
            throw std::invalid_argument(fmt::format("an event at {} s lies after the match's end at {} s",
                                                    event.matchSeconds, script.lengthSeconds));
    // Stable, so events of the same second keep the order in which the script wrote them.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.matchSeconds < b.matchSeconds; });
    return script;
}

MatchScript MatchScript::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::invalid_argument(fmt::format("{}: cannot be read", path));
    std::string text;
    // One byte more than Parse allows: a file that is too long fills the extra byte and is refused
    // there, while no more than that is read into memory.
    text.resize(MaxBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the zero filling after a shorter file, which would otherwise be parsed as text.
    text.resize(static_cast<std::size_t>(file.gcount()));
    try {
        return Parse(text);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(fmt::format("{}: {}", path, error.what()));
    }
}

}  // namespace orvo
