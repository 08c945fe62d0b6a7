// The offline meta-game clock: the device's universal time plus an optional debug offset.
#pragma once
#include <functional>

#include "metagame/model/data/time_context.h"

namespace orvo {

class TimeContextClientOffline final : public ITimeContextWithDebug {
public:
    /// The device clock by default; tests pass their own.
    explicit TimeContextClientOffline(std::function<DateTime()> deviceClock = {});

    DateTime UtcNow() const override;
    void SetDebugTimeOffset(std::int64_t offsetTicks) override { _offsetTicks = offsetTicks; }

private:
    std::function<DateTime()> _deviceClock;
    std::int64_t _offsetTicks = 0;
};

}  // namespace orvo
