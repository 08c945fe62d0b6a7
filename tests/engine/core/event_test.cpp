/*
 * Checks when an Event's listeners run and when they stop running, and how Disposable and
 * CompositeDisposable end subscriptions. Listeners append to a local vector or bump a counter, and
 * the expectations compare the exact sequence or total, so a call too many fails just as a missing
 * one does. A subscription ends no later than its handle, unless AddTo passes it to an Object or a
 * composite that then decides when it ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;

TEST(Event, CallsListenersInSubscriptionOrderUntilDisposed) {
    Event<int, const std::string&> scored;
    std::vector<std::string> calls;
    Disposable a = scored.Subscribe([&](int team, const std::string& who) { calls.push_back("a" + who); });
    Disposable b = scored.Subscribe([&](int team, const std::string& who) { calls.push_back("b" + who); });
    scored.Invoke(1, "1");
    a.Dispose();
    a.Dispose();  // idempotent
    scored.Invoke(2, "2");
    {
        // The handle is the only thing keeping this listener subscribed, so leaving the block
        // unsubscribes it before the third Invoke.
        Disposable dropped = scored.Subscribe([&](int, const std::string&) { calls.push_back("dropped"); });
    }
    scored.Invoke(3, "3");
    EXPECT_THAT(calls, ElementsAre("a1", "b1", "b2", "b3"));
    EXPECT_EQ(scored.ListenerCount(), 1u);
}

TEST(Event, ChangesDuringDispatchApplyToTheNextDispatch) {
    Event<> fired;
    std::vector<std::string> calls;
    // The first listener captures both handles by reference, so they have to exist before it is
    // subscribed. A default-constructed handle counts as disposed, which is why the first dispatch
    // takes the branch that fills added.
    Disposable second;
    Disposable added;
    Disposable first = fired.Subscribe([&] {
        calls.push_back("first");
        second.Dispose();  // removed during dispatch: not called any more, not even now
        if (added.IsDisposed()) {
            added = fired.Subscribe([&] { calls.push_back("added"); });  // waits for the next dispatch
        }
    });
    second = fired.Subscribe([&] { calls.push_back("second"); });
    Disposable self;
    self = fired.Subscribe([&] {
        calls.push_back("self");
        self.Dispose();  // unsubscribing itself while running
    });
    fired.Invoke();
    // In this dispatch second is already disposed and added is live, so the first listener changes
    // nothing and added gets its first call.
    fired.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "self", "first", "added"));
}

TEST(Event, ListenerBoundToAnOwnerIsDroppedOnceTheOwnerIsDestroyed) {
    Event<int> changed;
    auto managed = std::make_shared<Object>();
    Object unmanaged;  // not held by a shared_ptr: its destroy token tells
    std::vector<std::string> calls;
    Disposable a =
        changed.Subscribe(*managed, [&](int v) { calls.push_back("managed" + std::to_string(v)); });
    Disposable b =
        changed.Subscribe(unmanaged, [&](int v) { calls.push_back("unmanaged" + std::to_string(v)); });
    changed.Invoke(1);
    managed->MarkDestroyed();
    unmanaged.MarkDestroyed();
    changed.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("managed1", "unmanaged1"));
    // The dead owners' entries are gone after Invoke(2) although handles a and b were never
    // disposed.
    EXPECT_EQ(changed.ListenerCount(), 0u);

    auto freed = std::make_shared<Object>();
    Disposable c = changed.Subscribe(*freed, [&](int) { calls.push_back("freed"); });
    freed.reset();  // memory gone without a destroy
    changed.Invoke(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(Event, OwnerDestroyedDuringDispatchIsNotCalledAfterwards) {
    Event<> fired;
    auto owner = std::make_shared<Object>();
    std::vector<std::string> calls;
    // Subscribed before the owned listener, so the owner dies in the same dispatch just before
    // that listener's turn.
    Disposable a = fired.Subscribe([&] {
        calls.push_back("destroyer");
        owner->MarkDestroyed();
    });
    Disposable b = fired.Subscribe(*owner, [&] { calls.push_back("owned"); });
    fired.Invoke();
    EXPECT_THAT(calls, ElementsAre("destroyer"));
}

// A listener that destroys the event ends the dispatch: the later listeners, a gone owner's among them, are
// dropped with it and the dead event is not touched.
TEST(Event, AListenerDestroyingTheEventEndsTheDispatch) {
    auto fired = std::make_unique<Event<>>();
    auto gone = std::make_shared<Object>();
    std::vector<std::string> calls;
    Disposable a = fired->Subscribe([&] {
        calls.push_back("destroys");
        fired.reset();
    });
    Disposable b = fired->Subscribe(*gone, [&] { calls.push_back("gone owner"); });
    Disposable c = fired->Subscribe([&] { calls.push_back("later"); });
    // The owner is gone before the dispatch starts, so its entry is already stale when the first
    // listener frees the event.
    gone->MarkDestroyed();
    fired->Invoke();
    EXPECT_THAT(calls, ElementsAre("destroys"));
    c.Dispose();  // its event is gone: nothing to do
}

TEST(Event, HandleOutlivingItsEventDisposesNothing) {
    Disposable handle;
    {
        Event<> fired;
        handle = fired.Subscribe([] {});
    }
    handle.Dispose();
    EXPECT_TRUE(handle.IsDisposed());
}

TEST(Event, MovedEventKeepsItsListenersAndLeavesAnEmptyOne) {
    Event<> original;
    int calls = 0;
    Disposable handle = original.Subscribe([&] { ++calls; });
    // The handle follows the listener: disposing it later unsubscribes from moved, although it was
    // issued by original.
    Event<> moved = std::move(original);
    moved.Invoke();
    original.Invoke();  // empty, usable
    EXPECT_EQ(calls, 1);
    handle.Dispose();
    moved.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Disposable, AddToObjectDisposesOnItsDestruction) {
    Event<> fired;
    int calls = 0;
    Object owner;
    // The temporary handle would unsubscribe at the end of this statement if AddTo did not hand it
    // to owner.
    fired.Subscribe([&] { ++calls; }).AddTo(owner);
    fired.Invoke();
    owner.MarkDestroyed();
    fired.Invoke();
    EXPECT_EQ(calls, 1);
    fired.Subscribe([&] { ++calls; }).AddTo(owner);  // owner already destroyed: disposed at once
    fired.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fired.ListenerCount(), 0u);
}

TEST(Disposable, AddToObjectDisposesWhenTheObjectGoesWithoutBeingDestroyed) {
    Event<> fired;
    int calls = 0;
    {
        // MarkDestroyed is not called here; leaving the block runs the destructor, which has to
        // dispose what was added.
        Object owner;
        fired.Subscribe([&] { ++calls; }).AddTo(owner);
    }
    fired.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(Disposable, CompositeDisposesAllAndWhatIsAddedLater) {
    int disposed = 0;
    auto counting = [&] { return Disposable([&] { ++disposed; }); };
    CompositeDisposable composite;
    std::vector<int> order;
    composite.Add(Disposable([&] { order.push_back(1); }));
    Disposable([&] { order.push_back(2); }).AddTo(composite);
    // Clear empties the composite but leaves it usable, whereas Dispose is final: the counter goes
    // to 1 when the composite is disposed and to 2 as soon as another item is added to it.
    composite.Clear();
    EXPECT_THAT(order, ElementsAre(2, 1));  // last added first
    EXPECT_FALSE(composite.IsDisposed());
    composite.Add(counting());
    composite.Dispose();
    EXPECT_EQ(disposed, 1);
    composite.Add(counting());
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(composite.Count(), 0u);
}

TEST(Disposable, MoveAssignmentDisposesWhatWasHeld) {
    int disposed = 0;
    Disposable held([&] { ++disposed; });
    // The assignment runs the old action, giving 1, and the new action moves on to taken, whose
    // disposal adds 10 for a total of 11.
    held = Disposable([&] { disposed += 10; });
    EXPECT_EQ(disposed, 1);
    Disposable taken = std::move(held);
    EXPECT_TRUE(held.IsDisposed());
    taken.Dispose();
    EXPECT_EQ(disposed, 11);
}

}  // namespace
}  // namespace orvo
