// orvo-lab match --computer both: a whole single-player match on the local client with the host inside,
// under a virtual clock, with the computer's controllers on both sides. Prints the computer's actions, how
// often the attackers of the side in possession stood ahead of the ball against behind it, how far each
// footballer ran while uncontrolled, how often a stray-ball chaser got the loose ball, and the result.
// orvo-lab match --computer practice: the same counts on the tests' practice pitch, whose stand-in host
// plays open play without the real host's footballers.
#include "apps/orvo-lab/match_computer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "match/ai/practice_match.h"
#include "match/ai_wiring/computer_match_run.h"
#include "match/session/host/headless_match.h"

namespace orvo::lab {

namespace {

/// The line the lab's tests read: the side on the ball has its attackers ahead of the ball more often than
/// behind it.
void PrintAheadVerdict(long ahead, long behind) {
    std::printf("  attackers ahead of the ball: %s\n", ahead > behind ? "yes" : "no");
}

/// The practice pitch's stand-in host: the computer's decisions and the teammates' graphs over the heat map,
/// with footballers that move by their input and a ball that flies, bounces and is picked up.
int RunPracticeMatch(const ai::ComputerMatchRun::Options& options) {
    Log::SetMinimumLevel(LogLevel::Error);
    auto start = std::chrono::steady_clock::now();
    ai::testing::PracticeMatch match(options.homeDifficulty, options.seed);
    match.Run(options.length);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ai::testing::PracticeCounts& c = match.Counts();
    std::printf("practice: computer against computer, difficulty %.2f, seed %u, %.1f s of match time in %.1f s\n",
                options.homeDifficulty, options.seed, match.SimulatedSeconds(), wall);
    std::printf("  kick-offs %d, passes %d, tackles %d (%d won), shots %d, saves %d, score %d - %d\n", c.kickOffs,
                c.passes, c.tackles, c.successfulTackles, c.shots, c.saves, c.goals[0], c.goals[1]);
    long samples = c.aheadSamples + c.behindSamples;
    std::printf("  attackers of the side in possession ahead of the ball %ld, behind %ld (%.0f%% ahead)\n",
                c.aheadSamples, c.behindSamples, samples > 0 ? 100.0 * c.aheadSamples / samples : 0.0);
    PrintAheadVerdict(c.aheadSamples, c.behindSamples);
    return 0;
}

void PrintCovered(const std::vector<ai::FootballerCovered>& covered) {
    std::string list;
    int moved = 0;
    for (const ai::FootballerCovered& f : covered) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "%s%s%s %.1f m", list.empty() ? "" : ", ",
                      f.side == TeamSide::Home ? "Home" : "Away",
                      f.goalkeeper ? "GK" : std::to_string(f.index).c_str(), f.metres);
        list += entry;
        moved += f.metres > 1.0f ? 1 : 0;
    }
    std::printf("  %s uncontrolled footballer moved (%d of %zu more than 1 m): %s\n",
                moved == static_cast<int>(covered.size()) && moved > 0 ? "every" : "not every", moved,
                covered.size(), list.c_str());
}

bool ParseDifficulty(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && value >= 0 && value <= 1;
}

}  // namespace

int RunComputerMatch(const std::vector<std::string>& arguments) {
    ai::ComputerMatchRun::Options options;
    options.length = 120;
    bool practice = false;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            std::fprintf(stderr, "match: %s needs a value\n", name.c_str());
            return 2;
        }
        const std::string& value = arguments[i + 1];
        bool ok = true;
        if (name == "--computer") {
            ok = value == "both" || value == "practice";
            practice = value == "practice";
        } else if (name == "--difficulty") {
            ok = ParseDifficulty(value, options.homeDifficulty);
            options.awayDifficulty = options.homeDifficulty;
        } else if (name == "--home-difficulty") {
            ok = ParseDifficulty(value, options.homeDifficulty);
        } else if (name == "--away-difficulty") {
            ok = ParseDifficulty(value, options.awayDifficulty);
        } else if (name == "--seed") {
            char* end = nullptr;
            unsigned long seed = std::strtoul(value.c_str(), &end, 10);
            ok = !value.empty() && *end == '\0' && seed <= 0xFFFFFFFFul;
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (name == "--length") {
            char* end = nullptr;
            long seconds = std::strtol(value.c_str(), &end, 10);
            ok = *end == '\0' && seconds >= 1 && seconds <= 3600;
            options.length = static_cast<int>(seconds);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr,
                         "match: bad option %s %s (--computer both|practice, --difficulty 0..1, --home-difficulty 0..1, "
                         "--away-difficulty 0..1, --length 1..3600, --seed N)\n",
                         name.c_str(), value.c_str());
            return 2;
        }
    }
    if (practice)
        return RunPracticeMatch(options);
    Log::SetMinimumLevel(LogLevel::Warning);
    auto start = std::chrono::steady_clock::now();
    ai::ComputerMatchRun run(options);
    bool ended = run.RunToResult();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ai::ComputerMatchCounts& c = run.Counts();
    std::printf("match: computer against computer, difficulty %.2f - %.2f, %.1f s of match time in %.1f s\n",
                options.homeDifficulty, options.awayDifficulty, run.SimulatedSeconds(), wall);
    // The controlled footballers' executed actions. A slide resolves again on every contact while it lasts,
    // so the result's TotalTackles below counts more than the tackles started here.
    std::printf("  first pass %.1f s after the kick-off; executed by the controlled footballers: passes %d, tackles %d, "
                "shots %d (ball passes %d, shots %d)\n",
                c.firstPassAt - c.openPlayAt, c.passes, c.tackles, c.shots, c.ballPasses, c.ballShots);
    long samples = c.aheadSamples + c.behindSamples;
    std::printf("  attackers of the side in possession ahead of the ball %ld, behind %ld (%.0f%% ahead)\n",
                c.aheadSamples, c.behindSamples, samples > 0 ? 100.0 * c.aheadSamples / samples : 0.0);
    PrintAheadVerdict(c.aheadSamples, c.behindSamples);
    PrintCovered(c.covered);
    std::printf("  stray balls reached by the chaser %d (of %d loose balls with a chaser)\n", c.strayBallsReached,
                c.strayBalls);
    if (!ended || !run.Result()) {
        std::fprintf(stderr, "match: the match did not end\n");
        return 1;
    }
    std::printf("%s", FormatGameplayResult(*run.Result()).c_str());
    return 0;
}

}  // namespace orvo::lab
