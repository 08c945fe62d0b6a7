#include "match/tutorial/tutorial_manager.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "match/tutorial/ftue_helper.h"

namespace orvo::ftue {

void AIState_FTUE_GameModeOverride::Update() {
    _stateMachine.Update(Clock::Main().DeltaTime());
}

FTUEManager::FTUEManager()
    : _fixedUpdateNetworkRunner(std::make_unique<orvo::ftue::FixedUpdateNetworkRunner>()) {}

FTUEManager::~FTUEManager() {
    _routines.StopAll();
}

void FTUEManager::Initialize(IFTUEProgressionTracking* tracking, IMPFTUEGameMode* ftueGameMode,
                             ITutorialMatch* match) {
    _tracking = tracking;
    _ftueGameMode = ftueGameMode;
    _match = match;
    _innerTimer.Reset();
    _fixedUpdateNetworkRunner = std::make_unique<orvo::ftue::FixedUpdateNetworkRunner>();
    for (FTUEGameplayState* step : _states.InOrder())
        step->Initialize(tracking, ftueGameMode, this, _timeTilSkipActive);
    _match->SetPostMatchCamera(false);
    _uiGameplayFtuePanel.Skip.Shown = false;
}

void FTUEManager::StartFTUESetup() {
    if (_match == nullptr)
        return;  // not initialised: there is no match to set up
    _match->SetCrowd(false);
    _match->InitAIUserController();
    _setupStarted = true;
    _currentState = GetNextState();
    if (_currentState != nullptr)
        _routines.Start(_currentState->Setup());
    else
        Log::Warning("Tutorial", "The player's progress names no step of the tutorial match; it ends at once");
}

bool FTUEManager::IsSetupComplete() const {
    // With no step to play the set-up is complete at once, and the sequence then ends as soon as it runs.
    if (_currentState == nullptr)
        return _setupStarted;
    return _currentState->IsSetupComplete();
}

FTUEGameplayState* FTUEManager::GetNextState() {
    if (_tracking == nullptr)
        return nullptr;
    const std::string next = _tracking->GetNextFTUEStep();
    for (FTUEGameplayState* step : _states.InOrder())
        if (step->StepId() == next)
            return step;
    return nullptr;
}

void FTUEManager::Run(std::function<void()> onSequenceComplete) {
    if (_tracking == nullptr)
        throw std::logic_error(
            "Attempting to run FTUE sequence but no external FTUE tracking facility was provided");
    _onSequenceComplete = std::move(onSequenceComplete);
    _active = true;
    _current = _routines.Start(Runner());
}

bool FTUEManager::TryGetOverrideInputControlFlags(InputControlFlags& flags) const {
    if (_currentState == nullptr) {
        flags = InputControlFlags::None;
        return false;
    }
    return _currentState->TryGetInputControlFlagOverride(flags);
}

IGameModeLocalAIUserSubStateMachine* FTUEManager::CreateLocalAIUserSubStateMachine(
    IFTUEOpponentController* controller) {
    AIStateDataRecord = std::make_unique<FTUELocalAIUserStateMachineData>();
    AIStateDataRecord->Controller = controller;
    AIStateDataRecord->Match = _match;
    AIStateMachineInstance = std::make_unique<AIState_FTUE_SubStateMachine>(*AIStateDataRecord);
    _aiStateGameModeOverride = std::make_unique<AIState_FTUE_GameModeOverride>(*AIStateMachineInstance);
    return _aiStateGameModeOverride.get();
}

void FTUEManager::EarlyEnd() {
    if (_completionReported)
        return;
    _routines.StopAll();
    _fixedUpdateNetworkRunner->Clear();
    if (_currentState != nullptr)
        _currentState->CleanUp();
    NotifySequenceComplete();
}

void FTUEManager::NotifySequenceComplete() {
    // Completion is reported once: an early end after the normal one (or a second early end) adds nothing.
    if (_completionReported)
        return;
    _completionReported = true;
    if (_tracking != nullptr)
        _tracking->NotifyFTUEComplete();
    if (std::function<void()> callback = std::move(_onSequenceComplete))
        callback();
}

void FTUEManager::Update() {
    if (_innerTimer.IsRunning())
        _uiGameplayFtuePanel.UpdateTimer(_innerTimer.ElapsedSeconds());
}

Task<> FTUEManager::Runner() {
    int repeats = 0;
    while (_currentState != nullptr) {
        FTUEGameplayState* step = _currentState;
        FTUEStepResult result;
        co_await step->RunnerCoroutine(_innerTimer, [&result](FTUEStepResult done) { result = done; });
        _tracking->UpdateFTUEProgress(step->StepId(), result.Score);
        step->EndState();
        _currentState = GetNextState();
        // The meta game names the step again when it refused the report. A few repeats are the player's
        // to play; past them the tutorial ends with the error shown instead of looping for ever.
        repeats = _currentState == step ? repeats + 1 : 0;
        if (repeats > kMaxStepRetries) {
            Log::Error("Tutorial",
                       "The progress of tutorial step '{}' was refused {} times; the tutorial ends",
                       step->StepId(), repeats);
            _uiGameplayFtuePanel.ErrorText = kProgressRefusedError;
            _currentState = nullptr;
        }
        co_await PostStepSequence();
        _fixedUpdateNetworkRunner->Clear();
        _innerTimer.Reset();
        if (_currentState != nullptr)
            co_await _currentState->Setup();
        else
            co_await Scheduler::NextFrame();
    }
    // The completion callback may end the match and destroy this manager: it runs after this routine has
    // returned, from the next frame's start, and nothing of the manager is touched once it is gone.
    Scheduler::Main().Post([this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.expired())
            return;
        NotifySequenceComplete();
        if (alive.expired())
            return;
        _match->SetPostMatchCamera(false);
        _match->SetCrowdAudioEnabled(true);
    });
}

Task<> FTUEManager::PostStepSequence() {
    if (_currentState == nullptr)
        _match->SetPostMatchCamera(true);
    co_await FTUEHelper::LerpLoadingOverlay(true, _uiGameplayFtuePanel);
}

}  // namespace orvo::ftue
