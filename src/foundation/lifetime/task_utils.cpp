/*
 * Cancels a source that has been replaced and turns whatever the cancellation throws into a
 * warning, so the replacement still goes through.
 */
#include "foundation/lifetime/task_utils.h"

#include <exception>

#include "engine/core/log.h"

namespace orvo::TaskUtils::detail {

// Takes the pointer by value: the reference moved in by the caller is dropped when the call ends.
void CancelReplaced(std::shared_ptr<CancellationSource> old) {
    // A moved-from source has no state to cancel.
    if (old == nullptr || !old->Token().CanBeCancelled()) {
        return;
    }
    try {
        old->Cancel();
    } catch (const std::exception& error) {
        Log::Warning("Tasks", "Cancelling a replaced cancellation source failed: {}", error.what());
    } catch (...) {
        Log::Warning("Tasks", "Cancelling a replaced cancellation source failed.");
    }
}

}  // namespace orvo::TaskUtils::detail
