// The first screen's decision on the shipped configuration, with the real offline session's model: the
// welcome screen for new and returning players, the tutorial or the content update after it.
#include "ui/screens/boot/first_screen/first_screen_flow.h"
#include "boot/boot_fakes.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "metagame/model/configs/general_configs.h"
#include "support/null_asset_facade.h"

namespace orvo::test {
namespace {

// The question is answered at once with the preset value, so a test chooses agreement or refusal
// before it shows the flow.
class StatusView final : public IStatusScreenView {
public:
    void SetMessageText(int state, const std::vector<std::string>&) override { states.push_back(state); }
    Event<>& RetryClicked() override { return retry; }
    Task<bool> AskConfirmOrCancel() override {
        ++asked;
        co_return answer;
    }
    std::vector<int> states;
    Event<> retry;
    bool answer = true;
    int asked = 0;
};

class Navigator final : public IScreenNavigator {
public:
    Task<> OpenPanel(const std::string& name, bool clearStack) override {
        opened.push_back(name + (clearStack ? " (cleared)" : ""));
        co_return;
    }
    bool CanOpenPanel(const std::string& name) const override {
        // With the flag off only the tutorial's loading panel is refused; other names can still be
        // opened.
        return tutorialScreen || name != FirstScreenFlow::kTutorialLoading;
    }
    std::vector<std::string> opened;
    bool tutorialScreen = true;
};

// Both tasks finish without waiting and raise no events. The count of updates is thus the only
// trace a background download leaves here.
class UpdatingContent final : public testsupport::NullAssetFacade {
public:
    Task<bool> AddressablesCheckForUpdate() override { co_return needed; }
    Task<> AddressablesPerformUpdate() override {
        ++updates;
        co_return;
    }
    bool needed = false;
    int updates = 0;
};

// Starts a real offline session whose save file lies in the test's own folder. The clock always
// returns the same moment, which keeps day counts exact. The session's data is shared by all steps
// of one test, so a finished tutorial stays finished for the steps after it.
class FirstScreenFlowTest : public FrameFixture {
protected:
    FirstScreenFlowTest() {
        OfflineSessionOptions options;
        options.savePath = (folder / "OfflineSave.dat").string();
        options.deviceClock = [this] { return now; };
        Task<OfflineSession> start = MetagameSessionOffline::Create(true, {}, false, nullptr, [] {}, options);
        // Creating the session is asynchronous and needs frames to get on; the result is taken
        // once the task is complete.
        RunUntil([&] { return start.IsCompleted(); });
        session = start.Result();
    }
    // The session is disposed here, before the members and the base class with its folder are torn
    // down.
    ~FirstScreenFlowTest() override { session.handle->Dispose(); }

    /// The player's data as a later session would load it: the tutorial done or not, away for `days`.
    void Returning(bool tutorialDone, std::int64_t days) {
        if (tutorialDone) {
            session.dataModel->Ops().SkipToFinishFTUE();
        }
        // This is a copy. The earlier login is written to it alone and the live session keeps its
        // own dates, whereas skipping the tutorial above changes the session itself.
        UserData user = session.dataModel->Current()->GetUserData();
        // A day has 864,000,000,000 ticks of 100 nanoseconds. The one extra tick puts the login
        // just beyond the full number of days: for 3 days it lies 3 days and a tick back, which
        // still counts as 3, and for 0 it lies a single tick back.
        user.PreviousLoggedIn.ticks = now.ticks - days * 864'000'000'000 - 1;
        model = std::make_shared<MetaGameModel>(session.dataModel->Current()->SharedConfigs(), user,
                                                session.dataModel->Current()->SharedTimeContext());
    }

