/*
 * Connects nodes to the graph instance that runs them: StartNode records a flow node's child and
 * hands it to the instance, and the default OnUpdate later turns that child's status into the flow
 * node's own.
 */
#include "engine/behaviour/behaviour_node.h"

#include "engine/behaviour/graph_instance.h"
#include "engine/behaviour/node_registry.h"
#include "engine/core/clock.h"

namespace orvo {

ORVO_REGISTER(BehaviourNode) {
    type.Field("bind", &BehaviourNode::bind);
}
ORVO_REGISTER(ActionNode) {}
ORVO_REGISTER(ConditionNode) {}
ORVO_REGISTER(FlowNode) {}

namespace {
// Registered at load, so that a graph file's EnumVariable can name it.
[[maybe_unused]] const TypeInfo& g_nodeStatus = TypeInfoOf<NodeStatus>();
}  // namespace

// Looks up the dynamic type, so a derived node is named correctly through a BehaviourNode
// reference.
std::string BehaviourNode::DisplayName() const {
    if (const TypeInfo* type = TypeRegistry::Get().Find(std::type_index(typeid(*this)))) {
        if (const NodeTypeInfo* node = NodeRegistry::Get().Find(*type)) {
            return node->displayName;
        }
        return type->Name();
    }
    return DemangledName(typeid(*this));
}

NodeStatus BehaviourNode::LogFailure(std::string_view message) {
    return _instance != nullptr ? _instance->LogFailure(*this, message) : NodeStatus::Failure;
}

float BehaviourNode::DeltaTime() const {
    return Clock::Main().DeltaTime();
}

BehaviourGraphAgent* BehaviourNode::Agent() const {
    return _instance != nullptr ? _instance->Agent() : nullptr;
}

NodeStatus FlowNode::StartNode(const NodeLink& child) {
    // Set before the early returns: an empty link clears the previous child, so OnUpdate then
    // answers Success.
    _lastStarted = child.get();
    if (child == nullptr) {
        return NodeStatus::Success;
    }
    if (_instance == nullptr) {
        return NodeStatus::Failure;  // a node of a graph asset, not of a running copy
    }
    return _instance->Start(*child, this);
}

NodeStatus FlowNode::StartChild(const NodeLink& child) {
    NodeStatus status = StartNode(child);
    // A Running child gives Waiting, so a parent returning this is resumed when the child ends,
    // not updated each frame.
    return status == NodeStatus::Success || status == NodeStatus::Failure ? status : NodeStatus::Waiting;
}

NodeStatus FlowNode::OnUpdate() {
    if (_lastStarted == nullptr) {
        return NodeStatus::Success;
    }
    NodeStatus status = _lastStarted->CurrentStatus();
    // An Interrupted child also gives Waiting, which Settle makes a logged failure if no child is
    // active, unless the graph is stopping.
    return status == NodeStatus::Success || status == NodeStatus::Failure ? status : NodeStatus::Waiting;
}

}  // namespace orvo
