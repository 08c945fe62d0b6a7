/*
 * Teaches tap, aimed and lob passes in turn, then a challenge in which the player dodges an
 * opponent's tackles with skill moves. For the passes, one event handler classifies each attempt
 * and another judges it once the ball has a new owner; RunPassTask polls the task's count and has
 * RecoverPassFails give the ball back between attempts. The challenge drops those two
 * subscriptions and listens to tackles and skills instead, with a per-frame loop counting dodges
 * and replaying the scene on a failure. The handlers only set flags and counters, pause input and
 * update the tracker, leaving the waiting to the coroutines. _isCorrecting serves both halves:
 * during passes it mutes the possession handler, during the challenge it asks for a retry.
 */
#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "match/tutorial/ftue_helper.h"
#include "match/tutorial/tutorial_steps.h"

namespace orvo::ftue {

namespace {

/// The time left of a tackle attempt that reported none (seconds): it ends at the next frame.
constexpr float kNoTackleTime = 1e-4f;

}  // namespace

void FTUEPassTask::ShowProgress(UIFTUETaskTrackerDisplay& display) const {
    display.UpdateText(0, _taskTracker, _counter, _completionCount);
    display.Show();
}

void FTUEPassTask::UpdateProgress(UIFTUETaskTrackerDisplay& display) {
    // Capped at the target, so a surplus pass cannot show more than the full count.
    _counter = std::min(_counter + 1, _completionCount);
    display.UpdateText(0, _taskTracker, _counter, _completionCount);
}

FTUEGameplayStatePassingSkilling::FTUEGameplayStatePassingSkilling() {
    _stepId = "ftue_passing";
    PresenterOfType = FTUEInstructionPresenterType::Junip;
    _firstPlayerPositionMarker = {{-4, 0, 0}, 90};
    _secondPlayerPositionMarker = {{4, 0, 0}, -90};
    _opponentPositionMarker = {{9, 0, 6}, -90};
    // Past the middle, where a lob to the teammate is above the ball's intercept height as it comes near.
    _opponentLobPositionMarker = {{1, 0, 0}, -90};
    _firstPlayerPositionMarkerUnavoidableTackleSegment = {{-3, 0, 0}, 90};
    _opponentPositionMarkerUnavoidableTackleSegment = {{4, 0, 0}, -90};
    _tapPassTask._instructions = {Instruction("ftue_pass_tap_intro", UIInputHighlightElement::Pass)};
    _tapPassTask._taskTracker.TaskString = TaskText("ftue_task_pass_tap");
    _aimPassTask._instructions = {Instruction("ftue_pass_aim_intro", UIInputHighlightElement::Pass)};
    _aimPassTask._taskTracker.TaskString = TaskText("ftue_task_pass_aim");
    _lobPassTask._instructions = {Instruction("ftue_pass_lob_intro", UIInputHighlightElement::Pass)};
    _lobPassTask._taskTracker.TaskString = TaskText("ftue_task_pass_lob");
    _tapIntroSuccess = {Instruction("ftue_pass_tap_success")};
    _aimIntroSuccess = {Instruction("ftue_pass_aim_success")};
    _lobIntroSuccess = {Instruction("ftue_pass_lob_success")};
    _challengeInstructions = {Instruction("ftue_skill_intro", UIInputHighlightElement::Skill)};
    _challengeFailureInstructions = {Instruction("ftue_skill_fail")};
    _endingInstructions = {Instruction("ftue_skill_ending")};
    _challengePassTaskTracker.TaskString = TaskText("ftue_task_skill_dodge");
}

void FTUEGameplayStatePassingSkilling::OnSkipPressed() {
    FTUEGameplayState::OnSkipPressed();
    Running().Skip();
    // Ends the challenge loop at its next check. That loop also tests this flag before starting a
    // retry, so a skip is not followed by the failure scene.
    _isInChallenge = false;
}

Task<> FTUEGameplayStatePassingSkilling::OnSetupRoutine() {
    Panel().SetTitle(StepId());
    _isCorrecting = false;
    EnableInputControlFlagOverride(InputControlFlags::Movement | InputControlFlags::Pass |
                                   InputControlFlags::PassCharge);
    Tracker().Hide();
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        SetControlledPlayerInputPauseState(true, side);
        SetTeammateAIInputPauseState(true, side);
    }
    _passTasks = {&_tapPassTask, &_aimPassTask, &_lobPassTask};
    // The tap task also accepts an aimed pass, while the aim task does not accept a tap. Neither
    // looks at who received the ball, both opponents being inactive during those parts; the lob
    // task does, because its opponent is on the pitch and may get there before the teammate.
    _tapPassTask.PassCondition = [this](FootballerId) {
        return _currentPassAttemptIsTap || _currentPassAttemptIsAimed;
    };
    _aimPassTask.PassCondition = [this](FootballerId) { return _currentPassAttemptIsAimed; };
    _lobPassTask.PassCondition = [this](FootballerId owner) {
        return _currentPassAttemptIsLob && owner == _secondPlayer;
    };
    co_await RunInFixedUpdateNetwork([this] {
        _firstPlayer = SetupSoccerPlayer(true, 2, _firstPlayerPositionMarker, TeamSide::Home);
        _secondPlayer = SetupSoccerPlayer(false, 3, _secondPlayerPositionMarker, TeamSide::Home);
        _lobOpponentPlayer = SetupSoccerPlayer(false, 1, _opponentPositionMarker, TeamSide::Away);
        // Both opponents are created now but kept inactive until the part that uses them.
        Match().SetActive(_lobOpponentPlayer, false);
        _challengeOpponentPlayer = SetupSoccerPlayer(false, 3, _opponentPositionMarker, TeamSide::Away);
        Match().SetActive(_challengeOpponentPlayer, false);
        FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Home, {0, 1}, true);
        FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Away, {0, 2}, true);
    });
    co_await Wait(0.5);
    co_await FadeOverlay(false);
}

