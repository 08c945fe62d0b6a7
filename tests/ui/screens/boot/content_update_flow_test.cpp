// The content update: up to date, a download that fails once and is retried, a failed download reported
// through the completion event (never taken as done), the retry button, and a background download followed.
#include "ui/screens/boot/first_screen/content_update_flow.h"
#include "boot/boot_fakes.h"
#include "support/null_asset_facade.h"

namespace orvo::test {
namespace {

using S = ContentUpdateStatus;

// Plays the platform's part from a script. The failure counters say how many of the next calls
// fail, and each failure uses one up, so a test sets them once and the calls after that succeed.
// The other counters record every attempt, failed ones included.
class ScriptedContent final : public testsupport::NullAssetFacade {
public:
    Task<bool> AddressablesCheckForUpdate() override {
        ++checks;
        if (checkFailures > 0) {
            --checkFailures;
            // Thrown inside a coroutine, the error reaches the flow through the task it awaits,
            // and its text is what the view is later expected to show. A failed download takes the
            // other road, through the completion event.
            throw std::runtime_error("catalog unreachable");
        }
        co_return updateNeeded;
    }
    Task<> AddressablesPerformUpdate() override {
        ++downloads;
        // One byte count is twice the other, while the fraction is 0.4567 and not a half. The
        // percentage therefore has to come from the fraction, not from the bytes.
        OnAddressableDownloadProgressStatusUpdate().Invoke(
            DownloadStatus{1'572'864 * 2, 1'572'864, false, 0.4567f});
        // Keeps the task pending until the next frame, so the completion event arrives after the
        // call has returned to the flow, not during it.
        co_await Scheduler::NextFrame();
        if (downloadFailures > 0) {
            --downloadFailures;
            // As the platform does: the completion event reports the failure, the task still completes.
            OnAddressableDownloadCompleted().Invoke(OperationStatus::Failed, "bundle 3 of 7 timed out");
            co_return;
        }
        OnAddressableDownloadCompleted().Invoke(OperationStatus::Succeeded,
                                                "Download of all assets complete!");
    }
    bool IsDownloadTaskRunning() const override { return backgroundRunning; }

    bool updateNeeded = true;
    int checkFailures = 0;
    int downloadFailures = 0;
    int checks = 0;
    int downloads = 0;
    bool backgroundRunning = false;
};

// Keeps the whole history of states but only the latest arguments, bar setting and button setting.
// Order can thus be checked for states, while the rest must be read at the right moment.
class RecordingStatusView final : public IStatusScreenView {
public:
    void SetMessageText(int state, const std::vector<std::string>& arguments) override {
        states.push_back(static_cast<S>(state));
        last = arguments;
    }
    void SetLoadingBarActive(bool active) override { barActive = active; }
    void SetLoadingBarFill(float value) override { fill = value; }
    void SetRetryButtonVisible(bool visible) override { retryVisible = visible; }
    Event<>& RetryClicked() override { return retry; }

