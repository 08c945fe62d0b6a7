// The tutorial's four steps: moving with the ball onto markers; tap, aimed and lob passes and the skill
// move; tackles, sprint tackles and a defending challenge with switching; tap shots, charged shots and a
// shooting challenge. Each is a script over the step base.
#pragma once
#include <array>

#include "match/tutorial/tutorial_step.h"

namespace orvo::ftue {

// The step that sends one footballer from marker to marker. Its markers, texts and tracker
// settings are plain public data, separate from the private progress of the script.
class FTUEGameplayStateMovement final : public FTUEGameplayState {
public:
    FTUEGameplayStateMovement();
    // The stopwatch is taken by reference and must outlive the routine; onDone is taken by value,
    // so the routine keeps its own copy across waits.
    Task<> RunnerCoroutine(FTUEStopwatch& timer, std::function<void(FTUEStepResult)> onDone) override;
    static constexpr float kReachDistance = 1.0f;
    bool Reached(const Marker& marker) const;

    Marker _startPositionMarker;
    std::vector<Marker> _targetPositionMarkers;
    InstructionSequence _introSequence, _completeSequence, _challengeSequence;
    FTUETaskTrackerConfig _taskTrackerConfigLearn, _taskTrackerConfigChallenge;
    bool _failsafeSkipEnabled = false;
    /// The marker the player is sent to now; -1 when none is out.
    int ActiveMarker = -1;
    /// The marker drawn on the pitch at the active spot, when the window draws one; told as each spot is
    /// reached. Whoever sets it clears it before the marker goes.
    IFTUEGroundMarker* GroundMarker = nullptr;

protected:
    // Replaces the base version, which reports the skip to the tracking; the report is made only
    // if the override calls the base.
    void OnSkipPressed() override;
    // Awaited inside Setup, so IsSetupComplete stays false until this routine has finished.
    Task<> OnSetupRoutine() override;

private:
    // The index is unsigned while ActiveMarker is an int that can be -1. Compared directly, -1
    // would turn into a huge value, so cast with care.
    Task<> WaitForMarker(std::size_t index);
    FootballerId _mainPlayer;
    bool _skip = false;
};

// The values serve as indexes into _passTasks, so they have to run from 0 without gaps; a fourth
// type also needs a larger array.
enum class FTUEPassTaskType { Tap = 0, Aim = 1, Lob = 2 };

// One pass exercise: its texts, its tracker, the test a pass has to meet and the count of passes
// so far. The counter lives in the task, so moving to another task does not disturb it.
struct FTUEPassTask {
    int _completionCount = 2;
    bool _skipEnabled = false;
    InstructionSequence _instructions;
    FTUETaskTrackerConfig _taskTracker;
    // Empty until assigned; calling an empty std::function throws std::bad_function_call.
    std::function<bool(FootballerId)> PassCondition;
    int _counter = 0;
    // Uses at least and not equal, so a count beyond the goal still completes the task. With the
    // default of 2, counts 0 and 1 are open and 2 is done; a goal of 0 is complete from the start.
    bool Completed() const { return _counter >= _completionCount; }
    void ShowProgress(UIFTUETaskTrackerDisplay& display) const;
    void UpdateProgress(UIFTUETaskTrackerDisplay& display);
    // Fills the counter up to the goal, so a skipped task passes the same Completed() test as a
    // played one. The display is not refreshed here.
    void Skip() { _counter = _completionCount; }
};

// Runs three pass tasks through one shared path: _activeTaskType selects the entry of _passTasks,
// and Running() hands that task to whoever needs it. The challenge keeps its own state, with
// _isInChallenge telling the two phases apart.
class FTUEGameplayStatePassingSkilling final : public FTUEGameplayState {
public:
    FTUEGameplayStatePassingSkilling();
    Task<> RunnerCoroutine(FTUEStopwatch& timer, std::function<void(FTUEStepResult)> onDone) override;

