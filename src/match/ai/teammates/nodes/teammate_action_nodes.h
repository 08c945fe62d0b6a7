// The teammates' small action nodes: layers, looks, timers and direct moves through the controller.
#pragma once
#include "match/ai/teammates/nodes/teammate_node_base.h"

namespace orvo::ai {

#define ORVO_TEAMMATE_ACTION(NAME, ...)    \
    struct NAME : TeamMateAction {          \
        __VA_ARGS__                         \
    protected:                              \
        NodeStatus OnStart() override;      \
        ORVO_STRUCT_DERIVED(NAME, TeamMateAction) \
    };

/// UseLayers |= the layer of the role (Noise adds nothing).
ORVO_TEAMMATE_ACTION(AddHeatmapLayerAction, GraphInput<LocalHeatmapLayer> _heatmapLayer;)
ORVO_TEAMMATE_ACTION(ClearMinDistOverrideAction)
/// `_targetArea` = Bottom below z = 0, else Top.
ORVO_TEAMMATE_ACTION(FindTargetAreaAction, GraphInput<PitchSide> _targetArea;)
ORVO_TEAMMATE_ACTION(FaceDirectionAction, GraphInput<TeamMateAIFaceDirection> _direction;)
/// Straight onto the halfway line at once.
ORVO_TEAMMATE_ACTION(ForceMoveToCenterAction)
ORVO_TEAMMATE_ACTION(LookAtAction, GraphInput<TeamMateAILookAt> _lookAt;)
/// Does nothing: the controller moves to low points by itself. Always fails.
ORVO_TEAMMATE_ACTION(MoveToHeatmapLowPointAction)
ORVO_TEAMMATE_ACTION(MoveToSoccerBallAction)
ORVO_TEAMMATE_ACTION(RaiseHandAction, GraphInput<bool> _raiseHand;)
ORVO_TEAMMATE_ACTION(ResetHeatmapLayerAction)
ORVO_TEAMMATE_ACTION(StopMovementAction)

#undef ORVO_TEAMMATE_ACTION

/// Counts the written `_cooldownTimer` down by the frame: Success once it is 0 or less, else Failure.
struct DecrementCooldownAction : ActionNode {
    GraphInput<float> _cooldownTimer;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(DecrementCooldownAction, ActionNode)
};

/// Follows the heat map's path toward `_target` for `_maxTime` seconds, setting the stick directly.
struct MoveToTargetPointAction : TeamMateAction {
    GraphInput<glm::vec3> _target;
    GraphInput<float> _maxTime;

protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

private:
    void Steer();
    float _moveTimer = 0;

    ORVO_STRUCT_DERIVED(MoveToTargetPointAction, TeamMateAction)
};

/// The graphs' "MoveToTarget" event channel: a type for the editor, with no behaviour of its own.
struct MoveTo : ActionNode {
    ORVO_STRUCT_DERIVED(MoveTo, ActionNode)
};

}  // namespace orvo::ai