// Sorts an attempt into at most one class, which stays until the next attempt, so it can still be
// read when the ball arrives. A lob whose receiver is not the lob target counts as aimed, not as a
// lob. An attempt outside the ball's pass state clears all three flags and therefore satisfies no
// task.
void FTUEGameplayStatePassingSkilling::OnPassAttemptedTutorial(const FTUEPassAttempt& pass) {
    const bool inPass = pass.BallInPassState;
    _currentPassAttemptIsTap = inPass && pass.PassType == PassType::Normal;
    _currentPassAttemptIsAimed = inPass && pass.PassType != PassType::Normal && !pass.ReceiverIsLobTarget;
    _currentPassAttemptIsLob = inPass && pass.PassType == PassType::Lob && pass.ReceiverIsLobTarget;
}

// A pass arrives as two possession changes. When the first footballer kicks, the owner becomes
// invalid and he is remembered; when the teammate receives, the owner is valid and differs from
// him, so the pass is judged. Collecting one's own loose ball changes nothing, and possession
// changes made while a reset is running are not judged.
void FTUEGameplayStatePassingSkilling::OnTutorialPassDone(FootballerId previousOwner, FootballerId owner) {
    if (!owner.IsValid()) {
        _previousPlayerInPossession = previousOwner;
        return;
    }
    if (_isCorrecting || owner == _previousPlayerInPossession)
        return;
    if (Running().PassCondition && Running().PassCondition(owner))
        Running().UpdateProgress(Tracker());
    // Input stops and a reset is requested whether or not the pass counted, so each attempt starts
    // from the first footballer.
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    _needsReset = true;
}

