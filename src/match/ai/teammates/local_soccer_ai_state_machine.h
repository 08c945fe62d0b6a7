// The teammate's own small state machine: follow the archetype's target hint (with cutting runs away from a
// marker) and hand over to a timed move when the target runs away. Built only by the teammate controller's
// InitStatemachine, which nothing in the match calls: the behaviour graph steers teammates instead.
#pragma once
#include <memory>

#include "engine/core/disposable.h"
#include "engine/core/type_info.h"
#include "foundation/state_machine/state_machine.h"
#include "match/ai/shared/ai_match_services.h"
#include "match/ai/teammates/teammate_records.h"

namespace orvo {
class Transform;
}

namespace orvo::ai {

class SoccerAISettings;

enum class LocalSoccerAIStates : std::int32_t { Move = 0, PlayerControlled = 1, ArchetypeFollow = 2 };
ORVO_ENUM(LocalSoccerAIStates, Move, PlayerControlled, ArchetypeFollow)

class LocalSoccerAIData : public StateMachineData {
public:
    const IReadOnlySoccerPlayer* ControlledPlayer = nullptr;
    ISoccerPlayerAIController* AIController = nullptr;
    ITeamController* TeamController = nullptr;
    IHeatmap* Heatmap = nullptr;
    Blackboard* TeamBlackboard = nullptr;
    const IReadOnlySoccerBall* SoccerBall = nullptr;
    Transform* MoveTargetTransform = nullptr;
    glm::vec3 MoveTarget{0.0f};
    float MoveTime = 0;
    float MoveReachDist = 0;
    Transform* Target = nullptr;
    /// The match (locator, events); not owned.
    const AIMatchContext* Match = nullptr;
};

class LocalSoccerAIStateMachine : public StateMachine<LocalSoccerAIStates> {
public:
    explicit LocalSoccerAIStateMachine(std::shared_ptr<LocalSoccerAIData> data)
        : StateMachine(std::move(data), LocalSoccerAIStates::ArchetypeFollow) {}
    bool IsPlayerControlled() const { return CurrentStateKey() == LocalSoccerAIStates::PlayerControlled; }
    LocalSoccerAIStates GetCurrentState() const { return CurrentStateKey(); }

protected:
    Table CreateStates() override;
};

class LocalSoccerAIState_Move : public State<LocalSoccerAIStates> {
public:
    void Init(const std::shared_ptr<StateMachineData>& data) override;
    void OnEnter() override;
    void OnExit() override { _possessionListener.Dispose(); }
    void Update() override;

private:
    std::shared_ptr<LocalSoccerAIData> _soccerPlayerData;
    float _timer = 0;
    Disposable _possessionListener;
};

class LocalSoccerAIState_Archetype_Follow : public State<LocalSoccerAIStates> {
public:
    /// The blackboard key under which a team names its stray-ball chaser.
    static constexpr const char* kStrayBallChaserKey = "StrayBallChaser";

    void Init(const std::shared_ptr<StateMachineData>& data) override;
    void OnEnter() override;
    void Update() override;

private:
    bool CanStartCutting() const;

    std::shared_ptr<LocalSoccerAIData> _soccerPlayerData;
    HeatmapLayer _noLaneLayers = HeatmapLayer::None;
    const IReadOnlySoccerBall* _soccerBall = nullptr;
    ITeamController* _teamController = nullptr;
    Blackboard* _teamBlackboard = nullptr;
    double _cuttingCooldownTimestamp = 0;
    double _cuttingPeriodTimestamp = 0;
    bool _isInCutting = false;
    glm::vec3 _cuttingLoc{0.0f};
    HeatmapLayer _homeTeamLayer = HeatmapLayer::None;
    HeatmapLayer _awayTeamLayer = HeatmapLayer::None;
    const SoccerAISettings* _soccerAISettings = nullptr;
};

}  // namespace orvo::ai
