// Whole computer-against-computer matches on the real host with no window: the local client with the host
// inside, both sides' computer controllers and every teammate's graph over the heat map, 60 frames a second
// under a virtual clock. Reports match seconds simulated per wall second on one core and peak memory: over
// the whole match (its set-up, content loading and spawning included) and over its play alone (from the
// kick-off to the result), with the set-up's wall time apart. The harness counts only what the benchmark
// reads (the executed actions), not the per-frame figures of the lab and the tests.
//
// The process's first match also does the once-per-process work every later match finds done (each content
// file read and expanded, code and data brought into the caches): it is played once before the first measured
// match, unmeasured, and its own rate is reported on the first line as cold_match_s_per_wall_s (with its own
// cold_core_check_ms and cold_core_check_max_ms, below).
//
// A shared core can lose much of its issue rate to other work on the same physical core for seconds at a
// time, which slows this benchmark's tight, high-throughput code by as much while leaving latency-bound code
// nearly as fast. So the play is timed in slices of 10 match seconds, and between slices, with the clock
// stopped, a fixed run of independent integer work is timed: core_check_ms is the median of those checks and
// core_check_max_ms the slowest. On an uncontended core they come out close; a run whose checks come out well
// above the process's usual figure ran on a contended core, and its rates are the machine's rather than the
// match's.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "match/ai_wiring/computer_match_run.h"

namespace orvo::ai {
namespace {

using WallClock = std::chrono::steady_clock;

/// Wall milliseconds of a fixed run of eight independent integer chains (about 3 ms on an uncontended core
/// here).
double CoreCheckMs() {
    std::uint64_t a = 1, b = 2, c = 3, d = 4, e = 5, f = 6, g = 7, h = 8;
    const auto start = WallClock::now();
    for (std::uint64_t i = 0; i < 1'800'000; ++i) {
        a = a * 3 + i;
        b = b * 5 + i;
        c = c * 7 + i;
        d = d * 9 + i;
        e ^= e << 3;
        f ^= f >> 5;
        g += g >> 7;
        h += h << 1;
        // Keeps the chains in registers and apart, with no memory traffic.
        asm volatile("" : "+r"(a), "+r"(b), "+r"(c), "+r"(d), "+r"(e), "+r"(f), "+r"(g), "+r"(h));
    }
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

/// A whole match timed in slices, with a core check before each slice and after the last.
struct TimedMatch {
    double simulated = 0, played = 0;    // match seconds in all, and from the kick-off
    double setUpWall = 0, playWall = 0;  // wall seconds, checks left out
};

TimedMatch PlayTimedMatch(float difficulty, std::vector<double>& checks) {
    TimedMatch timed;
    checks.push_back(CoreCheckMs());
    const auto start = WallClock::now();
    ComputerMatchRun run(
        {.homeDifficulty = difficulty, .awayDifficulty = difficulty, .length = 120, .countPlay = false});
    run.RunUntil([&run] { return run.IsRunning(); }, 30);
    timed.setUpWall = std::chrono::duration<double>(WallClock::now() - start).count();
    const double setUpSimulated = run.SimulatedSeconds();
    // The same frames as one run to the result: slicing only stops the clock between frames.
    constexpr double kSlice = 10;
    for (double sliceEnd = setUpSimulated + kSlice; !run.Result().has_value(); sliceEnd += kSlice) {
        checks.push_back(CoreCheckMs());
        const auto sliceStart = WallClock::now();
        run.RunUntil(
            [&run, sliceEnd] { return run.Result().has_value() || run.SimulatedSeconds() >= sliceEnd; },
            kSlice + 1);
        timed.playWall += std::chrono::duration<double>(WallClock::now() - sliceStart).count();
        if (run.SimulatedSeconds() > setUpSimulated + 3600)
            break;  // as RunToResult, a match that never ends stops after an hour
    }
    checks.push_back(CoreCheckMs());
    timed.simulated = run.SimulatedSeconds();
    timed.played = run.SimulatedSeconds() - setUpSimulated;
    benchmark::DoNotOptimize(run.Counts().passes);
    return timed;
}

void ReportChecks(benchmark::State& state, const char* median, const char* slowest,
                  std::vector<double> checks) {
    std::sort(checks.begin(), checks.end());
    state.counters[median] = checks[checks.size() / 2];
    state.counters[slowest] = checks.back();
}

void BM_WholeRealMatch(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    const float difficulty = static_cast<float>(state.range(0)) / 2.0f;
    static bool warmedUp = false;
    if (!warmedUp) {
        warmedUp = true;
        std::vector<double> checks;
        const TimedMatch cold = PlayTimedMatch(difficulty, checks);
        const double wall = cold.setUpWall + cold.playWall;
        state.counters["cold_match_s_per_wall_s"] = wall > 0 ? cold.simulated / wall : 0;
        ReportChecks(state, "cold_core_check_ms", "cold_core_check_max_ms", checks);
    }
    double simulated = 0, played = 0, playWall = 0, setUpWall = 0;
    std::vector<double> checks;
    for (auto _ : state) {
        const TimedMatch timed = PlayTimedMatch(difficulty, checks);
        simulated += timed.simulated;
        played += timed.played;
        setUpWall += timed.setUpWall;
        playWall += timed.playWall;
    }
    ReportChecks(state, "core_check_ms", "core_check_max_ms", checks);
    // Both rates are over the steady clock's time, not the process's processor time (which a shared or
    // throttled core leaves short of the time the match took).
    const double wall = setUpWall + playWall;
    state.counters["match_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["play_s_per_wall_s"] = playWall > 0 ? played / playWall : 0;
    state.counters["setup_wall_ms"] = 1000 * setUpWall / static_cast<double>(state.iterations());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeRealMatch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace orvo::ai
