/*
 * Keeps suspended coroutine waits in two lists, one for frame start and one for end of frame, and
 * resumes them when the frame loop runs the matching phase. Awaiting a Wait registers its address
 * under a rising id, and each run tests the condition, clears the slot and resumes the coroutine,
 * which then returns or throws from await_resume. Slots are nulled at once but erased only after a
 * run, so user code may add or drop entries while a list is being walked. Other threads enter
 * through a mailbox guarded by a mutex, which is emptied at frame start.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/task.h"

namespace orvo {
namespace {
Scheduler* g_injected = nullptr;

// Absorbs the rounding of summed frame deltas, so that 60 frames of 1/60 s count as one second.
constexpr double kTimeTolerance = 1e-9;

// Contains any exception to the one piece of work that threw it, so the remaining posted items or
// callbacks of the same run still get their turn.
void RunGuarded(const char* what, const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        Log::Error("Scheduler", "{} failed: {}", what, detail::ExceptionTypeName(std::current_exception()));
    }
}
}  // namespace

Scheduler::Scheduler(Clock* clock) : _clock(clock) {}

Scheduler::~Scheduler() {
    *_alive = false;
    // Declared outside the locked block so that the discarded functions are destroyed after the
    // mutex is released. Destroying their captures can run arbitrary code, and a Post from there
    // would lock the same non-recursive mutex again.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(_posted->mutex);
        _posted->open = false;
        dropped.swap(_posted->work);
    }
    // Waits still pending end as cancelled, so that their coroutines unwind and the tasks they belong to
    // (detached ones included) are freed instead of staying suspended forever. None can begin meanwhile.
    // Not for the process's own scheduler, which goes at exit: no coroutine may run among the statics
    // being destroyed, and the memory goes with the process.
    _closing = true;
    for (std::vector<Entry>* entries : {&_frameStartWaits, &_endOfFrameWaits}) {
        if (_processOwn) {
            break;
        }
        for (std::size_t i = 0; i < entries->size(); ++i) {
            Wait* wait = std::exchange((*entries)[i].wait, nullptr);
            if (wait) {
                // All fields are set before resume, because the coroutine may finish and destroy
                // the wait during that call. With the id at 0 the wait's destructor does not try
                // to unregister.
                wait->_id = 0;
                wait->_scheduler = nullptr;
                wait->_cancelled = true;
                wait->_handle.resume();
            }
        }
    }
}

Scheduler& Scheduler::Main() {
    static Scheduler own;
    [[maybe_unused]] static const bool marked = [] { return own._processOwn = true; }();
    return g_injected ? *g_injected : own;
}

// Affects only waits created afterwards: a Wait binds to the scheduler that Main() returned when
// it was made, not when it is awaited.
void Scheduler::SetMain(Scheduler* scheduler) {
    g_injected = scheduler;
}

Scheduler::Wait::Wait(Scheduler& scheduler, Kind kind, double seconds, std::function<bool()> predicate,
                      CancellationToken token)
    : _scheduler(&scheduler),
      _kind(kind),
      _seconds(seconds),
      _predicate(predicate ? std::make_shared<const std::function<bool()>>(std::move(predicate)) : nullptr),
      _token(std::move(token)) {}

// The id, handle, due time and outcome are left at their defaults. The list refers to the original
// by address, so a copy must start unregistered, or its destructor would clear the original's
// slot.
Scheduler::Wait::Wait(const Wait& other)
    : _scheduler(other._scheduler),
      _kind(other._kind),
      _seconds(other._seconds),
      _predicate(other._predicate),
      _token(other._token) {}

Scheduler::Wait::~Wait() {
    if (_id != 0 && _scheduler) {
        _scheduler->Unregister(*this);
    }
}

// Returning true skips suspension and goes straight to await_resume, so an already cancelled token
// throws without waiting for a frame. Time waits return false even for zero seconds, which is why
// they cannot finish before a run.
bool Scheduler::Wait::await_ready() {
    if (_token.IsCancellationRequested()) {
        _cancelled = true;
        return true;
    }
    return _kind == Kind::Predicate && (*_predicate)();
}

// An exception thrown here surfaces in the coroutine at its co_await, as the language defines. The
// due time is absolute: 0.5 s awaited at time 2.0 gives 2.5, so a frame at 2.4 leaves it pending
// and one at 2.6 resumes it.
void Scheduler::Wait::await_suspend(std::coroutine_handle<> handle) {
    if (!_scheduler) {
        throw std::logic_error("A wait was awaited after its scheduler was destroyed.");
    }
    const Clock& clock = _scheduler->GetClock();
    if (_kind == Kind::ScaledSeconds) {
        _due = clock.Time() + _seconds;
    } else if (_kind == Kind::RealSeconds) {
        _due = clock.RealTime() + _seconds;
    }
    _handle = handle;
    _scheduler->Register(*this);
}

void Scheduler::Wait::await_resume() {
    if (_failure) {
        std::rethrow_exception(_failure);
    }
    if (_cancelled) {
        throw OperationCancelled();
    }
}

bool Scheduler::Wait::IsSatisfied() const {
    switch (_kind) {
        case Kind::NextFrame:
        case Kind::EndOfFrame:
            return true;
        case Kind::ScaledSeconds:
            return _scheduler->GetClock().Time() + kTimeTolerance >= _due;
        case Kind::RealSeconds:
            return _scheduler->GetClock().RealTime() + kTimeTolerance >= _due;
        case Kind::Predicate: {
            // Held for the call: the predicate may destroy this wait (stopping its own routine).
            std::shared_ptr<const std::function<bool()>> predicate = _predicate;
            return (*predicate)();
        }
    }
    return true;
}

Scheduler::Wait Scheduler::NextFrame(CancellationToken token) {
    return Wait(Main(), Wait::Kind::NextFrame, 0, {}, std::move(token));
}

Scheduler::Wait Scheduler::EndOfFrame(CancellationToken token) {
    return Wait(Main(), Wait::Kind::EndOfFrame, 0, {}, std::move(token));
}

Scheduler::Wait Scheduler::Seconds(double seconds, CancellationToken token) {
    return Wait(Main(), Wait::Kind::ScaledSeconds, seconds, {}, std::move(token));
}

Scheduler::Wait Scheduler::RealSeconds(double seconds, CancellationToken token) {
    return Wait(Main(), Wait::Kind::RealSeconds, seconds, {}, std::move(token));
}

Scheduler::Wait Scheduler::Until(std::function<bool()> predicate, CancellationToken token) {
    if (!predicate) {
        throw std::invalid_argument("Until needs a predicate.");
    }
    return Wait(Main(), Wait::Kind::Predicate, 0, std::move(predicate), std::move(token));
}

Scheduler::Wait Scheduler::WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    // Checked here because the lambda passed on below is never empty, so the check in Until could
    // not catch a missing predicate.
    if (!predicate) {
        throw std::invalid_argument("WaitWhile needs a predicate.");
    }
    return Until([predicate = std::move(predicate)] { return !predicate(); }, std::move(token));
}

void Scheduler::Register(Wait& wait) {
    if (_closing) {
        throw std::logic_error("A wait was awaited while its scheduler was being destroyed.");
    }
    // Before the first run no thread has been recorded, so this check passes on any thread. Both
    // checks come before the id is assigned, so a refused wait keeps id 0.
    if (_mainThread && *_mainThread != std::this_thread::get_id()) {
        throw std::logic_error("A scheduler wait was awaited off the main thread; use Scheduler::Post.");
    }
    wait._id = _nextId++;
    std::vector<Entry>& entries = wait._kind == Wait::Kind::EndOfFrame ? _endOfFrameWaits : _frameStartWaits;
    entries.push_back({wait._id, &wait});
}

void Scheduler::Unregister(Wait& wait) {
    std::vector<Entry>& entries = wait._kind == Wait::Kind::EndOfFrame ? _endOfFrameWaits : _frameStartWaits;
    // Ids only grow and erasing keeps the order, so the list stays sorted and can be searched by
    // halves. With ids 3, 5 and 9, looking for 5 stops at the second slot, while looking for 6
    // stops at 9 and fails the id comparison below.
    auto it = std::lower_bound(entries.begin(), entries.end(), wait._id,
                               [](const Entry& entry, std::uint64_t id) { return entry.id < id; });
    if (it != entries.end() && it->id == wait._id) {
        it->wait = nullptr;
    }
    wait._id = 0;
}

void Scheduler::RunWaits(std::vector<Entry>& entries) {
    // Only the waits that began before this run; entries may grow meanwhile, so index, never iterate.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Wait* wait = entries[i].wait;
        if (!wait) {
            continue;
        }
        const bool cancelled = wait->_token.IsCancellationRequested();
        if (!cancelled) {
            std::exception_ptr failure;
            bool satisfied = true;
            try {
                satisfied = wait->IsSatisfied();
            } catch (...) {
                failure = std::current_exception();
            }
            // The slot is read again by index, since the condition may have grown the vector and
            // moved its storage. A destroyed wait has nulled its slot, so the old pointer is
            // compared but not followed.
            if (entries[i].wait != wait) {
                continue;  // the condition stopped or destroyed its own wait
            }
            if (!satisfied) {
                continue;
            }
            // A condition that threw leaves satisfied at true, so the wait is resumed and
            // await_resume rethrows the failure.
            wait->_failure = std::move(failure);
        }
        // Cleared before resuming, as the wait may no longer exist when resume returns.
        entries[i].wait = nullptr;
        wait->_id = 0;
        wait->_cancelled = cancelled;
        wait->_handle.resume();
    }
    std::erase_if(entries, [](const Entry& entry) { return entry.wait == nullptr; });
}

void Scheduler::RunPosted() {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_posted->mutex);
        // Swapping lets the work run without the lock, so it may post again; what it posts waits
        // for the next frame start.
        posted.swap(_posted->work);
    }
    for (const std::function<void()>& work : posted) {
        RunGuarded("Posted work", work);
    }
}

namespace {
struct RunScope {
    RunScope(int& depth, std::optional<std::thread::id>& mainThread) : _depth(depth) {
        if (_depth > 0) {
            // Throwing before the increment leaves the depth as it was, since the destructor of a
            // scope that was not fully constructed does not run.
            throw std::logic_error("The scheduler was run from inside one of its own runs.");
        }
        if (!mainThread) {
            mainThread = std::this_thread::get_id();
        } else if (*mainThread != std::this_thread::get_id()) {
            throw std::logic_error("The scheduler was run on another thread than the frame loop's.");
        }
        ++_depth;
    }
    ~RunScope() { --_depth; }
    int& _depth;
};
}  // namespace

void Scheduler::RunFrameStart() {
    RunScope scope(_runDepth, _mainThread);
    RunPosted();
    RunWaits(_frameStartWaits);
    RunCallbacks(_frameStartCallbacks);
}

void Scheduler::RunEndOfFrame() {
    RunScope scope(_runDepth, _mainThread);
    RunWaits(_endOfFrameWaits);
    RunCallbacks(_endOfFrameCallbacks);
}

Disposable Scheduler::OnFrameStart(std::function<void()> callback) {
    return AddCallback(_frameStartCallbacks, std::move(callback));
}

Disposable Scheduler::OnEndOfFrame(std::function<void()> callback) {
    return AddCallback(_endOfFrameCallbacks, std::move(callback));
}

Disposable Scheduler::AddCallback(std::vector<Callback>& callbacks, std::function<void()> callback) {
    const std::uint64_t id = _nextId++;
    callbacks.push_back({id, std::make_shared<std::function<void()>>(std::move(callback))});
    std::weak_ptr<bool> alive = _alive;
    return Disposable([alive, list = &callbacks, id] {
        // The list pointer is valid only while the scheduler lives. The flag is declared after the
        // lists and so dies before them, which makes a handle disposed during their destruction do
        // nothing.
        if (alive.expired()) {
            return;
        }
        auto it =
            std::lower_bound(list->begin(), list->end(), id,
                             [](const Callback& entry, std::uint64_t wanted) { return entry.id < wanted; });
        if (it != list->end() && it->id == id) {
            it->function = nullptr;
        }
    });
}

void Scheduler::RunCallbacks(std::vector<Callback>& callbacks) {
    const std::size_t count = callbacks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // This copy keeps the function alive for the call, so a callback may dispose its own
        // handle while running.
        std::shared_ptr<std::function<void()>> function = callbacks[i].function;
        if (function) {
            RunGuarded("A frame callback", *function);
        }
    }
    std::erase_if(callbacks, [](const Callback& entry) { return entry.function == nullptr; });
}

void Scheduler::Post(std::function<void()> work) {
    GetPostTarget().Post(std::move(work));
}

bool Scheduler::PostTarget::Post(std::function<void()> work) const {
    {
        std::lock_guard lock(_mailbox->mutex);
        // Tested under the same lock that closes the mailbox, so work is either queued before the
        // scheduler empties it or refused.
        if (_mailbox->open) {
            _mailbox->work.push_back(std::move(work));
            return true;
        }
    }
    return false;  // `work` is destroyed here, outside the lock
}

std::size_t Scheduler::PendingWaitCount() const {
    auto live = [](const std::vector<Entry>& entries) {
        return std::count_if(entries.begin(), entries.end(), [](const Entry& entry) { return entry.wait; });
    };
    return live(_frameStartWaits) + live(_endOfFrameWaits);
}

}  // namespace orvo
