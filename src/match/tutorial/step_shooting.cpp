/*
 * Teaches tap shots, then charged shots, then a challenge to score against an opponent and a
 * goalkeeper. RunnerCoroutine goes through the parts in order and sits in ActionLoop during each,
 * which resets the scene after a failed attempt. Goals arrive by event inside the tick:
 * OnGoalScored uses _part to decide whether one counts and starts the announcement, and the
 * announcement's end event lets OnGoalUIComplete either finish the loop or request another
 * attempt. _part, _needsReset and _waitingForSequenceEnd link the handlers to the loop, so _part
 * has to be set before a part's loop starts.
 */
#include "engine/core/scheduler.h"
#include "match/tutorial/ftue_helper.h"
#include "match/tutorial/tutorial_steps.h"

namespace orvo::ftue {

namespace {

constexpr InputControlFlags kShootFlags = InputControlFlags::Shoot | InputControlFlags::ShootCharge;
constexpr InputControlFlags kChallengeFlags = InputControlFlags::Movement | InputControlFlags::Pass |
                                              InputControlFlags::Shoot | InputControlFlags::Skill |
                                              InputControlFlags::ShootCharge | InputControlFlags::PassCharge;

}  // namespace

FTUEGameplayStateShooting::FTUEGameplayStateShooting() {
    _stepId = "ftue_shooting";
    PresenterOfType = FTUEInstructionPresenterType::Brask;
    _playerMarker = {{6, 0, 0}, 90};
    _playerChallengeMarker = {{0, 0, 2}, 90};
    _teammateMarker = {{0, 0, -3}, 90};
    _opponentMarker = {{8, 0, 0}, -90};
    _tapShootIntroSequence = {Instruction("ftue_shoot_tap_intro", UIInputHighlightElement::Shoot)};
    _chargedShotIntroSequence = {Instruction("ftue_shoot_charge_intro", UIInputHighlightElement::Shoot)};
    _introSuccess = {Instruction("ftue_shoot_success")};
    _challengeSequence = {Instruction("ftue_shoot_challenge")};
    _challengeFail = {Instruction("ftue_shoot_challenge_fail")};
    _endingSequence = {Instruction("ftue_shoot_ending")};
    _taskTrackerConfigShoot.TaskString = TaskText("ftue_task_shoot_tap");
    _taskTrackerConfigHold.TaskString = TaskText("ftue_task_shoot_charge");
    _taskTrackerConfigChallenge.TaskString = TaskText("ftue_task_shoot_challenge");
}

void FTUEGameplayStateShooting::OnSkipPressed() {
    FTUEGameplayState::OnSkipPressed();
    // ActionLoop raises this flag again when it starts, so a skip ends only a loop already
    // running, after any reset in progress has finished.
    _waitingForSequenceEnd = false;
}

Task<> FTUEGameplayStateShooting::OnSetupRoutine() {
    Panel().SetTitle(StepId());
    EnableInputControlFlagOverride(kShootFlags);
    Tracker().Hide();
    co_await RunInFixedUpdateNetwork([this] {
        _player = SetupSoccerPlayer(true, 2, _playerMarker, TeamSide::Home);
        _teammate = SetupSoccerPlayer(false, 1, _teammateMarker, TeamSide::Home);
        ResetPlayer(_teammate);
        SetTeammateAIInputPauseState(true, TeamSide::Home);
        Match().SetActive(_teammate, false);
        _opponent = SetupSoccerPlayer(false, 3, _opponentMarker, TeamSide::Away);
        SetControlledPlayerInputPauseState(true, TeamSide::Home);
        Match().SetActive(_opponent, false);
        // The list includes index 1, the one given for the teammate, who is therefore parked until
        // the challenge places and activates him. The away goalkeeper is left out of the parking
        // because the shots are taken against him.
        FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Home, {0, 1, 3}, true);
        FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Away, {0, 1, 2}, false);
        _opponentGoalkeeper = SetupGoalkeeper(TeamSide::Away);
    });
    // Set before the subscriptions, as the goal handlers choose their branch by it. They remain
    // subscribed through all three parts.
    _part = Part::Tap;
    _goals = _ftueGameMode->GoalScored.Subscribe([this](TeamSide, FootballerId) { OnGoalScored(); });
    _announcementEnds = _goalAnnouncementAnimEndEvent.Subscribe([this] { OnGoalUIComplete(); });
    _shots = _ftueGameMode->ShotTaken.Subscribe([this](const FTUEShot& shot) { OnShotTaken_Basic(shot); });
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    co_await Wait(1);
    co_await FadeOverlay(false);
}

