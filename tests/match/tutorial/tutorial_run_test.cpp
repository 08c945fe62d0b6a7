// The whole tutorial played by a scripted person, an early exit, a progress the meta game keeps refusing.
#include <gtest/gtest.h>

#include "scripted_tutorial.h"

namespace orvo::ftue::testing {
namespace {

TEST(TutorialRun, ScriptedPlayCompletesAllFourStepsAtScoreThreeAndEndsOneNil) {
    ScriptedTutorial run;
    run.Start();
    ASSERT_EQ(run.CurrentStep(), "ftue_movement");
    std::vector<std::string> seen;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            if (!run.CurrentStep().empty() && (seen.empty() || seen.back() != run.CurrentStep()))
                seen.push_back(run.CurrentStep());
            return run.tracker.completions > 0;
        },
        900));
    EXPECT_EQ(seen, run.tracker.order);
    for (const std::string& id : run.tracker.order)
        EXPECT_EQ(run.tracker.scores[id], 3) << id;
    EXPECT_EQ(run.tracker.completions, 1);
    EXPECT_EQ(run.completeCallbacks, 1);
    EXPECT_TRUE(run.tracker.skipped.empty()) << "every task was done, none skipped";
    EXPECT_EQ(run.match.home, 1);
    EXPECT_EQ(run.match.away, 0);
    // The goal announcements put the match back into the tutorial's state from inside a tick only.
    EXPECT_GT(run.match.resumes, 0);
    EXPECT_EQ(run.match.resumesOutsideTick, 0);
    // Every instruction of the run was reported as a sub-step, and the post-match camera is off again.
    EXPECT_FALSE(run.tracker.subSteps.empty());
    EXPECT_FALSE(run.match.postMatchCamera);
    EXPECT_TRUE(run.manager.UIPanel().ErrorText.empty());
    // Nothing more is reported afterwards, not even by a late early exit.
    run.rules.EarlyExit();
    run.RunUntil([] { return false; }, 2);
    EXPECT_EQ(run.tracker.completions, 1);
    EXPECT_EQ(run.completeCallbacks, 1);
}

TEST(TutorialRun, TheCrowdLeavesForTheDrillsReturnsForTheChallengeAndTheExitCameraComesOnBeforeCompletion) {
    ScriptedTutorial run;
    run.Start();
    EXPECT_EQ(run.match.presentation, (std::vector<std::string>{"exit camera off", "crowd removed"}));
    int completionsWhenCameraCameOn = -1;
    bool overlayUpWhenCameraCameOn = true;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            if (run.match.postMatchCamera && completionsWhenCameraCameOn < 0) {
                completionsWhenCameraCameOn = run.tracker.completions;
                overlayUpWhenCameraCameOn = run.manager.UIPanel().FTUELoadingOverlay.Alpha() >= 1.0f;
            }
            return run.tracker.completions > 0;
        },
        900));
    // The crowd is heard and seated for the shooting challenge only; after the last step the exit camera
    // comes on before the overlay has faded in and before completion, and the output camera blends again
    // once completion is reported, with the crowd heard.
    EXPECT_EQ(run.match.presentation,
              (std::vector<std::string>{"exit camera off", "crowd removed", "crowd heard", "crowd seated",
                                        "exit camera on", "exit camera off", "crowd heard"}));
    EXPECT_EQ(completionsWhenCameraCameOn, 0);
    EXPECT_FALSE(overlayUpWhenCameraCameOn);
}

TEST(TutorialRun, EarlyExitMidStepCleansUpDropsQueuedWorkAndReportsOnce) {
    ScriptedTutorial run;
    run.Start();
    ASSERT_TRUE(run.RunUntil(
        [&] { return run.CurrentStep() == "ftue_passing" && run.manager.CurrentState()->IsSetupComplete(); },
        300));
    ASSERT_TRUE(run.RunUntil([&] { return run.manager.UIPanel().FTUETaskTrackerDisplay.Shown(); }, 60));
    bool queuedRan = false;
    auto queued = run.manager.FixedUpdateNetworkRunner().RunInFixedUpdateNetwork([&] { queuedRan = true; });
    run.rules.EarlyExit();
    run.rules.EarlyExit();
    run.RunUntil([] { return false; }, 2);
    EXPECT_FALSE(queuedRan);
    EXPECT_EQ(run.tracker.completions, 1);
    EXPECT_EQ(run.completeCallbacks, 1);
    EXPECT_EQ(run.match.home, 1);
    EXPECT_EQ(run.match.away, 0);
    EXPECT_FALSE(run.manager.UIPanel().FTUETaskTrackerDisplay.Shown());
    for (int index = 0; index < 4; ++index) {
        EXPECT_FALSE(run.match.IsActive({TeamSide::Home, index})) << index;
        EXPECT_FALSE(run.match.IsActive({TeamSide::Away, index})) << index;
    }
    // The step's listeners are gone: a late pass or goal changes nothing.
    run.rules.PossessionChanged.Invoke({TeamSide::Home, 2}, {TeamSide::Home, 3});
    run.rules.GoalScored.Invoke(TeamSide::Home, {TeamSide::Home, 2});
    EXPECT_EQ(run.match.announcements, 0);
}