    std::vector<S> states;
    std::vector<std::string> last;
    std::vector<std::string> progress;
    bool barActive = false;
    float fill = 0;
    bool retryVisible = false;
    Event<> retry;
};

class RecordingNavigator final : public IScreenNavigator {
public:
    Task<> OpenPanel(const std::string& name, bool clearStack) override {
        // The suffix puts the name and the stack flag into one string, so a single comparison
        // checks both.
        opened.push_back(name + (clearStack ? " (cleared)" : ""));
        co_return;
    }
    std::vector<std::string> opened;
};

class ContentUpdateFlowTest : public FrameFixture {
protected:
    ScriptedContent content;
    RecordingStatusView view;
    RecordingNavigator navigator;
    // Declared last because it is built from the three members above; it is also destroyed first,
    // while they still exist.
    ContentUpdateFlow flow{content, view, navigator};
};

TEST_F(ContentUpdateFlowTest, UpToDateContentGoesStraightHome) {
    content.updateNeeded = false;
    flow.Show();
    ASSERT_TRUE(RunUntil([&] { return flow.WentHome(); }));
    // The whole sequence is compared, so an additional, missing or swapped state fails. The first
    // state is expected twice in a row.
    EXPECT_EQ(view.states, (std::vector<S>{S::GatheringInformation, S::GatheringInformation,
                                           S::CheckForContentUpdate, S::ContentUpToDate, S::UpdateComplete}));
    EXPECT_EQ(navigator.opened, (std::vector<std::string>{"UIHomeScreen (cleared)"}));
    EXPECT_EQ(content.downloads, 0);
    EXPECT_FALSE(view.barActive);
}

TEST_F(ContentUpdateFlowTest, ADownloadThatFailsOnceIsRetriedAndCompletes) {
    // One failure stays within the automatic attempts: the first download fails, the second
    // succeeds, and the updating state is shown once for each. The button stays hidden throughout.
    content.downloadFailures = 1;
    flow.Show();
    ASSERT_TRUE(RunUntil([&] { return flow.WentHome(); }));
    EXPECT_EQ(content.downloads, 2) << "the failed download is not taken as done";
    EXPECT_FALSE(view.retryVisible);
    const auto downloading = std::count(view.states.begin(), view.states.end(), S::UpdatingContent);
    EXPECT_EQ(downloading, 2);
    EXPECT_EQ(view.states.back(), S::UpdateComplete);
    EXPECT_NE(std::find(view.states.begin(), view.states.end(), S::DownloadProgressStatusUpdate),
              view.states.end());
    // A megabyte is 1,048,576 bytes here, and 1,572,864 divided by that is 1.5. Percentages are
    // rounded to whole numbers, 45.67 to 46, and 1,234.5 becomes 1,235 with a thousands separator;
    // values above 100 are not cut off.
    EXPECT_EQ(ContentUpdateFlow::Megabytes(1'572'864), "1.5");
    EXPECT_EQ(ContentUpdateFlow::Percent(0.4567f), "46");
    EXPECT_EQ(ContentUpdateFlow::Percent(12.345f), "1,235");
}

TEST_F(ContentUpdateFlowTest, FailuresPastTheAutomaticAttemptsWaitForTheRetryButton) {
    struct Case {
        const char* name;
        int checkFailures, downloadFailures;
        S failedState;
        std::string message;
    };
    // Three failures use up the automatic attempts of the step concerned. The fourth attempt, made
    // after the button is pressed, finds the counter at zero and succeeds.
    const std::vector<Case> cases = {
        {"content check", 3, 0, S::FailedToGatherAddressable, "catalog unreachable"},
        {"download", 0, 3, S::UpdateFailed, "bundle 3 of 7 timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content.checkFailures = c.checkFailures;
        content.downloadFailures = c.downloadFailures;
        content.checks = content.downloads = 0;
        view.states.clear();
        navigator.opened.clear();
        flow.Show();
        ASSERT_TRUE(RunUntil([&] { return view.retryVisible; }));
        EXPECT_EQ(view.states.back(), c.failedState);
        EXPECT_EQ(view.last, std::vector<std::string>{c.message});
        // The condition never holds, so this is a plain wait that gives a stray automatic attempt
        // time to show itself.
        RunUntil([] { return false; }, 30);
        // Both cases come to three attempts. For the check it is 3 checks and 0 downloads; for the
        // download it is 1 check and 3 downloads, less that one check. The sum also shows that a
        // download is retried without repeating the check.
        EXPECT_EQ(content.checks + content.downloads - (c.checkFailures ? 0 : 1), 3)
            << "no attempt without the button";
        view.retry.Invoke();
        Frame();  // the click is seen at the next frame
        EXPECT_FALSE(view.retryVisible);
        // The same flow serves both cases and may still say it went home from the one before. The
        // navigator's list was cleared for this case, so a panel in it proves a new arrival.
        ASSERT_TRUE(RunUntil([&] { return flow.WentHome() && !navigator.opened.empty(); }));
    }
}

TEST_F(ContentUpdateFlowTest, ARunningBackgroundDownloadIsFollowedAndItsFailureRestartsInTheForeground) {
    content.backgroundRunning = true;
    flow.Show();
    RunUntil([] { return false; }, 5);
    EXPECT_TRUE(flow.IsBackgroundDownload());
    EXPECT_TRUE(view.barActive);
    content.OnAddressableDownloadProgressStatusUpdate().Invoke(DownloadStatus{100, 50, false, 0.5f});
    EXPECT_EQ(view.fill, 0.5f);
    // Cleared before the failure is reported, so that the flow, starting over in the foreground,
    // finds no running download to follow.
    content.backgroundRunning = false;
    content.OnAddressableDownloadCompleted().Invoke(OperationStatus::Failed, "lost connection");
    ASSERT_TRUE(RunUntil([&] { return flow.WentHome(); }));
    EXPECT_FALSE(flow.IsBackgroundDownload());
    EXPECT_EQ(content.checks, 1) << "the foreground flow ran from its start";
    EXPECT_EQ(content.downloads, 1);

    ContentUpdateFlow following{content, view, navigator};
    content.backgroundRunning = true;
    navigator.opened.clear();
    following.Show();
    RunUntil([] { return false; }, 2);
    // The running flag is still true at this point, so it is the completion event that ends the
    // wait. The download count stays at the one left by the first flow.
    content.OnAddressableDownloadCompleted().Invoke(OperationStatus::Succeeded, "done");
    ASSERT_TRUE(RunUntil([&] { return following.WentHome(); }));
    EXPECT_EQ(view.states.back(), S::UpdateComplete);
    EXPECT_EQ(content.downloads, 1) << "nothing downloaded in the foreground";
}

}  // namespace
}  // namespace orvo::test
