// A countdown in network ticks: the tick at which it expires, 0 when not set. Networked as one word.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/type_info.h"
#include "engine/net/state_words.h"

namespace orvo {

class NetworkRunner;

struct TickTimer {
    std::int32_t _target = 0;

    static TickTimer None() { return {}; }
    /// Seconds become whole ticks, rounded up (90 s at 60 Hz is 5400 ticks).
    static TickTimer CreateFromSeconds(const NetworkRunner& runner, float seconds);
    static TickTimer CreateFromTicks(const NetworkRunner& runner, std::int32_t ticks);

    bool IsRunning() const { return _target != 0; }
    bool Expired(const NetworkRunner& runner) const;
    bool ExpiredOrNotRunning(const NetworkRunner& runner) const { return !IsRunning() || Expired(runner); }
    std::optional<std::int32_t> RemainingTicks(const NetworkRunner& runner) const;
    std::optional<float> RemainingTime(const NetworkRunner& runner) const;
    std::int32_t TargetTick() const { return _target; }
    bool operator==(const TickTimer&) const = default;

    ORVO_STRUCT(TickTimer)
};

template <>
struct StateWords<TickTimer> : OneWordStateWords<TickTimer, &TickTimer::_target> {};

}  // namespace orvo
