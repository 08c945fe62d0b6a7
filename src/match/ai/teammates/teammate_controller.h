// One teammate controller per outfield footballer, on both sides: while nobody controls its footballer it
// turns the move target the behaviour graph hands it into stick input every tick (along the heat map's path
// or toward a low point), smooths it and writes the footballer's input record.
//
// The team controller creates it (agent disabled), calls SetAIState on every switch of the controlled
// footballer, Think and GetSoccerPlayerInputData on every input poll, assigns and enables graphs each tick
// and tells it whether it chases a stray ball. Its graph runs in the agent's own frame update.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "match/ai/movement/heatmap_movement.h"
#include "match/ai/shared/ai_match_services.h"
#include "match/ai/shared/live_ref.h"
#include "match/ai/teammates/local_soccer_ai_state_machine.h"
#include "match/ai/teammates/teammate_records.h"
#include "match/core/shared/network_input.h"

namespace orvo {
class BehaviourGraph;
class BehaviourGraphAgent;
class Transform;
}  // namespace orvo

namespace orvo::ai {

class SoccerAISettings;

class TeamMateSoccerPlayerAIController : public ITeamMateSoccerPlayerAIController {
public:
    /// `target`: the transform of the heat point whose layer is `targetLayer`. The footballer, heat map,
    /// target and team controller must outlive the controller; the agent and `match.events` may go first.
    TeamMateSoccerPlayerAIController(const IReadOnlySoccerPlayer& footballer, IHeatmap* heatmap,
                                     HeatmapLayer targetLayer, Transform& target, ITeamController& teamController,
                                     BehaviourGraphAgent* agent, const AIMatchContext& match);
    ~TeamMateSoccerPlayerAIController() override;
    TeamMateSoccerPlayerAIController(const TeamMateSoccerPlayerAIController&) = delete;
    TeamMateSoccerPlayerAIController& operator=(const TeamMateSoccerPlayerAIController&) = delete;

    // ITeamMateSoccerPlayerAIController
    void SetAIState(bool isActive) override { _isActive = isActive; }
    void Think();
    void GetSoccerPlayerInputData(PlayerInputData& input) const;
    void SetIsClosestToStrayBall(bool isClosest) override;
    void SetFacingDirection(TeamMateAIFaceDirection direction) override { _faceDirection = direction; }
    void SetLookAt(TeamMateAILookAt lookAt) override { _lookAt = lookAt; }

    // ISoccerPlayerAIController
    const IReadOnlySoccerPlayer* SoccerPlayer() const override { return &_soccerPlayer; }
    int LaneIndex() const override { return _laneIndex; }
    void SetLaneIndex(int lane) override { _laneIndex = lane; }
    const IReadOnlySoccerPlayer* SoccerPlayerMarkTarget() const override { return _markTarget; }
    HeatmapLayer TargetHeatmapLayer() const override { return _targetLayer; }
    glm::vec3 TargetHint() const override { return _targetHint; }
    HeatmapLayer OwnTeamLayer() const override { return _ownTeamLayer; }
    HeatmapLayer OppTeamLayer() const override { return _oppTeamLayer; }
    void SetMarkTarget(const IReadOnlySoccerPlayer* target) override { _markTarget = target; }
    void SetOverrideMinMoveDist(float metres) override;
    void ClearOverrideMinMoveDist() override { _hasMinMoveDistOverride = false; }
    void SetTargetHintPosition(glm::vec3 position) override;
    void SetTargetPosition(glm::vec3 position, bool force) override;
    void MoveToSoccerBall() override;
    void SetMovementValues(const MovementData& movement) override;
    void ClearMovementValues() override;
    /// Back to ArchetypeFollow in the local state machine; nothing without one (see InitStatemachine).
    void SetStateFromPossession() override;
    void OnPossessionChangeDefault(const IReadOnlyBasePlayer*, const IReadOnlyBasePlayer*) override {
        SetStateFromPossession();
    }
    /// Builds and runs the local state machine (nothing in the match calls this: the graph steers).
    void InitStatemachine(ITeamController& teamController, Blackboard* teamBlackboard);
    LocalSoccerAIStateMachine* StateMachine() { return _AIStateMachine.get(); }
    void RaiseHand(bool raise) override { _raiseHand = raise; }

