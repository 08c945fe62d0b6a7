// The main thread's queue of suspended waits, run by the frame loop at the start and at the end of each
// frame.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/clock.h"
#include "engine/core/disposable.h"

namespace orvo {

/// Waits are resumed only inside RunFrameStart or RunEndOfFrame, in the order they began, and only those that
/// began before the run did. A wait whose coroutine frame is destroyed while suspended unregisters itself. A
/// wait whose token is cancelled resumes (at the next run) by throwing OperationCancelled; so do the waits
/// still pending when the scheduler is destroyed, at once (but for the process's own, at exit).
class Scheduler {
public:
    /// Uses `clock`, or Clock::Main() at each use when null. Not owned.
    explicit Scheduler(Clock* clock = nullptr);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// The injected scheduler, or the process's own.
    static Scheduler& Main();
    /// Injects `scheduler` (tests); nullptr restores the process's own. Not owned.
    static void SetMain(Scheduler* scheduler);

    /// The awaiter of one wait. Copyable until awaited; its time starts when it is awaited.
    class [[nodiscard]] Wait {
    public:
        Wait(const Wait& other);
        Wait& operator=(const Wait&) = delete;
        ~Wait();

        bool await_ready();
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume();

    private:
        friend class Scheduler;
        enum class Kind { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Predicate };
        Wait(Scheduler& scheduler, Kind kind, double seconds, std::function<bool()> predicate,
             CancellationToken token);

        bool IsSatisfied() const;

        Scheduler* _scheduler;
        Kind _kind;
        double _seconds;
        double _due = 0;
        std::shared_ptr<const std::function<bool()>> _predicate;  // shared by copies; null but for Predicate
        CancellationToken _token;
        std::coroutine_handle<> _handle;
        std::uint64_t _id = 0;  // non-zero while registered
        bool _cancelled = false;
        std::exception_ptr _failure;  // the condition threw: rethrown into the coroutine
    };

    /// Resumes at the start of the next frame.
    static Wait NextFrame(CancellationToken token = {});
    /// Resumes at the end of this frame (after rendering); from inside RunEndOfFrame, at the end of the next.
    static Wait EndOfFrame(CancellationToken token = {});
    /// Resumes at the first frame start at least `seconds` of scaled time later (never before the next
    /// frame).
    static Wait Seconds(double seconds, CancellationToken token = {});
    /// As Seconds, in real time.
    static Wait RealSeconds(double seconds, CancellationToken token = {});
    /// Does not suspend when `predicate` already holds; else checks it at each frame start. An exception from
    /// the predicate is thrown into the awaiting coroutine.
    static Wait Until(std::function<bool()> predicate, CancellationToken token = {});
    /// Waits while `predicate` holds.
    static Wait WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

    /// For the frame loop, after Clock::BeginFrame and before updates: runs posted work, then resumes due
    /// waits, then runs frame-start callbacks.
    void RunFrameStart();
    /// For the frame loop, after rendering.
    void RunEndOfFrame();
    // Both refuse (std::logic_error) to run from inside a run or on another thread than the first run's; a
    // wait awaited on another thread than the runs' is refused the same way.

    /// Runs `callback` at every frame start (after the waits) until disposed. Added during a run: from the
    /// next.
    [[nodiscard]] Disposable OnFrameStart(std::function<void()> callback);
    /// Runs `callback` at every end of frame until disposed.
    [[nodiscard]] Disposable OnEndOfFrame(std::function<void()> callback);

    /// From any thread: runs `work` on the main thread at the start of the next RunFrameStart.
    void Post(std::function<void()> work);

    /// Posts to one scheduler from any thread, also once it is gone: the work is then dropped. Hold one
    /// instead of the scheduler where work may finish after the scheduler was destroyed.
    class PostTarget {
    public:
        /// Queues `work` as Scheduler::Post does; false, dropping it, once the scheduler is gone.
        bool Post(std::function<void()> work) const;

    private:
        friend class Scheduler;
        struct Mailbox {
            std::mutex mutex;
            std::vector<std::function<void()>> work;
            bool open = true;
        };
        explicit PostTarget(std::shared_ptr<Mailbox> mailbox) : _mailbox(std::move(mailbox)) {}
        std::shared_ptr<Mailbox> _mailbox;
    };
    PostTarget GetPostTarget() const { return PostTarget(_posted); }

    std::size_t PendingWaitCount() const;
    Clock& GetClock() const { return _clock ? *_clock : Clock::Main(); }

private:
    struct Entry {
        std::uint64_t id;
        Wait* wait;  // null once unregistered
    };
    struct Callback {
        std::uint64_t id;
        std::shared_ptr<std::function<void()>> function;  // null once disposed
    };

    void Register(Wait& wait);
    void Unregister(Wait& wait);
    void RunWaits(std::vector<Entry>& entries);
    Disposable AddCallback(std::vector<Callback>& callbacks, std::function<void()> callback);
    static void RunCallbacks(std::vector<Callback>& callbacks);
    void RunPosted();

    Clock* _clock;
    std::vector<Entry> _frameStartWaits;
    std::vector<Entry> _endOfFrameWaits;
    std::vector<Callback> _frameStartCallbacks;
    std::vector<Callback> _endOfFrameCallbacks;
    std::uint64_t _nextId = 1;
    int _runDepth = 0;
    bool _closing = false;  // being destroyed: its last waits are resumed as cancelled
    bool _processOwn = false;  // Main()'s own, destroyed at exit
    std::optional<std::thread::id> _mainThread;  // the thread of the first run: the frame loop's
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    std::shared_ptr<PostTarget::Mailbox> _posted = std::make_shared<PostTarget::Mailbox>();
};

}  // namespace orvo