// Called once a frame and returns at once unless the ball lies idle or a judged pass asked for a
// reset; despite the name, that includes passes that counted. It holds both sides, waits 2 seconds
// for an idle ball or 0.75 after a pass, and hands the ball to the first footballer. The optional
// action runs after that and before input returns, so the player never acts on a half-restored
// scene.
Task<> FTUEGameplayStatePassingSkilling::RecoverPassFails(std::function<void()> optionalActionOnFail) {
    const bool idle = CheckForIdleBall();
    if (!idle && !_needsReset)
        co_return;
    // Stays set until the end, so that handing the ball back is not itself judged as a pass.
    _isCorrecting = true;
    _needsReset = false;
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    SetControlledPlayerInputPauseState(true, TeamSide::Away);
    co_await Wait(idle ? 2.0 : 0.75);
    co_await RunInFixedUpdateNetwork([this] { Match().TakePossession(_firstPlayer); });
    if (optionalActionOnFail)
        optionalActionOnFail();
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    _isCorrecting = false;
}

Task<> FTUEGameplayStatePassingSkilling::RunPassTask(FTUEPassTask& task,
                                                     std::function<void()> optionalActionOnFail) {
    if (task._skipEnabled)
        StartTask(task._taskTracker.TaskString);
    // The count rises in the possession handler, between frames of this loop. A pass that
    // completes the task therefore leaves the loop without another recovery, and
    // StopAndResetPlayers below takes over the tidying.
    while (!task.Completed()) {
        co_await RecoverPassFails(optionalActionOnFail);
        // Refreshed each frame of the lob part: the teammate's AI is paused while the latest
        // attempt is classed as a lob and runs otherwise.
        if (_activeTaskType == FTUEPassTaskType::Lob)
            SetTeammateAIInputPauseState(_currentPassAttemptIsLob, TeamSide::Home);
        co_await Scheduler::NextFrame();
    }
    if (task._skipEnabled)
        EndTask();
    co_await StopAndResetPlayers();
    co_await Wait(0.5);
}

// Puts all three footballers of the lob drill back on their marks, since an attempt may have drawn
// the teammate or the opponent away.
void FTUEGameplayStatePassingSkilling::ResetLobPassing() {
    Match().Place(_firstPlayer, _firstPlayerPositionMarker);
    Match().Place(_secondPlayer, _secondPlayerPositionMarker);
    Match().Place(_lobOpponentPlayer, _opponentLobPositionMarker);
}

Task<> FTUEGameplayStatePassingSkilling::StopAndResetPlayers() {
    co_await RunInFixedUpdateNetwork([this] {
        ResetPlayer(_lobOpponentPlayer);
        ResetPlayer(_firstPlayer);
        ResetPlayer(_secondPlayer);
    });
}

