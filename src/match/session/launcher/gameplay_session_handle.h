// A running match's handle: Begin completes with the match's record; the first Complete wins.
#pragma once
#include <functional>

#include "match/core/bridge/gameplay_launcher.h"

namespace orvo {

class GameplaySessionHandle : public IGameplaySessionHandle {
public:
    explicit GameplaySessionHandle(std::function<void()> unload = {}, std::function<void()> onBegin = {})
        : _unload(std::move(unload)), _onBegin(std::move(onBegin)) {}
    /// Tells the local client, when there is one, that the matchmaking screen has gone.
    Task<GameplayCompleteData> Begin() override {
        if (_onBegin)
            _onBegin();
        return _completionSource.GetTask();
    }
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
    std::function<void()> _onBegin;
    bool _isDisposed = false;
};

}  // namespace orvo
