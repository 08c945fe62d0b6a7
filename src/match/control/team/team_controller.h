// The client-side brain of one team: which footballer the local side steers, the two direct controllers
// that steer it, one teammate AI per outfield footballer for everybody else, and the team's 320-byte
// input at every input poll. Each network tick while the match runs it also hands the teammates their
// roles (defender, midfielder, attacker) and picks the teammate that chases a loose ball; the positioning
// pass (team_positioning.cpp) gives them lanes and opponents to mark.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/net/network_behaviour.h"
#include "match/control/team/direct_controllers.h"
#include "match/control/team/team_controller_interface.h"
#include "match/control/team/team_positioning.h"

namespace orvo {

class TeamController : public Behaviour, public ITeamController {
public:
    static constexpr const char* STRAY_BALL_CHASER_KEY = "StrayBallChaser";

    ~TeamController() override;

    /// The direct controllers of this team's template (components of the same object).
    void SetDirectControllers(DirectSoccerPlayerController* outfield, DirectGoalkeeperController* goalkeeper);
    DirectSoccerPlayerController* OutfieldController() const { return _directSoccerPlayerController; }
    DirectGoalkeeperController* GoalkeeperController() const { return _directGoalkeeperController; }
    /// Makes the teammate AI (the stand-in that chases a loose ball when none is installed).
    static inline TeamMateAIFactory teamMateFactory;

    /// `runner` may be null (no per-tick step then).
    void Initialize(TeamSide teamSide, const ITeamManager& teamManager, Blackboard* teamBlackboard, NetworkRunner* runner);
    /// Always true: every slot not written stays all zeros.
    bool TryGetTeamInputData(TeamInputData& teamInputData);
    /// What TryGetTeamInputData gives, written into a record that already holds TeamInputData{} (as a
    /// newly made input does), so the record is not cleared a second time.
    void FillClearedTeamInputData(TeamInputData& cleared);
    /// The per-tick step while the match is running: the roles, the loose-ball chaser and, when
    /// `runPositioningPass` is set, the positioning pass.
    void FixedUpdateNetwork();
    void UpdateStrayBallChaser();
    void SetBTClosest(const IReadOnlySoccerPlayer* player);

    // Roles and positions (team_positioning.cpp).
    /// The graphs handed to teammates by role; each may be null.
    void SetBehaviours(std::shared_ptr<BehaviourGraph> defender, std::shared_ptr<BehaviourGraph> midfield,
                       std::shared_ptr<BehaviourGraph> attacker);
    /// The zones, lanes and marking distances; the settings asset's unless set before Initialize.
    std::optional<TeamPositioningConfig> positioning;
    /// Whether the per-tick step also runs the positioning pass (the person's side: the teammates the
    /// person does not steer take their places from it).
    bool runPositioningPass = false;
    void UpdateArchetypeDistribution();
    /// The positioning pass: lane and marking targets per role, handed out to the teammates.
    void StateMachineUpdate();
    /// The pass's first step: each role's queue of targets, from where the steered footballer (the defence:
    /// the ball's holder) stands; handing them out consumes them.
    void CalculatePlayerTargetPoints();
    /// Freestyler: the midfield zone, Finisher: the forward zone, Protector: the defender zone, placed for
    /// this side; std::invalid_argument for any other archetype.
    PlacedZone GetMovementZoneForArchetype(GameplayPlayerType playerType) const;
    /// The lane `player` stands in; the nearest outer lane beyond the lanes, -1 in a gap between two.
    int GetPlayerLaneIndex(const IReadOnlyBasePlayer& player) const;
    const std::vector<ITeamMateSoccerPlayerAIController*>& Defenders() const { return _defenderList; }
    const std::vector<ITeamMateSoccerPlayerAIController*>& Midfielders() const { return _midfielderList; }
    const std::vector<ITeamMateSoccerPlayerAIController*>& Forwards() const { return _forwardList; }
    const std::vector<PositioningTarget>& DefenderTargets() const { return _defenderTargetQueue; }
    const std::vector<PositioningTarget>& MidfieldTargets() const { return _midfieldTargetQueue; }
    const std::vector<PositioningTarget>& ForwardTargets() const { return _forwardTargetQueue; }
    /// The match's objects have gone (the runner stopped): nobody is controlled any more, no teammate AI
    /// is left, and nothing of the team is read again.
    void ReleaseMatch();

    TeamSide Side() const { return _teamSide; }
    const IReadOnlyTeam* Team() const override { return _team; }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return _controlledPlayer; }
    bool TrySetControlledPlayer(const IReadOnlyBasePlayer* player) override;
    void SetTargetPosition(int idx, glm::vec3 position) override;
    HeatmapLayer GetTargetHeatmapLayer(int idx) const override;
    Blackboard* GetTeamBlackboard() const override { return _teamBlackboard; }
    const IReadOnlySoccerPlayer* GetRandomPlayer(const IReadOnlySoccerPlayer* excludedPlayer) const override;
    bool TryGetAIUserSoccerPlayerController(IAIUserController*& controller) const override;
    const std::vector<std::unique_ptr<ITeamMateSoccerPlayerAIController>>& TeamMates() const { return _teamMateAIControllers; }

protected:
    void OnDestroy() override;

private:
    class Ticker;
    bool IsMatchRunning() const;
    const TeamPositioningConfig& PositioningConfig() const;
    void ClearRoleLists();
    void RememberMateFootballers();
    int ControlledIndex() const;
    void SetControlled(const IReadOnlyBasePlayer* player);
    ITeamMateSoccerPlayerAIController* MateAt(int index) const;
    const IReadOnlySoccerBall* Ball() const;
    bool DoesTeamPossessBall() const;
    float OwnGoalX() const;
    std::vector<PlacedLane> Lanes() const;
    /// The graph each of the three plays: the split by position, then the midfielder's take-over by stats.
    struct RoleSplit {
        int controlled, mid, far, near;
        const std::shared_ptr<BehaviourGraph>* graphs[3];  // of mid, far, near: members of this controller
        bool keeperOnBall;
        std::uint64_t mateChanges;  // the teammates' GraphChangeCount, summed, once this split was handed out
        bool operator==(const RoleSplit&) const = default;
    };
    RoleSplit SplitRoles(int controlled, int mid, int far, int near) const;
    void ApplyRoleSplit(const RoleSplit& split);
    std::uint64_t MateGraphChanges() const;
    void GenerateArchetypeList();
    void AddLaneTarget(std::vector<PositioningTarget>& queue, const std::vector<PlacedLane>& lanes, float x,
                       int lane) const;
    void AddMarkTargets(const PlacedZone& zone, std::vector<PositioningTarget>& queue, float markDist) const;
    void AssignPositions();
    void AssignPositionForArcheType(GameplayPlayerType playerType,
                                    std::vector<const IReadOnlySoccerPlayer*>& markedPlayers);

