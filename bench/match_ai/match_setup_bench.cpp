// A computer-against-computer match's set-up alone, on the real host with no window: from making the match
// (its content, scenes and prefabs) to the kick-off (the teams spawned and placed). Each iteration is a new
// match in the same process, so what the process keeps between matches counts after the first.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "match/ai_wiring/computer_match_run.h"

namespace orvo::ai {
namespace {

void BM_MatchSetUp(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    for (auto _ : state) {
        ComputerMatchRun run({.length = 120});
        if (!run.RunUntil([&run] { return run.IsRunning(); }, 30))
            state.SkipWithError("the match did not kick off");
        benchmark::DoNotOptimize(run.SimulatedSeconds());
    }
}
BENCHMARK(BM_MatchSetUp)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MatchSetUp)->Name("BM_MatchSetUp/Repeated")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace orvo::ai
