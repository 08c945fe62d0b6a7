// A disposable made from a callback.
#pragma once
#include <functional>

#include "foundation/lifetime/disposable_interface.h"

namespace orvo {

/// Runs its callback on the first Dispose that completes; later calls, and calls from inside the callback,
/// do nothing. A callback that throws stays armed.
class DisposableFromAction : public IDisposable {
public:
    explicit DisposableFromAction(std::function<void()> onDisposeAction);

    void Dispose() override;

private:
    std::function<void()> _onDisposeAction;
    bool _running = false;
};

}  // namespace orvo