    void SetBehaviorTreeGraph(const std::shared_ptr<BehaviourGraph>& graph);
    void EnableBehaviorTree(bool enable);
    std::uint64_t GraphChangeCount() const { return _graphChanges; }
    void OnBTPossessionChange(const IReadOnlyBasePlayer* previous, const IReadOnlyBasePlayer* current);

    // For tests and the debug pages.
    bool IsActive() const { return _isActive; }
    glm::vec3 TargetPosition() const;
    float RandomMoveDelayTimer() const { return _randomMoveDelayTimer; }
    bool IsDirectedMove() const { return _directedMove; }
    int NoiseLayerIndex() const { return _noiseLayerIndex; }
    bool IsMatchComplete() const { return _matchComplete; }
    const MovementData& TargetMoveData() const { return _targetMoveData; }
    TeamMateBehaviorTreeData& BehaviorTreeData() { return *_aiBehaviorTreeData; }
    BehaviourGraphAgent* Agent() const;

private:
    /// The graph's shared record for this footballer, and its possession listener.
    void InitBehaviourTree(IHeatmap* heatmap, ITeamController& teamController);
    /// `dt`, `frame`: the main clock's delta time and frame count this tick.
    void UpdateNoise(float dt);
    void UpdateMovement(float dt, std::int64_t frame);
    /// DirectedMovement toward `target` from the footballer's `position` over his `layers`: the answer of an
    /// equal search earlier in the same frame (the graph's chase, then the tick's move) when there is one.
    MovementData DirectedMovementTo(std::int64_t frame, glm::vec3 position, HeatmapLayer layers, glm::vec3 target);
    /// `layers` and `position`: the footballer's UseLayers and position this tick.
    MovementData GetHeatmapLowPoint(HeatmapLayer layers, glm::vec3 position, float moveMultiplier);
    void OnWaitForKickOff();
    void OnBallEnteredGoalBounds();
    void OnMatchComplete();
    bool IsAgentEnabled() const;

    bool _isActive = false;
    double _targetChangeTimestamp = 0;
    std::shared_ptr<LocalSoccerAIData> _AIData;
    std::unique_ptr<LocalSoccerAIStateMachine> _AIStateMachine;
    IHeatmap* _heatmap;
    const SoccerAISettings& _soccerAISettings;
    LiveRef<BehaviourGraphAgent> _aiAgent;  // weak: the scene may destroy the agent first
    std::shared_ptr<TeamMateBehaviorTreeData> _aiBehaviorTreeData;
    HeatmapLayer _ownTeamLayer = HeatmapLayer::None;
    HeatmapLayer _oppTeamLayer = HeatmapLayer::None;
    HeatmapLayer _noLaneLayers = HeatmapLayer::None;
    const IReadOnlySoccerPlayer& _soccerPlayer;
    int _laneIndex = 0;
    const IReadOnlySoccerPlayer* _markTarget = nullptr;
    HeatmapLayer _targetLayer;
    int _noiseLayerIndex = 0;
    float _changeNoiseTimer = 0;
    HeatmapMovement _heatmapMove;
    Transform& _target;
    glm::vec3 _targetHint{0.0f};
    MovementData _targetMoveData;
    /// The last directed search and what it was asked. Valid within its frame only: the heat map changes
    /// once a frame (its Update), and a new frame count makes the next search run afresh.
    struct DirectedMove {
        std::int64_t frame = -1;
        IHeatmap* heatmap = nullptr;
        glm::vec3 from{0.0f};
        HeatmapLayer layers = HeatmapLayer::None;
        glm::vec3 to{0.0f};
        MovementData move;
    } _lastDirectedMove;
    MovementData _moveData;
    bool _hasMinMoveDistOverride = false;
    float _overrideTargetMinMoveDist = 0;
    float _randomMoveDelayTimer = 0;
    TeamMateAIFaceDirection _faceDirection = TeamMateAIFaceDirection::Direction;
    TeamMateAILookAt _lookAt = TeamMateAILookAt::SoccerBall;
    glm::vec2 _moveStickData{0.0f};
    float _moveMultiplierData = 0;
    bool _raiseHand = false;
    bool _directedMove = false;
    glm::vec3 _newTarget{0.0f};
    ITeamController& _teamController;
    std::shared_ptr<BehaviourGraph> _curGraph;
    std::uint64_t _graphChanges = 0;  // of the agent's graph and its enabled flag
    bool _matchComplete = false;
    AIMatchContext _match;
    std::vector<Disposable> _listeners;
};

}  // namespace orvo::ai
