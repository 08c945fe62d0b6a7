// The steps' counting: dodges by the tackles a skill outlasts, sprint tackles by the hold, charged shots by
// their timing, and every control off while a goal is announced.
#include <gtest/gtest.h>

#include "scripted_tutorial.h"

namespace orvo::ftue::testing {
namespace {

bool TaskShown(ScriptedTutorial& run, const char* key) {
    return run.manager.UIPanel().FTUETaskTrackerDisplay.Objective(0).Text == key;
}

TEST(TutorialMovementStep, EachSpotReachedTellsTheGroundMarkerWhileItIsStillTheActiveOne) {
    struct GroundMarker final : IFTUEGroundMarker {
        const FTUEGameplayStateMovement* step = nullptr;
        std::vector<int> entered;  // the active spot as each entry was told
        void MarkerEntered() override { entered.push_back(step->ActiveMarker); }
    };
    ScriptedTutorial run;
    GroundMarker marker;
    marker.step = &run.manager._states.Movement;
    run.manager._states.Movement.GroundMarker = &marker;
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return run.CurrentStep() != "ftue_movement"; }, 120));
    EXPECT_EQ(marker.entered, (std::vector<int>{0, 1, 2, 3}));
}

TEST(TutorialTacklingStep, ASprintTackleCountsFromAQuarterSecondHold) {
    struct Case {
        float hold;
        int sprintCounted;
    };
    for (const Case& c : {Case{0.2f, 0}, Case{0.25f, 2}, Case{0.3f, 2}}) {
        SCOPED_TRACE(c.hold);
        ScriptedTutorial run;
        run.tracker.scores = {{"ftue_movement", 3}, {"ftue_passing", 3}};
        run.tackleHold = c.hold;
        run.Start();
        const FTUEGameplayStateSwitchingTackling& step = run.manager._states.SwitchingTackling;
        // Any successful tackle counts in the normal part, whatever the hold.
        ASSERT_TRUE(run.RunUntil([&] { return TaskShown(run, "ftue_task_tackle_sprint"); }, 120));
        EXPECT_EQ(step._normalTacklesCounter, 2);
        run.RunUntil([&] { return step._sprintTacklesCounter >= 2; }, 60);
        EXPECT_EQ(step._sprintTacklesCounter, c.sprintCounted);
        // Too short a hold still wins the ball, counts nothing, and the opponent gets it back for the next
        // try.
        if (c.sprintCounted == 0) {
            EXPECT_TRUE(TaskShown(run, "ftue_task_tackle_sprint"));
            EXPECT_TRUE(run.RunUntil([&] { return run.match.owner == FootballerId{TeamSide::Away, 3}; }, 3));
        }
    }
}

TEST(TutorialPassingStep, EachTackleASkillingFootballerOutlastsIsADodgeEvenOneThatCannotReachIt) {
    // A slide reports how long it takes to reach its target; one that cannot reach the skilling footballer at
    // all reports none, and is a dodge at once.
    for (float seconds : {0.4f, 0.0f}) {
        SCOPED_TRACE(seconds);
        ScriptedTutorial run;
        run.tracker.scores = {{"ftue_movement", 3}};
        run.dodgedTackleSeconds = seconds;
        run.Start();
        const FTUEGameplayStatePassingSkilling& step = run.manager._states.PassingSkill;
        ASSERT_TRUE(run.RunUntil([&] { return step.InChallenge(); }, 200));
        ASSERT_TRUE(run.RunUntil([&] { return !step.InChallenge(); }, 30));
        EXPECT_EQ(step._numSuccessfulSkillDodge, 3);
        EXPECT_TRUE(run.tracker.skipped.empty());
    }
}

TEST(TutorialShootingStep, ChargedGoalsCountOnlyAtTheBestTimingAndControlsAreOffWhileAGoalIsAnnounced) {
    ScriptedTutorial run;
    run.tracker.scores = {{"ftue_movement", 3}, {"ftue_passing", 3}, {"ftue_tackling", 3}};
    run.shotQuality = ShotTimingQuality::Common;
    run.Start();
    const FTUEGameplayStateShooting& step = run.manager._states.Shooting;
    ASSERT_EQ(run.CurrentStep(), "ftue_shooting");

    // The tap part counts every goal; during its announcements no control is on.
    ASSERT_TRUE(run.RunUntil([&] { return !run.match.announcementsPlaying.empty(); }, 60));
    InputControlFlags flags = InputControlFlags::Movement;
    EXPECT_TRUE(run.rules.TryGetInputControlFlagOverride(flags));
    EXPECT_EQ(flags, InputControlFlags::None);
    ASSERT_TRUE(run.RunUntil([&] { return run.match.announcementsPlaying.empty(); }, 10));
    EXPECT_TRUE(run.rules.TryGetInputControlFlagOverride(flags));
    EXPECT_EQ(flags, InputControlFlags::Shoot | InputControlFlags::ShootCharge);

    ASSERT_TRUE(run.RunUntil([&] { return TaskShown(run, "ftue_task_shoot_charge"); }, 60));
    EXPECT_EQ(step._normalShotGoalCounter, 2);
    const int announcedBefore = run.match.announcements;
    const int resumesBefore = run.match.resumes;
    run.RunUntil([] { return false; }, 20);
    // Goals from ordinary timing: none counted, none announced, each puts the match back at once.
    EXPECT_EQ(step._awesomeShotGoalCounter, 0);
    EXPECT_EQ(run.match.announcements, announcedBefore);
    EXPECT_GT(run.match.resumes, resumesBefore + 1);

    run.shotQuality = ShotTimingQuality::Awesome;
    ASSERT_TRUE(run.RunUntil([&] { return run.tracker.completions > 0; }, 200));
    EXPECT_EQ(step._awesomeShotGoalCounter, 2);
    EXPECT_EQ(run.tracker.scores["ftue_shooting"], 3);
    EXPECT_EQ(run.match.resumesOutsideTick, 0);
}

}  // namespace
}  // namespace orvo::ftue::testing
