// Whole computer-against-computer matches on the real host with no window: the local client with the host
// inside, both sides' computer controllers and every teammate's graph over the heat map, 60 frames a second
// under a virtual clock. Reports match seconds simulated per wall second on one core and peak memory: over the
// whole match (its set-up, content loading and spawning included) and over its play alone (from the kick-off
// to the result), with the set-up's wall time apart. The harness counts only what the benchmark reads (the
// executed actions), not the per-frame figures of the lab and the tests.
//
// The process's first match also does the once-per-process work every later match finds done (each content
// file read and expanded, code and data brought into the caches): it is played once before the first measured
// match, unmeasured, and its own rate is reported on the first line as cold_match_s_per_wall_s.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "engine/core/log.h"
#include "match/ai_wiring/computer_match_run.h"

namespace orvo::ai {
namespace {

void BM_WholeRealMatch(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    using WallClock = std::chrono::steady_clock;
    const float difficulty = static_cast<float>(state.range(0)) / 2.0f;
    static bool warmedUp = false;
    if (!warmedUp) {
        warmedUp = true;
        const auto start = WallClock::now();
        ComputerMatchRun cold(
            {.homeDifficulty = difficulty, .awayDifficulty = difficulty, .length = 120, .countPlay = false});
        cold.RunToResult();
        const double wall = std::chrono::duration<double>(WallClock::now() - start).count();
        state.counters["cold_match_s_per_wall_s"] = wall > 0 ? cold.SimulatedSeconds() / wall : 0;
    }
    double simulated = 0, played = 0, playWall = 0, setUpWall = 0;
    for (auto _ : state) {
        const auto start = WallClock::now();
        ComputerMatchRun run(
            {.homeDifficulty = difficulty, .awayDifficulty = difficulty, .length = 120, .countPlay = false});
        run.RunUntil([&run] { return run.IsRunning(); }, 30);
        const auto kickOff = WallClock::now();
        const double setUpSimulated = run.SimulatedSeconds();
        run.RunToResult();
        const auto end = WallClock::now();
        simulated += run.SimulatedSeconds();
        played += run.SimulatedSeconds() - setUpSimulated;
        setUpWall += std::chrono::duration<double>(kickOff - start).count();
        playWall += std::chrono::duration<double>(end - kickOff).count();
        benchmark::DoNotOptimize(run.Counts().passes);
    }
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
