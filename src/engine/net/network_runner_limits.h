// Limits and timings the runner's parts share.
#pragma once
#include <cstddef>
#include <cstdint>

namespace orvo::runner_detail {

constexpr const char* kLog = "Net";
constexpr int kMaxTicksPerUpdate = 10;
constexpr std::size_t kInputRedundancy = 5;  // each input packet repeats the last few ticks
constexpr std::int32_t kInputHorizon = 240;  // ticks ahead of the server an input may be for
constexpr std::size_t kSnapshotsKept = 64;
constexpr std::size_t kBaselinesKept = 64;  // both ends: how old a baseline may be
constexpr double kPingInterval = 0.25;
constexpr double kClientLeadTicks = 4;
/// A client's clocks run on from the host's newest word for at most this long, then wait for the host: a
/// host slower than real time (a stall, a slow frame) holds its clients back instead of falling behind them.
constexpr double kClientRunOnSeconds = 0.25;
constexpr double kMaxClientLeadTicks = kInputHorizon / 2;  // never near the horizon the host enforces
constexpr int kMaxEventsPerUpdate = 1024;  // transport events one Update takes; the rest wait for the next
constexpr std::size_t kUnknownPrefabsKept = 64;  // client: templates the host named that this build lacks

}  // namespace orvo::runner_detail
