// A running match's handle: Begin completes with the match's record; the first Complete wins.
#pragma once
#include <functional>

#include "match/core/bridge/gameplay_launcher.h"

namespace orvo {

class GameplaySessionHandle : public IGameplaySessionHandle {
public:
    explicit GameplaySessionHandle(std::function<void()> unload = {}) : _unload(std::move(unload)) {}
    Task<GameplayCompleteData> Begin() override { return _completionSource.GetTask(); }
    void Complete(GameplayCompleteData gameplayResult) override { _completionSource.TrySetResult(std::move(gameplayResult)); }
    bool IsCompleted() const { return _completionSource.IsCompleted(); }
    /// Once: unloads the match; an error of the unload is swallowed so that the handle is still disposed.
    void Dispose() override {
        if (_isDisposed)
            return;
        _isDisposed = true;
        try {
            if (_unload)
                _unload();
        } catch (...) {
        }
    }
    bool IsDisposed() const { return _isDisposed; }

private:
    TaskCompletionSource<GameplayCompleteData> _completionSource;
    std::function<void()> _unload;
    bool _isDisposed = false;
};

}  // namespace orvo
