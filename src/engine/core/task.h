// Tasks: eager C++20 coroutines on the main thread, awaitable by several coroutines at once.
#pragma once
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/object.h"

namespace orvo {

template <typename T = void>
class Task;

namespace detail {

class PromiseBase;
struct RoutineState;

/// One coroutine waiting in a WaiterList. Lives inside the waiting coroutine's frame.
struct Waiter {
    std::coroutine_handle<> handle;
    struct WaiterList* list = nullptr;  // set while registered
    Waiter* previous = nullptr;
    Waiter* next = nullptr;
};

/// Coroutines waiting for one completion, resumed in the order they started waiting. Intrusive, so that
/// adding, removing (a waiting frame destroyed) and taking the first each cost the same with any number
/// of waiters.
struct WaiterList {
    Waiter* first = nullptr;
    Waiter* last = nullptr;

    WaiterList() = default;
    WaiterList(const WaiterList&) = delete;
    WaiterList& operator=(const WaiterList&) = delete;
    ~WaiterList();

    void Add(Waiter& waiter, std::coroutine_handle<> handle);
    void Remove(Waiter& waiter);
    /// Unregisters and returns the earliest waiter, or null.
    Waiter* TakeFirst();
    bool Empty() const { return first == nullptr; }
    /// Resumes every waiter, one at a time; a waiter unregistered meanwhile is skipped.
    void ResumeAll();
};

/// Unregisters its waiter when the waiting frame is destroyed before being resumed.
struct WaiterGuard {
    Waiter waiter;
    WaiterGuard() = default;
    WaiterGuard(WaiterGuard&& other) noexcept {}  // only moved before registration
    WaiterGuard(const WaiterGuard&) = delete;
    ~WaiterGuard() {
        if (waiter.list) {
            waiter.list->Remove(waiter);
        }
    }
};

/// Logs a failure nobody observed, with its type's name; OperationCancelled ends quietly.
void ReportUnobserved(std::exception_ptr exception);
/// The readable name of the dynamic type of `exception`.
std::string ExceptionTypeName(std::exception_ptr exception);

/// The part of a task's promise that does not depend on its result type.
class PromiseBase {
public:
    PromiseBase() = default;
    explicit PromiseBase(std::shared_ptr<const Object> keepAlive) : _keepAlive(std::move(keepAlive)) {}
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept;
        void await_resume() noexcept {}
        PromiseBase* promise;
    };
    FinalAwaiter final_suspend() noexcept { return {this}; }

    void unhandled_exception() noexcept { _exception = std::current_exception(); }

    template <typename Awaitable>
    auto await_transform(Awaitable&& awaitable);

    bool IsDone() const { return _done; }
    bool IsFaulted() const;
    bool IsCancelled() const;
    std::exception_ptr Exception() const { return _exception; }
    void RethrowIfFailed() {
        _observed = true;
        if (_exception) {
            std::rethrow_exception(_exception);
        }
    }

    void AddWaiter(Waiter& waiter, std::coroutine_handle<> handle) { _waiters.Add(waiter, handle); }

    /// The owning Task lets go. `forget`: detach even while a routine is being stopped.
    void Release(bool forget);

    // Bookkeeping for routines (see routine.cpp).
    bool _running = true;                  // between a start or resume and the next suspension
    PromiseBase* _awaitedChild = nullptr;  // the task this frame is suspended on, if one of ours
    bool _stopRequested = false;
    RoutineState* _routine = nullptr;
    std::coroutine_handle<> _handle;

private:
    /// After the last awaiter was resumed: lets go of the object and frees a detached frame.
    void EndDispatch();

    std::shared_ptr<const Object> _keepAlive;  // a member coroutine keeps its object's memory alive
    std::exception_ptr _exception;
    WaiterList _waiters;
    bool _done = false;
    bool _observed = false;
    bool _detached = false;
    bool _dispatching = false;
};

/// True while a routine's frames are being destroyed: a task dropped then is stopped with them, not detached.
bool IsStoppingRoutine();
/// Called at each suspension; applies stops requested while the routine was running. True if the frame of
/// `suspending` was destroyed by it.
bool ApplyPendingStops(PromiseBase* suspending);
bool HasPendingStops();

template <typename A>
decltype(auto) GetAwaiter(A&& awaitable) {
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); }) {
        return std::forward<A>(awaitable).operator co_await();
    } else if constexpr (requires { operator co_await(std::forward<A>(awaitable)); }) {
        return operator co_await(std::forward<A>(awaitable));
    } else {
        return std::remove_cvref_t<A>(std::forward<A>(awaitable));
    }
}

/// Wraps every await of a task body: records when the frame runs, which task it waits on, and applies a stop
/// requested from inside the routine at its next suspension.
template <typename Inner>
struct TrackedAwaiter {
    PromiseBase* promise;
    Inner inner;

