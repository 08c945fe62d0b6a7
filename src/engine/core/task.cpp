#include "engine/core/task.h"

#include <cxxabi.h>
#include <algorithm>

#include "engine/core/exception_log.h"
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

// Finished tasks whose awaiters are being resumed, innermost last. A task finishing inside another's
// resumption only joins this stack, so a chain of tasks awaiting each other unwinds in a loop, not with a
// stack frame per task.
thread_local std::vector<PromiseBase*> g_finishing;
thread_local bool g_draining = false;

void ErasePending(PromiseBase* promise) {
    std::erase(g_pendingStops, promise);
}

}  // namespace

WaiterList::~WaiterList() {
    for (Waiter* waiter = first; waiter;) {
        Waiter* next = waiter->next;
        waiter->list = nullptr;
        waiter->previous = waiter->next = nullptr;
        waiter = next;
    }
}

void WaiterList::Add(Waiter& waiter, std::coroutine_handle<> handle) {
    waiter.handle = handle;
    waiter.list = this;
    waiter.previous = last;
    waiter.next = nullptr;
    (last ? last->next : first) = &waiter;
    last = &waiter;
}

void WaiterList::Remove(Waiter& waiter) {
    if (waiter.list != this) {
        return;
    }
    (waiter.previous ? waiter.previous->next : first) = waiter.next;
    (waiter.next ? waiter.next->previous : last) = waiter.previous;
    waiter.previous = waiter.next = nullptr;
    waiter.list = nullptr;
}

Waiter* WaiterList::TakeFirst() {
    Waiter* waiter = first;
    if (waiter) {
        Remove(*waiter);
    }
    return waiter;
}

void WaiterList::ResumeAll() {
    // Resumed here and now, even from inside a task's completion: a producer sees its awaiters run.
    const bool outerDraining = std::exchange(g_draining, false);
    while (Waiter* waiter = TakeFirst()) {
        waiter->handle.resume();
    }
    g_draining = outerDraining;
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
        Log::NotifyException(ExceptionTypeName(exception) + ": " + error.what());
    } catch (...) {
        Log::Error("Task", "A task failed and nobody awaited it: {}", ExceptionTypeName(exception));
        Log::NotifyException(ExceptionTypeName(exception) + ": ");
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

void PromiseBase::FinalAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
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
    self->_dispatching = true;
    g_finishing.push_back(self);
    if (g_draining) {
        return;  // the loop below, further out, resumes this task's awaiters
    }
    const std::size_t base = g_finishing.size() - 1;
    g_draining = true;
    while (g_finishing.size() > base) {
        PromiseBase* top = g_finishing.back();
        if (Waiter* waiter = top->_waiters.TakeFirst()) {
            waiter->handle.resume();
            continue;
        }
        g_finishing.pop_back();
        top->EndDispatch();
    }
    g_draining = false;
}

void PromiseBase::EndDispatch() {
    // A finished task holds its object no longer; let go last, as that may destroy the task itself.
    std::shared_ptr<const Object> keepAlive = std::move(_keepAlive);
    _dispatching = false;
    if (_detached) {
        if (_exception && !_observed) {
            ReportUnobserved(_exception);
        }
        _handle.destroy();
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
