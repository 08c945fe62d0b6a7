// The teammates' flow and condition nodes: which branch of a graph runs, by possession, distance, pitch
// half, match state and the ball's side of the pitch.
#pragma once
#include "match/ai/teammates/nodes/teammate_node_base.h"

namespace orvo::ai {

/// `_ownTeam` while the footballer's side has the ball (or a pass flies to one of its players),
/// `_opponentTeam` while the other side has it, else `_none`. Resumed after its child: Success.
struct BallPossessionSequence : TeamMateFlow {
    NodeLink _none;
    NodeLink _ownTeam;
    NodeLink _opponentTeam;

protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

    ORVO_STRUCT_DERIVED(BallPossessionSequence, TeamMateFlow)
};

/// `_true` when the footballer is within TargetCatchupDist of `_target` (`_dist` is not read).
struct DistToTargetCondition : TeamMateFlow {
    GraphInput<glm::vec3> _target;
    GraphInput<float> _dist;
    NodeLink _true;
    NodeLink _false;

protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

    ORVO_STRUCT_DERIVED(DistToTargetCondition, TeamMateFlow)
};

/// `_goalkeeper` while a goalkeeper holds the ball, else `_outfield`.
struct GoalkeeperHasBallSequence : FlowNode {
    NodeLink _goalkeeper;
    NodeLink _outfield;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(GoalkeeperHasBallSequence, FlowNode)
};

/// `_ownHalf` while the footballer stands in its own half (x = 0 counts as the opponents'), else
/// `_opponentHalf`.
struct IsInOpponentHalfSequence : TeamMateFlow {
    NodeLink _ownHalf;
    NodeLink _opponentHalf;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(IsInOpponentHalfSequence, TeamMateFlow)
};

/// `_running` while the match state is Running, else `_stopped`.
struct IsMatchRunningSequence : FlowNode {
    NodeLink _running;
    NodeLink _stopped;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(IsMatchRunningSequence, FlowNode)
};

/// Starts `Bottom` while the ball's z is below 0, else `Top`, and answers Running whatever the child does;
/// it ends with its child on its next update.
struct PitchSideZSequence : FlowNode {
    NodeLink Top;
    NodeLink Bottom;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(PitchSideZSequence, FlowNode)
};

/// True only while the footballer's brute charge is active and `_ability` is BruteCharge.
struct IsAbilityActiveCondition : ConditionNode {
    GraphInput<Ref<TeamMateBehaviorTreeData>> _aiData;
    GraphInput<PlayerAbility> _ability;
    bool IsTrue() override;

    ORVO_STRUCT_DERIVED(IsAbilityActiveCondition, ConditionNode)
};

}  // namespace orvo::ai
