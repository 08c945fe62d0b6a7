// The client-side brain of one team: which footballer the local side steers, the two direct controllers
// that steer it, one teammate AI per outfield footballer for everybody else, and the team's 320-byte
// input at every input poll. Each network tick while the match runs it also picks the teammate that
// chases a loose ball.
#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/net/network_behaviour.h"
#include "match/control/team/direct_controllers.h"
#include "match/control/team/team_controller_interface.h"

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
    /// The per-tick step: the loose-ball chaser while the match is running.
    void FixedUpdateNetwork();
    void UpdateStrayBallChaser();
    void SetBTClosest(const IReadOnlySoccerPlayer* player);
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
    /// Random draws of GetRandomPlayer (seeded in tests).
    mutable std::mt19937 random{std::random_device{}()};

protected:
    void OnDestroy() override;

private:
    class Ticker;
    bool IsMatchRunning() const;

    DirectSoccerPlayerController* _directSoccerPlayerController = nullptr;
    DirectGoalkeeperController* _directGoalkeeperController = nullptr;
    Blackboard* _teamBlackboard = nullptr;
    TeamSide _teamSide = TeamSide::None;
    const ITeamManager* _teamManager = nullptr;
    const IReadOnlyTeam* _team = nullptr;
    HeatmapLayer _heatmapTargetLayers[4]{};
    std::vector<std::unique_ptr<ITeamMateSoccerPlayerAIController>> _teamMateAIControllers;
    const IReadOnlyBasePlayer* _controlledPlayer = nullptr;
    std::vector<Disposable> _subscriptions;
    std::shared_ptr<Ticker> _ticker;
    NetworkRunner* _runner = nullptr;

    ORVO_TYPE(TeamController, Behaviour);
};

/// The teammate AI until the computer opponent's own is installed: it runs for a loose ball while it is
/// the team's chaser and otherwise holds its ground.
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

private:
    const IReadOnlySoccerPlayer& _footballer;
    HeatmapLayer _targetLayer;
    bool _active = true;
    bool _chaser = false;
    std::optional<glm::vec3> _target;
    PlayerInputData _input{};
};

}  // namespace orvo
