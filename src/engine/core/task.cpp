#include "engine/core/task.h"

#include <cxxabi.h>
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/type_name.h"

namespace orvo::detail {
namespace {

// Routine stops asked for while the routine was running; applied at its next suspension.
thread_local std::vector<PromiseBase*> g_pendingStops;
thread_local int g_stoppingDepth = 0;
// The frame being suspended while pending stops are applied, and whether that destroyed it.
thread_local PromiseBase* g_suspending = nullptr;
thread_local bool g_suspendingDestroyed = false;

void ErasePending(PromiseBase* promise) {
    std::erase(g_pendingStops, promise);
}

}  // namespace

WaiterList::~WaiterList() {
    for (Waiter* waiter : items) {
        waiter->list = nullptr;
    }
}

void WaiterList::Add(Waiter& waiter, std::coroutine_handle<> handle) {
    waiter.handle = handle;
    waiter.list = this;
    items.push_back(&waiter);
}

void WaiterList::Remove(Waiter& waiter) {
    std::erase(items, &waiter);
    waiter.list = nullptr;
}

void WaiterList::ResumeAll() {
    while (!items.empty()) {
        Waiter* waiter = items.front();
        items.erase(items.begin());
        waiter->list = nullptr;
        waiter->handle.resume();
    }
}

std::string ExceptionTypeName(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (...) {
        if (const std::type_info* type = abi::__cxa_current_exception_type()) {
            return DemangledName(*type);
        }
    }
    return "unknown exception";
}

void ReportUnobserved(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const OperationCancelled&) {
        // A cancellation ends a task quietly.
    } catch (const std::exception& error) {
        Log::Error("Task", "A task failed and nobody awaited it: {}: {}", ExceptionTypeName(exception),
                   error.what());
    } catch (...) {
        Log::Error("Task", "A task failed and nobody awaited it: {}", ExceptionTypeName(exception));
    }
}

PromiseBase::~PromiseBase() {
    if (this == g_suspending) {
        g_suspendingDestroyed = true;
    }
    if (_stopRequested) {
        ErasePending(this);
    }
    if (_routine) {
        _routine->promise = nullptr;
    }
}

bool PromiseBase::IsFaulted() const {
    return _exception && !IsCancelled();
}

bool PromiseBase::IsCancelled() const {
    if (!_exception) {
        return false;
    }
    try {
        std::rethrow_exception(_exception);
    } catch (const OperationCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

void PromiseBase::FinalAwaiter::await_suspend(std::coroutine_handle<> handle) noexcept {
    PromiseBase* self = promise;  // the awaiter lives in the frame: after a destroy only locals are used
    self->_running = false;
    self->_done = true;
    if (self->_routine) {
        self->_routine->promise = nullptr;
        self->_routine = nullptr;
    }
    if (self->_stopRequested) {
        self->_stopRequested = false;
        ErasePending(self);
    }
    // A finished task holds its object no longer; let go last, as that may destroy the task itself.
    std::shared_ptr<const Object> keepAlive = std::move(self->_keepAlive);
    self->_dispatching = true;
    self->_waiters.ResumeAll();
    self->_dispatching = false;
    if (self->_detached) {
        if (self->_exception && !self->_observed) {
            ReportUnobserved(self->_exception);
        }
        handle.destroy();
    }
}

void PromiseBase::Release(bool forget) {
    if (_done) {
        if (_dispatching) {
            _detached = true;
            return;
        }
        if (_exception && !_observed) {
            ReportUnobserved(_exception);
        }
        _handle.destroy();
        return;
    }
    if (!forget && IsStoppingRoutine() && !_running && _waiters.Empty()) {
        _handle.destroy();  // part of the routine being stopped
        return;
    }
    _detached = true;
}

bool IsStoppingRoutine() {
    return g_stoppingDepth > 0;
}

bool HasPendingStops() {
    return !g_pendingStops.empty();
}

bool IsChainRunning(const PromiseBase* root) {
    for (const PromiseBase* promise = root; promise; promise = promise->_awaitedChild) {
        if (promise->_running) {
            return true;
        }
    }
    return false;
}

void DestroyChain(PromiseBase* root) {
    ++g_stoppingDepth;
    struct Restore {
        ~Restore() { --g_stoppingDepth; }
    } restore;
    root->_handle.destroy();
}

void RequestStop(PromiseBase* root) {
    if (root->_stopRequested || root->IsDone()) {
        return;
    }
    if (IsChainRunning(root)) {
        root->_stopRequested = true;
        g_pendingStops.push_back(root);
        return;
    }
    DestroyChain(root);
}

bool ApplyPendingStops(PromiseBase* suspending) {
    PromiseBase* outerSuspending = std::exchange(g_suspending, suspending);
    bool outerDestroyed = std::exchange(g_suspendingDestroyed, false);
    std::vector<PromiseBase*> candidates = g_pendingStops;
    for (PromiseBase* root : candidates) {
        if (std::find(g_pendingStops.begin(), g_pendingStops.end(), root) == g_pendingStops.end() ||
            IsChainRunning(root)) {
            continue;
        }
        ErasePending(root);
        root->_stopRequested = false;
        DestroyChain(root);
    }
    bool destroyed = g_suspendingDestroyed;
    g_suspending = outerSuspending;
    g_suspendingDestroyed = outerDestroyed;
    return destroyed;
}

}  // namespace orvo::detail
