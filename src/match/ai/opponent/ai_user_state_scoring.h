// The two utility-scoring opponent states: each frame every action the state could take gets a score and the
// scoring helper picks one. The machine holds them under Attack_Scoring and Defend_Scoring, but no transition
// of the match leads there; they run only when something switches the machine to those keys directly.
#pragma once
#include "match/ai/opponent/ai_user_state_machine.h"
#include "match/ai/opponent/scoring_helper.h"

namespace orvo::ai {

class AIUser_State_Attack_Scoring : public LocalAIUserState {
public:
    void Init(const std::shared_ptr<StateMachineData>& data) override;
    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    /// This frame's scores, in the order they were set.
    ScoreTable BuildScores();
    void Execute(ScoringActions action);
    bool IsChargingShot() const { return _isChargingShot; }
    bool IsChargingClearBall() const { return _isChargingClearBall; }
    double DecisionCooldownTimer() const { return _decisionCooldownTimer; }

private:
    void ExecuteMove();
    void ExecuteShootBuildup();
    void ExecuteShootRelease();
    void ExecutePassToPlayer(int index);
    void ExecuteSkill();
    void ExecuteClearBallCharge();
    void ExecuteClearBallRelease();
    float UseAbilityScore();

    IAIUserController* _aiUserController = nullptr;
    double _decisionCooldownTimer = 0;
    bool _isChargingShot = false;
    float _shootBuildupStartTime = 0;
    bool _isChargingClearBall = false;
    float _clearBallStartChargeTime = 0;
    glm::vec2 _clearBallDir{0.0f};
    glm::vec2 _abilityDir{0.0f};
    float _abilityIntervalTimer = 0;
};

class AIUser_State_Defend_Scoring : public LocalAIUserState {
public:
    void Init(const std::shared_ptr<StateMachineData>& data) override;
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void OnPlayerSwitch(const IReadOnlyBasePlayer* player);

    ScoreTable BuildScores();
    void Execute(ScoringActions action);
    bool IsChargingTackle() const { return _isChargingTackle; }

private:
    void ExecuteMove();
    void ExecuteTackleBuildup();
    void ExecuteTackleRelease();
    void ExecuteSwitchPlayer(int index);
    bool IsChargingRunActive() const;
    bool IsTackleCooldownOver() const;
    float UseAbilityScore();

    IAIUserController* _aiUserController = nullptr;
    double _decisionCooldownTimer = 0;
    double _switchTackleTime = 0;
    bool _isChargingTackle = false;
    double _hangoutRefreshCooldown = 0;
    glm::vec3 _hangoutDir{0.0f};
    bool _canDirectedMove = false;
    glm::vec2 _abilityDir{0.0f};
    float _abilityIntervalTimer = 0;
    Disposable _playerSwitchListener;
};

}  // namespace orvo::ai