    bool await_ready() { return inner.await_ready(); }

    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) {
        promise->_running = false;
        if (HasPendingStops() && ApplyPendingStops(promise)) {
            return std::noop_coroutine();  // this frame is gone: touch nothing
        }
        if constexpr (requires { inner.AwaitedPromise(); }) {
            promise->_awaitedChild = inner.AwaitedPromise();
        }
        try {
            using Result = decltype(inner.await_suspend(handle));
            if constexpr (std::is_void_v<Result>) {
                inner.await_suspend(handle);
                return std::noop_coroutine();
            } else if constexpr (std::is_same_v<Result, bool>) {
                return inner.await_suspend(handle) ? std::coroutine_handle<>(std::noop_coroutine())
                                                   : std::coroutine_handle<>(handle);
            } else {
                return inner.await_suspend(handle);
            }
        } catch (...) {
            promise->_running = true;
            promise->_awaitedChild = nullptr;
            throw;
        }
    }

    decltype(auto) await_resume() {
        promise->_running = true;
        promise->_awaitedChild = nullptr;
        return inner.await_resume();
    }
};

template <typename Awaitable>
auto PromiseBase::await_transform(Awaitable&& awaitable) {
    using Inner = std::remove_cvref_t<decltype(GetAwaiter(std::forward<Awaitable>(awaitable)))>;
    return TrackedAwaiter<Inner>{this, GetAwaiter(std::forward<Awaitable>(awaitable))};
}

template <typename T>
class TaskPromise : public PromiseBase {
public:
    TaskPromise() = default;
    /// A member coroutine of an Object (or one taking an Object first) keeps what the object needs alive while
    /// it runs (see Object::KeepAlive).
    template <typename Self, typename... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Object>
    TaskPromise(Self& self, Args&...) : PromiseBase(self.KeepAlive()) {}

    Task<T> get_return_object();

    template <typename U>
        requires std::convertible_to<U&&, T>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }

    T& Value() { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class TaskPromise<void> : public PromiseBase {
public:
    TaskPromise() = default;
    template <typename Self, typename... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Object>
    TaskPromise(Self& self, Args&...) : PromiseBase(self.KeepAlive()) {}

    Task<void> get_return_object();
    void return_void() {}
};

struct TaskAccess;

}  // namespace detail

/// An eager coroutine (it runs at once, up to its first suspension). Move-only; awaitable any number of times
/// and by several coroutines at once; awaiting a completed task does not suspend. A failure propagates to
/// every awaiter. A task dropped or forgotten while running detaches: it runs on, and a failure is then
/// logged with its type's name, while OperationCancelled ends it quietly.
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    /// An empty task: completed; awaiting it yields nothing (void) or throws std::logic_error.
    Task() = default;
    Task(Task&& other) noexcept : _promise(std::exchange(other._promise, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Drop();
            _promise = std::exchange(other._promise, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Drop(); }

    bool IsValid() const { return _promise != nullptr; }
    bool IsCompleted() const { return !_promise || _promise->IsDone(); }
    bool IsFaulted() const { return _promise && _promise->IsDone() && _promise->IsFaulted(); }
    bool IsCancelled() const { return _promise && _promise->IsDone() && _promise->IsCancelled(); }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !IsFaulted() && !IsCancelled(); }
    std::exception_ptr Exception() const { return _promise ? _promise->Exception() : nullptr; }

    /// The result of a completed task; rethrows its failure. Throws std::logic_error while it runs.
    decltype(auto) Result() {
        if (!IsCompleted()) {
            throw std::logic_error("The task has not completed yet.");
        }
        if constexpr (std::is_void_v<T>) {
            if (_promise) {
                _promise->RethrowIfFailed();
            }
        } else {
            if (!_promise) {
                throw std::logic_error("The task is empty.");
            }
            _promise->RethrowIfFailed();
            return static_cast<const T&>(_promise->Value());
        }
    }

    /// Lets the task run on by itself; a failure is then logged, a cancellation ends quietly.
    void Forget() {
        if (_promise) {
            std::exchange(_promise, nullptr)->Release(true);
        }
    }

    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        co_return;
    }

    template <typename U>
        requires(!std::is_void_v<T>)
    static Task FromResult(U value) {
        co_return T(std::move(value));
    }

    static Task FromException(std::exception_ptr exception) { return Rethrow(std::move(exception)); }

    static Task FromCanceled() { return FromException(std::make_exception_ptr(OperationCancelled())); }

    template <bool Move>
    struct Awaiter {
        promise_type* promise;
        detail::WaiterGuard guard;

        bool await_ready() const noexcept { return !promise || promise->IsDone(); }
        void await_suspend(std::coroutine_handle<> handle) { promise->AddWaiter(guard.waiter, handle); }
        detail::PromiseBase* AwaitedPromise() const { return promise; }

        T await_resume() {
            if constexpr (std::is_void_v<T>) {
                if (promise) {
                    promise->RethrowIfFailed();
                }
            } else {
                if (!promise) {
                    throw std::logic_error("Awaited an empty task.");
                }
                promise->RethrowIfFailed();
                if constexpr (Move) {
                    return std::move(promise->Value());
                } else {
                    return promise->Value();
                }
            }
        }
    };

    Awaiter<false> operator co_await() const& noexcept { return {_promise, {}}; }
    Awaiter<true> operator co_await() && noexcept { return {_promise, {}}; }

