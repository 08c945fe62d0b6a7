// The teammates' positioning nodes: each picks a point (an empty cell of the heat map, a support or defence
// position, a marking position) and hands it to the controller as its move target.
#pragma once
#include "match/ai/teammates/nodes/teammate_node_base.h"

namespace orvo::ai {

/// Stands off a teammate of the ball's owner.
struct AttackerDefenceAction : TeamMateAction {
    GraphInput<float> _playerDist;
    GraphInput<float> _noSpaceDistTreshold;
    GraphInput<float> _noSpaceNearestPlayerRange;

protected:
    NodeStatus OnStart() override;

private:
    std::vector<const IReadOnlySoccerPlayer*> _nearest;

    ORVO_STRUCT_DERIVED(AttackerDefenceAction, TeamMateAction)
};

/// Lowest-heat cell ahead of the controlled footballer, between `_minDist` and `_maxDist`, on one side.
struct AttackerMoveToEmptySpaceAction : TeamMateAction {
    GraphInput<PitchSide> _targetArea;
    GraphInput<float> _minDist;
    GraphInput<float> _maxDist;

protected:
    NodeStatus OnStart() override;

private:
    int _cachedIndex = -1;

    ORVO_STRUCT_DERIVED(AttackerMoveToEmptySpaceAction, TeamMateAction)
};

/// A support position beside and ahead of the controlled footballer.
struct AttackerSupportAction : TeamMateAction {
    GraphInput<float> _forwardDist;
    GraphInput<float> _sidePos;
    GraphInput<float> _playerSwitchDist;

protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override { return NodeStatus::Success; }

    ORVO_STRUCT_DERIVED(AttackerSupportAction, TeamMateAction)
};

/// Follows the ball at `_followDist` while it is far from the own goal, else guards the goal within `_radius`.
struct DefenderMoveToDefenceAction : TeamMateAction {
    GraphInput<float> _radius;
    GraphInput<float> _minDist;
    GraphInput<float> _followDist;

protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override { return NodeStatus::Success; }

    ORVO_STRUCT_DERIVED(DefenderMoveToDefenceAction, TeamMateAction)
};

/// Lowest-heat cell behind the controlled footballer, at least `_minDist` from it.
struct DefenderMoveToEmptySpaceAction : TeamMateAction {
    GraphInput<float> _followDist;
    GraphInput<float> _zDist;
    GraphInput<float> _minDist;
    GraphInput<int> _findLOSNumIter;
    GraphInput<float> _findLOSMoveAmt;

protected:
    NodeStatus OnStart() override;

private:
    int _cachedIndex = -1;

    ORVO_STRUCT_DERIVED(DefenderMoveToEmptySpaceAction, TeamMateAction)
};

/// Between the opponents' most advanced footballer and their controlled one, `_markDistance` from the first.
struct MarkOpponentNearOwnGoalAction : TeamMateAction {
    GraphInput<float> _markDistance;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(MarkOpponentNearOwnGoalAction, TeamMateAction)
};

/// Lowest-heat cell level with or just ahead of the controlled footballer, nearest to it.
struct MidfielderMoveToEmptySpaceAction : TeamMateAction {
    GraphInput<float> _xDist;
    GraphInput<float> _zReconsiderDistTreshold;

protected:
    NodeStatus OnStart() override;

private:
    int _cachedIndex = -1;

    ORVO_STRUCT_DERIVED(MidfielderMoveToEmptySpaceAction, TeamMateAction)
};

}  // namespace orvo::ai
