/*
 * Guards calls on an emitter so that a failure comes back as false plus an optional callback.
 * TryPlay, TryStop and TrySetPaused each wrap one call in a lambda and hand it to
 * TryPerformAction, which checks the action, then the emitter's event, and only then runs it.
 * Every failure goes through Report.
 */
#include "foundation/audio/studio_event_emitter_extensions.h"

#include <stdexcept>

namespace orvo {
namespace {

// The exception is passed by reference and may be a temporary, so a callback that wants it later
// must copy what it needs before returning.
void Report(const StudioEventEmitterExtensions::ExceptionCallback& onException,
            const std::exception& failure) {
    if (!onException) {
        return;
    }
    try {
        onException(failure);
    } catch (...) {
        // A failing callback must not turn a quiet "false" into a throw.
    }
}

}  // namespace

bool StudioEventEmitterExtensions::HasValidData(const Ref<StudioEventEmitter>& emitter) {
    const StudioEventEmitter* live = emitter.Get();
    if (live == nullptr) {
        return false;
    }
    // Asking for the reference also retries an unresolved path, so an emitter that failed this
    // check can pass it once its bank has loaded.
    const EventReference reference = live->GetEventReference();
    if (reference.IsNull()) {
        return false;
    }
    // A non-null id is not enough: one parsed from text or set directly may belong to no loaded
    // bank.
    return AudioSystem::Main().GetEventById(reference).IsValid();
}

bool StudioEventEmitterExtensions::TryPerformAction(const Ref<StudioEventEmitter>& emitter,
                                                    const Action& action,
                                                    const ExceptionCallback& onException) {
    // Checked before the emitter, so when both are bad only the null action is reported.
    if (!action) {
        Report(onException, NullReferenceError(kNullActionMessage));
        return false;
    }
    if (!HasValidData(emitter)) {
        Report(onException, std::invalid_argument(kInvalidDataMessage));
        return false;
    }
    try {
        action(*emitter);
        return true;
    } catch (const std::exception& failure) {
        Report(onException, failure);
    } catch (...) {
        Report(onException,
               std::runtime_error("The emitter's action threw something that is not an exception"));
    }
    return false;
}

bool StudioEventEmitterExtensions::TryPlay(const Ref<StudioEventEmitter>& emitter,
                                           const ExceptionCallback& onException) {
    return TryPerformAction(emitter, [](StudioEventEmitter& target) { target.Play(); }, onException);
}

bool StudioEventEmitterExtensions::TryStop(const Ref<StudioEventEmitter>& emitter,
                                           const ExceptionCallback& onException) {
    return TryPerformAction(emitter, [](StudioEventEmitter& target) { target.Stop(); }, onException);
}

bool StudioEventEmitterExtensions::TrySetPaused(const Ref<StudioEventEmitter>& emitter, bool newIsPaused,
                                                const ExceptionCallback& onException) {
    // Pauses the current instance only; unlike TryPlay, it does not start the event.
    return TryPerformAction(
        emitter, [newIsPaused](StudioEventEmitter& target) { target.EventInstance().SetPaused(newIsPaused); },
        onException);
}

}  // namespace orvo
