// The last seconds of a match: sounds and effects armed from the pitches' settings, fired from the match
// clock on every network tick. Each sound plays once when the whole seconds left fall to its threshold; each
// effect is shown at its activation threshold and bursts from its burst threshold until the match ends.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/cancellation.h"

namespace orvo {

class ITimeRunningOutVFXComponent {
public:
    virtual ~ITimeRunningOutVFXComponent() = default;
    virtual bool IsActive() const = 0;
    virtual void Activate() = 0;
    virtual void StartPlayingRepeatedBursts(int burstInterval, CancellationToken token) = 0;
    virtual void PlayBurst() = 0;
    virtual void Deactivate() = 0;
};

struct TimeRunningOutSFXConfiguration {
    std::int32_t TimeRemaining = 0;  // whole seconds left at which the sound plays
    std::function<void()> AudioToPlay;  // none: nothing plays
};

struct TimeRunningOutVFXConfiguration {
    std::int32_t TimeRemainingForActivation = 0;
    std::int32_t TimeRemainingForBurstStart = 0;
    std::int32_t BurstInterval = 1;  // seconds
    ITimeRunningOutVFXComponent* VFX = nullptr;
    bool IsVFXNull() const { return VFX == nullptr; }
};

/// The whole seconds left on a clock showing `remainingSeconds`: rounded down (29.4 s gives 29).
int WholeSecondsLeft(float remainingSeconds);

class TimeRunningOutSchedule {
public:
    /// Arms the sounds and effects; earlier armed ones are forgotten.
    void Arm(std::vector<TimeRunningOutSFXConfiguration> sounds, std::vector<TimeRunningOutVFXConfiguration> effects);
    /// One network tick of a running match (or its goal pause) with `remainingSeconds` on the clock.
    void Tick(float remainingSeconds, CancellationToken bursts);

    std::size_t PendingSounds() const { return _pendingSounds.size(); }
    std::size_t PendingEffects() const { return _pendingEffects.size(); }
    const std::vector<TimeRunningOutVFXConfiguration>& ArmedEffects() const { return _effects; }

private:
    std::vector<TimeRunningOutSFXConfiguration> _sounds, _pendingSounds;
    std::vector<TimeRunningOutVFXConfiguration> _effects, _pendingEffects;
};

}  // namespace orvo