    FTUEPassTask _tapPassTask, _aimPassTask, _lobPassTask;
    InstructionSequence _tapIntroSuccess, _aimIntroSuccess, _lobIntroSuccess, _challengeInstructions,
        _challengeFailureInstructions, _endingInstructions;
    FTUETaskTrackerConfig _challengePassTaskTracker;
    Marker _firstPlayerPositionMarker, _secondPlayerPositionMarker, _opponentPositionMarker,
        _opponentLobPositionMarker, _firstPlayerPositionMarkerUnavoidableTackleSegment,
        _opponentPositionMarkerUnavoidableTackleSegment;
    int _numSkillDodgeToPerform = 3;
    float _pauseBeforeAItacklingStarts = 1.5f;
    bool _challengeSkipEnabled = true;
    int _numSuccessfulSkillDodge = 0;
    FTUEPassTaskType ActiveTask() const { return _activeTaskType; }
    bool InChallenge() const { return _isInChallenge; }

protected:
    void OnSkipPressed() override;
    Task<> OnSetupRoutine() override;
    // CleanUp calls this before it hides the tracker and changes the players. It names the five
    // listener fields one by one, so a newly added Disposable has to join the list to be dropped
    // on an early end.
    void DropListeners() override {
        for (Disposable* listener :
             {&_passDone, &_passAttempted, &_tackleAttempted, &_tacklePerformed, &_skillTriggered})
            listener->Dispose();
    }

private:
    void OnPassAttemptedTutorial(const FTUEPassAttempt& pass);
    void OnTutorialPassDone(FootballerId previousOwner, FootballerId owner);
    void OnDodgeSkillSuccess();
    // The action is taken by value so that the coroutine owns it across waits. It may be empty,
    // and an empty one must not be called.
    Task<> RecoverPassFails(std::function<void()> optionalActionOnFail);
    // The task is held by reference for the whole routine, so it has to be an object that lasts,
    // such as a field of this step.
    Task<> RunPassTask(FTUEPassTask& task, std::function<void()> optionalActionOnFail);
    Task<> StopAndResetPlayers();
    Task<> OnChallengeFail();
    void ResetLobPassing();
    // Both tests are needed: a ball without an owner whose state is not Idle does not count.
    bool CheckForIdleBall() {
        return !Match().BallOwner().IsValid() && Match().BallState() == FTUEBallState::Idle;
    }
    // Turns the active type into an index, so Aim picks entry 1. The entry is dereferenced
    // unchecked.
    FTUEPassTask& Running() { return *_passTasks[static_cast<std::size_t>(_activeTaskType)]; }

    // These pointers own nothing and start as null, so they have to be filled before the first
    // call of Running().
    std::array<FTUEPassTask*, 3> _passTasks{};
    FTUEPassTaskType _activeTaskType = FTUEPassTaskType::Tap;
    FootballerId _firstPlayer, _secondPlayer, _lobOpponentPlayer, _challengeOpponentPlayer,
        _previousPlayerInPossession;
    // Three separate flags describe the current attempt; nothing in their type rules out two being
    // true at once.
    bool _currentPassAttemptIsTap = false, _currentPassAttemptIsAimed = false,
         _currentPassAttemptIsLob = false;
    bool _isCorrecting = false, _needsReset = false, _isInChallenge = false;
    float _opponentTackleRemainingTime = 0;
    Disposable _passDone, _passAttempted, _tackleAttempted, _tacklePerformed, _skillTriggered;
};

// Has separate tackle handlers for the tutorial parts and the challenge, with a listener field for
// each, so either set can be dropped without touching the other.
class FTUEGameplayStateSwitchingTackling final : public FTUEGameplayState {
public:
    FTUEGameplayStateSwitchingTackling();
    Task<> RunnerCoroutine(FTUEStopwatch& timer, std::function<void(FTUEStepResult)> onDone) override;
    static constexpr float DurationToDetermineSprintTackle = 0.25f;

    InstructionSequence _normalTackleSequence, _sprintTackleSequence, _introSuccess, _endingSequence,
        _challengeSequence, _failSequence;
    Marker _playerMarker, _playerPositionChallengeMarker, _opponentInitialPositionChallengeMarker,
        _shootingPositionMarker, _player2Marker, _player2ChallengeMarker;
    std::vector<Marker> _opponentMarkers;
    FTUETaskTrackerConfig _taskTrackerConfigTackle, _taskTrackerConfigSprintTackle,
        _taskTrackerConfigChallenge;
    int _numNormalTacklesToPerform = 2;
    int _numSprintTacklesToPerform = 2;
    bool _tapTackleSkipEnabled = false, _sprintTackleSkipEnabled = true, _challengeSkipEnabled = true;
    int _normalTacklesCounter = 0, _sprintTacklesCounter = 0;

protected:
    void OnSkipPressed() override;
    Task<> OnSetupRoutine() override;
    // Covers the step's four listener fields, from the tutorial and the challenge alike, so
    // CleanUp can come in either phase. Dropping listeners leaves the counters as they are.
    void DropListeners() override {
        for (Disposable* listener :
             {&_tutorialTackles, &_challengeTackles, &_challengePossession, &_challengeGoals})
            listener->Dispose();
    }

private:
    void OnTacklePerformedTutorial(const FTUETackle& data);
    void OnTacklePerformedChallenge(const FTUETackle& data);
    void OnPossessionChangedChallenge(FootballerId previousOwner, FootballerId owner);
    void OnGoalScoredChallenge();
    // Compares with the two chosen footballers and not by side, so another footballer of the home
    // team is not counted as ours.
    bool IsOurs(FootballerId player) const { return player == _player1 || player == _player2; }
    // The flag is passed by reference so that the running routine sees it change; a copy would
    // keep the value it had at the start. It has to refer to a bool that outlives the routine,
    // such as a member.
    Task<> PlayTacklePart(const bool& waiting, bool skipEnabled);
    Task<> OpponentTakePossession();
    Task<> ResetChallenge(bool showFailureMessage);
    Task<> StopAndResetPlayers();

