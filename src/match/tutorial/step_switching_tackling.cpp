/*
 * Scripts one tutorial step in three parts: normal tackles, sprint tackles, then a challenge to
 * win the ball before the opponent scores. Set-up creates the footballers with their inputs held,
 * and the runner coroutine then plays the parts in order. The event handlers do no waiting of
 * their own: they change flags, and the runner's loops look at those flags once a frame. A skip
 * clears the same wait flags, so it leaves a part by the path a finished part takes.
 */
#include "engine/core/scheduler.h"
#include "match/tutorial/ftue_helper.h"
#include "match/tutorial/tutorial_steps.h"

namespace orvo::ftue {

FTUEGameplayStateSwitchingTackling::FTUEGameplayStateSwitchingTackling() {
    _stepId = "ftue_tackling";
    PresenterOfType = FTUEInstructionPresenterType::Pemi;
    _playerMarker = {{-5, 0, 0}, 90};
    // The opponent's circuit in both tackle parts. Its first marker, (3, 0, 0) turned to -90,
    // doubles as the spot where the opponent is created and later put back; the others give no
    // angle and take Marker's default.
    _opponentMarkers = {{{3, 0, 0}, -90}, {{0, 0, 4}}, {{-3, 0, 0}}, {{0, 0, -4}}};
    _playerPositionChallengeMarker = {{-4, 0, 3}, 90};
    _player2Marker = {{-4, 0, -3}, 90};
    _player2ChallengeMarker = {{-6, 0, -3}, 90};
    _opponentInitialPositionChallengeMarker = {{6, 0, 0}, -90};
    _shootingPositionMarker = {{-7, 0, 0}, -90};
    _normalTackleSequence = {Instruction("ftue_tackle_intro", UIInputHighlightElement::Tackle)};
    _sprintTackleSequence = {Instruction("ftue_tackle_sprint_intro", UIInputHighlightElement::Tackle)};
    _introSuccess = {Instruction("ftue_tackle_success")};
    _challengeSequence = {Instruction("ftue_tackle_challenge", UIInputHighlightElement::Switch)};
    _failSequence = {Instruction("ftue_tackle_challenge_fail")};
    _endingSequence = {Instruction("ftue_tackle_ending")};
    _taskTrackerConfigTackle.TaskString = TaskText("ftue_task_tackle");
    _taskTrackerConfigSprintTackle.TaskString = TaskText("ftue_task_tackle_sprint");
    _taskTrackerConfigChallenge.TaskString = TaskText("ftue_task_tackle_challenge");
}

// Whichever loop is running ends at its next check, since all the wait flags drop together. The
// counters keep their values, and the part's closing sequence still plays.
void FTUEGameplayStateSwitchingTackling::OnSkipPressed() {
    FTUEGameplayState::OnSkipPressed();
    _waitingForTackle = _waitingForSprintTackle = _waitingForChallengeEnd = false;
}

Task<> FTUEGameplayStateSwitchingTackling::OnSetupRoutine() {
    Panel().SetTitle(StepId());
    Tracker().Hide();
    co_await RunInFixedUpdateNetwork([this] {
        _player1 = SetupSoccerPlayer(false, 2, _playerMarker, TeamSide::Home);
        _player2 = SetupSoccerPlayer(false, 1, _player2Marker, TeamSide::Home);
        SetLocalControlledPlayer(_player1);
        // The second home footballer and the goalkeeper stay inactive until the challenge, which
        // keeps the tackle parts one against one.
        Match().SetActive(_player2, false);
        _opponent = SetupSoccerPlayer(true, 3, _opponentMarkers.empty() ? Marker{} : _opponentMarkers[0],
                                      TeamSide::Away);
        FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Home, {0, 3}, false);
        FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Away, {0, 1, 2}, false);
        _homeGoalkeeper = SetupGoalkeeper(TeamSide::Home);
        SetGoalkeeperInputPauseState(true, TeamSide::Home);
        Match().SetActive(_homeGoalkeeper, false);
    });
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    SetTeammateAIInputPauseState(true, TeamSide::Home);
    SetControlledPlayerInputPauseState(true, TeamSide::Away);
    // Switch is left out while the second footballer is inactive; the challenge sets the override
    // again with it included.
    EnableInputControlFlagOverride(InputControlFlags::Movement | InputControlFlags::Tackle);
    co_await Wait(0.5);
    co_await FadeOverlay(false);
}

