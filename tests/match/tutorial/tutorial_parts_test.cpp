// The tutorial's pieces on their own: the time score, the fades, the star score and task tracker, the tick
// queue, the input holds and the control override, the opponent's drills, and the movement step's skip.
#include <gtest/gtest.h>

#include "scripted_tutorial.h"

namespace orvo::ftue::testing {
namespace {

/// A virtual clock and scheduler stepping frames.
struct Frames {
    // Declared before the scheduler, which takes its address at construction; members are built in
    // this order.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    Frames() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
    }
    ~Frames() {
        // Takes the main pointers down in the reverse order of the constructor, so neither
        // outlives the member it points at.
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    // Steps whole frames until the asked time is covered, so a remainder costs a full frame:
    // Run(0.55) is 11 frames, while Run(0.12) would be three and advance 0.15 s.
    void Run(double seconds, double frame = 0.05) {
        // The small margin absorbs rounding in the summed frame times. Ten additions of 0.05 can
        // land just under 0.5, which would otherwise run an eleventh frame and shift the alpha
        // values checked below.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            // Time moves first, so that work resumed at the frame's start already sees the new
            // time.
            clock.BeginFrame(frame);
            scheduler.RunFrameStart();
            scheduler.RunEndOfFrame();
        }
    }
};

TEST(TutorialTimeScore, HighestThresholdStillAboveTheTimeWins) {
    // Thresholds fall while percentages rise, paired by index. The score is the number of
    // thresholds above the time, and the percentage is the one paired with the last of them: at 50
    // s both 90 and 60 are above, which gives score 2 and 70 percent.
    const FTUETimeScoreStepConfig config{{90, 60, 30}, {40, 70, 100}};
    struct Case {
        double seconds;
        FTUEStepResult expected;
    };
    // The comparison is strict: 29.9 is still under 30 and scores 3, while exactly 30 drops to 2,
    // and exactly 90 already scores nothing.
    for (const Case& c : {Case{29.9, {3, 100}}, Case{30, {2, 70}}, Case{20, {3, 100}}, Case{50, {2, 70}},
                          Case{89.9, {1, 40}}, Case{90, {0, 0}}, Case{95, {0, 0}}}) {
        EXPECT_EQ(FTUEGameplayState::CalculateBasicFTUEResults(config, c.seconds), c.expected) << c.seconds;
    }
    // With no thresholds at all there is nothing to beat, so any time scores zero.
    EXPECT_EQ(FTUEGameplayState::CalculateBasicFTUEResults({}, 1), FTUEStepResult(0, 0));
    // Fewer percentages than thresholds: the score stands, the missing percentage reads 0.
    EXPECT_EQ(FTUEGameplayState::CalculateBasicFTUEResults({{90, 60}, {40}}, 10), FTUEStepResult(2, 0));
}

TEST(TutorialLoadingOverlay, FadesFollowTheSquareOfTheTimeAndAZeroLengthEndsAtOnce) {
    Frames frames;
    UIFTUELoadingOverlay overlay;
    // One second makes the expected values easy to read: halfway in, the alpha is 0.5 squared,
    // 0.25.
    overlay._transitionDurationSecs = 1;
    Task<> in = overlay.LerpIn();
    frames.Run(0.5);
    EXPECT_NEAR(overlay.Alpha(), 0.25f, 1e-4);
    // Brings the total to 1.1 s, past the end of the fade, so completion doesn't hang on rounding
    // at exactly one second.
    frames.Run(0.6);
    EXPECT_TRUE(in.IsCompleted());
    EXPECT_FLOAT_EQ(overlay.Alpha(), 1);
    EXPECT_TRUE(overlay.Visible());
    Task<> out = overlay.LerpOut();
    frames.Run(0.5);
    // The fade out subtracts the same square from full: 1 - 0.25 = 0.75 at half time.
    EXPECT_NEAR(overlay.Alpha(), 0.75f, 1e-4);
    frames.Run(0.6);
    EXPECT_TRUE(out.IsCompleted());
    EXPECT_FALSE(overlay.Visible());
    // A second fade out without a fade in between ends at once and changes nothing.
    Task<> again = overlay.LerpOut();
    EXPECT_TRUE(again.IsCompleted());

    // No frame is run in this loop, so both fades have to finish inside the call itself, for a
    // negative length as well as for zero.
    for (float length : {0.0f, -1.0f}) {
        overlay._transitionDurationSecs = length;
        Task<> instant = overlay.LerpIn();
        EXPECT_TRUE(instant.IsCompleted()) << length;
        EXPECT_FLOAT_EQ(overlay.Alpha(), 1) << length;
        Task<> instantOut = overlay.LerpOut();
        EXPECT_TRUE(instantOut.IsCompleted()) << length;
        EXPECT_FALSE(overlay.Visible()) << length;
    }
}

TEST(TutorialScoreWidget, StarsComeEverySixTenthsThenThePercentageThenTheTap) {
    Frames frames;
    FTUEScoreWidget widget;
    widget.OnBtnBgClicked();  // not waiting: nothing
    // The checks fall just beside the 0.6 s beats. At 0.55 s only the first star is up, at 1.75 s
    // the third is up but the percentage, due at 1.8 s, isn't, and at 2.35 s the tap prompt, due
    // at 2.4 s, is still missing.
    Task<> shown = widget.ShowScore(3, 100);
    EXPECT_TRUE(widget.MainPanelShown);
    frames.Run(0.55);
    EXPECT_TRUE(widget.StarsShown[0]);
    EXPECT_FALSE(widget.StarsShown[1]);
    frames.Run(1.2);
    EXPECT_TRUE(widget.StarsShown[2]);
    EXPECT_FALSE(widget.PercentageShown);
    frames.Run(0.6);
    EXPECT_EQ(widget.PercentageText, "100%");
    EXPECT_FALSE(widget.TapToContinueShown);
    frames.Run(0.25);
    EXPECT_TRUE(widget.TapToContinueShown);
    EXPECT_TRUE(widget.WaitingForClose());
    widget.OnBtnBgClicked();
    // The tap doesn't have to close the panel inside the click; two frames are allowed for the
    // waiting task to end.
    frames.Run(0.1);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(widget.MainPanelShown);

    // Reuses the widget that has just shown three stars, so this also checks that they are
    // cleared. With no stars to wait for, the percentage is up before the first 0.6 s have passed.
    Task<> none = widget.ShowScore(0, 0);
    frames.Run(0.55);
    EXPECT_EQ(widget.PercentageText, "0%");
    EXPECT_EQ(std::count(widget.StarsShown.begin(), widget.StarsShown.end(), true), 0);
}

TEST(TutorialPanel, TimerTruncatesAndObjectivesShowCountOrCompletedMark) {
    UIGameplayFTUEPanel panel;
    // 59.99 separates truncating from rounding, which would show 60, and 61 shows that seconds are
    // not split into minutes.
    for (auto [seconds, text] : {std::pair{59.99, "59"}, std::pair{0.4, "0"}, std::pair{61.0, "61"}}) {
        panel.UpdateTimer(seconds);
        EXPECT_EQ(panel.TimerText, text);
    }
    UIFTUETaskTrackerDisplay& tracker = panel.FTUETaskTrackerDisplay;
    // A full count swaps the progress text for the completed mark; the two are never expected
    // together.
    tracker.UpdateText(0, FTUETaskTrackerConfig{TaskText("ftue_task")}, 2, 2);
    EXPECT_TRUE(tracker.Objective(0).CompleteMarkShown);
    EXPECT_FALSE(tracker.Objective(0).ProgressShown);
    // The same objective going back from 2/2 to 1/2 must drop the mark again, since a display line
    // is reused from one task to the next.
    tracker.UpdateText(0, FTUETaskTrackerConfig{TaskText("ftue_task")}, 1, 2);
    EXPECT_FALSE(tracker.Objective(0).CompleteMarkShown);
    EXPECT_TRUE(tracker.Objective(0).ProgressShown);
    EXPECT_EQ(tracker.Objective(0).ProgressText, "1/2");
    // The plain text form carries no count, so it has to clear the progress left by the call
    // before.
    tracker.UpdateText(0, "plain");
    EXPECT_FALSE(tracker.Objective(0).ProgressShown);
    EXPECT_FALSE(tracker.Objective(0).CompleteMarkShown);
    tracker.UpdateText(5, "out of range");  // beyond the objectives: ignored
    tracker.Show();
    tracker.Hide();
    EXPECT_FALSE(tracker.Objective(0).Shown);
}

TEST(TutorialTickQueue, AWaitEndsOnlyOnceEveryQueuedCallbackHasRunAndClearDropsThem) {
    Frames frames;
    FixedUpdateNetworkRunner runner;
    std::vector<int> ran;
    // Queues only: the callback waits for the runner's next Run, and the returned task tells the
    // waiter when it has been run.
    Task<> first = runner.RunInFixedUpdateNetwork([&] { ran.push_back(1); });
    Task<> second = runner.RunInFixedUpdateNetwork([&] {
        ran.push_back(2);
        Task<> nested = runner.RunInFixedUpdateNetwork([&] { ran.push_back(3); });  // runs in the same drain
        // The nested task is dropped on purpose, since awaiting it inside the drain is not what is
        // tested.
        static_cast<void>(nested);
    });
    // Frames alone must not run the queue; work meant for a network tick would otherwise happen
    // outside one.
    frames.Run(0.2);
    EXPECT_FALSE(first.IsCompleted());
    runner.Run();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    frames.Run(0.1);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());

