/*
 * Drives coroutine tasks from their start to every kind of ending: a result, an exception, a
 * cancellation, or a handle dropped while the body still runs. Bodies run at once up to their
 * first real suspension, and the tests then move them on with RunFrame or by completing a
 * TaskCompletionSource by hand. Failures that nobody observed turn up in the fixture's errors
 * list, so several cases check that it stays empty. The short coroutines at the top are shared by
 * the cases below.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/async_fixture.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"

namespace orvo {
namespace {

using testing::AsyncTest;
using testing::DestroyCounter;
using ::testing::HasSubstr;

class TaskTest : public AsyncTest {};

struct ParseFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Task<int> Answer() {
    co_return 42;
}

// Still suspended when it returns; one RunFrame completes it.
Task<int> AnswerNextFrame() {
    co_await Scheduler::NextFrame();
    co_return 7;
}

// The wait comes first so that the throw happens in a later frame, when the caller already holds
// the task and has awaited, dropped or forgotten it.
Task<> FailNextFrame() {
    co_await Scheduler::NextFrame();
    throw ParseFailure("bad header");
}

TEST_F(TaskTest, StartsEagerlyAndDoesNotSuspendWhenAlreadyComplete) {
    std::vector<std::string> steps;
    auto body = [&]() -> Task<> {
        steps.push_back("started");
        int value = co_await Answer();  // complete: no suspension, same frame
        steps.push_back("got " + std::to_string(value));
    };
    Task<> task = body();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_THAT(steps, ::testing::ElementsAre("started", "got 42"));
}

TEST_F(TaskTest, SeveralAwaitersAllResumeInOrderWithTheResult) {
    Task<int> shared = AnswerNextFrame();
    std::vector<std::string> seen;
    // A coroutine lambda reads its captures through the closure object, which must therefore
    // outlive each task it starts. The name is a by-value parameter and is copied into the
    // coroutine frame.
    auto await = [&](std::string name) -> Task<> {
        // Awaiting an lvalue has to leave the result in place: the second waiter, Result() and the
        // late waiter all read the same 7 afterwards.
        int value = co_await shared;
        seen.push_back(name + "=" + std::to_string(value));
    };
    Task<> first = await("first");
    Task<> second = await("second");
    EXPECT_FALSE(shared.IsCompleted());
    RunFrame();
    EXPECT_THAT(seen, ::testing::ElementsAre("first=7", "second=7"));
    EXPECT_EQ(shared.Result(), 7);
    // Awaiting again after completion gives the same result without suspending.
    Task<> late = await("late");
    EXPECT_TRUE(late.IsCompleted());
}

TEST_F(TaskTest, ExceptionReachesTheAwaitingParent) {
    std::string caught;
    auto parent = [&]() -> Task<> {
        try {
            co_await FailNextFrame();
        } catch (const ParseFailure& failure) {
            caught = failure.what();
        }
    };
    Task<> task = parent();
    RunFrame();
    // The parent handled the exception, so it ends successfully itself, and the await counts as
    // observing the child's failure.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(caught, "bad header");
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskTest, UnawaitedFailureIsLoggedWithItsTypeName) {
    FailNextFrame().Forget();
    // Nothing has failed yet: the coroutine is still waiting for the frame below.
    EXPECT_TRUE(errors.empty());
    RunFrame();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("ParseFailure"));
    EXPECT_THAT(errors[0], HasSubstr("bad header"));
}

TEST_F(TaskTest, FailureOfADroppedTaskIsLoggedWhetherItFailedBeforeOrAfterTheDrop) {
    {
        Task<> failedAlready = []() -> Task<> {
            throw std::out_of_range("index 9");
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the call itself instead of being stored in the task.
            co_return;
        }();
        // Asking IsFaulted does not count as observing the failure, so it is still logged when the
        // task is dropped at the end of this scope.
        EXPECT_TRUE(failedAlready.IsFaulted());
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("std::out_of_range"));
    {
        // Dropped while suspended, so there is no failure to log until the frame below runs; that
        // takes errors from one entry to two.
        Task<> dropped = FailNextFrame();
    }
    RunFrame();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[1], HasSubstr("ParseFailure"));
}

TEST_F(TaskTest, ObservedFailureIsNotLoggedAgain) {
    {
        Task<> task = FailNextFrame();
        RunFrame();
        EXPECT_TRUE(task.IsFaulted());
        // Result() rethrows the stored exception and thereby marks it as observed; destroying the
        // task at the closing brace then logs nothing.
        EXPECT_THROW(task.Result(), ParseFailure);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskTest, CancellationEndsAnUnawaitedTaskQuietly) {
    CancellationSource source;
    auto wait = [&]() -> Task<> { co_await Scheduler::Seconds(10, source.Token()); };
    Task<> task = wait();
    source.Cancel();
    RunFrame();
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_FALSE(task.IsFaulted());
    // Lets go of the cancelled task before errors is checked, so an entry written on the drop
    // would be noticed.
    task = Task<>();
    wait().Forget();  // already cancelled: ends at once, quietly
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskTest, ForgottenTaskRunsOnToItsEnd) {
    bool finished = false;
    // The body has to be a named local: the suspended coroutine still reaches the captured flag
    // through this closure when the frame runs.
    auto body = [&]() -> Task<> {
        co_await Scheduler::NextFrame();
        finished = true;
    };
    body().Forget();
    RunFrame();
    EXPECT_TRUE(finished);
}

TEST_F(TaskTest, DroppedRunningTaskDetachesAndRunsOn) {
    Task<int> slow = AnswerNextFrame();
    int destroyed = 0;
    bool resumed = false;
    auto waiter = [&]() -> Task<> {
        // Lives in the coroutine frame, so the count of 1 at the end shows that the detached
        // coroutine's locals were destroyed exactly once.
        DestroyCounter local(destroyed);
        co_await slow;
        resumed = true;
    };
    {
        Task<> task = waiter();
        EXPECT_FALSE(task.IsCompleted());
    }
    RunFrame();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(destroyed, 1);
}

// A default-constructed task counts as completed and can be awaited without suspending, but an
// empty Task<int> has no value to return, so Result() throws.
TEST_F(TaskTest, EmptyTaskIsCompleted) {
    Task<> empty;
    EXPECT_TRUE(empty.IsCompleted());
    Task<int> emptyValue;
    EXPECT_THROW(emptyValue.Result(), std::logic_error);
    auto body = [&]() -> Task<> { co_await empty; };
    EXPECT_TRUE(body().IsCompleted());
}

TEST_F(TaskTest, ResultOfARunningTaskIsRefused) {
    Task<int> task = AnswerNextFrame();
    // Result() neither blocks nor harms the task: it throws while the task runs, and the same
    // handle yields 7 one frame later.
    EXPECT_THROW(task.Result(), std::logic_error);
    RunFrame();
    EXPECT_EQ(task.Result(), 7);
}

TEST_F(TaskTest, CompletedTaskFromResultFromException) {
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
    Task<std::string> text = Task<std::string>::FromResult("ready");
    EXPECT_EQ(text.Result(), "ready");
    Task<int> failed = Task<int>::FromException(std::make_exception_ptr(ParseFailure("x")));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), ParseFailure);
    EXPECT_TRUE(Task<>::FromCanceled().IsCancelled());
}

TEST_F(TaskTest, MoveOnlyResultMovesToAnRvalueAwaiter) {
    auto make = []() -> Task<std::unique_ptr<int>> { co_return std::make_unique<int>(5); };
    auto body = [&]() -> Task<int> {
        // The awaited task is a temporary, so its result is moved out; a copy of a unique_ptr
        // would not compile.
        std::unique_ptr<int> value = co_await make();
        co_return *value;
    };
    EXPECT_EQ(body().Result(), 5);
}

// A member coroutine keeps its object's memory alive while it runs.
class Blinker : public Object {
public:
    // Keeps a pointer to the caller's counter, which must outlive the object because the
    // destructor writes to it.
    explicit Blinker(int& destroyed) : _destroyed(&destroyed) {}
    ~Blinker() override { ++*_destroyed; }

    Task<> BlinkTwice() {
        for (int i = 0; i < 2; ++i) {
            co_await Scheduler::NextFrame();
            ++_blinks;  // would be a use after free if the object had gone
        }
    }

    int _blinks = 0;
    int* _destroyed;
};

TEST_F(TaskTest, MemberCoroutineKeepsItsObjectAlive) {
    int destroyed = 0;
    auto blinker = std::make_shared<Blinker>(destroyed);
    std::weak_ptr<Blinker> weak = blinker;
    blinker->BlinkTwice().Forget();
    // Drops the last outside reference while the coroutine is suspended in its first wait. From
    // here on only the running coroutine keeps the object alive.
    blinker.reset();
    EXPECT_EQ(destroyed, 0);
    RunFrame();
    // The loop has one more frame to wait for, so the object still exists and lock() is not null.
    EXPECT_EQ(weak.lock()->_blinks, 1);
    RunFrame();
    EXPECT_EQ(destroyed, 1);  // the finished coroutine let go of it
}

TEST_F(TaskTest, FinishedMemberTaskHeldByItsObjectDoesNotLeak) {
    int destroyed = 0;
    // Builds a cycle: the object holds the task, and the task's running coroutine keeps the
    // object. Finishing has to release the coroutine's share even though the task is still held,
    // or the reset below would leave destroyed at 0.
    struct Holder : Blinker {
        using Blinker::Blinker;
        Task<> _running;
    };
    auto holder = std::make_shared<Holder>(destroyed);
    holder->_running = holder->BlinkTwice();
    RunFrames(2);
    holder.reset();
    EXPECT_EQ(destroyed, 1);
}

// Holds a reference to the previous task across its suspension, so that task must not move while
// this link waits.
Task<int> OneMore(Task<int>& previous) {
    co_return co_await previous + 1;
}

TEST_F(TaskTest, LongChainOfTasksAwaitingEachOtherCompletesWithoutGrowingTheStack) {
    // Deep enough to overflow the stack if each completion resumed the next from inside its own.
    constexpr int kLinks = 100'000;
    TaskCompletionSource<int> source;
    std::vector<Task<int>> chain;
    // Each link refers to an element of this vector, and a reallocation would leave those
    // references dangling. The extra slot is for the source's own task.
    chain.reserve(kLinks + 1);
    chain.push_back(source.GetTask());
    for (int i = 0; i < kLinks; ++i) {
        chain.push_back(OneMore(chain.back()));
    }
    // Completes the whole chain before returning, with no frame run: each link adds 1 to the one
    // before, so 0 becomes 100,000 at the end.
    source.TrySetResult(0);
    EXPECT_EQ(chain.back().Result(), kLinks);
}

TEST_F(TaskTest, ManyAwaitersOfOneTaskResumeAndStopInLinearTime) {
    // Quadratic bookkeeping would take minutes at this count.
    constexpr int kAwaiters = 200'000;
    TaskCompletionSource<int> source;
    Task<int> shared = source.GetTask();
    int resumed = 0;
    auto await = [&]() -> Task<> {
        co_await shared;
        ++resumed;
    };
    {
        // Stopping takes waiters off a task that is still running. A search through the waiters
        // for each removal would cost in the order of 200,000 squared steps.
        RoutineSet stopped;
        for (int i = 0; i < kAwaiters; ++i) {
            stopped.Start(await());
        }
        EXPECT_EQ(stopped.RunningCount(), std::size_t(kAwaiters));
    }  // stops them all
    std::vector<Task<>> waiting;
    waiting.reserve(kAwaiters);
    for (int i = 0; i < kAwaiters; ++i) {
        waiting.push_back(await());
    }
    source.TrySetResult(1);
    // Equals the second batch alone, so none of the stopped waiters was resumed.
    EXPECT_EQ(resumed, kAwaiters);
    EXPECT_TRUE(waiting.back().IsCompletedSuccessfully());
}

class WhenAllTest : public AsyncTest {};

TEST_F(WhenAllTest, WaitsForEveryTaskAndKeepsArgumentOrder) {
    // Completes after the given number of frames; with 0 it is complete on return. The tasks below
    // thus finish in the order 3, 2, 1, while the results must keep the order 1, 2, 3.
    auto after = [](int frames, int value) -> Task<int> {
        for (int i = 0; i < frames; ++i) {
            co_await Scheduler::NextFrame();
        }
        co_return value;
    };
    std::vector<Task<int>> tasks;
    tasks.push_back(after(3, 1));
    tasks.push_back(after(1, 2));
    tasks.push_back(after(0, 3));
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    // Two frames finish the second and third tasks, but the first needs three.
    RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    RunFrame();
    EXPECT_THAT(all.Result(), ::testing::ElementsAre(1, 2, 3));

    Task<std::tuple<int, std::monostate>> mixed = WhenAll(after(1, 9), Task<>::CompletedTask());
    RunFrame();
    EXPECT_EQ(std::get<0>(mixed.Result()), 9);
    // With nothing to wait for, the combined task must be complete at once, as no later completion
    // could end it.
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
}

TEST_F(WhenAllTest, OneFailureReachesTheAwaiterAfterAllHaveFinished) {
    bool slowFinished = false;
    auto slow = [&]() -> Task<> {
        co_await Scheduler::NextFrame();
        co_await Scheduler::NextFrame();
        slowFinished = true;
    };
    bool caught = false;
    auto parent = [&]() -> Task<> {
        try {
            // The failure comes in the first frame, the slow task ends in the second, and the
            // third was cancelled from the start. The exception takes precedence over the
            // cancellation.
            co_await WhenAll(FailNextFrame(), slow(), Task<>::FromCanceled());
        } catch (const ParseFailure&) {
            // Copies the flag instead of setting true, so the check below also proves that the
            // exception arrived only after the slow task had ended.
            caught = slowFinished;
        }
    };
    Task<> task = parent();
    RunFrames(2);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(errors.empty());  // the failure was observed, not logged
}

class CompletionSourceTest : public AsyncTest {};

TEST_F(CompletionSourceTest, FirstResultWins) {
    TaskCompletionSource<int> source;
    Task<int> task = source.GetTask();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(source.TrySetResult(1));
    // Each Try call reports whether it was the one that completed the task. A refused call leaves
    // the first outcome untouched.
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(ParseFailure("late"))));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(task.Result(), 1);
    EXPECT_EQ(source.GetTask().Result(), 1);  // a task asked for later is complete at once
}

TEST_F(CompletionSourceTest, ExceptionAndCancellationReachAwaiters) {
    TaskCompletionSource<> failing;
    TaskCompletionSource<> cancelling;
    Task<> failed = failing.GetTask();
    Task<> cancelled = cancelling.GetTask();
    EXPECT_TRUE(failing.TrySetException(std::make_exception_ptr(ParseFailure("no"))));
    EXPECT_TRUE(cancelling.TrySetCanceled());
    EXPECT_FALSE(cancelling.TrySetResult());
    EXPECT_THROW(failed.Result(), ParseFailure);
    EXPECT_TRUE(cancelled.IsCancelled());
}

TEST_F(CompletionSourceTest, ResumesAwaitersAtOnceInOrder) {
    TaskCompletionSource<std::string> source;
    std::vector<std::string> seen;
    // Each waiter awaits its own temporary task from the one source, so resuming the first must
    // not take the string away from the second.
    auto await = [&](std::string name) -> Task<> { seen.push_back(name + ":" + co_await source.GetTask()); };
    Task<> a = await("a");
    Task<> b = await("b");
    // Resumes both waiters inside this call, which is why no RunFrame follows.
    source.TrySetResult("done");
    EXPECT_THAT(seen, ::testing::ElementsAre("a:done", "b:done"));
}

}  // namespace
}  // namespace orvo