Task<> FTUEGameplayStatePassingSkilling::RunnerCoroutine(FTUEStopwatch&,
                                                         std::function<void(FTUEStepResult)> onDone) {
    // Tap passes.
    _activeTaskType = FTUEPassTaskType::Tap;
    co_await ShowInstructionSequence(_tapPassTask._instructions);
    co_await Wait(0.5);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    // One pair of subscriptions serves all three pass parts, because the handlers ask Running()
    // for the task to judge. They start only after the introduction, so possession changes during
    // setup are not judged.
    _passDone = _ftueGameMode->PossessionChanged.Subscribe(
        [this](FootballerId previous, FootballerId owner) { OnTutorialPassDone(previous, owner); });
    _passAttempted = _ftueGameMode->PassAttempted.Subscribe(
        [this](const FTUEPassAttempt& pass) { OnPassAttemptedTutorial(pass); });
    _tapPassTask.ShowProgress(Tracker());
    co_await RunPassTask(_tapPassTask, nullptr);
    // The final tap pass requested a reset that RunPassTask no longer carried out; left set, the
    // flag would open the aim part with a recovery.
    _needsReset = false;
    co_await ShowInstructionSequence(_tapIntroSuccess);
    co_await FadeOverlay(true);

    // Aimed passes.
    Tracker().Hide();
    _activeTaskType = FTUEPassTaskType::Aim;
    _aimPassTask.ShowProgress(Tracker());
    co_await RunInFixedUpdateNetwork([this] { Match().TakePossession(_firstPlayer); });
    co_await Wait(0.5);
    co_await FadeOverlay(false);
    co_await ShowInstructionSequence(_aimPassTask._instructions);
    co_await Wait(0.5);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    co_await RunPassTask(_aimPassTask, nullptr);
    co_await ShowInstructionSequence(_aimIntroSuccess);
    co_await FadeOverlay(true);

    // Lob passes over the opponent, without moving.
    Tracker().Hide();
    _activeTaskType = FTUEPassTaskType::Lob;
    Match().Place(_firstPlayer, _firstPlayerPositionMarker);
    Match().Place(_secondPlayer, _secondPlayerPositionMarker);
    EnableInputControlFlagOverride(InputControlFlags::Pass | InputControlFlags::PassCharge);
    _lobPassTask.ShowProgress(Tracker());
    SetTeammateAIInputPauseState(true, TeamSide::Home);
    co_await RunInFixedUpdateNetwork([this] { Match().TakePossession(_firstPlayer); });
    // Placed while still inactive, so the opponent does not appear at his old spot first.
    Match().Place(_lobOpponentPlayer, _opponentLobPositionMarker);
    Match().SetActive(_lobOpponentPlayer, true);
    co_await Wait(0.5);
    co_await FadeOverlay(false);
    co_await ShowInstructionSequence(_lobPassTask._instructions);
    co_await Wait(0.5);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    co_await RunPassTask(_lobPassTask, [this] { ResetLobPassing(); });
    co_await ShowInstructionSequence(_lobIntroSuccess);
    co_await FadeOverlay(true);
    Tracker().Hide();
    co_await Wait(1);

    // The skill challenge: dodge the opponent's tackles.
    _passDone.Dispose();
    _passAttempted.Dispose();
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    EnableInputControlFlagOverride(InputControlFlags::Movement | InputControlFlags::Skill);
    // The two start on one line facing each other, at x = -3 and x = 4, 7 units apart.
    Match().Place(_firstPlayer, _firstPlayerPositionMarkerUnavoidableTackleSegment);
    Match().SetActive(_lobOpponentPlayer, false);
    Match().SetActive(_secondPlayer, false);
    Match().Place(_challengeOpponentPlayer, _opponentPositionMarkerUnavoidableTackleSegment);
    co_await RunInFixedUpdateNetwork([this] { Match().TakePossession(_firstPlayer); });
    Match().SetActive(_challengeOpponentPlayer, true);
    co_await Wait(0.5);
    co_await FadeOverlay(false);
    co_await ShowInstructionSequence(_challengeInstructions);
    co_await Wait(0.5);
    _numSuccessfulSkillDodge = 0;
    Tracker().UpdateText(0, _challengePassTaskTracker, 0, _numSkillDodgeToPerform);
    Tracker().Show();
    _tacklePerformed = _ftueGameMode->TacklePerformed.Subscribe([this](const FTUETackle& tackle) {
        // A tackle that wins the ball cancels the running countdown, which would otherwise expire
        // and credit a dodge, and asks the loop for a retry.
        if (tackle.IsSuccess && tackle.TacklerOwnsBall) {
            _opponentTackleRemainingTime = 0;
            _isCorrecting = true;
        }
    });
    _tackleAttempted = _ftueGameMode->TackleAttempted.Subscribe([this](FootballerId tackler,
                                                                       FootballerId target, float duration) {
        // A slide that cannot reach the skilling footballer at all reports no time: it is over at the next
        // frame, and a dodge like any other (it would never count down otherwise).
        if (tackler == _challengeOpponentPlayer && target == _firstPlayer && Match().IsInSkillMove(target))
            _opponentTackleRemainingTime = std::max(duration, kNoTackleTime);
    });
    // A skill made while the opponent's slide is already under way dodges it too (its attempt came before
    // the skill, so the countdown above does not count it): the tackler is the challenge's opponent, the
    // second footballer being off the pitch for the whole challenge.
    _skillTriggered = _ftueGameMode->SkillTriggered.Subscribe([this](FootballerId player) {
        if ((player == _firstPlayer || player == _challengeOpponentPlayer) &&
            Match().IsTackling(_challengeOpponentPlayer))
            OnDodgeSkillSuccess();
    });
    if (_challengeSkipEnabled)
        StartTask(_challengePassTaskTracker.TaskString);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    // The player can move before the opponent does: the away side stays paused for this time, here
    // and after each failure.
    co_await Wait(_pauseBeforeAItacklingStarts);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    SetupFTUETackleBallOwnerAI(true);
    SetAIControlledPlayer(_challengeOpponentPlayer);
    // With no dodges required the loop is passed over and the step goes straight to its ending.
    _isInChallenge = _numSkillDodgeToPerform > 0;
    while (_isInChallenge) {
        // Any away footballer with the ball means failure, even if no successful tackle was
        // reported.
        if (Match().BallOwner().Side == TeamSide::Away)
            _isCorrecting = true;
        // A dodge is credited when the tackle's time runs out without the ball being won. With
        // 0.05 seconds left and frames of 0.02, the value goes 0.03, 0.01, -0.01 and the third
        // pass counts it; being no longer above zero, it is not counted again.
        if (_opponentTackleRemainingTime > 0) {
            _opponentTackleRemainingTime -= Clock::Main().DeltaTime();
            if (_opponentTackleRemainingTime <= 0)
                OnDodgeSkillSuccess();
        }
        co_await Scheduler::NextFrame();
        // Checked after the frame's events and only while the challenge is on, so a last dodge or
        // a skip wins over a retry.
        if (_isCorrecting && _isInChallenge)
            co_await OnChallengeFail();
    }
    // The handlers can still change the dodge count and tracker, so they go before the ending
    // begins.
    _tackleAttempted.Dispose();
    _tacklePerformed.Dispose();
    _skillTriggered.Dispose();
    ResetFTUEOpponentAI();
    co_await Wait(0.5);
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        SetControlledPlayerInputPauseState(true, side);
        SetTeammateAIInputPauseState(true, side);
    }
    if (_challengeSkipEnabled)
        EndTask();
    co_await StopAndResetPlayers();
    co_await ShowInstructionSequence(_endingInstructions);
    co_await RunInFixedUpdateNetwork([this] { CleanUp(); });
    DisableInputControlFlagOverride();
    onDone(FTUEStepResult(3, 100));
}