TEST(TutorialRun, EarlyExitBeforeTheRunReportsWithoutCallback) {
    ScriptedTutorial run;
    run.rules.FTUEComplete.push_back([&] { ++run.completeCallbacks; });
    run.rules.Initialize(&run.tracker);
    run.rules.FixedUpdateNetwork(true);
    run.rules.EarlyExit();
    EXPECT_EQ(run.tracker.completions, 1);
    EXPECT_EQ(run.completeCallbacks, 0);
}

TEST(TutorialRun, AStepTheMetaGameKeepsRefusingEndsWithTheErrorShown) {
    ScriptedTutorial run;
    run.tracker.refuseReports = true;
    run.tracker.order = {"ftue_movement"};
    run.Start();
    int plays = 0;
    std::string last;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            const bool running =
                run.manager.CurrentState() != nullptr && run.manager.CurrentState()->IsSetupComplete();
            if (running && last.empty())
                ++plays;
            last = running ? run.CurrentStep() : "";
            return run.tracker.completions > 0;
        },
        900));
    EXPECT_EQ(plays, 1 + FTUEManager::kMaxStepRetries);
    EXPECT_EQ(run.tracker.completions, 1);
    EXPECT_EQ(run.completeCallbacks, 1);
    EXPECT_EQ(run.manager.UIPanel().ErrorText, FTUEManager::kProgressRefusedError);
}

// The match's end on completion unloads the match: the manager goes with it, inside its own callback.
TEST(TutorialRun, ACompletionCallbackThatDestroysTheManagerLeavesEverythingSafe) {
    ScriptedTutorial run;
    run.tracker.order = {};  // nothing left to play: the sequence ends at its first check
    auto manager = std::make_unique<FTUEManager>();
    FTUEGameModeRules rules(*manager, run.match);
    rules.Initialize(&run.tracker);
    rules.FTUEComplete.push_back([&] { manager.reset(); });
    rules.FixedUpdateNetwork(true);
    rules.BeginFTUE();
    ASSERT_TRUE(run.RunUntil([&] { return manager == nullptr; }, 1));
    run.RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(run.tracker.completions, 1);
    EXPECT_EQ(run.match.home, 1);
}

TEST(TutorialRun, RunWithoutProgressTrackerThrowsAndStartsNothing) {
    ScriptedTutorial run;
    EXPECT_THROW(run.manager.Run([] {}), std::logic_error);
    EXPECT_FALSE(run.manager.Active());
}

TEST(TutorialRun, ATrackerNamingTheThirdStepStartsThereAndThenShoots) {
    ScriptedTutorial run;
    run.tracker.scores = {{"ftue_movement", 3}, {"ftue_passing", 3}};
    run.Start();
    EXPECT_EQ(run.CurrentStep(), "ftue_tackling");
    ASSERT_TRUE(run.RunUntil([&] { return run.CurrentStep() == "ftue_shooting"; }, 400));
    ASSERT_TRUE(run.RunUntil([&] { return run.tracker.completions > 0; }, 400));
    EXPECT_EQ(run.tracker.scores["ftue_shooting"], 3);
}

}  // namespace
}  // namespace orvo::ftue::testing

namespace orvo::ftue::testing {
namespace {

TEST(TutorialRun, AProgressNamingNoStepOfTheTutorialEndsItAtOnceInsteadOfHoldingTheMatch) {
    ScriptedTutorial run;
    run.tracker.order = {"a_step_this_match_does_not_have"};
    run.Start();  // the set-up counts as complete: the match is not left waiting for one
    EXPECT_TRUE(run.rules.IsPostSetupComplete());
    ASSERT_TRUE(run.RunUntil([&] { return run.tracker.completions > 0; }, 5));
    EXPECT_EQ(run.tracker.completions, 1);
    EXPECT_EQ(run.completeCallbacks, 1);
    EXPECT_TRUE(run.tracker.scores.empty());
    EXPECT_EQ(run.match.home, 1);
}

}  // namespace
}  // namespace orvo::ftue::testing