    bool dropped = false;
    Task<> cleared = runner.RunInFixedUpdateNetwork([&] { dropped = true; });
    // Clearing drops the callback but still completes its task, so a step awaiting it is not left
    // suspended for good.
    runner.Clear();
    runner.Run();
    frames.Run(0.1);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(cleared.IsCompleted());
}

TEST(TutorialGameMode, PauseFlagsPerSideAndTheStepOverride) {
    ScriptedTutorial run;
    run.rules.PauseInputs(InputPauseFlag::ControlledPlayer | InputPauseFlag::GoalKeeper, TeamSide::Both);
    run.rules.UnPauseInputs(InputPauseFlag::GoalKeeper, TeamSide::Away);
    // A side of None reaches neither team, which is why TeamMate appears in neither of the flag
    // sets below.
    run.rules.PauseInputs(InputPauseFlag::TeamMate, TeamSide::None);
    EXPECT_EQ(run.rules.PauseFlags(TeamSide::Home),
              InputPauseFlag::ControlledPlayer | InputPauseFlag::GoalKeeper);
    EXPECT_EQ(run.rules.PauseFlags(TeamSide::Away), InputPauseFlag::ControlledPlayer);

    // Starts from a value other than None, to show that the call overwrites its argument even when
    // it returns false.
    InputControlFlags flags = InputControlFlags::Movement;
    EXPECT_FALSE(run.rules.TryGetInputControlFlagOverride(flags));  // no step yet
    EXPECT_EQ(flags, InputControlFlags::None);
    run.Start();
    EXPECT_TRUE(run.rules.TryGetInputControlFlagOverride(flags));
    EXPECT_EQ(flags, InputControlFlags::Movement);  // the movement step allows moving only
}