void FTUEGameplayStateSwitchingTackling::OnTacklePerformedTutorial(const FTUETackle& data) {
    if (!IsOurs(data.Tackler) || data.Target != _opponent || !data.IsSuccess || _failedDefense)
        return;
    // Set before the hold time is looked at, so a successful tackle that doesn't count still makes
    // the loop return the ball. In the sprint part a short tap adds nothing, yet the opponent gets
    // the ball again.
    _tacklePerformed = true;
    // A long hold during the normal part still counts there: the sprint flag is false then, so the
    // else branch takes it.
    if (data.HoldSeconds >= DurationToDetermineSprintTackle && _waitingForSprintTackle) {
        // The counter rises before the comparison. With two tackles required, the first gives 1 <
        // 2 and keeps the part waiting, the second gives 2 < 2 and ends it.
        _waitingForSprintTackle = ++_sprintTacklesCounter < _numSprintTacklesToPerform;
        Tracker().UpdateText(0, _taskTrackerConfigSprintTackle, _sprintTacklesCounter,
                             _numSprintTacklesToPerform);
    } else if (_waitingForTackle) {
        _waitingForTackle = ++_normalTacklesCounter < _numNormalTacklesToPerform;
        Tracker().UpdateText(0, _taskTrackerConfigTackle, _normalTacklesCounter, _numNormalTacklesToPerform);
    }
}

// A successful tackle wins the challenge only if the home side owns the ball when the event
// arrives. If it doesn't yet, the possession handler can still end the wait later.
void FTUEGameplayStateSwitchingTackling::OnTacklePerformedChallenge(const FTUETackle& data) {
    if (_waitingForChallengeEnd && IsOurs(data.Tackler) && data.Target == _opponent && data.IsSuccess &&
        !_failedDefense && IsOurs(Match().BallOwner())) {
        _waitingForChallengeEnd = false;
        _challengeTackles.Dispose();
    }
}

// Covers a ball won without a tackle, such as an interception. Whichever handler succeeds first
// clears the wait flag, and the other then fails its first check.
void FTUEGameplayStateSwitchingTackling::OnPossessionChangedChallenge(FootballerId, FootballerId owner) {
    if (_waitingForChallengeEnd && IsOurs(owner) && !_failedDefense) {
        _waitingForChallengeEnd = false;
        _challengePossession.Dispose();
    }
}

// Only raises the flag and starts the announcement; the runner's loop does the reset, because that
// has to wait over many frames. While the flag is up, a ball won after the goal doesn't count as a
// success.
void FTUEGameplayStateSwitchingTackling::OnGoalScoredChallenge() {
    _failedDefense = true;
    Match().PlayGoalAnnouncement(false, false, [] {});
}

Task<> FTUEGameplayStateSwitchingTackling::StopAndResetPlayers() {
    co_await RunInFixedUpdateNetwork([this] {
        ResetPlayer(_player1);
        ResetPlayer(_player2);
        ResetPlayer(_opponent);
        ResetPlayer(_homeGoalkeeper);
    });
}

Task<> FTUEGameplayStateSwitchingTackling::OpponentTakePossession() {
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    SetControlledPlayerInputPauseState(true, TeamSide::Away);
    co_await Wait(0.5);
    co_await StopAndResetPlayers();
    co_await RunInFixedUpdateNetwork([this] { Match().TakePossession(_opponent); });
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    // Cleared last, so a tackle reported while the hand-over was running doesn't start a second
    // one.
    _tacklePerformed = false;
}

