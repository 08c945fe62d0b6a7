// The watch on a single-player match left in the background: the application's pause and resume
// notices, compared on the wall clock.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/core/disposable.h"

namespace orvo {

class IAppFlowObservable;

/// Calls the action when the application comes back from a pause that lasted longer than the threshold.
class MatchInactivityTracker {
public:
    using WallClock = std::chrono::system_clock;
    MatchInactivityTracker(IAppFlowObservable& appFlow, std::int32_t inactivityThresholdMs,
                           std::function<void()> onTimeoutReached);
    /// For tests: the paused and resumed notices with their wall-clock times.
    MatchInactivityTracker(std::int32_t inactivityThresholdMs, std::function<void()> onTimeoutReached);
    ~MatchInactivityTracker() { Dispose(); }
    void OnApplicationPaused(WallClock::time_point now = WallClock::now());
    void OnApplicationResumed(WallClock::time_point now = WallClock::now());
    void Dispose();

private:
    std::function<void()> _onTimeoutReached;
    std::int32_t _inactivityThreshold;
    Disposable _resumedHandle, _pausedHandle;
    WallClock::time_point _pausedTime = WallClock::time_point::max();
};

}  // namespace orvo