struct DrillFixture {
    // The order matters: the data keeps pointers to the match and the machine is built on the
    // data, so both must exist before it.
    ScriptedMatch match;
    FTUELocalAIUserStateMachineData data{&match, &match};
    AIState_FTUE_SubStateMachine machine{data};
    FootballerId opponent{TeamSide::Away, 3};
    DrillFixture() {
        // The away side's controlled footballer is set before the machine runs, so its first state
        // already finds one.
        match.controlled[1] = opponent;
        machine.Run();
    }
};

TEST(TutorialOpponent, CircuitRunsItsMarkersInALoopAndStandsStillWithNone) {
    DrillFixture f;
    f.data.FTUETacklingMarkers = {{{0, 0, 0}}, {{4, 0, 0}}, {{4, 0, 4}}};
    f.machine.ForceSwitch(FTUEAIUserStates::TacklingTutorial);
    // The cast relies on the machine holding this very type under the tackling key; the test needs
    // it to read the target index.
    auto& circuit = static_cast<AIState_FTUETacklingTutorialBehavior&>(
        f.machine.State(FTUEAIUserStates::TacklingTutorial));
    std::vector<std::size_t> visited;
    for (int lap = 0; lap < 4; ++lap) {
        // Puts the opponent right on its current target, so that each update sees an arrival and
        // moves the index on: 0 to 1, 1 to 2, then round to 0 and on to 1.
        f.match.Place(f.opponent, f.data.FTUETacklingMarkers[circuit.TargetIndex()]);
        f.machine.Update(0.05f);
        visited.push_back(circuit.TargetIndex());
    }
    EXPECT_EQ(visited, (std::vector<std::size_t>{1, 2, 0, 1}));
    EXPECT_EQ(f.match.opponentMove, glm::vec3(4, 0, 0));  // from marker 0 toward marker 1, unnormalised

    f.data.FTUETacklingMarkers.clear();
    f.machine.ForceSwitch(FTUEAIUserStates::TacklingTutorial);
    // A leftover movement, so that the zero below has to be written by the state and isn't just
    // the initial value.
    f.match.opponentMove = glm::vec3(1);
    f.machine.Update(0.05f);
    EXPECT_EQ(f.match.opponentMove, glm::vec3(0));
}

