/*
 * Checks how a RoutineSet runs Task coroutines and how stopping, failure, cancellation and the
 * owner's destruction end them. A task runs to its first suspension as soon as its coroutine is
 * called; Start then adopts it and returns a Routine handle that can stop it. The fixture's clock
 * and scheduler are stepped by hand with RunFrame and RunFrames. DestroyCounter locals show when a
 * coroutine frame is really destroyed, and PendingWaitCount shows whether a stopped routine left a
 * wait behind in the scheduler.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/async_fixture.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/core/task.h"

namespace orvo {
namespace {

using testing::AsyncTest;
using testing::DestroyCounter;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RoutineTest : public AsyncTest {};

TEST_F(RoutineTest, StoppedWhileSuspendedDestroysTheFrameAndNeverResumes) {
    int destroyed = 0;
    int resumed = 0;
    // The lambda is kept in a variable because its coroutine reaches the captures through the
    // closure object, which therefore has to outlive the suspended frame. The same holds for the
    // other capturing coroutine lambdas here.
    auto body = [&]() -> Task<> {
        DestroyCounter local(destroyed);
        while (true) {
            co_await Scheduler::Seconds(1);
            ++resumed;
        }
    };
    RoutineSet routines;
    Routine routine = routines.Start(body());
    // One second is 60 frames, so after 61 the loop has resumed once and is suspended in its
    // second wait.
    RunFrames(61);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(routine.IsRunning());
    routine.Stop();
    EXPECT_FALSE(routine.IsRunning());
    // Stop destroys the frame and withdraws its wait before it returns; no further frame has to
    // run.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    RunFrames(120);
    EXPECT_EQ(resumed, 1);
    routine.Stop();  // idempotent
}

TEST_F(RoutineTest, StopReachesTheTasksTheRoutineAwaits) {
    int destroyed = 0;
    bool childResumed = false;
    auto child = [&]() -> Task<int> {
        DestroyCounter local(destroyed);
        co_await Scheduler::NextFrame();
        childResumed = true;
        co_return 1;
    };
    auto parent = [&]() -> Task<> {
        DestroyCounter local(destroyed);
        // Calling child already runs it up to its NextFrame, so this task has a live frame and a
        // registered wait before anyone awaits it.
        Task<int> pending = child();  // held but not yet awaited: part of the routine too
        co_await child();
        co_await pending;
    };
    RoutineSet routines;
    Routine routine = routines.Start(parent());
    routine.Stop();
    // The three are the parent, the child it is awaiting and the child held in pending.
    EXPECT_EQ(destroyed, 3);
    RunFrame();
    EXPECT_FALSE(childResumed);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

TEST_F(RoutineTest, StopReachesEveryKindOfAwait) {
    TaskCompletionSource<int> never;
    struct Case {
        const char* name;
        // A factory rather than a ready task, so that the await under test begins inside the
        // routine and not while the table is built.
        std::function<Task<>()> await;
    };
    auto slow = []() -> Task<int> {
        co_await Scheduler::Seconds(10);
        co_return 1;
    };
    std::vector<Case> cases = {
        {"completion source", [&]() -> Task<> { co_await never.GetTask(); }},
        {"when all", [&]() -> Task<> { co_await WhenAll(slow(), slow()); }},
        {"when all of a list",
         [&]() -> Task<> {
             std::vector<Task<int>> tasks;
             tasks.push_back(slow());
             co_await WhenAll(std::move(tasks));
         }},
        {"end of frame", []() -> Task<> { co_await Scheduler::EndOfFrame(); }},
        {"condition", []() -> Task<> { co_await Scheduler::Until([] { return false; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        auto body = [&]() -> Task<> {
            DestroyCounter local(destroyed);
            // Gets the routine past its start first, so the await under test is entered from a
            // scheduler run.
            co_await Scheduler::NextFrame();
            co_await c.await();
            ADD_FAILURE() << "resumed after being stopped";
        };
        RoutineSet routines;
        Routine routine = routines.Start(body());
        // Steps only the start of the frame instead of calling RunFrame, because running the end
        // of the frame too would already resume the end-of-frame case.
        clock.BeginFrame(1.0 / 60);
        scheduler.RunFrameStart();  // now suspended in the await under test
        routine.Stop();
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
        // Would resume the end-of-frame case if Stop had left its wait queued.
        scheduler.RunEndOfFrame();
    }
    // Completing the source after its awaiting frame was destroyed must not try to resume that
    // frame.
    never.TrySetResult(1);  // nobody is left waiting
    RunFrames(2);
}

TEST_F(RoutineTest, TaskAwaitedByAnotherCoroutineOutlivesAStoppedRoutine) {
    // The closure is a temporary that is gone after this statement, so the body must not use
    // captures once it has suspended.
    Task<int> shared = [&]() -> Task<int> {
        co_await Scheduler::NextFrame();
        co_return 5;
    }();
    int outside = 0;
    auto awaitShared = [&]() -> Task<> { outside = co_await shared; };
    RoutineSet routines;
    Routine routine = routines.Start(awaitShared());
    Task<> other = awaitShared();
    // Ends only the routine's own frame. The shared task has a second awaiter in other, and it is
    // that one which stores the 5.
    routine.Stop();
    RunFrame();
    EXPECT_EQ(outside, 5);
    EXPECT_TRUE(shared.IsCompletedSuccessfully());
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextSuspension) {
    int destroyed = 0;
    std::vector<std::string> steps;
    // Captured by reference and assigned only once Start returns. The body awaits a frame before
    // it uses self; without that it would run during the call to body() and stop an empty handle.
    Routine self;
    auto body = [&]() -> Task<> {
        DestroyCounter local(destroyed);
        co_await Scheduler::NextFrame();
        self.Stop();
        steps.push_back("after stop");  // runs on until the next suspension
        EXPECT_FALSE(self.IsRunning());
        // The stop takes effect here: the frame is destroyed instead of being suspended, so no
        // wait is registered and destroyed becomes 1 within the same RunFrame.
        co_await Scheduler::NextFrame();
        steps.push_back("never");
    };
    RoutineSet routines;
    self = routines.Start(body());
    RunFrame();
    EXPECT_THAT(steps, ElementsAre("after stop"));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
    RunFrame();
    EXPECT_THAT(steps, ElementsAre("after stop"));
}

TEST_F(RoutineTest, StopFromInsideAnAwaitedChildStopsTheWholeRoutine) {
    int destroyed = 0;
    std::vector<std::string> steps;
    Routine self;
    auto child = [&]() -> Task<> {
        DestroyCounter local(destroyed);
        co_await Scheduler::NextFrame();
        self.Stop();
        steps.push_back("child after stop");
        // The stop was requested in the child but covers the whole routine, so this suspension
        // destroys the child's frame and the parent's, and the parent does not continue after its
        // await.
        co_await Scheduler::EndOfFrame();
        steps.push_back("never");
    };
    auto parent = [&]() -> Task<> {
        DestroyCounter local(destroyed);
        co_await child();
        steps.push_back("never");
    };
    RoutineSet routines;
    self = routines.Start(parent());
    RunFrames(2);
    EXPECT_THAT(steps, ElementsAre("child after stop"));
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RoutineTest, StopFromInsideThenFinishingEndsNormally) {
    Routine self;
    bool finished = false;
    auto body = [&]() -> Task<> {
        co_await Scheduler::NextFrame();
        // No suspension follows, so the body reaches its end and the requested stop has nothing
        // left to destroy.
        self.Stop();
        finished = true;
    };
    RoutineSet routines;
    self = routines.Start(body());
    RunFrame();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(self.IsRunning());
    RunFrame();  // nothing left pending: no stale stop is applied to anything
}

TEST_F(RoutineTest, FailureInARoutineIsLoggedWithItsTypeName) {
    // A local type with a distinctive name, so that finding the name in the log shows that the
    // exception's own type was reported and not just std::runtime_error.
    struct ScoreOverflow : std::runtime_error {
        ScoreOverflow() : std::runtime_error("too many goals") {}
    };
    auto body = [&]() -> Task<> {
        co_await Scheduler::NextFrame();
        throw ScoreOverflow();
    };
    RoutineSet routines;
    Routine routine = routines.Start(body());
    RunFrame();
    EXPECT_FALSE(routine.IsRunning());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("ScoreOverflow"));
    EXPECT_THAT(errors[0], HasSubstr("too many goals"));
}

TEST_F(RoutineTest, ChildFailureNobodyCatchesIsLoggedOnceThroughTheRoutine) {
    struct KitMissing : std::runtime_error {
        KitMissing() : std::runtime_error("no kit") {}
    };
    bool parentGoesOn = false;
    auto child = []() -> Task<> {
        co_await Scheduler::NextFrame();
        throw KitMissing();
    };
    auto parent = [&]() -> Task<> {
        // The child's exception is rethrown here and leaves the parent too. Only the routine at
        // the top logs it, hence one entry and not one per coroutine.
        co_await child();
        parentGoesOn = true;
    };
    RoutineSet routines;
    // The returned handle is dropped, which does not stop the routine: a Routine only refers to
    // it, and the set keeps it running.
    routines.Start(parent());
    RunFrame();
    EXPECT_FALSE(parentGoesOn);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("KitMissing"));
}

TEST_F(RoutineTest, CancelledRoutineEndsQuietly) {
    CancellationSource source;
    auto body = [&]() -> Task<> { co_await Scheduler::Seconds(5, source.Token()); };
    RoutineSet routines;
    Routine routine = routines.Start(body());
    // The wait ends with OperationCancelled at the next scheduler run. Nobody catches it, yet the
    // routine treats it as a normal end and logs nothing.
    source.Cancel();
    RunFrame();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(errors.empty());
}

TEST_F(RoutineTest, FinishedTaskGivesAHandleThatIsNotRunning) {
    RoutineSet routines;
    Routine routine = routines.Start(Task<>::CompletedTask());
    EXPECT_FALSE(routine.IsRunning());
    // An empty task has no coroutine behind it and is accepted like a finished one; neither is
    // counted as running.
    EXPECT_FALSE(routines.Start(Task<>()).IsRunning());
    EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST_F(RoutineTest, StopAllAndDestroyingTheSetStopEveryRoutine) {
    int destroyed = 0;
    auto body = [&]() -> Task<> {
        DestroyCounter local(destroyed);
        co_await Scheduler::Until([] { return false; });
    };
    // Declared outside the block so that the handle outlives its set and can still be asked for
    // its state.
    Routine kept;
    {
        RoutineSet routines;
        routines.Start(body());
        kept = routines.Start(body());
        EXPECT_EQ(routines.RunningCount(), 2u);
        // Stops both routines but leaves the set usable: the third one, started afterwards, is
        // stopped by the set's destructor.
        routines.StopAll();
        EXPECT_EQ(destroyed, 2);
        routines.Start(body());
    }
    EXPECT_EQ(destroyed, 3);
    EXPECT_FALSE(kept.IsRunning());
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

// An owner that stops its routines when destroyed, as a behaviour does.
class Patrol : public Object {
public:
    // Keeps a pointer to the caller's counter, which the destructor increments, so the counter has
    // to outlive the object.
    explicit Patrol(int& freed) : _freed(&freed) {}
    ~Patrol() override { ++*_freed; }

    void Begin() { _routines.Start(Walk()); }
    void Destroy() {
        // Marks the object destroyed before its routines stop, so a local destructor that runs
        // during StopAll already sees a destroyed owner.
        MarkDestroyed();
        _routines.StopAll();
    }

    int _steps = 0;
    int _localsDestroyed = 0;

private:
    // Loops until stopped. Being a member coroutine, it keeps a shared_ptr-held object alive while
    // it runs, so the object is freed only once the routine has ended and the other holders have
    // let go.
    Task<> Walk() {
        DestroyCounter local(_localsDestroyed);
        while (true) {
            co_await Scheduler::NextFrame();
            ++_steps;
        }
    }

    int* _freed;
    // Declared last and so destroyed first: the frames it still holds have locals that write to
    // _localsDestroyed, which must exist at that point.
    RoutineSet _routines;
};

TEST_F(RoutineTest, OwnerDestroyedWhileSuspendedStopsItsRoutines) {
    int freed = 0;
    auto patrol = std::make_shared<Patrol>(freed);
    std::weak_ptr<Patrol> weak = patrol;
    patrol->Begin();
    RunFrame();
    EXPECT_EQ(patrol->_steps, 1);
    patrol->Destroy();
    EXPECT_EQ(patrol->_localsDestroyed, 1);
    patrol.reset();
    EXPECT_EQ(freed, 1);  // the stopped member coroutine let go of its object
    RunFrame();
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
}

TEST_F(RoutineTest, OwnerDestroyingItselfFromItsOwnRoutine) {
    int freed = 0;
    struct SelfDestruct : Patrol {
        using Patrol::Patrol;
        // Hides Patrol's Begin, so Walk is not started and Countdown is the only routine holding
        // the object.
        void Begin() { _own.Start(Countdown()); }
        Task<> Countdown() {
            co_await Scheduler::NextFrame();
            MarkDestroyed();
            _own.StopAll();  // stops this very routine: it ends at its next suspension
            co_await Scheduler::NextFrame();
            ADD_FAILURE() << "resumed after being stopped";
        }
        RoutineSet _own;
    };
    auto object = std::make_shared<SelfDestruct>(freed);
    object->Begin();
    object.reset();  // only the routine holds it now
    EXPECT_EQ(freed, 0);
    // Countdown resumes, stops itself and is destroyed at its second await. That releases the last
    // hold on the object, and freed goes from 0 to 1 inside this frame.
    RunFrame();
    EXPECT_EQ(freed, 1);
}

class CancellationTest : public AsyncTest {};

TEST_F(CancellationTest, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
    CancellationSource first;
    CancellationSource second;
    // Cancellation passes from parent to linked source only: cancelling grandchild leaves linked
    // alone, while cancelling second reaches linked but not its other parent, first.
    CancellationSource linked = CancellationSource::CreateLinked({first.Token(), second.Token()});
    CancellationSource grandchild = CancellationSource::CreateLinked({linked.Token()});
    grandchild.Cancel();
    EXPECT_FALSE(linked.IsCancellationRequested());
    second.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(first.IsCancellationRequested());

    CancellationSource already;
    already.Cancel();
    // A parent cancelled beforehand sends no further signal, so the linked source has to check it
    // when it is created.
    EXPECT_TRUE(CancellationSource::CreateLinked({already.Token()}).IsCancellationRequested());
}

TEST_F(CancellationTest, ObjectDestructionCancelsItsTokenAndTheWaitsLinkedToIt) {
    Object owner;
    CancellationSource timeout;
    CancellationSource linked =
        CancellationSource::CreateLinked({owner.GetDestroyCancellationToken(), timeout.Token()});
    bool cancelled = false;
    auto body = [&]() -> Task<> {
        try {
            // The token combines the owner's destruction with a timeout that is never cancelled
            // here, so only the owner can end this 30 second wait early.
            co_await Scheduler::Seconds(30, linked.Token());
        } catch (const OperationCancelled&) {
            cancelled = true;
        }
    };
    Task<> task = body();
    RunFrame();
    owner.MarkDestroyed();
    EXPECT_TRUE(owner.GetDestroyCancellationToken().IsCancellationRequested());
    // MarkDestroyed cancels the token immediately, but the exception reaches the coroutine only in
    // this scheduler run.
    RunFrame();
    EXPECT_TRUE(cancelled);
    owner.MarkDestroyed();  // idempotent
}

}  // namespace
}  // namespace orvo