    FootballerId _player1, _player2, _opponent, _homeGoalkeeper;
    bool _waitingForTackle = false, _tacklePerformed = false, _waitingForSprintTackle = false,
         _waitingForChallengeEnd = false, _failedDefense = false;
    Disposable _tutorialTackles, _challengeTackles, _challengePossession, _challengeGoals;
};

// Besides its script, this step runs a goal announcement in a routine set of its own, so the
// announcement can play alongside the script and has to be stopped separately.
class FTUEGameplayStateShooting final : public FTUEGameplayState {
public:
    FTUEGameplayStateShooting();
    Task<> RunnerCoroutine(FTUEStopwatch& timer, std::function<void(FTUEStepResult)> onDone) override;

    InstructionSequence _tapShootIntroSequence, _introSuccess, _chargedShotIntroSequence, _challengeSequence,
        _challengeFail, _endingSequence;
    Marker _playerMarker, _playerChallengeMarker, _teammateMarker, _opponentMarker;
    FTUETaskTrackerConfig _taskTrackerConfigShoot, _taskTrackerConfigHold, _taskTrackerConfigChallenge;
    int _numNormalShotGoalToPerform = 2;
    int _numAwesomeShotGoalToPerform = 2;
    bool _tapShotSkipEnabled = false, _chargedShotSkipEnabled = true, _challengeShotSkipEnabled = true;
    int _normalShotGoalCounter = 0, _awesomeShotGoalCounter = 0;
    // Derived from the routines that are running, so there is no separate flag to keep in step
    // with them.
    bool AnnouncementPlaying() const { return _announcements.RunningCount() > 0; }

protected:
    void OnSkipPressed() override;
    Task<> OnSetupRoutine() override;
    void DropListeners() override {
        // The announcement is a routine of this step and not a listener, so disposing the
        // listeners would not end it; it has to be stopped here to keep it from outlasting
        // CleanUp.
        _announcements.StopAll();
        for (Disposable* listener : {&_goals, &_announcementEnds, &_shots})
            listener->Dispose();
    }

private:
    enum class Part { Tap, Charged, Challenge };
    // A goal arrives without arguments, so what it counts for has to come from the step's own
    // fields, such as _part and _currentShotQuality.
    void OnGoalScored();
    void OnGoalUIComplete();
    void OnShotTaken_Basic(const FTUEShot& shot);
    void PlayFTUEGoalAnnouncement(bool crowdSound);
    Task<> PlayFTUEGoalAnnouncementRoutine(bool crowdSound);
    Task<> ActionLoop(bool challenge);
    Task<> EndBasicPart(bool skipEnabled);
    Task<> Reset();
    Task<> ResetChallenge();
    void UpdateShootInputControl();
    void SetUpPlayerforChallenge();
    void SetUpAIforChallenge();
    bool CheckForIdleBall() {
        return !Match().BallOwner().IsValid() && Match().BallState() == FTUEBallState::Idle;
    }
    // Goes by side alone, so the opposing goalkeeper holding the ball counts too.
    bool CheckForOpponentPossession() { return Match().BallOwner().Side == TeamSide::Away; }

    Part _part = Part::Tap;
    FootballerId _player, _teammate, _opponent, _opponentGoalkeeper;
    ShotTimingQuality _currentShotQuality = ShotTimingQuality::Common;
    bool _performedNormalShotGoal = false, _performedAwesomeShotGoal = false;
    // C++ destroys members in reverse order of declaration, so the listeners and the routine set
    // below go before this event. Moving it beneath them would destroy the event while they still
    // exist.
    Event<> _goalAnnouncementAnimEndEvent;
    bool _waitingForSequenceEnd = false, _needsReset = false;
    Disposable _goals, _announcementEnds, _shots;
    RoutineSet _announcements;
};

}  // namespace orvo::ftue
