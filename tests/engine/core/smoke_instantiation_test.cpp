/*
 * Puts the task, WhenAll and reactive templates through one small run each; nothing waits for a
 * frame, so the whole coroutine chain ends inside the call that starts it.
 */
#include <gtest/gtest.h>

#include "engine/core/reactive.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/core/task.h"

namespace orvo {
namespace {
Task<int> Answer() { co_return 42; }
Task<> Chain() {
    int v = co_await Answer();
    EXPECT_EQ(v, 42);
    // A Task<> fills its place in the tuple with a std::monostate, so the int stays at index 0.
    auto all = co_await WhenAll(Answer(), Task<>::CompletedTask());
    EXPECT_EQ(std::get<0>(all), 42);
    std::vector<Task<int>> tasks;
    tasks.push_back(Answer());
    auto list = co_await WhenAll(std::move(tasks));
    EXPECT_EQ(list.size(), 1u);
}
}  // namespace

TEST(TaskBasics, CompletesSynchronously) {
    Task<> task = Chain();
    EXPECT_TRUE(task.IsCompleted());
    task.Result();
    ReactiveProperty<int> property(1);
    Subject<int> subject;
    auto d = property.AsObservable().Where([](int v) { return v > 0; }).Select([](int v) { return v * 2.0; }).Take(1).Skip(0).Subscribe([](double) {});
}
}  // namespace orvo
