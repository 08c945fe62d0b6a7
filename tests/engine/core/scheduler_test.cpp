/*
 * Checks when Scheduler waits resume, how cancellation and failing conditions reach the awaiting
 * coroutine, and what happens to waits and posted work when the scheduler is destroyed. The static
 * wait functions use whichever scheduler SetMain last named, normally the fixture's. Coroutines
 * run eagerly up to their first wait; after that they move on only when a frame is run, so the
 * tests can record the exact frame of each step. Some cases also run or post from a second thread
 * to check the main-thread rules.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/async_fixture.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/core/task.h"

namespace orvo {
namespace {

using testing::AsyncTest;
using testing::DestroyCounter;
using ::testing::ElementsAre;

class SchedulerTest : public AsyncTest {
protected:
    /// The frame (clock frame count) at which each named step ran.
    std::vector<std::string> steps;
    // Records name@frame, for example "next@1" for a step reached during the first frame.
    void Step(const std::string& name) { steps.push_back(name + "@" + std::to_string(clock.FrameCount())); }
};

TEST_F(SchedulerTest, NextFrameAndEndOfFrameResumeAtTheirPointsOfTheFrame) {
    auto body = [&]() -> Task<> {
        Step("start");
        co_await Scheduler::NextFrame();
        Step("next");
        co_await Scheduler::NextFrame();  // awaited during a frame-start run: waits for the next frame
        Step("next again");
        co_await Scheduler::EndOfFrame();
        Step("end");
        co_await Scheduler::EndOfFrame();  // awaited during an end-of-frame run: the next frame's end
        Step("end again");
    };
    // The body runs inside this call up to its first await, which is why "start" is recorded at
    // frame 0.
    Task<> task = body();
    RunFrames(4);
    EXPECT_THAT(steps, ElementsAre("start@0", "next@1", "next again@2", "end@2", "end again@3"));
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(SchedulerTest, WaitsResumeInTheOrderTheyBegan) {
    auto named = [&](std::string name) -> Task<> {
        co_await Scheduler::NextFrame();
        Step(name);
    };
    Task<> a = named("a");
    Task<> b = named("b");
    Task<> c = named("c");
    // The three waits fall due in the same frame, so only the order in which they were registered
    // decides who resumes first.
    RunFrame();
    EXPECT_THAT(steps, ElementsAre("a@1", "b@1", "c@1"));
}

TEST_F(SchedulerTest, SecondsCountScaledTimeAndRealSecondsDoNot) {
    auto scaled = [&]() -> Task<> {
        co_await Scheduler::Seconds(1);
        Step("scaled");
    };
    auto real = [&]() -> Task<> {
        co_await Scheduler::RealSeconds(1);
        Step("real");
    };
    // At half speed a scaled second takes 120 frames and a real one 60, so the wait that was
    // started second finishes first.
    clock.SetTimeScale(0.5f);
    Task<> a = scaled();
    Task<> b = real();
    RunFrames(120);  // 60 frames a second
    EXPECT_THAT(steps, ElementsAre("real@60", "scaled@120"));
}

TEST_F(SchedulerTest, ZeroSecondsWaitsForTheNextFrame) {
    auto body = [&]() -> Task<> {
        co_await Scheduler::Seconds(0);
        Step("zero");
    };
    Task<> task = body();
    // A zero wait still suspends, so nothing has run yet when the call returns.
    EXPECT_TRUE(steps.empty());
    RunFrame();
    EXPECT_THAT(steps, ElementsAre("zero@1"));
}

TEST_F(SchedulerTest, UntilDoesNotSuspendWhenTheConditionHoldsAndElseChecksEachFrame) {
    int counter = 0;
    auto body = [&]() -> Task<> {
        co_await Scheduler::Until([] { return true; });
        Step("at once");
        co_await Scheduler::Until([&] { return counter >= 2; });
        Step("two");
        co_await Scheduler::WaitWhile([&] { return counter < 3; });
        Step("three");
    };
    Task<> task = body();
    EXPECT_THAT(steps, ElementsAre("at once@0"));
    for (int frame = 0; frame < 4; ++frame) {
        // Raised before each frame, so counter equals the frame number when the conditions are
        // checked: 2 in frame 2 ends Until, and 3 in frame 3 ends WaitWhile.
        ++counter;
        RunFrame();
    }
    EXPECT_THAT(steps, ElementsAre("at once@0", "two@2", "three@3"));
}

TEST_F(SchedulerTest, CancellationMidWaitThrowsIntoTheCoroutineAtTheNextRun) {
    struct Case {
        const char* name;
        std::function<Scheduler::Wait(CancellationToken)> wait;
        // Zero for the waits that would complete in the very next frame, since running one first
        // would end them before the cancel. The long waits run two frames to be cancelled midway.
        int framesBeforeCancel;
    };
    std::vector<Case> cases = {
        {"next frame", [](CancellationToken t) { return Scheduler::NextFrame(t); }, 0},
        {"end of frame", [](CancellationToken t) { return Scheduler::EndOfFrame(t); }, 0},
        {"seconds", [](CancellationToken t) { return Scheduler::Seconds(100, t); }, 2},
        {"real seconds", [](CancellationToken t) { return Scheduler::RealSeconds(100, t); }, 2},
        {"until", [](CancellationToken t) { return Scheduler::Until([] { return false; }, t); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationSource source;
        int destroyed = 0;
        bool cancelled = false;
        bool resumedNormally = false;
        auto body = [&]() -> Task<> {
            testing::DestroyCounter local(destroyed);
            try {
                co_await c.wait(source.Token());
                resumedNormally = true;
            } catch (const OperationCancelled&) {
                cancelled = true;
            }
        };
        Task<> task = body();
        RunFrames(c.framesBeforeCancel);
        // For the next-frame and end-of-frame cases the wait is both cancelled and due in the
        // following frame, and cancellation has to win.
        source.Cancel();
        EXPECT_FALSE(cancelled);  // not inside Cancel: only in a scheduler run
        RunFrame();
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(resumedNormally);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    }
}

TEST_F(SchedulerTest, AlreadyCancelledTokenThrowsWithoutSuspending) {
    CancellationSource source;
    source.Cancel();
    auto body = [&]() -> Task<> { co_await Scheduler::Seconds(5, source.Token()); };
    // The exception is thrown at the await inside this call, so the task is already cancelled
    // although no frame has run.
    Task<> task = body();
    EXPECT_TRUE(task.IsCancelled());
}

TEST_F(SchedulerTest, FailingConditionThrowsIntoTheAwaitingCoroutine) {
    // Call 1 happens at the await itself. With 3, the first check returns false and suspends,
    // frame 1 makes the second call and frame 2 the third, within the three frames run below.
    for (int failAtCall : {1, 3}) {  // at the first check (no suspension) or at a later frame
        SCOPED_TRACE(failAtCall);
        int calls = 0;
        auto body = [&]() -> Task<> {
            co_await Scheduler::Until([&]() -> bool {
                if (++calls == failAtCall) {
                    throw std::runtime_error("broken condition");
                }
                return false;
            });
        };
        Task<> task = body();
        RunFrames(3);
        EXPECT_TRUE(task.IsFaulted());
        // The exception was stored in the task and is rethrown to whoever asks for the result.
        EXPECT_THROW(task.Result(), std::runtime_error);
        EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    }
}

TEST_F(SchedulerTest, PostedWorkRunsOnTheMainThreadAtTheNextFrameStart) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // Only queues the callback. ranOn is written later on the main thread, so it needs no
            // lock.
            scheduler.Post([&] { ranOn.push_back(std::this_thread::get_id()); });
        }
    });
    // Joining before the frame makes sure that the three callbacks are queued when the frame
    // starts.
    worker.join();
    EXPECT_TRUE(ranOn.empty());
    RunFrame();
    EXPECT_THAT(ranOn, ElementsAre(mainThread, mainThread, mainThread));
}

TEST(SchedulerPostTarget, PostsWhileTheSchedulerLivesAndDropsWorkAfterwards) {
    Clock clock{Clock::Mode::Virtual};
    // Held by pointer, and made without the fixture, because the scheduler has to be destroyed
    // while target is still in use.
    auto scheduler = std::make_unique<Scheduler>(&clock);
    Scheduler::PostTarget target = scheduler->GetPostTarget();
    int ran = 0;
    EXPECT_TRUE(target.Post([&] { ++ran; }));
    clock.BeginFrame(1.0 / 60);
    scheduler->RunFrameStart();
    EXPECT_EQ(ran, 1);

    // The posted lambda holds a second reference, so the count falls back to 1 only if the queued
    // work itself is destroyed.
    auto held = std::make_shared<int>(0);
    EXPECT_TRUE(target.Post([held] {}));  // queued, never run: dropped with the scheduler
    scheduler.reset();
    EXPECT_EQ(held.use_count(), 1) << "queued work is released with the scheduler";
    // Post reports false once the scheduler is gone, so a caller can tell that its work was
    // dropped.
    EXPECT_FALSE(target.Post([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
}

TEST_F(SchedulerTest, FrameCallbacksRunUntilDisposed) {
    std::vector<std::string> seen;
    Disposable start =
        scheduler.OnFrameStart([&] { seen.push_back("start" + std::to_string(clock.FrameCount())); });
    Disposable end =
        scheduler.OnEndOfFrame([&] { seen.push_back("end" + std::to_string(clock.FrameCount())); });
    RunFrame();
    // Disposed between frames 1 and 2, so only the end-of-frame callback sees frame 2, and neither
    // sees frame 3.
    start.Dispose();
    RunFrame();
    end.Dispose();
    RunFrame();
    EXPECT_THAT(seen, ElementsAre("start1", "end1", "end2"));
}

TEST_F(SchedulerTest, RefusesToRunFromInsideItsOwnRun) {
    bool refused = false;
    Disposable nested = scheduler.OnFrameStart([&] {
        try {
            // Reached from within a frame-start run, so this call must throw instead of starting a
            // nested one. The exception is caught here so that the outer run can go on.
            scheduler.RunFrameStart();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    RunFrame();
    EXPECT_TRUE(refused);
}

TEST_F(SchedulerTest, RefusesWaitsAndRunsOffTheMainThread) {
    RunFrame();  // the frame loop's thread is now known
    bool waitRefused = false;
    bool runRefused = false;
    std::thread worker([&] {
        auto body = [&]() -> Task<> {
            try {
                // The refusal is thrown into the coroutine at its await, so the body catches it
                // and finishes without suspending on the wrong thread.
                co_await Scheduler::NextFrame();
            } catch (const std::logic_error&) {
                waitRefused = true;
            }
        };
        Task<> task = body();
        try {
            scheduler.RunFrameStart();
        } catch (const std::logic_error&) {
            runRefused = true;
        }
    });
    // The flags are plain bools written by the worker; the join makes them readable here.
    worker.join();
    EXPECT_TRUE(waitRefused);
    EXPECT_TRUE(runRefused);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

TEST_F(SchedulerTest, DestroyedSchedulerLeavesItsWaitsUnresumed) {
    auto other = std::make_unique<Scheduler>(&clock);
    // Waits register with the scheduler that is main when they are awaited, so the routine below
    // waits on other.
    Scheduler::SetMain(other.get());
    bool resumed = false;
    auto body = [&]() -> Task<> {
        co_await Scheduler::NextFrame();
        resumed = true;
    };
    RoutineSet routines;
    routines.Start(body());
    // Switching main back does not move the existing wait, so the frame run below on the fixture's
    // scheduler cannot resume the routine.
    Scheduler::SetMain(&scheduler);
    other.reset();
    RunFrame();
    EXPECT_FALSE(resumed);
    // Stopping the routine destroys its frame without touching the destroyed scheduler.
}

TEST_F(SchedulerTest, ConditionThatStopsItsOwnRoutineOrOthersLeavesTheSchedulerSafe) {
    RoutineSet routines;
    Routine self;
    Routine other;
    bool otherResumed = false;
    auto stopsItself = [&]() -> Task<> {
        // The first check runs during the call to stopsItself(), before self and other are
        // assigned, so it only returns false to make the coroutine wait. The second check, in the
        // next frame, does the stopping.
        co_await Scheduler::Until([&, checks = 0]() mutable {
            if (++checks == 1) {
                return false;  // the check as it is awaited
            }
            self.Stop();  // destroys the wait whose condition this is
            // The condition still uses its captures after its own wait was destroyed, so the
            // callable has to stay alive until it returns.
            other.Stop();
            // The result says the wait is over, but the routine that waited is gone, so the
            // scheduler must not resume it.
            return true;
        });
        ADD_FAILURE() << "a stopped routine resumed";
    };
    auto waitsNextFrame = [&]() -> Task<> {
        co_await Scheduler::NextFrame();
        otherResumed = true;
    };
    self = routines.Start(stopsItself());
    other = routines.Start(waitsNextFrame());
    RunFrame();
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(other.IsRunning());
    EXPECT_FALSE(otherResumed);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    // One more frame, to show that the run holds no leftover entry for either stopped routine.
    RunFrame();
}

TEST_F(SchedulerTest, DestroyedSchedulerEndsItsWaitsSoThatDroppedTasksAreFreed) {
    auto other = std::make_unique<Scheduler>(&clock);
    Scheduler::SetMain(other.get());
    int freed = 0;
    bool cancelled = false;
    auto body = [&]() -> Task<> {
        DestroyCounter local(freed);
        try {
            co_await Scheduler::Seconds(10);
        } catch (const OperationCancelled&) {
            cancelled = true;
        }
        co_await Scheduler::NextFrame();  // refused: nothing waits on a dying scheduler
    };
    // Two ways to let go of a suspended task: Forget here, and overwriting the handle below. In
    // both cases the coroutine stays suspended in its wait and is not destroyed yet.
    body().Forget();
    Task<> dropped = body();
    dropped = Task<>();
    // Destroying the scheduler throws OperationCancelled into both waits. The bodies catch it, go
    // on to NextFrame and are refused with a logic_error that ends them, so their frames are freed
    // and two errors are logged.
    other.reset();
    // Restored only after the reset. Had the fixture's scheduler been main earlier, the NextFrame
    // calls would have waited there and both frames would still be alive.
    Scheduler::SetMain(&scheduler);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(freed, 2);  // LeakSanitizer reports the frames otherwise
    EXPECT_TRUE(errors.size() == 2 && errors[0].find("logic_error") != std::string::npos) << errors.size();
}

}  // namespace
}  // namespace orvo
