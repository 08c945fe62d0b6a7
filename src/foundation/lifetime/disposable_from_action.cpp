/*
 * Wraps a callback as a disposable: a flag bars re-entry, and an emptied callback marks
 * completion.
 */
#include "foundation/lifetime/disposable_from_action.h"

namespace orvo {

DisposableFromAction::DisposableFromAction(std::function<void()> onDisposeAction)
    : _onDisposeAction(std::move(onDisposeAction)) {}

void DisposableFromAction::Dispose() {
    if (!_onDisposeAction || _running) {
        return;
    }
    _running = true;
    try {
        _onDisposeAction();
    } catch (...) {
        _running = false;
        throw;
    }
    _running = false;
    // Cleared only after the call has returned, since clearing it earlier would destroy the
    // callable while it runs. This also releases its captures.
    _onDisposeAction = nullptr;
}

}  // namespace orvo
