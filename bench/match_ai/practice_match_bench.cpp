// Whole computer-against-computer matches on the practice pitch with no window: both sides' opponent
// controllers, goalkeeper controllers and teammate graphs over the heat map, 60 ticks a second under a
// virtual clock. Reports match seconds simulated per wall second on one core and the process's peak memory.
// The practice pitch's kinematic host is a stand-in; the AI's own work is what is measured.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "match/ai/practice_match.h"

namespace orvo::ai::testing {
namespace {

constexpr double kMatchSeconds = 120;

void BM_WholePracticeMatch(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        PracticeMatch match(static_cast<float>(state.range(0)) / 2.0f, static_cast<std::uint32_t>(state.iterations() + 1));
        match.Run(kMatchSeconds);
        simulated += match.SimulatedSeconds();
        benchmark::DoNotOptimize(match.Counts().goals[0]);
    }
    // A rate over real time (UseRealTime below), not the process's processor time.
    state.counters["match_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholePracticeMatch)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
}  // namespace orvo::ai::testing