Task<> FTUEGameplayStateShooting::RunnerCoroutine(FTUEStopwatch&,
                                                  std::function<void(FTUEStepResult)> onDone) {
    co_await ShowInstructionSequence(_tapShootIntroSequence);

    // Tap shots.
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    EnableInputControlFlagOverride(kShootFlags);
    if (_tapShotSkipEnabled)
        StartTask(_taskTrackerConfigShoot.TaskString);
    Tracker().UpdateText(0, _taskTrackerConfigShoot, _normalShotGoalCounter, _numNormalShotGoalToPerform);
    Tracker().Show();
    co_await ActionLoop(false);
    co_await EndBasicPart(_tapShotSkipEnabled);
    // The reset at the end of the tap part does not itself give the ball, so the charged part
    // starts by handing it over.
    co_await RunInFixedUpdateNetwork([this] { Match().TakePossession(_player); });

    // Charged shots.
    Tracker().UpdateText(0, _taskTrackerConfigHold, _awesomeShotGoalCounter, _numAwesomeShotGoalToPerform);
    Tracker().Show();
    co_await Wait(0.25);
    co_await ShowInstructionSequence(_chargedShotIntroSequence);
    if (_chargedShotSkipEnabled)
        StartTask(_taskTrackerConfigHold.TaskString);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    EnableInputControlFlagOverride(kShootFlags);
    // Changed only after the introduction, just before the loop that relies on it.
    _part = Part::Charged;
    SetGoalkeeperInputPauseState(false, TeamSide::Away);
    co_await ActionLoop(false);
    co_await EndBasicPart(_chargedShotSkipEnabled);
    co_await Wait(0.25);
    co_await ShowInstructionSequence(_introSuccess);
    co_await Wait(0.25);
    co_await FadeOverlay(true);

    // The challenge: score past the tutorial opponent and the goalkeeper.
    if (_challengeShotSkipEnabled)
        StartTask(_taskTrackerConfigChallenge.TaskString);
    Match().SetCrowdAudioEnabled(true);
    Match().SetCrowd(true);
    // Done before the overlay is lifted, so the footballers are not seen jumping to their
    // challenge positions.
    co_await RunInFixedUpdateNetwork([this] { SetUpPlayerforChallenge(); });
    Tracker().Hide();
    co_await Wait(0.5);
    co_await FadeOverlay(false);
    co_await ShowInstructionSequence(_challengeSequence);
    EnableInputControlFlagOverride(kChallengeFlags);
    Tracker().UpdateText(0, Tracker().Lookup(_taskTrackerConfigChallenge.TaskString));
    Tracker().Show();
    // The opponent's AI starts only after the instructions have been shown; all releases share one
    // tick, so neither side gets a head start.
    co_await RunInFixedUpdateNetwork([this] {
        SetUpAIforChallenge();
        SetControlledPlayerInputPauseState(false, TeamSide::Home);
        SetGoalkeeperInputPauseState(false, TeamSide::Away);
    });
    _part = Part::Challenge;
    co_await ActionLoop(true);
    if (_challengeShotSkipEnabled)
        EndTask();
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    SetControlledPlayerInputPauseState(true, TeamSide::Away);
    SetGoalkeeperInputPauseState(true, TeamSide::Away);
    SetTeammateAIInputPauseState(true, TeamSide::Home);
    co_await RunInFixedUpdateNetwork([this] {
        ResetPlayer(_player);
        ResetPlayer(_teammate);
        ResetPlayer(_opponent);
        ResetPlayer(_opponentGoalkeeper);
    });
    // Dropped once the challenge is over, so that a late goal or shot cannot touch the flags or
    // pause input during the ending.
    _goals.Dispose();
    _announcementEnds.Dispose();
    _shots.Dispose();
    // The announcement routine shows the tracker again 0.25 seconds after its end event. Waiting
    // 0.5 lets that happen first, so the Hide below is the one that lasts.
    co_await Wait(0.5);
    Tracker().Hide();
    co_await ShowInstructionSequence(_endingSequence);
    co_await Wait(0.1);
    co_await RunInFixedUpdateNetwork([this] { CleanUp(); });
    DisableInputControlFlagOverride();
    onDone(FTUEStepResult(3, 100));
}

