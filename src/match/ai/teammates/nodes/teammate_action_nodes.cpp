/*
 * Behaviour-graph actions through which a graph steers one teammate. Nearly all do their work in
 * OnStart and finish at once; MoveToTargetPoint instead stays running and steers again on each
 * update. They reach the controller, footballer and heat map through the graph's shared data,
 * which may lack any of them, so each checks what it uses. Some then fail, which a graph can
 * branch on, while others do nothing and still succeed. The layer nodes build up one mask on the
 * footballer, so a reset has to come before the adds.
 */
#include "match/ai/teammates/nodes/teammate_action_nodes.h"

#include "engine/behaviour/node_registry.h"
#include "match/ai/movement/heatmap_movement.h"

namespace orvo::ai {

using namespace TeamMateNodes;

ORVO_REGISTER(AddHeatmapLayerAction) { type.Field("_heatmapLayer", &AddHeatmapLayerAction::_heatmapLayer); }
ORVO_BEHAVIOUR_NODE(AddHeatmapLayerAction, "AddHeatmapLayer", "Action");
ORVO_REGISTER(ClearMinDistOverrideAction) {}
ORVO_BEHAVIOUR_NODE(ClearMinDistOverrideAction, "ClearMinDistOverride", "Action");
ORVO_REGISTER(FindTargetAreaAction) { type.Field("_targetArea", &FindTargetAreaAction::_targetArea); }
ORVO_BEHAVIOUR_NODE(FindTargetAreaAction, "FindTargetArea", "Action");
ORVO_REGISTER(FaceDirectionAction) { type.Field("_direction", &FaceDirectionAction::_direction); }
ORVO_BEHAVIOUR_NODE(FaceDirectionAction, "FaceDirectionAction", "Action");
ORVO_REGISTER(ForceMoveToCenterAction) {}
ORVO_BEHAVIOUR_NODE(ForceMoveToCenterAction, "ForceMoveToCenter", "Action");
ORVO_REGISTER(LookAtAction) { type.Field("_lookAt", &LookAtAction::_lookAt); }
ORVO_BEHAVIOUR_NODE(LookAtAction, "LookAtAction", "Action");
ORVO_REGISTER(MoveToHeatmapLowPointAction) {}
ORVO_BEHAVIOUR_NODE(MoveToHeatmapLowPointAction, "MoveToHeatmapLowPoint", "Action");
ORVO_REGISTER(MoveToSoccerBallAction) {}
// Node names cannot be derived from class names: this one has spaces, FaceDirectionAction and
// LookAtAction keep their suffix, and the other actions drop it.
ORVO_BEHAVIOUR_NODE(MoveToSoccerBallAction, "Move To Soccer Ball", "Action");
ORVO_REGISTER(RaiseHandAction) { type.Field("_raiseHand", &RaiseHandAction::_raiseHand); }
ORVO_BEHAVIOUR_NODE(RaiseHandAction, "RaiseHand", "Action");
ORVO_REGISTER(ResetHeatmapLayerAction) {}
ORVO_BEHAVIOUR_NODE(ResetHeatmapLayerAction, "ResetHeatmapLayer", "Action");
ORVO_REGISTER(StopMovementAction) {}
ORVO_BEHAVIOUR_NODE(StopMovementAction, "StopMovement", "Action");
ORVO_REGISTER(DecrementCooldownAction) { type.Field("_cooldownTimer", &DecrementCooldownAction::_cooldownTimer); }
ORVO_BEHAVIOUR_NODE(DecrementCooldownAction, "DecrementCooldown", "Action");
ORVO_REGISTER(MoveToTargetPointAction) {
    type.Field("_target", &MoveToTargetPointAction::_target).Field("_maxTime", &MoveToTargetPointAction::_maxTime);
}
ORVO_BEHAVIOUR_NODE(MoveToTargetPointAction, "MoveToTargetPoint", "Action");
ORVO_REGISTER(MoveTo) {}
ORVO_BEHAVIOUR_NODE(MoveTo, "MoveTo", "Events");

namespace {

/// The heat-map layer a teammate's role layer stands for (Noise: none).
HeatmapLayer LayerOf(LocalHeatmapLayer role, const ITeamMateSoccerPlayerAIController& controller,
                     const IReadOnlySoccerPlayer& player) {
    // Own and opponent team are relative to the footballer, so the same graph serves both sides.
    switch (role) {
        case LocalHeatmapLayer::Border: return HeatmapLayer::Border;
        case LocalHeatmapLayer::Defence: return HeatmapLayer::Defence;
        case LocalHeatmapLayer::OwnTeam: return controller.OwnTeamLayer();
        case LocalHeatmapLayer::OpponentTeam: return controller.OppTeamLayer();
        case LocalHeatmapLayer::SelfTarget: return controller.TargetHeatmapLayer();
        case LocalHeatmapLayer::Noise: return HeatmapLayer::None;
        case LocalHeatmapLayer::WaitZone:
            // Any side other than Away gets the Home zone.
            return player.TeamSide() == TeamSide::Away ? HeatmapLayer::AwayWaitZone : HeatmapLayer::HomeWaitZone;
    }
    // Reached only by a value outside the listed roles; None adds nothing to the mask.
    return HeatmapLayer::None;
}

}  // namespace

NodeStatus AddHeatmapLayerAction::OnStart() {
    TeamMateBehaviorTreeData* data = Data();  // once: a graph pass runs this node for every layer
    ITeamMateSoccerPlayerAIController* controller = data != nullptr ? data->AIController() : nullptr;
    const IReadOnlySoccerPlayer* player = data != nullptr ? data->SoccerPlayer() : nullptr;
    if (controller == nullptr || player == nullptr) {
        return NodeStatus::Failure;
    }
    // Combined with the layers already set, so the order of adds does not matter and a repeated
    // one changes nothing: Border, then Defence, then Border leaves Border and Defence.
    SetUseLayers(*player, player->UseLayers() | LayerOf(_heatmapLayer.Get(), *controller, *player));
    return NodeStatus::Success;
}

NodeStatus ClearMinDistOverrideAction::OnStart() {
    if (ITeamMateSoccerPlayerAIController* controller = Controller()) {
        controller->ClearOverrideMinMoveDist();
    }
    // Succeeds without a controller too, so a sequence carries on past this node.
    return NodeStatus::Success;
}

NodeStatus FindTargetAreaAction::OnStart() {
    const IReadOnlySoccerPlayer* player = Footballer();
    if (player == nullptr) {
        return NodeStatus::Failure;
    }
    // Split at the world z of 0: a footballer at z = -12 is in Bottom, and one exactly at 0 in
    // Top.
    _targetArea.Set(player->Position().z < 0 ? PitchSide::Bottom : PitchSide::Top);
    return NodeStatus::Success;
}

NodeStatus FaceDirectionAction::OnStart() {
    ITeamMateSoccerPlayerAIController* controller = Controller();
    if (controller == nullptr) {
        return NodeStatus::Failure;
    }
    controller->SetFacingDirection(_direction.Get());
    return NodeStatus::Success;
}

NodeStatus ForceMoveToCenterAction::OnStart() {
    ITeamMateSoccerPlayerAIController* controller = Controller();
    const IReadOnlySoccerPlayer* player = Footballer();
    if (controller != nullptr && player != nullptr) {
        // Only x changes, so the footballer moves sideways to the middle at its present depth:
        // from (8, 0, -20) the target is (0, 0, -20).
        controller->SetTargetPosition(glm::vec3(0, player->Position().y, player->Position().z), true);
    }
    return NodeStatus::Success;
}

NodeStatus LookAtAction::OnStart() {
    ITeamMateSoccerPlayerAIController* controller = Controller();
    if (controller == nullptr) {
        return NodeStatus::Failure;
    }
    controller->SetLookAt(_lookAt.Get());
    return NodeStatus::Success;
}

NodeStatus MoveToHeatmapLowPointAction::OnStart() { return NodeStatus::Failure; }

NodeStatus MoveToSoccerBallAction::OnStart() {
    if (ITeamMateSoccerPlayerAIController* controller = Controller()) {
        controller->MoveToSoccerBall();
    }
    return NodeStatus::Success;
}

NodeStatus RaiseHandAction::OnStart() {
    ITeamMateSoccerPlayerAIController* controller = Controller();
    if (controller == nullptr) {
        return NodeStatus::Failure;
    }
    controller->RaiseHand(_raiseHand.Get());
    return NodeStatus::Success;
}

NodeStatus ResetHeatmapLayerAction::OnStart() {
    if (const IReadOnlySoccerPlayer* player = Footballer()) {
        // Without this, layers added in an earlier pass would stay in the mask, since the add node
        // never removes any.
        SetUseLayers(*player, HeatmapLayer::None);
    }
    return NodeStatus::Success;
}

NodeStatus StopMovementAction::OnStart() {
    if (ITeamMateSoccerPlayerAIController* controller = Controller()) {
        controller->ClearMovementValues();
    }
    return NodeStatus::Success;
}

NodeStatus DecrementCooldownAction::OnStart() {
    // The remaining time goes back into the graph's variable, and it falls only when the graph
    // starts this node. From 1 with steps of 0.25 the node fails three times and succeeds on the
    // fourth. It goes on counting below 0 and succeeding until something else sets the variable
    // again.
    _cooldownTimer.Set(_cooldownTimer.Get() - DeltaTime());
    return _cooldownTimer.Get() <= 0 ? NodeStatus::Success : NodeStatus::Failure;
}

void MoveToTargetPointAction::Steer() {
    TeamMateBehaviorTreeData* data = Data();
    if (data == nullptr || data->AIController() == nullptr || data->SoccerPlayer() == nullptr ||
        data->Heatmap() == nullptr) {
        // Leaves the last movement values as they are; the node's timer still runs, so it ends on
        // time even when it cannot steer.
        return;
    }
    // The target is read at each call, so a change of the graph's value during the move redirects
    // the footballer.
    data->AIController()->SetMovementValues(
        LocalSoccerAIStateUtils::DirectedMovement(*data->SoccerPlayer(), *data->Heatmap(), _target.Get(), 2.0f, 1.0f));
}

NodeStatus MoveToTargetPointAction::OnStart() {
    // Reset on each start, or a second run would begin with the time used up by the first.
    _moveTimer = 0;
    // Steers at once, so the footballer does not wait for the first update to get its direction.
    Steer();
    return NodeStatus::Running;
}

NodeStatus MoveToTargetPointAction::OnUpdate() {
    _moveTimer += DeltaTime();
    // Time alone ends the move; arriving early does not. With a limit of 1 and steps of 0.4 the
    // third update, at 1.2, succeeds. The movement values stay set afterwards, so a graph that
    // wants the footballer to halt has to clear them, for example with StopMovement.
    if (_moveTimer >= _maxTime.Get()) {
        return NodeStatus::Success;
    }
    Steer();
    return NodeStatus::Running;
}

}  // namespace orvo::ai
