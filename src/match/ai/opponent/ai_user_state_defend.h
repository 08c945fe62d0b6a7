// The computer opponent while the other side holds the ball: it picks a defending target around the holder,
// keeps the controlled footballer moving toward it, switches to a better placed footballer when the holder
// is far away, and decides when to build up and release a slide tackle. Its eagerness is the tackle
// heuristic: 1 near its own goal (along the pitch length), falling toward 0 further away.
#pragma once
#include "match/ai/opponent/ai_user_state_machine.h"

namespace orvo::ai {

class LocalAIUserState_Defend : public LocalAIUserState {
public:
    void Init(const std::shared_ptr<StateMachineData>& data) override;
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void OnPlayerSwitch(const IReadOnlyBasePlayer* player);

    float ComputeNormalizedTackleHeuristicValue() const;
    float CurrentHeuristicValue() const { return _curHeuristicValue; }
    bool IsChargingTackle() const { return _isChargingTackle; }
    float TacklingTimer() const { return _tacklingTimer; }
    glm::vec3 HangoutDir() const { return _hangoutDir; }

private:
    bool IsTackleCooldownOver() const;
    bool CanAttemptTackle();
    void ExecuteTackle();

    float _tacklingTimer = 0;
    double _prevTackleAttemptTime = 0;
    double _switchTackleTime = 0;
    double _tackleBuildupTime = 0;
    float _curHeuristicValue = 0;
    bool _isChargingTackle = false;
    IAIUserController* _aiUserController = nullptr;
    double _hangoutRefreshCooldown = 0;
    glm::vec3 _hangoutDir{0.0f};
    float _abilityIntervalTimer = 0;
    Disposable _playerSwitchListener;
};

}  // namespace orvo::ai