TEST(TutorialOpponent, TackleDrillKeepsOrFollowsItsTarget) {
    for (bool follow : {false, true}) {
        DrillFixture f;
        const FootballerId first{TeamSide::Home, 2}, second{TeamSide::Home, 3};
        f.match.Place(first, {{10, 0, 0}});
        f.match.Place(second, {{-10, 0, 0}});
        f.match.TakePossession(first);
        f.data.FTUEFollowBallOwner = follow;
        f.machine.ForceSwitch(FTUEAIUserStates::TackleBallOwner);
        // The ball changes hands after the state was entered but before its first update. Without
        // following, the target taken on entry stays; with it, the update moves to the new owner.
        f.match.TakePossession(second);
        f.machine.Update(0.05f);
        auto& drill = static_cast<AIState_FTUETackleBallOwnerBehavior&>(
            f.machine.State(FTUEAIUserStates::TackleBallOwner));
        EXPECT_EQ(drill.Target(), follow ? second : first) << follow;
    }
}

TEST(TutorialOpponent, TackleDrillChargesInsideTwoMetresTacklesAfterTheDelayAndLetsAStaleChargeGo) {
    DrillFixture f;
    const FootballerId trainee{TeamSide::Home, 2};
    f.match.Place(trainee, {{0, 0, 0}});
    f.match.TakePossession(trainee);
    f.data.FTUEFollowBallOwner = true;
    f.match.Place(f.opponent, {{1.5f, 0, 0}});
    f.machine.ForceSwitch(FTUEAIUserStates::TackleBallOwner);
    f.machine.Update(0.05f);
    ASSERT_TRUE(f.match.opponentCharging) << "inside 2 m the charge starts";
    for (int frame = 0; frame < 5; ++frame)  // 0.25 s of the 0.3 s delay
        f.machine.Update(0.05f);
    EXPECT_EQ(f.match.opponentTackles, 0);
    // Three more updates make 0.4 s since the charge began, past the 0.3 s delay, yet the count
    // must stop at one.
    for (int frame = 0; frame < 3; ++frame)
        f.machine.Update(0.05f);
    EXPECT_EQ(f.match.opponentTackles, 1) << "the tackle follows the delay, once";
    // Again a leftover movement, which the resting state has to overwrite with zero.
    f.match.opponentMove = glm::vec3(1);
    f.machine.Update(1.0f);
    EXPECT_EQ(f.match.opponentMove, glm::vec3(0)) << "it rests after its tackle";

    // The trainee dodges out of reach while the next charge builds up: the charge is let go, and the drill
    // runs after the trainee again instead of charging on the spot.
    f.machine.Update(1.0f);
    // With the rest used up by the long update before it, this short one starts the next charge.
    f.machine.Update(0.05f);
    ASSERT_TRUE(f.match.opponentCharging);
    // The trainee is now 6.5 m from the opponent at x = 1.5, well outside the 2 m reach. The eight
    // updates that follow last 0.4 s, longer than the delay, so a charge that was kept would have
    // become a second tackle.
    f.match.Place(trainee, {{8, 0, 0}});
    for (int frame = 0; frame < 8; ++frame)
        f.machine.Update(0.05f);
    EXPECT_FALSE(f.match.opponentCharging);
    EXPECT_EQ(f.match.opponentTackles, 1);
    f.machine.Update(0.05f);
    EXPECT_GT(f.match.opponentMove.x, 0) << "after the trainee";

    // The same with the trainee's skill cooling down: the charge goes, and the drill keeps its distance.
    f.match.Place(trainee, {{0, 0, 0}});
    f.match.Place(f.opponent, {{1.5f, 0, 0}});
    f.machine.Update(0.05f);
    ASSERT_TRUE(f.match.opponentCharging);
    // Set only once the charge is running, so that it tests letting a charge go and not the
    // refusal to start one.
    f.match.targetSkillCoolingDown = true;
    for (int frame = 0; frame < 8; ++frame)
        f.machine.Update(0.05f);
    EXPECT_FALSE(f.match.opponentCharging);
    EXPECT_EQ(f.match.opponentTackles, 1);
}