    DateTime now = DateTime::FromParts(2026, 3, 2, 9, 0, 0, 0, DateTimeKind::Utc);
    OfflineSession session;
    std::shared_ptr<MetaGameModel> model;
};

TEST_F(FirstScreenFlowTest, TheWelcomeScreenIsForNewAndLongAwayPlayers) {
    const int threshold = session.dataModel->Current()->GetGameplayConfig()->ReturningPlayerInactiveDays;
    // With a threshold of zero, the row one day below it would place the last login in the future.
    ASSERT_GT(threshold, 0) << "the shipped configuration names a returning player's absence";
    struct Case {
        bool tutorialDone;
        std::int64_t days;
        bool welcome;
    };
    // The two later rows sit on either side of the limit, which is inclusive. If the configuration
    // said 7 days, an absence of 6 would bring no welcome and one of 7 would.
    const std::vector<Case> cases = {
        {false, 0, true},  // first: skipping the tutorial below cannot be undone
        {true, threshold - 1, false},
        {true, threshold, true},
    };
    for (const Case& c : cases) {
        Returning(c.tutorialDone, c.days);
        const FirstScreenDecision decision = FirstScreenFlow::Decide(*model);
        EXPECT_EQ(decision.showWelcome, c.welcome) << c.days;
        EXPECT_EQ(decision.tutorialFinished, c.tutorialDone);
        EXPECT_EQ(decision.daysAway, c.days);
    }
    // The session's own start renewed the last login; the previous one still says how long the player was
    // away.
    const UserData& live = session.dataModel->Current()->GetUserData();
    EXPECT_EQ(live.LastLoggedIn, now);
}

TEST_F(FirstScreenFlowTest, ANewPlayerGoesThroughTheWelcomeIntoTheTutorialAndOthersToTheContentUpdate) {
    UpdatingContent content;
    StatusView view;
    Navigator navigator;
    Blackboard blackboard;
    struct Case {
        bool skipTutorial;
        bool updateNeeded;
        bool agree;
        std::vector<std::string> opened;
        int backgroundUpdates;
    };
    // The panels are the same in all rows, as a new player goes to the tutorial whether or not an
    // update is needed. Only the background download varies: it starts when an update is needed
    // and the player agrees, so in the second row alone.
    const std::vector<Case> cases = {
        {false, false, true, {"UIBootWelcomeScreen", "UIFTUELoading"}, 0},
        {false, true, true, {"UIBootWelcomeScreen", "UIFTUELoading"}, 1},
        {false, true, false, {"UIBootWelcomeScreen", "UIFTUELoading"}, 0},
    };
    for (const Case& c : cases) {
        content.needed = c.updateNeeded;
        content.updates = 0;
        view.answer = c.agree;
        navigator.opened.clear();
        FirstScreenFlow flow(*session.dataModel, content, view, navigator, &blackboard);
        int welcomeWaits = 0;
        // The callback returns at once, so the flow moves on without a real wait. The count shows
        // that it was called exactly once per show.
        flow.Show([&]() -> Task<> {
            ++welcomeWaits;
            co_return;
        });
        // Waiting for the number of panels, not their names, lets a wrong panel end the wait and
        // appear in the comparison below.
        RunUntil([&] { return navigator.opened.size() == c.opened.size(); });
        EXPECT_EQ(navigator.opened, c.opened);
        EXPECT_EQ(welcomeWaits, 1);
        EXPECT_EQ(flow.ShouldBackgroundDownload(), c.updateNeeded && c.agree);
        EXPECT_EQ(content.updates, c.backgroundUpdates);
        EXPECT_TRUE(blackboard.ContainsKey(FirstScreenFlow::FTUEProgressionBlackboardKey));
    }
    // Skipping both tutorials leads to the content update, and the next show skips the welcome too.
    FirstScreenFlow flow(*session.dataModel, content, view, navigator, &blackboard);
    navigator.opened.clear();
    // Earlier rounds only opened the tutorial and did not finish it, so the player is still new at
    // this point. The content update is expected to open with the stack cleared, leaving no
    // tutorial panel beneath it.
    flow.OnCancelStartGameplayFTUE();
    RunUntil([&] { return !navigator.opened.empty(); });
    EXPECT_EQ(navigator.opened, (std::vector<std::string>{"UIContentUpdate (cleared)"}));
}

TEST_F(FirstScreenFlowTest, WithoutATutorialScreenANewPlayerSkipsTheTutorialsAndTheNextStartSkipsTheWelcome) {
    UpdatingContent content;
    StatusView view;
    Navigator navigator;
    navigator.tutorialScreen = false;
    // No blackboard is passed here; the flow has to manage without one.
    FirstScreenFlow flow(*session.dataModel, content, view, navigator);
    flow.Show([]() -> Task<> { co_return; });
    RunUntil([&] { return navigator.opened.size() == 2; });
    EXPECT_EQ(navigator.opened, (std::vector<std::string>{"UIBootWelcomeScreen", "UIContentUpdate (cleared)"}));
    // Passing false means this helper does not skip the tutorial itself, so a finished tutorial in
    // the new model can only come from what the flow did to the session. The same arguments on an
    // untouched session lead to the welcome screen, as the first row of the welcome test shows.
    Returning(false, 0);  // the next session, started the same day, over the data as saved
    const FirstScreenDecision next = FirstScreenFlow::Decide(*model);
    EXPECT_TRUE(next.tutorialFinished);
    EXPECT_FALSE(next.showWelcome);
}

}  // namespace
}  // namespace orvo::test