    DirectSoccerPlayerController* _directSoccerPlayerController = nullptr;
    DirectGoalkeeperController* _directGoalkeeperController = nullptr;
    Blackboard* _teamBlackboard = nullptr;
    TeamSide _teamSide = TeamSide::None;
    const ITeamManager* _teamManager = nullptr;
    const IReadOnlyTeam* _team = nullptr;
    HeatmapLayer _heatmapTargetLayers[4]{};
    std::vector<std::unique_ptr<ITeamMateSoccerPlayerAIController>> _teamMateAIControllers;
    // The loose-ball chaser last handed to the teammates, if any was: the team is the only writer of their
    // mark, so a tick with the same chaser tells nobody again. Cleared when the teammates are made again.
    const IReadOnlySoccerPlayer* _sentChaser = nullptr;
    bool _chaserSent = false;
    const IReadOnlyBasePlayer* _controlledPlayer = nullptr;
    // The controlled player as an outfield footballer or a goalkeeper (null when it is not one), set with
    // it: the input poll and the per-tick step read them several times a tick.
    const IReadOnlySoccerPlayer* _controlledFootballer = nullptr;
    const IReadOnlyGoalKeeper* _controlledGoalkeeper = nullptr;
    std::vector<Disposable> _subscriptions;
    std::shared_ptr<Ticker> _ticker;
    NetworkRunner* _runner = nullptr;
    std::shared_ptr<BehaviourGraph> _defenderBehaviour, _midfieldBehaviour, _attackerBehaviour;
    std::vector<ITeamMateSoccerPlayerAIController*> _defenderList, _midfielderList, _forwardList;
    std::vector<PositioningTarget> _defenderTargetQueue, _midfieldTargetQueue, _forwardTargetQueue;
    // The role split last handed out. The split is worked out every tick and handed out again only when
    // it differs (which includes a teammate's graph changed by anyone since). Cleared with the role lists
    // (the teammates made again or let go, the split by stats run instead) and when the role graphs are set.
    std::optional<RoleSplit> _handedOut;
    std::vector<float> _mateX;  // each teammate's x this tick, by index
    // Each teammate's footballer (null where there is no teammate), by index: the role split reads them
    // every tick. Made with the teammates and cleared with them; made again by the split when the two
    // differ in length (the teammates' making was cut short).
    std::vector<const IReadOnlySoccerPlayer*> _mateFootballers;

    ORVO_TYPE(TeamController, Behaviour);
};

/// The teammate AI until the computer opponent's own is installed: it runs for a loose ball while it is
/// the team's chaser and otherwise to the place the team gave it, if any.
class ChaseBallTeamMate : public ITeamMateSoccerPlayerAIController {
public:
    ChaseBallTeamMate(const IReadOnlySoccerPlayer& footballer, HeatmapLayer targetLayer)
        : _footballer(footballer), _targetLayer(targetLayer) {}
    const IReadOnlySoccerPlayer& Footballer() const override { return _footballer; }
    void SetAIState(bool active) override { _active = active; }
    bool IsAIActive() const override { return _active; }
    void Think() override;
    PlayerInputData GetSoccerPlayerInputData() override { return _input; }
    void SetTargetPosition(glm::vec3 position, bool) override { _target = position; }
    HeatmapLayer TargetHeatmapLayer() const override { return _targetLayer; }
    void SetIsClosestToStrayBall(bool closest) override { _chaser = closest; }
    int LaneIndex() const override { return _lane; }
    void SetLaneIndex(int lane) override { _lane = lane; }
    const IReadOnlySoccerPlayer* SoccerPlayerMarkTarget() const override { return _markTarget; }
    void SetMarkTarget(const IReadOnlySoccerPlayer* opponent) override { _markTarget = opponent; }
    void SetTargetHintPosition(glm::vec3 position) override { _target = position; }
    std::optional<glm::vec3> Target() const { return _target; }

private:
    static constexpr float kChaseArrival = 0.2f;        // metres from the ball: there
    static constexpr float kPlaceArrival = 0.75f;       // metres from its place: there
    static constexpr float kPlaceEaseDistance = 3.0f;  // metres from its place where it starts to slow

    const IReadOnlySoccerPlayer& _footballer;
    HeatmapLayer _targetLayer;
    bool _active = true;
    bool _chaser = false;
    int _lane = -1;
    const IReadOnlySoccerPlayer* _markTarget = nullptr;
    std::optional<glm::vec3> _target;
    PlayerInputData _input{};
};

}  // namespace orvo
