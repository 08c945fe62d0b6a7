/*
 * Turns a match clock that counts down into sounds and effects that each start once. Arm fills the
 * pending lists, and Tick compares their thresholds with the whole seconds left, dropping entries
 * as they start.
 */
#include "match/presentation/stadium/time_running_out.h"

#include <cmath>
#include <limits>

namespace orvo {

int WholeSecondsLeft(float remainingSeconds) {
    // Written as a negation so that NaN also ends here; converting it or an out-of-range float to
    // int would be undefined.
    if (!(remainingSeconds > static_cast<float>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (remainingSeconds >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    // Floor rounds down below zero too: 10.9 gives 10 and -0.5 gives -1.
    return static_cast<int>(std::floor(remainingSeconds));
}

void TimeRunningOutSchedule::Arm(std::vector<TimeRunningOutSFXConfiguration> sounds,
                                 std::vector<TimeRunningOutVFXConfiguration> effects) {
    _sounds = std::move(sounds);
    _pendingSounds = _sounds;
    _effects = std::move(effects);
    _pendingEffects = _effects;
}

void TimeRunningOutSchedule::Tick(float remainingSeconds, CancellationToken bursts) {
    const int t = WholeSecondsLeft(remainingSeconds);
    // Walked from the last entry to the first, so that removing one leaves the rest to visit.
    for (std::size_t i = _pendingSounds.size(); i-- > 0;) {
        TimeRunningOutSFXConfiguration& sound = _pendingSounds[i];
        // Compared with >= so that a tick that skips a second still fires: a sound set for 10
        // plays at 9 if 10 was never seen.
        if (sound.AudioToPlay && sound.TimeRemaining >= t) {
            sound.AudioToPlay();
            _pendingSounds.erase(_pendingSounds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = _pendingEffects.size(); i-- > 0;) {
        TimeRunningOutVFXConfiguration& effect = _pendingEffects[i];
        if (effect.IsVFXNull())
            continue;
        // Activation leaves the entry pending for its bursts; the IsActive check keeps later ticks
        // from activating it again.
        if (!effect.VFX->IsActive() && effect.TimeRemainingForActivation >= t)
            effect.VFX->Activate();
        if (effect.TimeRemainingForBurstStart >= t) {
            effect.VFX->StartPlayingRepeatedBursts(effect.BurstInterval, bursts);
            _pendingEffects.erase(_pendingEffects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace orvo
