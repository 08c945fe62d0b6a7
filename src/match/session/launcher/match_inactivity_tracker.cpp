/*
 * Measures by the wall clock how long the application stayed paused and runs one action when that
 * exceeds the threshold; the pause notice stores the time that the resume notice compares.
 */
#include "match/session/launcher/match_inactivity_tracker.h"

#include "foundation/lifetime/app_flow_observable.h"

namespace orvo {

MatchInactivityTracker::MatchInactivityTracker(IAppFlowObservable& appFlow, std::int32_t inactivityThresholdMs,
                                               std::function<void()> onTimeoutReached)
    : MatchInactivityTracker(inactivityThresholdMs, std::move(onTimeoutReached)) {
    // Both handlers capture this, so the handles must be disposed before the tracker goes; the
    // destructor does so through Dispose.
    _resumedHandle = appFlow.ApplicationResumed().Subscribe([this](const AppFlowEvent&) { OnApplicationResumed(); });
    _pausedHandle = appFlow.ApplicationPaused().Subscribe([this](const AppFlowEvent&) { OnApplicationPaused(); });
}

MatchInactivityTracker::MatchInactivityTracker(std::int32_t inactivityThresholdMs, std::function<void()> onTimeoutReached)
    : _onTimeoutReached(std::move(onTimeoutReached)), _inactivityThreshold(inactivityThresholdMs) {}

void MatchInactivityTracker::OnApplicationPaused(WallClock::time_point now) {
    _pausedTime = now;
}

void MatchInactivityTracker::OnApplicationResumed(WallClock::time_point now) {
    // max() means no pause was noted yet, and a clock set back during the pause would give a
    // negative span.
    if (_pausedTime == WallClock::time_point::max() || now < _pausedTime)
        return;
    // With a threshold of 60000, a pause of exactly 60000 ms does nothing.
    if (now - _pausedTime <= std::chrono::milliseconds(_inactivityThreshold) || !_onTimeoutReached)
        return;
    // The action may end the match and with it this tracker: it runs from a copy, and nothing of the
    // tracker is read after it.
    std::function<void()> action = _onTimeoutReached;
    action();
}

void MatchInactivityTracker::Dispose() {
    _resumedHandle.Dispose();
    _pausedHandle.Dispose();
}

}  // namespace orvo
