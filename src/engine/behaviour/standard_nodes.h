// The nodes every graph builds on: a repeating root, sequence, selector, wait and two branches.
#pragma once
#include <vector>

#include "engine/behaviour/behaviour_node.h"

namespace orvo {

/// Starts its child again each frame after the child has ended; never ends itself. A graph's root.
struct RepeatNode : FlowNode {
    NodeLink child;

    RepeatNode() { SetIdlesWhileChildRuns(); }  // its update only restarts an ended child

protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

    ORVO_STRUCT_DERIVED(RepeatNode, FlowNode)
};

/// Runs its children in order until one ends with the status that stops it, and answers that; when none
/// does (or there are none), answers the other.
struct ChildListNode : FlowNode {
    std::vector<NodeLink> children;

protected:
    explicit ChildListNode(NodeStatus stopsOn) : _stopsOn(stopsOn) {}
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

private:
    NodeStatus RunFrom(std::size_t index);
    NodeStatus Other() const {
        return _stopsOn == NodeStatus::Failure ? NodeStatus::Success : NodeStatus::Failure;
    }

    NodeStatus _stopsOn;
    std::size_t _current = 0;

    ORVO_STRUCT_DERIVED(ChildListNode, FlowNode)
};

/// Runs its children in order while they succeed: Failure at the first that fails, else Success.
struct SequenceNode : ChildListNode {
    SequenceNode() : ChildListNode(NodeStatus::Failure) {}
    ORVO_STRUCT_DERIVED(SequenceNode, ChildListNode)
};

/// Runs its children in order until one succeeds: Success at the first that succeeds, else Failure.
struct SelectorNode : ChildListNode {
    SelectorNode() : ChildListNode(NodeStatus::Success) {}
    ORVO_STRUCT_DERIVED(SelectorNode, ChildListNode)
};

/// Succeeds once `seconds` of scaled time have passed; at once for 0 or less.
struct WaitNode : ActionNode {
    GraphInput<float> seconds;

protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

private:
    float _elapsed = 0;

    ORVO_STRUCT_DERIVED(WaitNode, ActionNode)
};

/// Starts `ifTrue` or `ifFalse` by a bool input, usually bound to a graph variable; an empty link succeeds.
struct BranchNode : FlowNode {
    GraphInput<bool> condition;
    NodeLink ifTrue;
    NodeLink ifFalse;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(BranchNode, FlowNode)
};

/// Starts `ifTrue` or `ifFalse` by what a condition node answers; without a condition it fails.
struct ConditionalBranchNode : FlowNode {
    std::shared_ptr<ConditionNode> condition;
    NodeLink ifTrue;
    NodeLink ifFalse;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(ConditionalBranchNode, FlowNode)
};

}  // namespace orvo
