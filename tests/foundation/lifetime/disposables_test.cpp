/*
 * Tests the container that releases its entries in reverse order and the disposable that wraps a
 * callback. Entries write their names to a shared log as they are disposed, so the tests read
 * order and repetition from it. An entry leaves the container when its turn comes, which lets
 * callbacks add more and lets a later call carry on after a failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/lifetime/disposable_container_base.h"
#include "foundation/lifetime/disposable_container_ext.h"
#include "foundation/lifetime/disposable_from_action.h"

namespace orvo {
namespace {

using Log = std::vector<std::string>;

// The log is captured by reference and must outlive the entry; the name is copied.
std::shared_ptr<DisposableFromAction> Recording(Log& log, const std::string& name) {
    return std::make_shared<DisposableFromAction>([&log, name] { log.push_back(name); });
}

TEST(DisposableContainerTest, DisposesLastAddedFirstAndSkipsNulls) {
    Log log;
    DisposableContainerBase container;
    container.Dispose();  // empty: nothing
    container.Add(Recording(log, "A"));
    // A null entry is accepted and leaves no trace in the order that follows.
    container.Add(nullptr);
    container.Add(Recording(log, "B"));
    container.Add(Recording(log, "C"));

    container.Dispose();
    EXPECT_EQ(log, (Log{"C", "B", "A"}));

    container.Dispose();
    EXPECT_EQ(log.size(), 3u) << "nothing is disposed twice";
    container.Add(Recording(log, "D"));
    container.Dispose();
    EXPECT_EQ(log.back(), "D") << "the container stays usable";
}

// B runs first and adds a new last entry, so that one is taken next, ahead of A. The container is
// empty only after both.
TEST(DisposableContainerTest, EntriesAddedWhileDisposingAreDisposedInTheSameCall) {
    Log log;
    DisposableContainerBase container;
    container.Add(Recording(log, "A"));
    container.Add(std::make_shared<DisposableFromAction>([&] {
        log.push_back("B");
        container.Add(Recording(log, "late"));
    }));
    container.Dispose();
    EXPECT_EQ(log, (Log{"B", "late", "A"}));
    EXPECT_TRUE(container.IsEmpty());
}

TEST(DisposableContainerTest, FailingEntryIsRemovedAndTheRestWaitForTheNextDispose) {
    Log log;
    DisposableContainerBase container;
    container.Add(Recording(log, "A"));
    bool fail = true;
    // C is released, then this entry throws, so A is not reached. The second call finds only A:
    // had the failed entry stayed, it would now log its text.
    container.Add(std::make_shared<DisposableFromAction>([&] {
        if (fail) {
            throw std::runtime_error("release failed");
        }
        log.push_back("never again");
    }));
    container.Add(Recording(log, "C"));

    EXPECT_THROW(container.Dispose(), std::runtime_error);
    EXPECT_EQ(log, Log{"C"});
    fail = false;
    container.Dispose();
    EXPECT_EQ(log, (Log{"C", "A"}));
}

TEST(DisposableContainerTest, AddToHandsBackTheSameDisposableAndHandlesAreDisposed) {
    Log log;
    DisposableContainerBase container;
    auto made = Recording(log, "made");
    // The result keeps the concrete type, so making and adding can be one expression.
    std::shared_ptr<DisposableFromAction> returned = DisposableContainerExt::AddTo(made, container);
    EXPECT_EQ(returned, made);

    container.Add(Disposable([&log] { log.push_back("subscription"); }));
    container.Dispose();
    EXPECT_EQ(log, (Log{"subscription", "made"}));

    DisposableContainerBase inner;
    inner.Add(Recording(log, "inner"));
    DisposableContainerBase outer;
    // The inner container lives on the stack, so the shared pointer gets a deleter that does
    // nothing. The outer one is declared later and is destroyed first.
    DisposableContainerExt::AddTo(std::shared_ptr<DisposableContainerBase>(&inner, [](auto*) {}), outer);
    outer.Dispose();
    EXPECT_EQ(log.back(), "inner") << "a container is itself a disposable";
}

TEST(DisposableFromActionTest, RunsOnceAndStaysArmedWhenTheCallbackFails) {
    int runs = 0;
    DisposableFromAction once([&] { ++runs; });
    once.Dispose();
    once.Dispose();
    EXPECT_EQ(runs, 1);

    int attempts = 0;
    // Three calls make two attempts: the first throws and keeps the callback, the second succeeds
    // and uses it up, the third does nothing.
    DisposableFromAction flaky([&] {
        if (++attempts == 1) {
            throw std::runtime_error("first attempt fails");
        }
    });
    EXPECT_THROW(flaky.Dispose(), std::runtime_error);
    flaky.Dispose();
    flaky.Dispose();
    EXPECT_EQ(attempts, 2);

    // A null callback is allowed, and disposing it has no effect.
    DisposableFromAction empty(nullptr);
    empty.Dispose();

    int nested = 0;
    // Declared before it is filled so that the callback can refer to it. The callback must count
    // as used while it is still running, or this call would recurse without end.
    std::unique_ptr<DisposableFromAction> self;
    self = std::make_unique<DisposableFromAction>([&] {
        ++nested;
        self->Dispose();  // from inside its own callback: nothing
    });
    self->Dispose();
    EXPECT_EQ(nested, 1);
}

}  // namespace
}  // namespace orvo