Task<> FTUEGameplayStateSwitchingTackling::ResetChallenge(bool showFailureMessage) {
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    SetControlledPlayerInputPauseState(true, TeamSide::Away);
    co_await StopAndResetPlayers();
    co_await Wait(0.5);
    if (showFailureMessage)
        co_await ShowInstructionSequence(_failSequence);
    co_await FadeOverlay(true);
    // Reset again behind the overlay, since time has passed during the message and the fade; the
    // moves to the start markers are hidden too.
    co_await StopAndResetPlayers();
    Match().Place(_player1, _playerPositionChallengeMarker);
    Match().Place(_player2, _player2ChallengeMarker);
    Match().Place(_opponent, _opponentInitialPositionChallengeMarker);
    ResetFTUEOpponentInput();
    co_await RunInFixedUpdateNetwork([this] { Match().TakePossession(_opponent); });
    co_await Wait(0.5);
    co_await FadeOverlay(false);
    // The goal moved the match on; putting it back is a change of networked state, made inside a tick.
    co_await RunInFixedUpdateNetwork([this] { Match().ResumeTutorialState(); });
    // The player may have switched footballers during the failed attempt, so control returns to
    // the first one.
    SetLocalControlledPlayer(_player1);
    SetupFTUETacklingShootingBehaviorAI(_shootingPositionMarker);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    _waitingForChallengeEnd = true;
    // Lowered only at the end: until here both success handlers ignore events, including the
    // possession change made by this reset. The runner's loop then carries on with a new attempt.
    _failedDefense = false;
}

// Tackles until the part's count (or a skip) clears `waiting`; the opponent gets the ball back after each.
Task<> FTUEGameplayStateSwitchingTackling::PlayTacklePart(const bool& waiting, bool skipEnabled) {
    // `waiting` refers to the step's own flag, so a change made by a handler or a skip between
    // frames is seen here; a copy would keep its first value and never end the loop. The last
    // counted tackle still gets its hand-over before the flag is checked again.
    while (waiting) {
        co_await Scheduler::NextFrame();
        if (_tacklePerformed)
            co_await OpponentTakePossession();
    }
    if (skipEnabled)
        EndTask();
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    SetControlledPlayerInputPauseState(true, TeamSide::Away);
    co_await StopAndResetPlayers();
    co_await Wait(0.5);
    co_await ShowInstructionSequence(_introSuccess);
    // Returns with the overlay up, so the caller can move the footballers unseen and must fade it
    // out itself.
    co_await FadeOverlay(true);
}

