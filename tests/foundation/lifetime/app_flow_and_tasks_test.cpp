/*
 * Tests two lifetime helpers. The first turns a stream of pause flags into separate paused,
 * resumed and session end events, fed either by a subject the test owns or by the application's
 * notifications. The second replaces the cancellation source in a slot and cancels the one it
 * held. The order of that swap, the linking to outside tokens and the handling of errors from the
 * old source are what callers depend on.
 */
#include <gtest/gtest.h>

#include "engine/scene/application.h"

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "foundation/lifetime/app_flow_observable.h"
#include "foundation/lifetime/task_utils.h"

namespace orvo {
namespace {

// Running totals, compared after each step without being reset.
struct Counts {
    int resumed = 0;
    int paused = 0;
    int sessionEnd = 0;
};

TEST(AppFlowObservableTest, PauseAndResumeYieldOneEachAndTwoSessionEnds) {
    Subject<bool> pause;
    AppFlowObservable flow(pause.AsObservable());
    const IAppFlowObservable& observable = flow;
    Counts counts;
    Disposable resumed =
        observable.ApplicationResumed().Subscribe([&](const AppFlowEvent&) { ++counts.resumed; });
    Disposable paused =
        observable.ApplicationPaused().Subscribe([&](const AppFlowEvent&) { ++counts.paused; });
    Disposable ended =
        observable.ApplicationSessionEnd().Subscribe([&](const AppFlowEvent&) { ++counts.sessionEnd; });

    // True counts as a pause and false as a resume, and both also end a session: one of each gives
    // 1, 1 and 2.
    pause.OnNext(true);
    pause.OnNext(false);
    EXPECT_EQ(counts.paused, 1);
    EXPECT_EQ(counts.resumed, 1);
    EXPECT_EQ(counts.sessionEnd, 2);

    paused.Dispose();
    // The session end subscription is separate and still live, so its total goes from 2 to 3 while
    // the paused one stays at 1.
    pause.OnNext(true);
    EXPECT_EQ(counts.paused, 1) << "a disposed subscription hears nothing more";
    EXPECT_EQ(counts.sessionEnd, 3);
}

TEST(AppFlowObservableTest, DefaultFollowsTheApplicationsPauseNotifications) {
    AppFlowObservable flow;
    Counts counts;
    Disposable paused = flow.ApplicationPaused().Subscribe([&](const AppFlowEvent&) { ++counts.paused; });
    Disposable resumed = flow.ApplicationResumed().Subscribe([&](const AppFlowEvent&) { ++counts.resumed; });
    // Both ways of notifying reach the same observable, so the totals go from 1 after this pair to
    // 2 after the next.
    ApplicationPause::Notify(true);
    ApplicationPause::Notify(false);
    EXPECT_EQ(counts.paused, 1);
    EXPECT_EQ(counts.resumed, 1);
    Application::NotifyPause(true);  // what the platform's event pump raises
    Application::NotifyPause(false);
    EXPECT_EQ(counts.paused, 2);
    EXPECT_EQ(counts.resumed, 2);
}

TEST(RefreshCancellationTokenSourceTest, EmptySlotGetsASourceAndNothingIsCancelled) {
    std::shared_ptr<CancellationSource> slot;
    std::shared_ptr<CancellationSource> source = TaskUtils::RefreshCancellationTokenSource(slot);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(slot, source);
    EXPECT_FALSE(source->IsCancellationRequested());
}

TEST(RefreshCancellationTokenSourceTest, OldSourceIsCancelledAfterTheSlotHoldsTheNewOne) {
    std::shared_ptr<CancellationSource> slot;
    std::shared_ptr<CancellationSource> first = TaskUtils::RefreshCancellationTokenSource(slot);
    std::shared_ptr<CancellationSource> seenDuringCancel;
    // Reads the slot in the middle of the cancelling. Code that reacts to the old token and looks
    // at the slot must find the new source there, not the cancelled one.
    CancellationRegistration registration = first->Token().Register([&] { seenDuringCancel = slot; });

    std::shared_ptr<CancellationSource> second = TaskUtils::RefreshCancellationTokenSource(slot);

    EXPECT_TRUE(first->IsCancellationRequested());
    EXPECT_FALSE(second->IsCancellationRequested());
    EXPECT_EQ(seenDuringCancel, second);
    EXPECT_NE(second, first);
}

TEST(RefreshCancellationTokenSourceTest, LinkedSourceFollowsItsTokensAndPlainOneOnlyItsRefresh) {
    CancellationSource owner;
    std::shared_ptr<CancellationSource> linkedSlot;
    std::shared_ptr<CancellationSource> plainSlot;
    auto linked = TaskUtils::RefreshCancellationTokenSource(linkedSlot, owner.Token());
    auto plain = TaskUtils::RefreshCancellationTokenSource(plainSlot);

    // The plain source was given no token, so the owner has no hold on it.
    owner.Cancel();
    EXPECT_TRUE(linked->IsCancellationRequested());
    EXPECT_FALSE(plain->IsCancellationRequested());

    CancellationSource other;
    auto twoTokens =
        TaskUtils::RefreshCancellationTokenSource(linkedSlot, CancellationToken::None(), other.Token());
    other.Cancel();
    EXPECT_TRUE(twoTokens->IsCancellationRequested());
}

TEST(RefreshCancellationTokenSourceTest, FailuresOfTheOldSourceNeverReachTheCaller) {
    std::vector<std::string> warnings;
    // The listener writes to a local vector, so it has to be removed before the test returns.
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view message) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });

    std::shared_ptr<CancellationSource> slot = std::make_shared<CancellationSource>();
    // The callback throws while the old source is being cancelled. The error becomes a logged
    // warning, and the slot still receives its fresh source.
    CancellationRegistration failing =
        slot->Token().Register([] { throw std::runtime_error("callback failed"); });
    std::shared_ptr<CancellationSource> fresh;
    EXPECT_NO_THROW(fresh = TaskUtils::RefreshCancellationTokenSource(slot));
    EXPECT_EQ(slot, fresh);
    EXPECT_FALSE(fresh->IsCancellationRequested());

    // A source whose state was moved away elsewhere.
    CancellationSource taken = std::move(*slot);
    EXPECT_NO_THROW(fresh = TaskUtils::RefreshCancellationTokenSource(slot));
    EXPECT_FALSE(slot->IsCancellationRequested());

    // Cleared before the assertion below, which may leave the test early.
    Log::SetListener(nullptr);
    // One warning in total, from the throwing callback: the emptied source adds none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("callback failed"), std::string::npos);
}

}  // namespace
}  // namespace orvo
