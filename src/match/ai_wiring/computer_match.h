// Puts the computer into a real match on the local client: the computer side's two direct controllers, a
// teammate controller with its behaviour-graph agent and heat point for every footballer nobody steers (both
// sides), the heat map over the match's field, and the record of match services the AI reads
// (AIMatchContext::Current for the life of the match).
//
// A ComputerMatch is made before the match starts and installed on its local client manager; it outlives
// the match's objects (the team controllers drop their teammate controllers in ReleaseMatch). The teammate
// factory is process-wide (one TeamController slot), so one ComputerMatch is installed at a time.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_manager.h"
#include "match/ai/heatmap/heatmap_field.h"
#include "match/ai/settings/ai_user_difficulty.h"
#include "match/ai/shared/ai_match_services.h"
#include "match/client/local_client_manager.h"
#include "match/control/team/team_controller.h"
#include "match/core/bridge/gameplay_data.h"

namespace orvo {
class BehaviourGraph;
class SceneObject;
}  // namespace orvo

namespace orvo::ai {

class Heatmap;
class BaseHeatPoint;
class TeamMateSoccerPlayerAIController;
class AIDirectSoccerPlayerController;
class AIDirectGoalkeeperController;

/// Team control's team controller as the computer's controllers see it.
class TeamControllerView : public ITeamController {
public:
    explicit TeamControllerView(orvo::TeamController& team);
    const IReadOnlyTeam* Team() const override { return _team.Team(); }
    bool TrySetControlledPlayer(const IReadOnlyBasePlayer* player) override { return _team.TrySetControlledPlayer(player); }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return _team.ControlledPlayer(); }
    Blackboard* GetTeamBlackboard() override { return _team.GetTeamBlackboard(); }
    const IReadOnlySoccerPlayer* GetRandomPlayer(const IReadOnlySoccerPlayer* excluded) override {
        return _team.GetRandomPlayer(excluded);
    }
    void SetTargetPosition(int index, glm::vec3 position) override { _team.SetTargetPosition(index, position); }
    HeatmapLayer GetTargetHeatmapLayer(int index) const override { return _team.GetTargetHeatmapLayer(index); }
    /// Raised through the direct controller that steers `player`, so the team controller re-raises it.
    void OnPlayerAction(InputActionState phase, const IReadOnlyBasePlayer& player, InputActionName action,
                        const InputActionData& data) override;
    orvo::TeamController& Controller() const { return _team; }

private:
    orvo::TeamController& _team;
    Disposable _switches;
};

class ComputerMatch {
public:
    struct Options {
        /// The computer steers the local side as well (a match of computer against computer).
        bool computerOnBothSides = false;
        /// The heat-map layers whose debug tiles show over the pitch from the start (none: hidden).
        HeatmapLayer debugLayers = HeatmapLayer::None;
    };
    ComputerMatch();
    explicit ComputerMatch(Options options);
    ~ComputerMatch();
    ComputerMatch(const ComputerMatch&) = delete;
    ComputerMatch& operator=(const ComputerMatch&) = delete;

    /// Sets the client's team-controller hooks and the teammate factory. Before the match sets up.
    void Install(LocalClientManager& client);

    /// The once-a-frame step (idempotent within a frame): heat points follow their footballers, the heat
    /// map updates and the graphs run (each team controller hands its graphs out by role every tick).
    void Frame();

    const AIMatchContext& Context() const { return _context; }
    /// Takes the local client's game mode into the context, for a controller about to read it: the game
    /// mode spawns after the computer match is made, and a game mode may hand the computer opponent a
    /// behaviour of its own (the tutorial's drills).
    void FollowGameMode();
    Heatmap* HeatMap() const { return _heatmap; }
    const std::vector<std::unique_ptr<TeamControllerView>>& Teams() const { return _views; }
    /// Teammate controllers of a side, by footballer index (null where none exists).
    std::vector<TeamMateSoccerPlayerAIController*> TeamMates(TeamSide side) const;
    /// Every teammate controller of a side that steers a footballer, into `mates` (cleared first, its
    /// storage kept), in the order they were made: for a per-frame reader, without a search of the teams.
    void SteeringTeamMates(TeamSide side, std::vector<TeamMateSoccerPlayerAIController*>& mates) const;

    /// The computer settings the match set-up gives `side` (its difficulty).
    AITeamData TeamDataOf(TeamSide side) const;
    /// The view of `team` the computer's controllers use (made on first use).
    TeamControllerView& ViewOf(orvo::TeamController& team);

    std::shared_ptr<BehaviourGraph> _defenderBehaviour, _midfieldBehaviour, _attackerBehaviour;

    class MateBridge;

private:
    class Relay;
    friend class MateBridge;
    void EnsureMatch();
    orvo::TeamController& MakeComputerTeam(SceneObject& object);
    std::unique_ptr<orvo::ITeamMateSoccerPlayerAIController> MakeMate(const IReadOnlySoccerPlayer& footballer,
                                                                 HeatmapLayer layer, orvo::ITeamController& team);

    Options _options;
    Ref<LocalClientManager> _client;  // weak: the match may take its client first
    bool _matchReady = false;
    std::int64_t _lastFrame = -1;
    SceneManager _scenes;
    Scene* _scene = nullptr;
    Heatmap* _heatmap = nullptr;
    FieldBoundariesHeatmapField _field;
    std::unique_ptr<Relay> _events;
    AIMatchContext _context;
    std::vector<std::unique_ptr<AIUserDifficulty>> _difficulties;
    std::vector<std::unique_ptr<TeamControllerView>> _views;
    std::vector<MateBridge*> _mates;  // owned by the team controllers
    // Weak: the controllers this match configured, released when it goes before them.
    std::vector<Ref<AIDirectSoccerPlayerController>> _outfields;
    std::vector<Ref<AIDirectGoalkeeperController>> _keepers;
    TeamMateAIFactory _previousFactory;
};

}  // namespace orvo::ai
