// One agent's running copy of a graph: its own copy of every node, its variables, and the nodes running.
//
// Node code (OnStart, OnUpdate, OnEnd) runs only from Update, from Stop and from the start of a restart,
// never from SetVariable. A node may stop, restart or replace its own graph, or disable or destroy its
// agent: a Stop asked for from inside a node takes effect as soon as that node returns, and from then on
// nothing of this graph starts or updates until it restarts.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/behaviour/behaviour_graph.h"

namespace orvo {

class BehaviourGraphAgent;

class GraphInstance {
public:
    /// A copy of `graph` for `agent` (null for a copy that is only checked). Throws std::invalid_argument
    /// naming the field at fault when the graph does not validate.
    GraphInstance(std::shared_ptr<const BehaviourGraph> graph, BehaviourGraphAgent* agent);
    ~GraphInstance();
    GraphInstance(const GraphInstance&) = delete;
    GraphInstance& operator=(const GraphInstance&) = delete;

    const std::shared_ptr<const BehaviourGraph>& Graph() const { return _graph; }
    BehaviourGraphAgent* Agent() const { return _agent; }
    BehaviourNode& Root() const { return *_root; }
    /// Every node of the copy, in the order of the graph file.
    const std::vector<BehaviourNode*>& Nodes() const { return _nodes; }
    GraphSlot* FindSlot(std::string_view name);
    const std::vector<GraphSlot>& Slots() const { return _slots; }

    /// The next Update starts the graph again at its root (every node Uninitialized first).
    void RequestRestart() { _restartRequested = true; }
    /// One frame: a requested restart, else one update of every Running node, in the order they started.
    /// A graph whose root has ended stays ended until restarted.
    void Update();
    /// Interrupts every active node, deepest first (OnEnd runs for each).
    void Stop();
    /// True while one of this graph's nodes is being called.
    bool IsInsideNode() const { return _calls > 0; }
    std::size_t RunningCount() const { return _running.size(); }

    /// For flow nodes: starts `node` as a child of `parent`; see FlowNode::StartNode.
    NodeStatus Start(BehaviourNode& node, BehaviourNode* parent);
    /// For nodes: see BehaviourNode::LogFailure.
    NodeStatus LogFailure(BehaviourNode& node, std::string_view message);

private:
    struct Copy;
    Copy CloneNode(const BehaviourNode& original, const std::string& path, int depth);
    void BindInputs(BehaviourNode& node, const TypeInfo& type, void* record, const std::string& path);
    void CloneLinks(const TypeInfo& type, void* record, const std::string& path, int depth);

    template <typename F>
    NodeStatus Call(BehaviourNode& node, const char* hook, F&& call);
    void Settle(BehaviourNode& node, NodeStatus status);
    void Finish(BehaviourNode& node, NodeStatus status);
    void Resume(BehaviourNode& node);
    /// Ends as Interrupted every active node that `below` started, directly or not (every one when null).
    void Interrupt(const BehaviourNode* below);
    /// Interrupt(nullptr) from outside any node call.
    void InterruptAll();
    bool HasActiveChild(const BehaviourNode& node) const;
    /// Every write of a node's status goes through here: it keeps the list of active nodes.
    void SetStatus(BehaviourNode& node, NodeStatus status);
    void Schedule(BehaviourNode& node);
    void Unschedule(BehaviourNode& node);

    std::shared_ptr<const BehaviourGraph> _graph;
    BehaviourGraphAgent* _agent = nullptr;
    std::vector<GraphSlot> _slots;                // never resized once made: bound inputs point into it
    std::vector<std::shared_ptr<void>> _records;  // owns every node copy
    std::vector<BehaviourNode*> _nodes;
    BehaviourNode* _root = nullptr;
    std::vector<BehaviourNode*> _running;         // Running nodes, in the order they settled
    std::vector<BehaviourNode*> _active;          // Running and Waiting nodes, in no order
    std::vector<BehaviourNode*> _updateSnapshot;  // Update's copy of _running, reused
    std::uint64_t _pass = 0;
    int _calls = 0;               // node calls on the stack
    bool _stopRequested = false;  // asked for from inside a node: done when the outermost call returns
    bool _restartRequested = true;
};

}  // namespace orvo
