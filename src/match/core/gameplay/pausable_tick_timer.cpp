/*
 * Keeps a second networked value beside the TickTimer: the ticks left at the pause. A count above
 * zero means paused and outranks the TickTimer, which keeps its old value until a resume replaces
 * it. At zero the queries go to the TickTimer.
 */
#include "match/core/gameplay/pausable_tick_timer.h"

namespace orvo {

ORVO_REGISTER(PausableTickTimer) {
    type.Field("_tickTimer", &PausableTickTimer::_tickTimer)
        .Field("_ticksLeftAtPause", &PausableTickTimer::_ticksLeftAtPause);
}

void PausableTickTimer::StartTimer(const NetworkRunner& runner, float timeInSeconds, bool startPaused) {
    TickTimer timer = TickTimer::CreateFromSeconds(runner, timeInSeconds);
    _tickTimer = timer;
    _ticksLeftAtPause = startPaused ? timer.RemainingTicks(runner).value_or(0) : 0;
}

void PausableTickTimer::PauseTimer(const NetworkRunner& runner) {
    if (IsPaused())
        return;
    // A timer with no ticks left, or none running, stores 0 here and so does not become paused.
    _ticksLeftAtPause = RemainingTicks(runner).value_or(0);
}

void PausableTickTimer::ResumeTimer(const NetworkRunner& runner) {
    if (!IsPaused())
        return;
    // Paused with 90 ticks left, the new countdown ends 90 ticks after the resume, however long
    // the pause was.
    _tickTimer = TickTimer::CreateFromTicks(runner, _ticksLeftAtPause.Get());
    _ticksLeftAtPause = 0;
}

void PausableTickTimer::StopTimer() {
    _ticksLeftAtPause = 0;
    _tickTimer = TickTimer::None();
}

std::optional<std::int32_t> PausableTickTimer::RemainingTicks(const NetworkRunner& runner) const {
    if (IsPaused())
        return _ticksLeftAtPause.Get();
    return _tickTimer.Get().RemainingTicks(runner);
}

std::optional<float> PausableTickTimer::RemainingTime(const NetworkRunner& runner) const {
    if (!IsPaused())
        return _tickTimer.Get().RemainingTime(runner);
    return static_cast<float>(_ticksLeftAtPause.Get()) * runner.DeltaTime();
}

bool PausableTickTimer::Expired(const NetworkRunner& runner) const {
    // The old TickTimer can run out during a pause, so the pause is checked first.
    return !IsPaused() && _tickTimer.Get().Expired(runner);
}

}  // namespace orvo
