// A networked countdown in ticks that can pause: while paused it remembers the ticks that were left and
// starts a fresh countdown of that many ticks on resume. Only the state authority changes it.
#pragma once
#include <optional>

#include "engine/net/network_runner.h"
#include "engine/net/tick_timer.h"

namespace orvo {

class PausableTickTimer : public NetworkBehaviour {
public:
    bool IsPaused() const { return _ticksLeftAtPause.Get() > 0; }
    bool IsRunning() const { return _tickTimer.Get().IsRunning() || IsPaused(); }

    void StartTimer(const NetworkRunner& runner, float timeInSeconds, bool startPaused);
    void PauseTimer(const NetworkRunner& runner);
    void ResumeTimer(const NetworkRunner& runner);
    void StopTimer();
    std::optional<std::int32_t> RemainingTicks(const NetworkRunner& runner) const;
    /// While paused, from the runner's current tick length.
    std::optional<float> RemainingTime(const NetworkRunner& runner) const;
    bool Expired(const NetworkRunner& runner) const;
    bool ExpiredOrNotRunning(const NetworkRunner& runner) const { return Expired(runner) || !IsRunning(); }

private:
    Networked<TickTimer> _tickTimer;
    Networked<std::int32_t> _ticksLeftAtPause;

    ORVO_TYPE(PausableTickTimer, NetworkBehaviour);
};

}  // namespace orvo