TEST(TutorialMovementStep, MarkersAreReachedWithinOneMetreAndASkipPassesTheRest) {
    ScriptedTutorial run;
    // With the scripted play off, the footballer reaches a marker only where the test places it.
    run.playing = false;
    FTUEGameplayStateMovement& movement = run.manager._states.Movement;
    movement._failsafeSkipEnabled = true;
    // Shortens the wait before the skip is offered to 2 s; set before the start, like the switch
    // that allows skipping.
    run.manager._timeTilSkipActive = 2;
    run.Start();
    const FootballerId us{TeamSide::Home, 2};
    ASSERT_TRUE(run.RunUntil([&] { return movement.ActiveMarker == 0; }, 30));
    const glm::vec3 marker = movement._targetPositionMarkers[0].Position;
    run.match.Place(us, {marker + glm::vec3(1.01f, 0, 0)});
    // The predicate never holds, so this simply lets half a second pass in which 1.01 m must not
    // count as reached.
    run.RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(movement.ActiveMarker, 0);
    // Exactly one metre counts: the limit is inclusive.
    run.match.Place(us, {marker + glm::vec3(1.0f, 0, 0)});
    ASSERT_TRUE(run.RunUntil([&] { return movement.ActiveMarker == 1; }, 30));
    // The first of the four spots is not part of the count, so the challenge opens at 0/3.
    EXPECT_EQ(run.manager.UIPanel().FTUETaskTrackerDisplay.Objective(0).ProgressText, "0/3");
    EXPECT_FALSE(run.manager.UIPanel().Skip.Shown);  // the skip waits for its delay
    ASSERT_TRUE(run.RunUntil([&] { return run.manager.UIPanel().Skip.Shown; }, 5));
    run.manager.UIPanel().Skip.Click();
    ASSERT_TRUE(run.RunUntil([&] { return run.tracker.scores.count("ftue_movement") > 0; }, 30));
    EXPECT_EQ(run.tracker.skipped, (std::vector<std::string>{"skipFtueTask_ftue_task_move_challenge"}));
    // A skipped challenge is still reported with the full score of 3, beside the skip entry
    // itself.
    EXPECT_EQ(run.tracker.scores["ftue_movement"], 3);
}

}  // namespace
}  // namespace orvo::ftue::testing