void FTUEGameplayStatePassingSkilling::OnDodgeSkillSuccess() {
    ++_numSuccessfulSkillDodge;
    // With three dodges required, the second leaves the challenge running (2 < 3) and the third
    // ends it.
    _isInChallenge = _numSuccessfulSkillDodge < _numSkillDodgeToPerform;
    Tracker().UpdateText(0, _challengePassTaskTracker, _numSuccessfulSkillDodge, _numSkillDodgeToPerform);
}

// Replays the scene after a lost ball. Dodges already counted are kept, since only the start of
// the challenge sets the count to zero. The loop is suspended meanwhile, so no countdown runs.
Task<> FTUEGameplayStatePassingSkilling::OnChallengeFail() {
    co_await Scheduler::NextFrame();
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    SetControlledPlayerInputPauseState(true, TeamSide::Away);
    co_await Wait(0.3);
    co_await StopAndResetPlayers();
    co_await ShowInstructionSequence(_challengeFailureInstructions);
    co_await FadeOverlay(true);
    Match().Place(_firstPlayer, _firstPlayerPositionMarkerUnavoidableTackleSegment);
    co_await RunInFixedUpdateNetwork([this] { Match().TakePossession(_firstPlayer); });
    Match().Place(_challengeOpponentPlayer, _opponentPositionMarkerUnavoidableTackleSegment);
    co_await FadeOverlay(false);
    // Cleared only once the first footballer has the ball again; any earlier and the loop's reason
    // for failing could still hold.
    _isCorrecting = false;
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    co_await Wait(_pauseBeforeAItacklingStarts);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
    SetupFTUETackleBallOwnerAI(true);
    // The ball may have gone to another of the opponent's side (its goalkeeper): the computer steered that
    // one since, and the drill would have no footballer to run at the ball.
    SetAIControlledPlayer(_challengeOpponentPlayer);
}

}  // namespace orvo::ftue
