/*
 * Implements the control flow of the standard nodes. OnStart starts a child or a timer and answers
 * a status; OnUpdate then decides whether to go on, start another child or end. The list nodes
 * share one loop and differ only in the status that stops it, while the branches choose a child
 * once, at their start.
 */
#include "engine/behaviour/standard_nodes.h"

#include "engine/behaviour/node_registry.h"

namespace orvo {

ORVO_REGISTER(RepeatNode) {
    type.Field("child", &RepeatNode::child);
}
ORVO_BEHAVIOUR_NODE(RepeatNode, "Repeat", "Flow")

ORVO_REGISTER(ChildListNode) {
    // The list base has fields but no ORVO_BEHAVIOUR_NODE line, so NodeRegistry offers only the
    // sequence and selector built on it.
    type.Field("children", &ChildListNode::children);
}

ORVO_REGISTER(SequenceNode) {}
ORVO_BEHAVIOUR_NODE(SequenceNode, "Sequence", "Flow")

ORVO_REGISTER(SelectorNode) {}
ORVO_BEHAVIOUR_NODE(SelectorNode, "Selector", "Flow")

ORVO_REGISTER(WaitNode) {
    type.Field("seconds", &WaitNode::seconds);
}
ORVO_BEHAVIOUR_NODE(WaitNode, "Wait", "Action")

ORVO_REGISTER(BranchNode) {
    type.Field("condition", &BranchNode::condition)
        .Field("ifTrue", &BranchNode::ifTrue)
        .Field("ifFalse", &BranchNode::ifFalse);
}
ORVO_BEHAVIOUR_NODE(BranchNode, "Branch", "Flow/Conditional")

ORVO_REGISTER(ConditionalBranchNode) {
    type.Field("condition", &ConditionalBranchNode::condition)
        .Field("ifTrue", &ConditionalBranchNode::ifTrue)
        .Field("ifFalse", &ConditionalBranchNode::ifFalse);
}
ORVO_BEHAVIOUR_NODE(ConditionalBranchNode, "Conditional Branch", "Flow/Conditional")

// One start of the child per frame at most: a child that always ends at once cannot hold the frame.
NodeStatus RepeatNode::OnStart() {
    StartNode(child);
    return NodeStatus::Running;
}

NodeStatus RepeatNode::OnUpdate() {
    BehaviourNode* last = LastStarted();
    // A child that is Running or Waiting is left alone; one that ended in any way, Interrupted
    // included, is started again.
    if (last == nullptr || HasEnded(last->CurrentStatus())) {
        StartNode(child);
    }
    return NodeStatus::Running;
}

// For a sequence, _stopsOn is Failure and Other() is Success. If child 0 succeeds at once and
// child 1 answers Running, the loop leaves _current at 1 and answers Waiting; when child 1 later
// succeeds, OnUpdate goes on with RunFrom(2). Past the last child, or with no children, the answer
// is Other().
NodeStatus ChildListNode::RunFrom(std::size_t index) {
    for (_current = index; _current < children.size(); ++_current) {
        NodeStatus status = StartNode(children[_current]);
        if (status == _stopsOn) {
            return status;
        }
        if (status != Other()) {
            return NodeStatus::Waiting;
        }
    }
    return Other();
}

NodeStatus ChildListNode::OnStart() {
    return RunFrom(0);
}

NodeStatus ChildListNode::OnUpdate() {
    NodeStatus last = FlowNode::OnUpdate();
    // Only Other() moves on to the next child; the stopping status, or that of a child still at
    // work, is passed on as it is. _current must still be the index of the child last started.
    return last == Other() ? RunFrom(_current + 1) : last;
}

NodeStatus WaitNode::OnStart() {
    // Reset on each start, since the same node runs again under a repeat.
    _elapsed = 0;
    return seconds.Get() > 0 ? NodeStatus::Running : NodeStatus::Success;
}

NodeStatus WaitNode::OnUpdate() {
    _elapsed += DeltaTime();
    // The input is read again at each update, so a bound variable that changes moves the end of
    // the wait. With 0.5 seconds and steps of 0.2, the third update (0.6) succeeds.
    return _elapsed >= seconds.Get() ? NodeStatus::Success : NodeStatus::Running;
}

NodeStatus BranchNode::OnStart() {
    // The condition is read only here; a later change has no effect until the node is started
    // again.
    return StartChild(condition.Get() ? ifTrue : ifFalse);
}

NodeStatus ConditionalBranchNode::OnStart() {
    if (condition == nullptr) {
        return LogFailure("no condition to branch on");
    }
    return StartChild(condition->IsTrue() ? ifTrue : ifFalse);
}

}  // namespace orvo
