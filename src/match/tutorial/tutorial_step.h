// The base of the tutorial's steps: set-up and script routines, instruction bubbles with a highlighted
// control, a task whose skip button shows after a delay, the input holds and control override the game
// mode hands to the match, placement of footballers and the tutorial opponent's drills. Everything that
// changes the simulation is queued into the next network tick.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "match/core/bridge/gameplay_launcher.h"
#include "match/tutorial/tutorial_match.h"
#include "match/tutorial/tutorial_widgets.h"

namespace orvo::ftue {

class IFixedUpdateNetworkRunner;
class AIState_FTUE_SubStateMachine;
struct FTUELocalAIUserStateMachineData;

/// An instruction bubble of the tutorial's text table, pointing at `highlight`.
inline FTUEGameplayInstructionConfig Instruction(
    const char* key, UIInputHighlightElement highlight = UIInputHighlightElement::None) {
    return {LocalizedTextRef{"FTUE", key}, highlight};
}
inline LocalizedTextRef TaskText(const char* key) {
    return {"FTUE", key};
}

/// What a step sees of the tutorial manager.
class IFTUEManager {
public:
    virtual ~IFTUEManager() = default;
    virtual bool Active() const = 0;
    virtual UIGameplayFTUEPanel& UIPanel() = 0;
    virtual FTUELocalAIUserStateMachineData* AIStateData() = 0;
    virtual AIState_FTUE_SubStateMachine* AIStateMachine() = 0;
    virtual IFixedUpdateNetworkRunner& FixedUpdateNetworkRunner() = 0;
    virtual ITutorialMatch& Match() = 0;
};

/// A stopwatch the manager hands to each step's script.
class FTUEStopwatch {
public:
    void Start();
    void Stop();
    void Reset();
    bool IsRunning() const { return _running; }
    double ElapsedSeconds() const;

private:
    bool _running = false;
    double _startedAt = 0;
    double _accumulated = 0;
};

class FTUEGameplayState {
public:
    virtual ~FTUEGameplayState();

    void Initialize(IFTUEProgressionTracking* tracking, IMPFTUEGameMode* ftueGameMode,
                    IFTUEManager* ftueManager, float timeTilSkipActive);
    Task<> Setup();
    virtual Task<> RunnerCoroutine(FTUEStopwatch& timer, std::function<void(FTUEStepResult)> onDone) = 0;
    void EndState();
    void CleanUp();

    const std::string& StepId() const { return _stepId; }
    bool IsSetupComplete() const { return _isSetupComplete; }
    IFTUEManager* FTUEManager() const { return _ftueManager; }
    bool TryGetInputControlFlagOverride(InputControlFlags& flags) const;

    /// The time score: the highest threshold still above `elapsedTime` gives its score and percentage.
    static FTUEStepResult CalculateBasicFTUEResults(const FTUETimeScoreStepConfig& config,
                                                    double elapsedTime);
    FTUEStepResult CalculateBasicFTUEResults(double elapsedTime) const {
        return CalculateBasicFTUEResults(_scoreConfig, elapsedTime);
    }
    static std::string GetEntryKey(const LocalizedTextRef& text);

    std::string _stepId;
    FTUETimeScoreStepConfig _scoreConfig;
    FTUEInstructionPresenterType PresenterOfType = FTUEInstructionPresenterType::Wevra;
    float _timeTilSkipActive = 30;

protected:
    virtual void OnSkipPressed();
    virtual Task<> OnSetupRoutine() = 0;
    /// Drops the step's own event listeners; called by CleanUp, so an early end leaves none behind.
    virtual void DropListeners() {}

    // Tasks and skip.
    void StartTask(const LocalizedTextRef& taskText);
    void EndTask();
    // Instructions.
    Task<> ShowInstructionSequence(const InstructionSequence& sequence);
    void SetUIHighlight(UIInputHighlightElement element);
    void ClearUIHighlight() { SetUIHighlight(UIInputHighlightElement::None); }
    // Input holds and the control override.
    void SetGoalkeeperInputPauseState(bool pauseState, TeamSide teamSide);
    void SetControlledPlayerInputPauseState(bool pauseState, TeamSide teamSide);
    void SetTeammateAIInputPauseState(bool pauseState, TeamSide teamSide);
    void UnPauseAIControlledPlayerInput() { SetControlledPlayerInputPauseState(false, TeamSide::Away); }
    void EnableInputControlFlagOverride(InputControlFlags flags);
    void AddInputControlFlagOverride(InputControlFlags flags);
    void DisableInputControlFlagOverride(InputControlFlags flags);
    void DisableInputControlFlagOverride();
    // The tick queue.
    Task<> RunInFixedUpdateNetwork(std::function<void()> callback);
    // Footballers (inside a tick).
    FootballerId SetupSoccerPlayer(bool takePossession, int index, const Marker& startingMarker,
                                   TeamSide teamSide);
    FootballerId SetupGoalkeeper(TeamSide side);
    void ResetPlayer(FootballerId player);
    void SetLocalControlledPlayer(FootballerId player);
    void SetAIControlledPlayer(FootballerId player);
    // The tutorial opponent.
    void ResetFTUEOpponentAI();
    void ResetFTUEOpponentInput();
    void SetupFTUETacklingAI(const std::vector<Marker>& markers);
    void SetupFTUETackleBallOwnerAI(bool followBallOwner);
    void SetupFTUETacklingShootingBehaviorAI(const Marker& targetMarker);
    // Small helpers of the scripts.
    Task<> Wait(double seconds);
    Task<> FadeOverlay(bool lerpIn);
    ITutorialMatch& Match() { return _ftueManager->Match(); }
    UIGameplayFTUEPanel& Panel() { return _ftueManager->UIPanel(); }
    UIFTUETaskTrackerDisplay& Tracker() { return Panel().FTUETaskTrackerDisplay; }

    IFTUEProgressionTracking* _tracking = nullptr;
    IMPFTUEGameMode* _ftueGameMode = nullptr;
    IFTUEManager* _ftueManager = nullptr;
    InputControlFlags _overrideControlFlags = InputControlFlags::None;
    bool _isOverridingInputControls = false;
    bool _isSetupComplete = false;
    std::string _activeTaskLocKey;

private:
    Task<> SkipDelay(double seconds);
    RoutineSet _skipSubscription;
    Disposable _skipListener;
};

}  // namespace orvo::ftue
