// Whole computer-against-computer matches on the real host with no window: the local client with the host
// inside, both sides' computer controllers and every teammate's graph over the heat map, 60 frames a second
// under a virtual clock. Reports match seconds simulated per wall second on one core and peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "engine/core/log.h"
#include "match/ai_wiring/computer_match_run.h"

namespace orvo::ai {
namespace {

void BM_WholeRealMatch(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    double simulated = 0;
    for (auto _ : state) {
        float difficulty = static_cast<float>(state.range(0)) / 2.0f;
        ComputerMatchRun run({.homeDifficulty = difficulty, .awayDifficulty = difficulty, .length = 120});
        run.RunToResult();
        simulated += run.SimulatedSeconds();
        benchmark::DoNotOptimize(run.Counts().passes);
    }
    state.counters["match_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeRealMatch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace orvo::ai
