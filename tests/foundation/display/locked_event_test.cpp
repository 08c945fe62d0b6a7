/*
 * Checks the listener rules of LockedEvent: what happens when listeners come and go during a
 * raise, when a handle outlives its event, and when several threads subscribe while another
 * raises. Subscribe returns a Disposable that ends the subscription, and the tests steer the
 * listener list through these handles.
 */
#include "foundation/display/locked_event.h"

#include <gtest/gtest.h>

#include <thread>

namespace orvo {
namespace {

TEST(LockedEvent, ListenersChangedDuringARaiseFollowTheSnapshotRules) {
    LockedEvent<int> event;
    std::vector<std::string> calls;
    Disposable late;
    Disposable second;
    Disposable first = event.Subscribe([&](int value) {
        calls.push_back("first " + std::to_string(value));
        second.Dispose();  // removed during the raise: not called any more
        // A handle that holds no subscription counts as disposed, so the first raise subscribes
        // late. In the second raise it is live and the branch is skipped, which leaves a single
        // "late 2".
        if (late.IsDisposed()) {
            late = event.Subscribe([&](int v) { calls.push_back("late " + std::to_string(v)); });
        }
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"}) << "the late listener waits for the next raise";
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
    first.Dispose();
    late.Dispose();
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(LockedEvent, HandlesOutlivingTheEventDisposeNothing) {
    Disposable handle;
    {
        LockedEvent<> event;
        // The event dies at the end of this block, so the later Dispose has to cope with a target
        // that is gone.
        handle = event.Subscribe([] {});
    }
    handle.Dispose();
}

// Subscribing and unsubscribing from several threads while the event is raised loses no change.
TEST(LockedEvent, SubscribersOnOtherThreadsWhileRaising) {
    LockedEvent<> event;
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::vector<Disposable> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                Disposable brief = event.Subscribe([&] { ++calls; });
                brief.Dispose();
            }
            // Each thread writes its own element of a vector sized beforehand, so this needs no
            // lock.
            kept[t] = event.Subscribe([&] { ++calls; });
        });
    }
    std::thread raiser([&] {
        while (!stop) {
            event.Invoke();
        }
    });
    // The subscribing threads are joined before stop is set, so the raiser stays active through
    // all of their changes.
    for (auto& thread : threads) {
        thread.join();
    }
    stop = true;
    raiser.join();
    EXPECT_EQ(event.ListenerCount(), static_cast<std::size_t>(kThreads));
    // Calls counted during the race vary from run to run. After the reset, one raise over the four
    // kept listeners must give exactly 4.
    calls = 0;
    event.Invoke();
    EXPECT_EQ(calls, kThreads);
}

}  // namespace
}  // namespace orvo
