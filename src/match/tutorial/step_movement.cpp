/*
 * Runs the movement lesson: the player walks to one practice marker, is put back, then visits the
 * remaining markers as a counted challenge. OnSetupRoutine must come first, because it sets the
 * footballer whose position the marker checks read. RunnerCoroutine then drives everything in
 * sequence, polling once a frame, while OnSkipPressed only raises a flag that the polling notices.
 * Changes to the footballers are queued for the network tick and awaited before the lesson goes
 * on.
 */
#include <glm/geometric.hpp>

#include "engine/core/scheduler.h"
#include "match/tutorial/ftue_helper.h"
#include "match/tutorial/tutorial_steps.h"

namespace orvo::ftue {

FTUEGameplayStateMovement::FTUEGameplayStateMovement() {
    _stepId = "ftue_movement";
    PresenterOfType = FTUEInstructionPresenterType::Wevra;
    _startPositionMarker = {{-6, 0, 0}, 90};
    _targetPositionMarkers = {{{-2, 0, 0}}, {{2, 0, 3}}, {{5, 0, -3}}, {{0, 0, -4}}};
    _introSequence = {Instruction("ftue_move_intro_1"),
                      Instruction("ftue_move_intro_2", UIInputHighlightElement::Movement)};
    _challengeSequence = {Instruction("ftue_move_challenge", UIInputHighlightElement::Movement)};
    _completeSequence = {Instruction("ftue_move_complete")};
    _taskTrackerConfigLearn.TaskString = TaskText("ftue_task_move_learn");
    _taskTrackerConfigChallenge.TaskString = TaskText("ftue_task_move_challenge");
}

void FTUEGameplayStateMovement::OnSkipPressed() {
    FTUEGameplayState::OnSkipPressed();
    _skip = true;
}

bool FTUEGameplayStateMovement::Reached(const Marker& marker) const {
    // The distance is three-dimensional, so height counts too, and exactly kReachDistance is near
    // enough.
    return glm::distance(_ftueManager->Match().Position(_mainPlayer), marker.Position) <= kReachDistance;
}

Task<> FTUEGameplayStateMovement::OnSetupRoutine() {
    Tracker().Hide();
    Panel().SetTitle(StepId());
    EnableInputControlFlagOverride(InputControlFlags::Movement);
    co_await RunInFixedUpdateNetwork([this] {
        _mainPlayer = SetupSoccerPlayer(true, 2, _startPositionMarker, TeamSide::Home);
        FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Home, {0, 1, 3}, true);
        FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Away, 0, true);
    });
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    co_await Wait(0.5);
    co_await FadeOverlay(false);
}

// Ends when the footballer is in reach or a skip is set, without waiting a frame if either already
// holds. The skip flag is left set, so one press during the challenge lets the remaining markers
// pass as well, each still reported as entered and counted.
Task<> FTUEGameplayStateMovement::WaitForMarker(std::size_t index) {
    ActiveMarker = static_cast<int>(index);
    while (!Reached(_targetPositionMarkers[index]) && !_skip)
        co_await Scheduler::NextFrame();
    if (GroundMarker != nullptr)
        GroundMarker->MarkerEntered();
    ActiveMarker = -1;
}

Task<> FTUEGameplayStateMovement::RunnerCoroutine(FTUEStopwatch&,
                                                  std::function<void(FTUEStepResult)> onDone) {
    co_await ShowInstructionSequence(_introSequence);
    // The first marker is practice and does not count: four markers give a challenge of 3. The
    // floor of 0 covers an empty list, for which size minus one would be -1.
    const int required = std::max(0, static_cast<int>(_targetPositionMarkers.size()) - 1);
    int successes = 0;
    if (!_targetPositionMarkers.empty()) {
        SetControlledPlayerInputPauseState(false, TeamSide::Home);
        Tracker().UpdateText(0, Tracker().Lookup(_taskTrackerConfigLearn.TaskString));
        Tracker().Show();
        if (_failsafeSkipEnabled)
            StartTask(_taskTrackerConfigLearn.TaskString);
        co_await WaitForMarker(0);
        SetControlledPlayerInputPauseState(true, TeamSide::Home);
        co_await RunInFixedUpdateNetwork([this] { ResetPlayer(_mainPlayer); });

        Tracker().Hide();
        co_await ShowInstructionSequence(_challengeSequence);
        SetControlledPlayerInputPauseState(false, TeamSide::Home);
        Tracker().UpdateText(0, _taskTrackerConfigChallenge, 0, required);
        Tracker().Show();
        // A skip pressed during practice or the challenge instructions ends here; left set, it
        // would complete every challenge marker at once.
        _skip = false;
        if (_failsafeSkipEnabled) {
            // The practice task is closed before the challenge task opens, so the two do not
            // overlap.
            EndTask();
            StartTask(_taskTrackerConfigChallenge.TaskString);
        }
        for (std::size_t index = 1; index < _targetPositionMarkers.size(); ++index) {
            co_await WaitForMarker(index);
            Tracker().UpdateText(0, _taskTrackerConfigChallenge, ++successes, required);
        }
    }
    if (_failsafeSkipEnabled)
        EndTask();
    SetControlledPlayerInputPauseState(true, TeamSide::Home);
    co_await RunInFixedUpdateNetwork([this] { ResetPlayer(_mainPlayer); });
    co_await ShowInstructionSequence(_completeSequence);
    DisableInputControlFlagOverride();
    co_await RunInFixedUpdateNetwork([this] { CleanUp(); });
    // Reported last, after the clean-up queued for the tick has been awaited.
    onDone(FTUEStepResult(3, 100));
}

}  // namespace orvo::ftue