// The end of the tap or charged part: input held, footballer and goalkeeper reset, the task closed.
Task<> FTUEGameplayStateShooting::EndBasicPart(bool skipEnabled) {
    // The loop may have stopped just after UpdateShootInputControl disabled the shoot flags, so
    // they are put back here.
    AddInputControlFlagOverride(kShootFlags);
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    SetGoalkeeperInputPauseState(true, TeamSide::Away);
    co_await RunInFixedUpdateNetwork([this] {
        ResetPlayer(_player);
        ResetPlayer(_opponentGoalkeeper);
    });
    if (skipEnabled)
        EndTask();
}

// Runs at least one pass, then repeats each frame until a skip or OnGoalUIComplete lowers the
// flag. An idle ball or a requested reset counts as a failure in every part, opponent possession
// only in the challenge.
Task<> FTUEGameplayStateShooting::ActionLoop(bool challenge) {
    _waitingForSequenceEnd = true;
    do {
        if (!challenge)
            UpdateShootInputControl();
        const bool failed = CheckForIdleBall() || (challenge && CheckForOpponentPossession()) || _needsReset;
        // No reset starts during an announcement, which has its own work on the match to finish. A
        // request in _needsReset is not lost: it stays set until a reset clears it.
        if (failed && !AnnouncementPlaying()) {
            if (challenge)
                co_await ResetChallenge();
            else
                co_await Reset();
        }
        co_await Scheduler::NextFrame();
    } while (_waitingForSequenceEnd);
}

// Follows the match frame by frame, so shooting is offered only while the controlled footballer
// can shoot. The override is marked as on after either branch, even when the shoot flags have just
// been disabled.
void FTUEGameplayStateShooting::UpdateShootInputControl() {
    if (Match().CanControlledPlayerShoot())
        AddInputControlFlagOverride(kShootFlags);
    else
        DisableInputControlFlagOverride(kShootFlags);
    _isOverridingInputControls = true;
}

Task<> FTUEGameplayStateShooting::Reset() {
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    co_await Wait(0.5);
    co_await RunInFixedUpdateNetwork([this] {
        ResetPlayer(_player);
        ResetPlayer(_opponentGoalkeeper);
        Match().TakePossession(_player);
    });
    // Cleared after the tick has restored the scene, so requests made up to then are covered by
    // this one reset.
    _needsReset = false;
    co_await Wait(0.5);
    SetGoalkeeperInputPauseState(false, TeamSide::Away);
    // The goalkeeper has his input only until the ball belongs to _player, and the player's own
    // input returns after that. If the ball is already there, no frame is waited.
    while (Match().BallOwner() != _player)
        co_await Scheduler::NextFrame();
    SetGoalkeeperInputPauseState(true, TeamSide::Away);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
}

Task<> FTUEGameplayStateShooting::ResetChallenge() {
    // The away side is stopped before anything else, so it cannot play on while the failure is
    // explained.
    SetControlledPlayerInputPauseState(true, TeamSide::Away);
    SetGoalkeeperInputPauseState(true, TeamSide::Away);
    co_await RunInFixedUpdateNetwork([this] {
        ResetPlayer(_player);
        ResetPlayer(_teammate);
    });
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    co_await Wait(1);
    co_await ShowInstructionSequence(_challengeFail);
    co_await FadeOverlay(true);
    // Both halves run in one tick and in this order: positions and ball first, then the AI that
    // acts on them.
    co_await RunInFixedUpdateNetwork([this] {
        SetUpPlayerforChallenge();
        SetUpAIforChallenge();
    });
    _needsReset = false;
    co_await Wait(0.5);
    co_await FadeOverlay(false);
    SetControlledPlayerInputPauseState(false, TeamSide::Home);
    SetGoalkeeperInputPauseState(false, TeamSide::Home);
}

// Called inside a tick. The player is moved before he takes the ball, so possession begins at the
// challenge marker; the other two may still be inactive here.
void FTUEGameplayStateShooting::SetUpPlayerforChallenge() {
    Match().Place(_player, _playerChallengeMarker);
    Match().TakePossession(_player);
    Match().Place(_teammate, _teammateMarker);
    Match().Place(_opponent, _opponentMarker);
}

// Called inside a tick, after SetUpPlayerforChallenge. It clears what the opponent had left from
// the previous try before setting up his tackling again, so the first attempt and each retry start
// alike. Releasing the away side comes last, when the footballer to steer has been chosen.
void FTUEGameplayStateShooting::SetUpAIforChallenge() {
    SetTeammateAIInputPauseState(false, TeamSide::Home);
    Match().SetActive(_teammate, true);
    ResetPlayer(_teammate);
    ResetPlayer(_opponent);
    ResetFTUEOpponentInput();
    Match().SetActive(_opponent, true);
    SetupFTUETackleBallOwnerAI(true);
    SetAIControlledPlayer(_opponent);
    SetControlledPlayerInputPauseState(false, TeamSide::Away);
}

