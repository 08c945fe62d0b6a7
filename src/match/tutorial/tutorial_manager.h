// The tutorial's manager: picks the step the player's progress names next, sets it up, runs its script,
// reports its score, fades the loading overlay in and sets the next one up, until the progress names no
// further step; then the post-match camera, the completion report and the game mode's callback.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "match/core/match/ftue_game_mode.h"
#include "match/tutorial/fixed_update_network_runner.h"
#include "match/tutorial/tutorial_opponent.h"
#include "match/tutorial/tutorial_steps.h"

namespace orvo::ftue {

/// The four steps in the order candidates for the next step are tried.
struct FTUEGameplayStates {
    FTUEGameplayStateMovement Movement;
    FTUEGameplayStatePassingSkilling PassingSkill;
    FTUEGameplayStateSwitchingTackling SwitchingTackling;
    FTUEGameplayStateShooting Shooting;
    std::array<FTUEGameplayState*, 4> InOrder() {
        return {&Movement, &PassingSkill, &SwitchingTackling, &Shooting};
    }
};

/// The computer opponent's game-mode override state over the tutorial's drills.
class AIState_FTUE_GameModeOverride final : public IGameModeLocalAIUserSubStateMachine {
public:
    explicit AIState_FTUE_GameModeOverride(AIState_FTUE_SubStateMachine& machine) : _stateMachine(machine) {}
    void Init(StateMachineData&) override { _stateMachine.Run(); }
    void OnEnter() override { _stateMachine.ForceSwitch(FTUEAIUserStates::Idle); }
    void OnExit() override { _stateMachine.ForceSwitch(FTUEAIUserStates::Idle); }
    void Update() override;

private:
    AIState_FTUE_SubStateMachine& _stateMachine;
};

class FTUEManager final : public IFTUEManager, public ITutorialSequence {
public:
    /// How many times in a row the progress may name the step just played before the tutorial gives up.
    static constexpr int kMaxStepRetries = 3;
    static constexpr const char* kProgressRefusedError = "Your tutorial progress could not be saved.";

    FTUEManager();
    ~FTUEManager() override;

    void Initialize(IFTUEProgressionTracking* tracking, IMPFTUEGameMode* ftueGameMode, ITutorialMatch* match);
    /// Crowd removed, the opponent switched to the drills, the first step chosen and its set-up started.
    void StartFTUESetup();
    bool IsSetupComplete() const;
    FTUEGameplayState* GetNextState();
    /// Starts the step sequence; throws std::logic_error without a progress tracker.
    void Run(std::function<void()> onSequenceComplete);
    bool TryGetOverrideInputControlFlags(InputControlFlags& flags) const;
    /// The opponent's behaviour for the game mode's override state; kept by the manager.
    IGameModeLocalAIUserSubStateMachine* CreateLocalAIUserSubStateMachine(
        IFTUEOpponentController* controller);
    void EarlyEnd() override;
    void NotifySequenceComplete();
    /// Each frame: the running stopwatch's time on the panel.
    void Update();

    // ITutorialSequence
    void Begin(std::function<void()> onComplete) override { Run(std::move(onComplete)); }

    // IFTUEManager
    bool Active() const override { return _active; }
    UIGameplayFTUEPanel& UIPanel() override { return _uiGameplayFtuePanel; }
    FTUELocalAIUserStateMachineData* AIStateData() override { return AIStateDataRecord.get(); }
    AIState_FTUE_SubStateMachine* AIStateMachine() override { return AIStateMachineInstance.get(); }
    orvo::ftue::FixedUpdateNetworkRunner& FixedUpdateNetworkRunner() override {
        return *_fixedUpdateNetworkRunner;
    }
    ITutorialMatch& Match() override { return *_match; }

    FTUEGameplayStates _states;
    float _timeTilSkipActive = 30;
    FTUEGameplayState* CurrentState() const { return _currentState; }
    const FTUEStopwatch& Stopwatch() const { return _innerTimer; }

    std::unique_ptr<FTUELocalAIUserStateMachineData> AIStateDataRecord;
    std::unique_ptr<AIState_FTUE_SubStateMachine> AIStateMachineInstance;

private:
    Task<> Runner();
    Task<> PostStepSequence();

    UIGameplayFTUEPanel _uiGameplayFtuePanel;
    RoutineSet _routines;
    Routine _current;
    FTUEGameplayState* _currentState = nullptr;
    IFTUEProgressionTracking* _tracking = nullptr;
    IMPFTUEGameMode* _ftueGameMode = nullptr;
    ITutorialMatch* _match = nullptr;
    std::function<void()> _onSequenceComplete;
    FTUEStopwatch _innerTimer;
    std::unique_ptr<AIState_FTUE_GameModeOverride> _aiStateGameModeOverride;
    std::unique_ptr<orvo::ftue::FixedUpdateNetworkRunner> _fixedUpdateNetworkRunner;
    bool _active = false;
    bool _setupStarted = false;
    bool _completionReported = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace orvo::ftue
