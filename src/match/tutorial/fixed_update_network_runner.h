// The queue that carries the tutorial's work from frame time into the next network tick: routines queue a
// callback and wait until the tick has drained the queue.
#pragma once
#include <deque>
#include <functional>

#include "engine/core/task.h"

namespace orvo::ftue {

class IFixedUpdateNetworkRunner {
public:
    virtual ~IFixedUpdateNetworkRunner() = default;
    virtual Task<> RunInFixedUpdateNetwork(std::function<void()> callback) = 0;
    virtual void Run() = 0;
    virtual void Clear() = 0;
};

class FixedUpdateNetworkRunner final : public IFixedUpdateNetworkRunner {
public:
    FixedUpdateNetworkRunner();
    /// Queues `callback` at once, then ends on the first later frame on which the queue is empty.
    Task<> RunInFixedUpdateNetwork(std::function<void()> callback) override;
    /// Inside a tick: runs every queued callback, oldest first, and those they queue in turn.
    void Run() override;
    /// Drops every queued callback unrun.
    void Clear() override;
    std::size_t PendingCount() const { return _callbacks.size(); }

private:
    std::deque<std::function<void()>> _callbacks;
    bool _isLocked = false;
};

}  // namespace orvo::ftue
