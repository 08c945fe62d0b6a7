// The meta game's clock. Online it follows the server's time; offline it is the device's.
#pragma once
#include <cstdint>

#include "foundation/serialization/date_time.h"

namespace orvo {

class ITimeContext {
public:
    virtual ~ITimeContext() = default;
    /// The meta-game time, in universal time.
    virtual DateTime UtcNow() const = 0;
    /// The same as 100-ns ticks since 0001-01-01.
    std::int64_t UtcNowTicks() const { return UtcNow().ticks; }
};

class ITimeContextWithDebug : public ITimeContext {
public:
    /// A debug offset (in 100-ns ticks) the clock adds to its time from now on.
    virtual void SetDebugTimeOffset(std::int64_t offsetTicks) = 0;
};

/// A clock that stays at one instant: what a command sees while it runs, so that the client and the
/// server apply it identically.
class FixedTimeContext final : public ITimeContext {
public:
    explicit FixedTimeContext(DateTime now) : _now(now) {}
    DateTime UtcNow() const override { return _now; }
    void Set(DateTime now) { _now = now; }

private:
    DateTime _now;
};

}  // namespace orvo
