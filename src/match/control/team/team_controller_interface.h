// A team's client-side controller as everything else sees it, and the teammate AI it drives for every
// footballer the local side does not steer.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "match/core/shared/network_input.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class BehaviourGraph;
class Blackboard;
class IAIUserController;

/// (player, action, data): a direct controller's accumulator began, updated or executed an action.
using PlayerActionEvent = Event<const IReadOnlyBasePlayer&, InputActionName, const InputActionData&>;

class ITeamController {
public:
    virtual ~ITeamController() = default;
    virtual const IReadOnlyTeam* Team() const = 0;
    Event<const IReadOnlyBasePlayer*> ControlledPlayerChanged;
    PlayerActionEvent PlayerStartAction;
    PlayerActionEvent PlayerUpdateAction;
    PlayerActionEvent PlayerExecuteAction;
    virtual const IReadOnlyBasePlayer* ControlledPlayer() const = 0;
    /// The controlled player as T; false (and null) when it is not one.
    template <typename T>
    bool TryGetControlledPlayer(const T*& player) const {
        player = dynamic_cast<const T*>(ControlledPlayer());
        return player != nullptr;
    }
    /// Never refuses; a switch to the player already controlled raises nothing. Null hands over to nobody.
    virtual bool TrySetControlledPlayer(const IReadOnlyBasePlayer* player) = 0;
    virtual void SetTargetPosition(int idx, glm::vec3 position) = 0;
    virtual HeatmapLayer GetTargetHeatmapLayer(int idx) const = 0;
    virtual Blackboard* GetTeamBlackboard() const = 0;
    virtual const IReadOnlySoccerPlayer* GetRandomPlayer(const IReadOnlySoccerPlayer* excludedPlayer) const = 0;
    virtual bool TryGetAIUserSoccerPlayerController(IAIUserController*& controller) const = 0;
};

/// One footballer's teammate AI: it plays while its footballer is not the controlled one.
class ITeamMateSoccerPlayerAIController {
public:
    virtual ~ITeamMateSoccerPlayerAIController() = default;
    virtual const IReadOnlySoccerPlayer& Footballer() const = 0;
    virtual void SetAIState(bool active) = 0;
    virtual bool IsAIActive() const = 0;
    /// Updates its movement for this input poll.
    virtual void Think() = 0;
    virtual PlayerInputData GetSoccerPlayerInputData() = 0;
    /// What GetSoccerPlayerInputData answers, written straight into the team's slot for it.
    virtual void WriteSoccerPlayerInputData(PlayerInputData& slot) { slot = GetSoccerPlayerInputData(); }
    virtual void SetTargetPosition(glm::vec3 position, bool immediate) = 0;
    virtual HeatmapLayer TargetHeatmapLayer() const = 0;
    virtual void SetIsClosestToStrayBall(bool closest) = 0;

    // The team's role distribution and positioning pass. A teammate AI that runs no graphs, or takes no
    // positioning hints, keeps these defaults.
    /// The behaviour graph of the teammate's role; null leaves it without one.
    virtual void SetBehaviorTreeGraph(const std::shared_ptr<BehaviourGraph>& graph) {}
    /// Runs or stops the teammate's graph.
    virtual void EnableBehaviorTree(bool enable) {}
    /// Goes up whenever its graph is switched on or off or replaced, by anyone: the team hands out the
    /// graphs and switches of its role pass only when the pass's outcome or this count has changed.
    virtual std::uint64_t GraphChangeCount() const { return 0; }
    /// Drops stick values written past its own movement (zero direction, multiplier 0).
    virtual void ClearMovementValues() {}
    /// The lane across the pitch it keeps to; -1 for none.
    virtual int LaneIndex() const { return -1; }
    virtual void SetLaneIndex(int lane) {}
    /// The opponent it marks, or null.
    virtual const IReadOnlySoccerPlayer* SoccerPlayerMarkTarget() const { return nullptr; }
    virtual void SetMarkTarget(const IReadOnlySoccerPlayer* opponent) {}
    /// Where the team would have it stand.
    virtual void SetTargetHintPosition(glm::vec3 position) {}
};

/// Makes footballer `index`'s teammate AI; the computer-opponent module installs its own.
using TeamMateAIFactory = std::function<std::unique_ptr<ITeamMateSoccerPlayerAIController>(
    const IReadOnlySoccerPlayer& footballer, HeatmapLayer targetLayer, ITeamController& team)>;

}  // namespace orvo
