// A whole scripted match on a host with no window, under a virtual clock: ticks per second on one core,
// the real-time factor (match seconds per wall second) and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/net/loopback_transport.h"
#include "match/session/host/headless_match.h"

namespace orvo {
namespace {

constexpr float kFrame = 1.0f / 60;

/// One match; returns the host's ticks and the virtual seconds it took.
std::pair<long, double> PlayMatch(GameMode mode, const MatchScript& script) {
    Clock clock(Clock::Mode::Virtual);
    Scheduler scheduler(&clock);
    Clock::SetMain(&clock);
    Scheduler::SetMain(&scheduler);
    auto network = LoopbackNetwork::Create();
    std::vector<std::unique_ptr<HeadlessMatch>> peers;
    auto add = [&](GameMode peerMode, const std::string& user) {
        HeadlessMatchOptions options;
        options.gameplayData = MakeDemoGameplayData(peerMode, user);
        options.script = script;
        options.transport.loopback = network;
        peers.push_back(std::make_unique<HeadlessMatch>(std::move(options)));
        peers.back()->Start();
    };
    if (mode == GameMode::Single) {
        add(GameMode::Single, "home-user");
    } else {
        add(GameMode::Server, "");
        add(GameMode::Client, "home-user");
        add(GameMode::Client, "away-user");
    }
    auto step = [&] {
        clock.BeginFrame(kFrame);
        scheduler.RunFrameStart();
        for (auto& peer : peers)
            peer->Frame(kFrame);
        scheduler.RunEndOfFrame();
    };
    for (long frames = 0; frames < 60L * 3600 && !peers.front()->IsDone(); ++frames)
        step();
    long ticks = peers.front()->Runner() != nullptr ? peers.front()->Runner()->Tick() : 0;
    double seconds = clock.Time();
    for (auto& peer : peers)
        peer->Stop();
    step();
    peers.clear();
    Scheduler::SetMain(nullptr);
    Clock::SetMain(nullptr);
    return {ticks, seconds};
}

void WholeMatch(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    GameMode mode = state.range(0) == 1 ? GameMode::Single : GameMode::Server;
    MatchScript script = MatchScript::Parse("length 180\nkickoff 0.5\ngoal 30 home\ngoal 75 away\ngoal 140 away\n");
    long ticks = 0;
    double matchSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto [played, seconds] = PlayMatch(mode, script);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ticks += played;
        matchSeconds += seconds;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks) / wallSeconds);
    state.counters["real_time_factor"] = benchmark::Counter(matchSeconds / wallSeconds);
    state.counters["peak_rss_MiB"] = benchmark::Counter(static_cast<double>(usage.ru_maxrss) / 1024.0);
}
// 1: single player on the phone; 2: a dedicated server with both clients in the same process.
BENCHMARK(WholeMatch)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace orvo