Task<> FTUEGameplayStateSwitchingTackling::RunnerCoroutine(FTUEStopwatch&,
                                                           std::function<void(FTUEStepResult)> onDone) {
    // Normal tackles on the opponent running its circuit.
    co_await ShowInstructionSequence(_normalTackleSequence);
    co_await Wait(0.2);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetTeammateAIInputPauseState(false, TeamSide::Home);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    // One subscription serves both tackle parts; the handler tells them apart by the wait flags.
    _tutorialTackles = _ftueGameMode->TacklePerformed.Subscribe(
        [this](const FTUETackle& tackle) { OnTacklePerformedTutorial(tackle); });
    if (_tapTackleSkipEnabled)
        StartTask(_taskTrackerConfigTackle.TaskString);
    // A required count of zero leaves the flag false, and the part goes straight to its success
    // message.
    _waitingForTackle = _numNormalTacklesToPerform > 0;
    Tracker().UpdateText(0, _taskTrackerConfigTackle, _normalTacklesCounter, _numNormalTacklesToPerform);
    Tracker().Show();
    SetupFTUETacklingAI(_opponentMarkers);
    co_await PlayTacklePart(_waitingForTackle, _tapTackleSkipEnabled);

    // Sprint tackles: the button held at least a quarter of a second.
    Tracker().Hide();
    Match().Place(_player1, _playerMarker);
    if (!_opponentMarkers.empty())
        Match().Place(_opponent, _opponentMarkers[0]);
    co_await FadeOverlay(false);
    co_await ShowInstructionSequence(_sprintTackleSequence);
    if (_sprintTackleSkipEnabled)
        StartTask(_taskTrackerConfigSprintTackle.TaskString);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    // Drops a tackle left over from the end of the first part, which would otherwise cause a
    // hand-over on the first frame of this one.
    _tacklePerformed = false;
    _waitingForSprintTackle = _numSprintTacklesToPerform > 0;
    Tracker().UpdateText(0, _taskTrackerConfigSprintTackle, _sprintTacklesCounter,
                         _numSprintTacklesToPerform);
    Tracker().Show();
    SetupFTUETacklingAI(_opponentMarkers);
    co_await PlayTacklePart(_waitingForSprintTackle, _sprintTackleSkipEnabled);

    _tutorialTackles.Dispose();

    // The challenge: two footballers to switch between, win the ball before the opponent scores.
    Tracker().Hide();
    Match().SetActive(_player2, true);
    EnableInputControlFlagOverride(InputControlFlags::Movement | InputControlFlags::Switch |
                                   InputControlFlags::Tackle);
    Match().Place(_player1, _playerPositionChallengeMarker);
    Match().Place(_player2, _player2ChallengeMarker);
    Match().Place(_opponent, _opponentInitialPositionChallengeMarker);
    ResetFTUEOpponentInput();
    if (_challengeSkipEnabled)
        StartTask(_taskTrackerConfigChallenge.TaskString);
    // Done before the challenge handlers subscribe, so they don't see this change of owner.
    co_await RunInFixedUpdateNetwork([this] { Match().TakePossession(_opponent); });
    Match().SetActive(_homeGoalkeeper, true);
    SetLocalControlledPlayer(_player1);
    co_await Wait(0.5);
    co_await FadeOverlay(false);
    co_await ShowInstructionSequence(_challengeSequence);
    co_await Wait(1);
    _challengeTackles = _ftueGameMode->TacklePerformed.Subscribe(
        [this](const FTUETackle& tackle) { OnTacklePerformedChallenge(tackle); });
    _challengePossession = _ftueGameMode->PossessionChanged.Subscribe(
        [this](FootballerId previous, FootballerId owner) { OnPossessionChangedChallenge(previous, owner); });
    // Kept through every retry and disposed after the loop, so a goal during the ending has no
    // effect here.
    _challengeGoals =
        _ftueGameMode->GoalScored.Subscribe([this](TeamSide, FootballerId) { OnGoalScoredChallenge(); });
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    SetGoalkeeperInputPauseState(false, TeamSide::Home);
    SetupFTUETacklingShootingBehaviorAI(_shootingPositionMarker);
    _waitingForChallengeEnd = true;
    Tracker().UpdateText(0, Tracker().Lookup(_taskTrackerConfigChallenge.TaskString));
    Tracker().Show();
    while (_waitingForChallengeEnd) {
        co_await Scheduler::NextFrame();
        // The reset sets the wait flag again, so a conceded goal leads to another attempt, with no
        // limit on how many.
        if (_failedDefense)
            co_await ResetChallenge(true);
    }
    if (_challengeSkipEnabled)
        EndTask();
    _challengeGoals.Dispose();
    SetLocalControlledPlayer(_player1);
    co_await Wait(1);

    // Ending.
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    SetControlledPlayerInputPauseState(true, TeamSide::Away);
    co_await StopAndResetPlayers();
    co_await Wait(1);
    co_await ShowInstructionSequence(_endingSequence);
    co_await Wait(0.1);
    co_await RunInFixedUpdateNetwork([this] { CleanUp(); });
    DisableInputControlFlagOverride();
    // Called last, after clean-up and the release of the control override, because the manager
    // moves on once this routine returns.
    onDone(FTUEStepResult(3, 100));
}

}  // namespace orvo::ftue
