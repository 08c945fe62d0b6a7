// The three kinds of behaviour-graph node: actions, conditions and flow nodes.
//
// A node is a record described through the type registry, so that a graph file can write it:
//   {type: <registered name>, <inputs>..., <links to child nodes>..., bind: {<input>: <graph variable>}}
// A running graph holds its own copy of every node: a node's fields are its own state for as long as
// its agent keeps that graph, across restarts of the graph.
//
// Life cycle: OnStart answers a status; a Running node gets OnUpdate once a frame until it answers
// Success or Failure; a Waiting node is resumed (OnUpdate) as soon as a child it started ends; OnEnd runs
// once whenever a started node ends, interrupted ones included.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/behaviour/graph_input.h"
#include "engine/behaviour/node_status.h"

namespace orvo {

class BehaviourGraphAgent;
class GraphInstance;

struct BehaviourNode {
    virtual ~BehaviourNode() = default;

    NodeStatus CurrentStatus() const { return _status; }
    /// The name the node registry gives this node's type (its type name when it has none).
    std::string DisplayName() const;
    /// Where the node sits in its graph's file ("root.children[2]"); empty outside a running graph.
    const std::string& PathInGraph() const { return _path; }

protected:
    friend class GraphInstance;
    friend struct FlowNode;

    virtual NodeStatus OnStart() { return NodeStatus::Success; }
    virtual NodeStatus OnUpdate() { return NodeStatus::Success; }
    virtual void OnEnd() {}

    /// Logs `message` against this node: its agent's object, its graph, its name and place. The same
    /// message again is not repeated until the node has succeeded once. Answers Failure.
    NodeStatus LogFailure(std::string_view message);
    /// The frame's scaled delta, in seconds.
    float DeltaTime() const;
    /// The agent running this node's graph; null when the node is not in a running graph.
    BehaviourGraphAgent* Agent() const;

private:
    // What every start, end and update reads and writes comes first, beside the vtable pointer: a node's
    // run touches one cache line of it, not three.
    NodeStatus _status = NodeStatus::Uninitialized;
    int _activeAt = -1;                  // its place in its graph's list of active nodes; -1 while not active
    BehaviourNode* _parent = nullptr;    // the node that started it
    GraphInstance* _instance = nullptr;  // the running graph holding this copy
    std::uint64_t _startedInPass = 0;    // the update pass of its latest start
    std::uint64_t _updatedInPass = 0;    // and of its latest update
    int _depth = 0;
    int _index = 0;            // its place in the graph file's order of nodes
    bool _scheduled = false;   // in its graph's list of Running nodes
    bool _hasStarted = false;  // has ever started a node: only then can a node it ends have one below it
    bool _idlesWhileChildRuns = false;  // a flow node's: see FlowNode::SetIdlesWhileChildRuns
    bool _hasLoggedFailure = false;     // _lastFailure was written since it was last cleared
    std::string _path;
    std::string _lastFailure;  // the message last logged, against repeats

public:
    /// Inputs that read a graph variable instead of their constant: input field name -> variable name.
    std::map<std::string, std::string> bind;

    ORVO_STRUCT(BehaviourNode)
};

using NodeLink = std::shared_ptr<BehaviourNode>;

/// Does something: moves, waits, sets a value.
struct ActionNode : BehaviourNode {
    ORVO_STRUCT_DERIVED(ActionNode, BehaviourNode)
};

/// Answers true or false. Started on its own (in a sequence, say) it ends at once: Success when true.
struct ConditionNode : BehaviourNode {
    virtual bool IsTrue() = 0;

protected:
    NodeStatus OnStart() final { return IsTrue() ? NodeStatus::Success : NodeStatus::Failure; }

    ORVO_STRUCT_DERIVED(ConditionNode, BehaviourNode)
};

/// Has named links to child nodes (fields of type NodeLink or lists of them) and starts them.
struct FlowNode : BehaviourNode {
protected:
    /// Starts `child` and answers its status: Success or Failure when it ended at once, else Running or
    /// Waiting. An empty link succeeds at once. A child still running from an earlier start is interrupted
    /// and started afresh. While the graph is stopping nothing starts and the answer is Interrupted.
    NodeStatus StartNode(const NodeLink& child);
    /// The flow result of starting `child`: its status when it ended at once, else Waiting.
    NodeStatus StartChild(const NodeLink& child);
    /// The child this node started last, or null.
    BehaviourNode* LastStarted() const { return _lastStarted; }
    /// Resumed after a child ended (or updated while Running): the final status of the child started
    /// last (Success for an empty link), or Waiting while that child still runs.
    NodeStatus OnUpdate() override;
    /// For a node whose OnUpdate does nothing and answers Running while the child it started last has not
    /// ended: its graph then leaves that update out, as it would leave the node running on after it.
    void SetIdlesWhileChildRuns() { _idlesWhileChildRuns = true; }

private:
    friend class GraphInstance;
    bool LastStartedRuns() const { return _lastStarted != nullptr && !HasEnded(_lastStarted->CurrentStatus()); }

    BehaviourNode* _lastStarted = nullptr;

    ORVO_STRUCT_DERIVED(FlowNode, BehaviourNode)
};

}  // namespace orvo