private:
    friend class detail::TaskPromise<T>;
    friend struct detail::TaskAccess;
    explicit Task(promise_type* promise) : _promise(promise) {}

    static Task Rethrow(std::exception_ptr exception) {
        std::rethrow_exception(exception);
        co_await std::suspend_never{};  // makes this a coroutine; never reached
    }

    void Drop() {
        if (_promise) {
            std::exchange(_promise, nullptr)->Release(false);
        }
    }

    promise_type* _promise = nullptr;
};

namespace detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
    _handle = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    return Task<T>(this);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    _handle = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    return Task<void>(this);
}

/// For the routine machinery: takes the promise out of a task, which then no longer owns it.
struct TaskAccess {
    template <typename T>
    static PromiseBase* Detach(Task<T>& task) {
        return std::exchange(task._promise, nullptr);
    }
};

template <typename T>
using VoidToMonostate = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

/// Awaits `task`, remembering the first failure in `failure` and the first cancellation in `cancelled`.
template <typename T>
Task<VoidToMonostate<T>> AwaitCapturing(Task<T>& task, std::exception_ptr& failure,
                                        std::exception_ptr& cancelled) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            co_return std::monostate{};
        } else {
            co_return co_await task;
        }
    } catch (const OperationCancelled&) {
        if (!cancelled) {
            cancelled = std::current_exception();
        }
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    co_return VoidToMonostate<T>{};
}

inline void RethrowFirst(const std::exception_ptr& failure, const std::exception_ptr& cancelled) {
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (cancelled) {
        std::rethrow_exception(cancelled);
    }
}

}  // namespace detail

/// Completes when every task has; then rethrows the first failure in argument order (a failure before a
/// cancellation). The results come in argument order.
template <typename T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr failure;
    std::exception_ptr cancelled;
    if constexpr (std::is_void_v<T>) {
        for (Task<T>& task : tasks) {
            co_await detail::AwaitCapturing(task, failure, cancelled);
        }
        detail::RethrowFirst(failure, cancelled);
    } else {
        std::vector<T> results;
        results.reserve(tasks.size());
        for (Task<T>& task : tasks) {
            results.push_back(co_await detail::AwaitCapturing(task, failure, cancelled));
        }
        detail::RethrowFirst(failure, cancelled);
        co_return results;
    }
}

/// As above for tasks of any result types: void when all are void, else a tuple (std::monostate for void).
template <typename... Ts>
auto WhenAll(Task<Ts>... tasks) -> Task<
    std::conditional_t<(std::is_void_v<Ts> && ...), void, std::tuple<detail::VoidToMonostate<Ts>...>>> {
    std::exception_ptr failure;
    std::exception_ptr cancelled;
    std::tuple<detail::VoidToMonostate<Ts>...> results{
        co_await detail::AwaitCapturing(tasks, failure, cancelled)...};
    detail::RethrowFirst(failure, cancelled);
    if constexpr (!(std::is_void_v<Ts> && ...)) {
        co_return results;
    }
}

namespace detail {

template <typename T>
struct CompletionState {
    bool done = false;
    std::exception_ptr exception;
    std::optional<VoidToMonostate<T>> value;
    WaiterList waiters;

    struct Awaiter {
        CompletionState* state;
        WaiterGuard guard;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) { state->waiters.Add(guard.waiter, handle); }
        void await_resume() const noexcept {}
    };
};

}  // namespace detail

/// The producer side of a task. Copies share one result; the first TrySet* wins and resumes the awaiters at
/// once, on the calling thread (call it on the main thread: from a worker, go through Scheduler::Post).
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<State>()) {}

    /// A task that completes with this source's result. May be called any number of times.
    Task<T> GetTask() const { return AwaitResult(_state); }

    bool IsCompleted() const { return _state->done; }

    template <typename U>
        requires(!std::is_void_v<T> && std::convertible_to<U &&, T>)
    bool TrySetResult(U&& value) {
        if (_state->done) {
            return false;
        }
        _state->value.emplace(std::forward<U>(value));
        return Complete();
    }

    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (_state->done) {
            return false;
        }
        _state->value.emplace();
        return Complete();
    }

    bool TrySetException(std::exception_ptr exception) {
        if (_state->done || !exception) {
            return false;
        }
        _state->exception = std::move(exception);
        return Complete();
    }

    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCancelled())); }

private:
    using State = detail::CompletionState<T>;

    bool Complete() {
        std::shared_ptr<State> keep = _state;
        keep->done = true;
        keep->waiters.ResumeAll();
        return true;
    }

    static Task<T> AwaitResult(std::shared_ptr<State> state) {
        co_await typename State::Awaiter{state.get(), {}};
        if (state->exception) {
            std::rethrow_exception(state->exception);
        }
        if constexpr (!std::is_void_v<T>) {
            co_return *state->value;
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace orvo
