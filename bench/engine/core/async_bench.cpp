// Costs of the kernel's asynchronous pieces, per operation.
#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/core/task.h"

namespace orvo {
namespace {

Task<int> Leaf(int value) {
    co_return value;
}

// Awaits a new Leaf on each pass and adds up the results, so Sum(100) makes 100 awaits and returns
// 0 + 1 + ... + 99 = 4950.
Task<int> Sum(int count) {
    int total = 0;
    for (int i = 0; i < count; ++i) {
        total += co_await Leaf(i);
    }
    co_return total;
}

// A task that completes at once, created and awaited.
void BM_AwaitCompletedTask(benchmark::State& state) {
    for (auto _ : state) {
        Task<int> task = Sum(100);
        benchmark::DoNotOptimize(task.Result());
    }
    // Counts the inner awaits as items. The one outer Sum is timed as well, its cost spread over
    // the hundred.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_AwaitCompletedTask);

// N coroutines each waiting for the next frame, resumed once a frame.
void BM_FrameOfWaitingRoutines(benchmark::State& state) {
    Clock clock(Clock::Mode::Virtual);
    Scheduler scheduler(&clock);
    // NextFrame() is static and is given no scheduler, so the main one is set before the first
    // routine starts and cleared only after StopAll.
    Scheduler::SetMain(&scheduler);
    RoutineSet routines;
    // Never returns by itself: the routines end only through StopAll below.
    auto loop = []() -> Task<> {
        while (true) {
            co_await Scheduler::NextFrame();
        }
    };
    for (int i = 0; i < state.range(0); ++i) {
        routines.Start(loop());
    }
    for (auto _ : state) {
        clock.BeginFrame(1.0 / 60);
        scheduler.RunFrameStart();
    }
    routines.StopAll();
    Scheduler::SetMain(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfWaitingRoutines)->Arg(100)->Arg(1000);

void BM_StartAndStopRoutine(benchmark::State& state) {
    Clock clock(Clock::Mode::Virtual);
    Scheduler scheduler(&clock);
    Scheduler::SetMain(&scheduler);
    RoutineSet routines;
    // Nothing advances the clock in this benchmark, so the ten seconds never pass and each routine
    // is stopped while still waiting.
    auto wait = []() -> Task<> { co_await Scheduler::Seconds(10); };
    for (auto _ : state) {
        Routine routine = routines.Start(wait());
        routine.Stop();
    }
    Scheduler::SetMain(nullptr);
}
BENCHMARK(BM_StartAndStopRoutine);

void BM_EventInvoke(benchmark::State& state) {
    Event<int> event;
    std::vector<Disposable> handles;
    int sink = 0;
    for (int i = 0; i < state.range(0); ++i) {
        handles.push_back(event.Subscribe([&sink](int value) { sink += value; }));
    }
    for (auto _ : state) {
        event.Invoke(1);
    }
    benchmark::DoNotOptimize(sink);
    // Items are handler calls, not invokes: with 16 subscribers one Invoke(1) adds 16 to sink and
    // counts as 16 items, which makes the three sizes comparable per call.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(16)->Arg(256);

}  // namespace
}  // namespace orvo
