/*
 * Exercises an operation handle through its whole life: created, completed by Succeed or Fail,
 * then released. Two small coroutines stand in for code that awaits the operation, while lambdas
 * passed to OnCompleted stand in for code that wants a call. Copies of a handle refer to one
 * operation, so the tests complete or release through one copy and look through another. No event
 * loop is involved: completion runs the callbacks and resumes the awaiters before it returns.
 */
#include "engine/assets/operation_handle.h"

#include <gtest/gtest.h>

namespace orvo::test {
namespace {

// Takes the handle by value, so the coroutine holds its own copy while suspended. ResultAs gives
// null once the operation is released, and -1 makes that case visible to the caller.
Task<int> ReadAfter(OperationHandle handle) {
    co_await handle.ToTask();
    auto value = handle.ResultAs<int>();
    co_return value ? *value : -1;
}

// order is held by reference across the suspension, so the vector has to outlive the operation's
// completion.
Task<> RecordAfter(OperationHandle handle, std::vector<std::string>& order) {
    co_await handle.ToTask();
    order.push_back("awaiter");
}

TEST(OperationHandle, CompletesCallbacksFirstThenAwaitersAndNeverFaults) {
    OperationHandle handle = OperationHandle::Create("Cube");
    std::vector<std::string> order;
    handle.OnCompleted([&] { order.push_back("callback"); });
    // The task is never awaited, yet it must finish below: calling the coroutine already runs it
    // up to its co_await, which queues it on the handle.
    auto waiting = RecordAfter(handle, order);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), OperationStatus::None);
    handle.Fail(std::make_exception_ptr(ContentOperationError("no Cube")));
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "awaiter"}));
    // Awaiting a failed operation does not throw. Code that awaits has to look at Status or
    // OperationException to learn of the failure.
    EXPECT_TRUE(waiting.IsCompletedSuccessfully()) << "a failed operation does not fail its task";
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_NE(handle.OperationException(), nullptr);
    bool late = false;
    handle.OnCompleted([&] { late = true; });
    EXPECT_TRUE(late) << "a callback added after completion runs at once";
}

TEST(OperationHandle, ReleaseInvalidatesEveryCopyAndDropsTheResult) {
    OperationHandle handle = OperationHandle::Create("n");
    OperationHandle copy = handle;
    handle.Succeed(std::make_shared<int>(7));
    EXPECT_EQ(*copy.ResultAs<int>(), 7);
    // A wrong type throws while the result exists, whereas a released operation gives null, so the
    // two cases can be told apart.
    EXPECT_THROW(copy.ResultAs<float>(), std::invalid_argument) << "a result read as another type";
    handle.Release();
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.ResultAs<int>(), nullptr);
    handle.Release();  // idempotent
}

TEST(OperationHandle, ReleaseWhenDoneLetsAwaitersReadTheResultFirst) {
    OperationHandle handle = OperationHandle::Create("n");
    handle.ReleaseWhenDone();
    auto read = ReadAfter(handle);
    // Succeed resumes the reader before the automatic release. In the opposite order the reader
    // would find no result and return -1 instead of 3.
    handle.Succeed(std::make_shared<int>(3));
    EXPECT_EQ(read.Result(), 3);
    EXPECT_FALSE(handle.IsValid());
}

TEST(OperationHandle, ACallbackTakingTheHandleKeepsNoOperationAlive) {
    // A load that never completes (the program ends first) must be freed with its last handle: a callback
    // that receives the handle holds no copy of it, so operation and callback form no cycle.
    auto sentinel = std::make_shared<int>(0);
    OperationStatus seen = OperationStatus::None;
    {
        OperationHandle handle = OperationHandle::Create("never");
        handle.OnCompleted([sentinel](const OperationHandle&) {});
        // One count is the local variable and one is the lambda's capture, which lives as long as
        // the operation stores the callback.
        EXPECT_EQ(sentinel.use_count(), 2);
    }
    EXPECT_EQ(sentinel.use_count(), 1) << "the operation and its callback were freed";

    OperationHandle done = OperationHandle::Create("done");
    done.OnCompleted([&seen](const OperationHandle& completed) { seen = completed.Status(); });
    done.Succeed(std::make_shared<int>(1));
    EXPECT_EQ(seen, OperationStatus::Succeeded) << "the callback reads the completed operation";
    // Cleared so that the next check cannot pass on the value left by the first callback.
    seen = OperationStatus::None;
    done.OnCompleted([&seen](const OperationHandle& completed) { seen = completed.Status(); });
    EXPECT_EQ(seen, OperationStatus::Succeeded) << "and at once after completion";
}

}  // namespace
}  // namespace orvo::test
