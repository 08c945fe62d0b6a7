/*
 * Queues callbacks and runs them in order on Run, while their callers wait frame by frame until
 * the queue is empty.
 */
#include "match/tutorial/fixed_update_network_runner.h"

#include "engine/core/scheduler.h"

namespace orvo::ftue {

FixedUpdateNetworkRunner::FixedUpdateNetworkRunner() = default;

Task<> FixedUpdateNetworkRunner::RunInFixedUpdateNetwork(std::function<void()> callback) {
    _callbacks.push_back(std::move(callback));
    // Waits at least one frame; Clear releases the waiters too, without running their callbacks.
    do {
        co_await Scheduler::NextFrame();
    } while (!_callbacks.empty());
}

void FixedUpdateNetworkRunner::Run() {
    _isLocked = true;
    while (!_callbacks.empty()) {
        std::function<void()> callback = std::move(_callbacks.front());
        _callbacks.pop_front();
        if (callback)
            callback();
    }
    _isLocked = false;
}

void FixedUpdateNetworkRunner::Clear() {
    _callbacks.clear();
}

}  // namespace orvo::ftue
