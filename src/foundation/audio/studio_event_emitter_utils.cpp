/*
 * Switches playback from one emitter to another in a single call, without a gradual fade. The
 * first guarded action reads the requested values from the old emitter and stops it; the second
 * starts the new one and applies them. The locals captured by reference carry the values between
 * the two.
 */
#include "foundation/audio/studio_event_emitter_utils.h"

namespace orvo {

bool StudioEventEmitterUtils::TryCrossfade(
    const Ref<StudioEventEmitter>& oldEmitter, const Ref<StudioEventEmitter>& newEmitter,
    DataToCopyDuringCrossfade dataToCopy,
    const StudioEventEmitterExtensions::ExceptionCallback& onException) {
    using Flag = DataToCopyDuringCrossfade;
    bool isPaused = false;
    float volume = 0.0f;
    int timelinePosition = 0;

    // The result is ignored on purpose: a missing or invalid old emitter must not keep the new one
    // from playing.
    StudioEventEmitterExtensions::TryPerformAction(
        oldEmitter,
        [&](StudioEventEmitter& old) {
            AudioEventInstance& instance = old.EventInstance();
            if (HasFlag(dataToCopy, Flag::IsPaused)) {
                isPaused = instance.GetPaused().value_or(false);
            }
            // The paused flag has to be read before this line, or the carried value would always
            // be true.
            instance.SetPaused(true);
            if (HasFlag(dataToCopy, Flag::Volume)) {
                volume = instance.GetVolume().value_or(0.0f);
            }
            if (HasFlag(dataToCopy, Flag::TimelinePosition)) {
                timelinePosition = instance.GetTimelinePosition().value_or(0);
            }
            old.Stop();
        },
        onException);

    return StudioEventEmitterExtensions::TryPerformAction(
        newEmitter,
        [&](StudioEventEmitter& next) {
            // Without a carried volume the new emitter keeps its own, which must be read before
            // the next step sets it to 0.
            if (!HasFlag(dataToCopy, Flag::Volume)) {
                // An emitter that has not played yet has no instance to read: its first one starts at 1.
                volume = next.EventInstance().GetVolume().value_or(1.0f);
            }
            next.EventInstance().SetVolume(0.0f);
            next.Play();
            // Fetched again because Play may have made the instance; the values set before it may
            // have had none to land on.
            AudioEventInstance& instance = next.EventInstance();
            instance.SetVolume(volume);
            if (HasFlag(dataToCopy, Flag::IsPaused)) {
                instance.SetPaused(isPaused);
            }
            if (HasFlag(dataToCopy, Flag::TimelinePosition)) {
                instance.SetTimelinePosition(timelinePosition);
            }
        },
        onException);
}

}  // namespace orvo