// Inside the tick: a goal of the running part.
void FTUEGameplayStateShooting::OnGoalScored() {
    switch (_part) {
        case Part::Tap:
            // Counting stops at the target, but the announcement plays for each goal because its
            // end drives the loop. With two goals required, the first gives 1 >= 2, false, and the
            // second 2 >= 2, true.
            if (!_performedNormalShotGoal) {
                _performedNormalShotGoal = ++_normalShotGoalCounter >= _numNormalShotGoalToPerform;
                Tracker().UpdateText(0, _taskTrackerConfigShoot, _normalShotGoalCounter,
                                     _numNormalShotGoalToPerform);
            }
            PlayFTUEGoalAnnouncement(false);
            break;
        case Part::Charged:
            // Only a goal from a shot of Awesome quality counts. Any other gets no announcement,
            // so no end event will follow: the reset is requested and the match resumed right
            // here.
            if (_performedAwesomeShotGoal || _currentShotQuality != ShotTimingQuality::Awesome) {
                _needsReset = true;
                Match().ResumeTutorialState();
                return;
            }
            _performedAwesomeShotGoal = ++_awesomeShotGoalCounter >= _numAwesomeShotGoalToPerform;
            Tracker().UpdateText(0, _taskTrackerConfigHold, _awesomeShotGoalCounter,
                                 _numAwesomeShotGoalToPerform);
            PlayFTUEGoalAnnouncement(false);
            break;
        case Part::Challenge:
            PlayFTUEGoalAnnouncement(true);
            break;
    }
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    ResetPlayer(_player);
}

// Reached only through the announcement's end event, so a part does not finish while its last goal
// is still being celebrated.
void FTUEGameplayStateShooting::OnGoalUIComplete() {
    switch (_part) {
        case Part::Tap:
        case Part::Charged: {
            // The count reached ends the part; otherwise the scene is put back for the next attempt.
            const bool reached = _part == Part::Tap ? _performedNormalShotGoal : _performedAwesomeShotGoal;
            if (reached)
                _waitingForSequenceEnd = false;
            else
                _needsReset = true;
            break;
        }
        case Part::Challenge:
            _waitingForSequenceEnd = false;  // one goal completes the challenge
            break;
    }
}

void FTUEGameplayStateShooting::OnShotTaken_Basic(const FTUEShot& shot) {
    // Kept for OnGoalScored, which runs later and judges the goal by the most recent shot.
    _currentShotQuality = shot.Quality;
    // This also applies in the challenge: a shot stops the steered opponent, and
    // SetUpAIforChallenge releases him again on a retry.
    if (_opponent.IsValid())
        SetControlledPlayerInputPauseState(true, TeamSide::Away);
}

void FTUEGameplayStateShooting::PlayFTUEGoalAnnouncement(bool crowdSound) {
    // Started as a separate task because the goal handler is a plain function inside the tick and
    // cannot wait.
    _announcements.Start(PlayFTUEGoalAnnouncementRoutine(crowdSound));
}

Task<> FTUEGameplayStateShooting::PlayFTUEGoalAnnouncementRoutine(bool crowdSound) {
    Tracker().Hide();
    InputControlFlags remembered = InputControlFlags::None;
    // The flags are remembered so that exactly those in force return afterwards; if there was no
    // override, none is created.
    const bool wasOverriding = TryGetInputControlFlagOverride(remembered);
    if (wasOverriding)
        _overrideControlFlags = InputControlFlags::None;  // every gameplay control off while it plays
    auto finished = std::make_shared<bool>(false);  // the announcement may end after this routine was stopped
    Match().PlayGoalAnnouncement(crowdSound, true, [finished] { *finished = true; });
    while (!*finished)
        co_await Scheduler::NextFrame();
    if (wasOverriding)
        EnableInputControlFlagOverride(remembered);
    // The goal moved the match on; putting it back is a change of networked state, made inside a tick.
    co_await RunInFixedUpdateNetwork([this] { Match().ResumeTutorialState(); });
    // Raised only after the match has been resumed in the tick, since the handler may let the loop
    // move on to a reset or the next part.
    _goalAnnouncementAnimEndEvent.Invoke();
    co_await Wait(0.25);
    Tracker().ShowObjectiveTextByIndex(0);
    Tracker().Show();
}

}  // namespace orvo::ftue
