// The computer opponent's outfield controller: steers its side's controlled footballer in a single-player
// match. It owns the decision machine and gives its states the IAIUserController primitives; every
// primitive ends in its own input accumulator, so the host sees exactly the input a person produces.
//
// The team controller calls Initialize once, Update every frame, LateUpdate after all updates and
// PopulateTeamInputData on every input poll while this side's controlled footballer is an outfield one.
// LateUpdate stands in for the direct-controller base's automatic switching until team control supplies it.
#pragma once
#include <memory>

#include "engine/core/disposable.h"
#include "match/ai/movement/heatmap_movement.h"
#include "match/ai/opponent/ai_user_state_machine.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/shared/input_accumulator.h"

namespace orvo::ai {

class AIUserDifficulty;

class AIUserSoccerPlayerController : public IAIUserController {
public:
    /// `difficulty`: the blended settings the states read; not owned, must outlive the controller.
    explicit AIUserSoccerPlayerController(AIUserDifficulty& difficulty);
    ~AIUserSoccerPlayerController() override;
    AIUserSoccerPlayerController(const AIUserSoccerPlayerController&) = delete;
    AIUserSoccerPlayerController& operator=(const AIUserSoccerPlayerController&) = delete;

    /// `aiTeamData`: the own side's computer settings from the match set-up. Throws
    /// std::invalid_argument when the context lacks its locator.
    void Initialize(ITeamController& teamController, const AIMatchContext& match, const AITeamData& aiTeamData);
    void Update();
    void LateUpdate();
    void PopulateTeamInputData(TeamInputData& teamInputData);
    void OnControlledPlayerChanged(const IReadOnlyBasePlayer* player);

    // IAIUserController
    const IReadOnlySoccerPlayer* ControlledPlayer() const override { return _controlledPlayer; }
    void UpdateSwitchToClosestFootballer(glm::vec3 target) override;
    void MoveToHeatmapLowPoint(float moveMultiplier) override;
    void OnPossessionChangeDefault(const IReadOnlyBasePlayer* previous, const IReadOnlyBasePlayer* current) override;
    void SetStateFromPossession() override;
    void SetState(LocalAIUserStates state) override;
    void UpdateMovementValues(const MovementData& movement) override;
    bool IsWithinReactionTimer() const override { return _reactionTimer > 0; }
    void StartTackleCharge() override;
    void ExecuteTackle() override;
    void StartShootCharge(glm::vec2 direction) override;
    void ExecuteShoot(glm::vec2 direction) override;
    void ExecuteSkill(glm::vec2 direction) override;
    void ExecutePass(glm::vec2 direction) override;
    void ExecuteAbility(glm::vec2 direction) override;
    void StartClearBallCharge(glm::vec2 direction) override;
    void ExecuteClearBall(glm::vec2 direction) override;
    void ResetInput() override;
    /// False while the debug menu switches the computer of this side off.
    bool DebugLetsThisSidePlay() const;

    void SetReactionTimer(float seconds) { _reactionTimer = seconds; }
    /// Passes are never charged by the computer.
    void StartPassCharge(glm::vec2) {}
    /// The forward axis of the controller's scene object: its x and y give the kick-off pass direction.
    void SetKickOffForward(glm::vec3 forward) { _kickOffForward = forward; }

    float ReactionTimer() const { return _reactionTimer; }
    float SwitchPlayerCooldownTimer() const { return _switchPlayerCooldownTimer; }
    bool IsInputPaused() const { return _pauseInput; }
    const InputAccumulator& Accumulator() const { return _inputAccumulator; }
    LocalAIUserStateMachine* StateMachine() { return _AIStateMachine.get(); }
    const std::shared_ptr<LocalAIUserStateMachineData>& Data() const { return _aiUserData; }
    bool IsKickOffPending() const { return _kickOffPending; }

private:
    void InternalSetStateFromPossession(const IReadOnlyBasePlayer* owner);
    InputActionData GetPassInputActionData(glm::vec2 direction, float chargeTime) const;
    void OnReadyForKickOff(TeamSide side);
    void OnWaitForKickOffEvent(TeamSide side);
    void OnBallEnteredGoalBounds(TeamSide side, glm::vec3 position, const IReadOnlyBasePlayer* scorer);
    void OnMatchComplete();
    void AdvanceKickOffRoutine(float deltaTime);
    void UpdateActionOrCancel(InputActionName action, bool updated);

    AIUserDifficulty& _aiUserDifficulty;
    AITeamData _aiTeamData;
    std::unique_ptr<LocalAIUserStateMachine> _AIStateMachine;
    std::shared_ptr<LocalAIUserStateMachineData> _aiUserData;
    float _reactionTimer = 0;
    float _switchPlayerCooldownTimer = 0;
    bool _pauseInput = false;
    HeatmapMovement _heatmapMove;
    InputAccumulator _inputAccumulator;

    ITeamController* _teamController = nullptr;
    AIMatchContext _match;
    const IReadOnlySoccerPlayer* _controlledPlayer = nullptr;
    glm::vec3 _kickOffForward{1, 0, 0};
    bool _kickOffPending = false;
    bool _kickOffHasBall = false;
    float _kickOffWait = 0;
    bool _enabled = true;
    std::vector<Disposable> _listeners;
};

}  // namespace orvo::ai
