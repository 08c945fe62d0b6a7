/*
 * Checks what subscribers of ReactiveProperty, Subject and the time-based streams receive, in
 * which order, and when a stream completes. Values are pushed in by hand for the first two, while
 * the StreamTest cases advance the fixture's clock frame by frame. Value and completion callbacks
 * often write to the same vector, so their relative order is checked too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/async_fixture.h"
#include "engine/core/object.h"
#include "engine/core/reactive.h"

namespace orvo {
namespace {

using testing::AsyncTest;
using ::testing::ElementsAre;

TEST(ReactiveProperty, ReplaysItsValueOnSubscribeAndNotifiesOnlyOnChange) {
    ReactiveProperty<int> coins(10);
    std::vector<int> seen;
    // Subscribing delivers 10 at once. SetValue(10) changes nothing, the first SetValue(12)
    // notifies, the second does not, and the forced one does, which gives 10, 12, 12.
    Disposable subscription = coins.Subscribe([&](int value) { seen.push_back(value); });
    coins.SetValue(10);
    coins.SetValue(12);
    coins.SetValue(12);
    coins.SetValueAndForceNotify(12);
    subscription.Dispose();
    coins.SetValue(13);
    EXPECT_THAT(seen, ElementsAre(10, 12, 12));
    EXPECT_EQ(coins.Value(), 13);

    std::vector<int> late;
    Disposable lateSubscription = coins.AsObservable().Subscribe([&](int value) { late.push_back(value); });
    EXPECT_THAT(late, ElementsAre(13));
}

TEST(ReactiveProperty, ListenerChangingTheValueLeavesNobodyWithAStaleValue) {
    ReactiveProperty<int> level(0);
    std::vector<std::string> seen;
    // Subscribed before view so that it sees 9 first. Its nested SetValue(5) notifies both
    // listeners, and the outer notification then skips view, which would otherwise end on the
    // outdated 9.
    Disposable clamp = level.Subscribe([&](int value) {
        seen.push_back("clamp" + std::to_string(value));
        if (value > 5) {
            level.SetValue(5);
        }
    });
    Disposable view = level.Subscribe([&](int value) { seen.push_back("view" + std::to_string(value)); });
    level.SetValue(9);
    EXPECT_EQ(level.Value(), 5);
    EXPECT_THAT(seen, ElementsAre("clamp0", "view0", "clamp9", "clamp5", "view5"));
}

TEST(Subject, DeliversToCurrentListenersAndCompletes) {
    Subject<std::string> messages;
    std::vector<std::string> seen;
    Disposable a =
        messages.Subscribe([&](const std::string& m) { seen.push_back(m); }, [&] { seen.push_back("done"); });
    messages.OnNext("hello");
    EXPECT_TRUE(messages.HasObservers());
    messages.OnCompleted();
    messages.OnNext("after");
    // A subscriber that arrives after completion gets the completion callback only, with no
    // earlier values.
    Disposable late = messages.Subscribe([&](const std::string& m) { seen.push_back("late " + m); },
                                         [&] { seen.push_back("late done"); });
    EXPECT_THAT(seen, ElementsAre("hello", "done", "late done"));
}

TEST(Subject, OperatorsFilterMapAndCount) {
    Subject<int> numbers;
    std::vector<std::string> seen;
    // Of 0 to 9, Where passes 0, 2, 4, 6 and 8; Skip drops "#0"; Take passes "#2" and "#4" and
    // completes, so 6 and 8 reach nobody.
    Disposable subscription =
        numbers.AsObservable()
            .Where([](int n) { return n % 2 == 0; })
            .Select([](int n) { return "#" + std::to_string(n); })
            .Skip(1)
            .Take(2)
            .Subscribe([&](const std::string& s) { seen.push_back(s); }, [&] { seen.push_back("done"); });
    for (int n = 0; n < 10; ++n) {
        numbers.OnNext(n);
    }
    EXPECT_THAT(seen, ElementsAre("#2", "#4", "done"));
    EXPECT_FALSE(numbers.HasObservers());  // Take let go of its source
}

TEST(Subject, TakeOfAReplayingSourceCompletesDuringSubscribe) {
    ReactiveProperty<int> value(3);
    std::vector<std::string> seen;
    // The property replays 3 inside Subscribe, so Take reaches its limit and completes before the
    // handle has been assigned to once. The later 4 must not arrive.
    Disposable once = value.AsObservable().Take(1).Subscribe(
        [&](int v) { seen.push_back(std::to_string(v)); }, [&] { seen.push_back("done"); });
    value.SetValue(4);
    EXPECT_THAT(seen, ElementsAre("3", "done"));
    std::vector<int> none;
    Disposable zero = value.AsObservable().Take(0).Subscribe([&](int v) { none.push_back(v); });
    EXPECT_TRUE(none.empty());
}

TEST(Subject, TakeCompletesOnceAndNeverAfterDisposalWhenOnNextReentersTheSource) {
    struct Case {
        const char* name;
        bool disposeInLastValue;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"re-entered", false, {"1", "2", "done"}},
                          Case{"disposed by its last value", true, {"1", "2"}}}) {
        SCOPED_TRACE(c.name);
        Subject<int> numbers;
        std::vector<std::string> seen;
        // Declared ahead of the subscription because the value callback disposes it through this
        // reference.
        Disposable take;
        take = numbers.AsObservable().Take(2).Subscribe(
            [&](int v) {
                seen.push_back(std::to_string(v));
                if (v == 1) {
                    numbers.OnNext(2);  // the second and last value arrives inside the first
                } else if (c.disposeInLastValue) {
                    take.Dispose();
                }
            },
            [&] { seen.push_back("done"); });
        // The value 2 is delivered while the callback for 1 is still running, so Take finishes in
        // the inner call. Back in the outer call it must not complete a second time, nor complete
        // at all if the callback disposed it.
        numbers.OnNext(1);
        numbers.OnNext(3);
        numbers.OnCompleted();
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(numbers.HasObservers());
    }
}

TEST(Subject, SubscriptionTiedToAnObjectEndsWithIt) {
    Subject<int> ticks;
    int calls = 0;
    Object owner;
    ticks.Subscribe([&](int) { ++calls; }).AddTo(owner);
    ticks.OnNext(1);
    owner.MarkDestroyed();
    ticks.OnNext(2);
    EXPECT_EQ(calls, 1);
}

TEST(Subject, ObservableOfADestroyedSubjectCompletesAtOnce) {
    // The subject dies when the lambda returns, so the observable outlives its source and
    // subscribing can only complete.
    Observable<int> stream = [] {
        Subject<int> subject;
        return subject.AsObservable();
    }();
    bool completed = false;
    Disposable subscription = stream.Subscribe([](int) {}, [&] { completed = true; });
    EXPECT_TRUE(completed);
}

class StreamTest : public AsyncTest {};

TEST_F(StreamTest, IntervalTicksAtOnceThenEveryPeriodOfScaledTime) {
    std::vector<std::string> ticks;
    // The first tick comes during Subscribe, at frame 0. Half a second is 30 frames at normal
    // speed, giving frames 30 and 60, and 15 frames at double speed, giving 75 and 90.
    Disposable interval = Interval(0.5).Subscribe([&](std::int64_t tick) {
        ticks.push_back(std::to_string(tick) + "@" + std::to_string(clock.FrameCount()));
    });
    RunFrames(60);  // one second at 60 frames a second
    clock.SetTimeScale(2);
    RunFrames(30);  // another second of scaled time
    interval.Dispose();
    RunFrames(60);
    EXPECT_THAT(ticks, ElementsAre("0@0", "1@30", "2@60", "3@75", "4@90"));
}

TEST_F(StreamTest, IntervalSkipsTheTicksALongFrameMissed) {
    std::vector<std::int64_t> ticks;
    Disposable interval = Interval(1).Subscribe([&](std::int64_t tick) { ticks.push_back(tick); });
    // This one frame spans three periods but yields a single tick, numbered 1. The following
    // frames add 1.25 seconds together and yield one more, numbered 2.
    RunFrame(3.5);
    RunFrame(0.25);
    RunFrame(0.5);
    RunFrame(0.5);
    EXPECT_THAT(ticks, ElementsAre(0, 1, 2));
    EXPECT_THROW(Interval(0), std::invalid_argument);
}

TEST_F(StreamTest, EveryFrameAndEndOfFrameStreamTickWithTheFrameCount) {
    std::vector<std::string> seen;
    Disposable start =
        EveryFrame().Subscribe([&](std::int64_t f) { seen.push_back("start" + std::to_string(f)); });
    // Take(1) ends this stream after the first frame, so the second frame contributes only its
    // start entry.
    Disposable end = EndOfFrameStream().Take(1).Subscribe(
        [&](std::int64_t f) { seen.push_back("end" + std::to_string(f)); });
    RunFrames(2);
    EXPECT_THAT(seen, ElementsAre("start1", "end1", "start2"));
}

}  // namespace
}  // namespace orvo
