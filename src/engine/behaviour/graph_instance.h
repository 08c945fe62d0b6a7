// One agent's running copy of a graph: its own copy of every node, its variables, and the nodes running.
//
// Node code (OnStart, OnUpdate, OnEnd) runs only from Update, from Stop and from the start of a restart,
// never from SetVariable. A node may stop, restart or replace its own graph, or disable or destroy its
// agent: a Stop asked for from inside a node takes effect as soon as that node returns, and from then on
// nothing of this graph starts or updates until it restarts.
#pragma once
#include <exception>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/behaviour/behaviour_graph.h"

namespace orvo {

class BehaviourGraphAgent;

class GraphInstance {
public:
    /// A copy of `graph` for `agent` (null for a copy that is only checked). Throws std::invalid_argument
    /// naming the field at fault when the graph does not validate.
    GraphInstance(std::shared_ptr<const BehaviourGraph> graph, BehaviourGraphAgent* agent);
    /// A new copy of `graph` for `agent`, as good as the constructor's. While a copy of the same graph made
    /// here before is alive and the graph keeps the shape that copy was made from, the new one follows that
    /// copy's plan of node types, inputs and links and is filled from the graph as Reset fills a copy,
    /// instead of finding every type, field and binding again. Throws as the constructor does.
    static std::shared_ptr<GraphInstance> Make(std::shared_ptr<const BehaviourGraph> graph,
                                               BehaviourGraphAgent* agent);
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
    /// Puts the copy back as a new copy of the same graph would start: every node's fields as the graph
    /// gives them, every variable at its declared value, a restart due. Only for a copy at rest (no node
    /// active, none being called). False when it cannot be, leaving the copy unusable: the graph's nodes
    /// or variables are no longer those it was made from, or it is not at rest.
    bool Reset();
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
    /// How one node's copy was made, for Reset: its original, its inputs' bindings in the order they were
    /// made, and for each link field (in the order of the type's fields) the copies it points to.
    struct InputCopy {
        void* input;
        const FieldInfo* field;  // the input's field, by which `input` is found in another copy's record
        const GraphInputBinder* binder;
        GraphSlot* slot;  // null: the input's own constant
    };
    struct LinkCopy {
        struct Child {
            int index;  // in _nodes; -1 for an empty link
            void* asElement;
            const void* original;  // the graph's node the link pointed to, as the link's element type
        };
        const FieldInfo* field;
        std::vector<Child> children;  // one for a single link, one an element for a list
        bool list;                    // a list of links, else a single one
        const TypeInfo* pointerType;  // of the link, or of a list's elements
        void* at;                     // the field in this copy's record
    };
    /// A variable's declared value, and the names it was looked up by (an enum's and its value's, an
    /// object's class) that Reset checks before taking the value again instead of looking it up.
    struct DeclaredValue {
        enum class Kind { Other, Enum, Object };
        GraphValue value;
        std::string typeName;
        std::string valueName;
        const std::type_info* variableType = nullptr;  // the declaration's own type, which decides `kind`
        Kind kind = Kind::Other;
    };
    struct NodeCopy {
        const BehaviourNode* original;  // held by _graph
        const std::type_info* originalType;
        const TypeInfo* type;
        int depth;
        std::vector<InputCopy> inputs;
        std::vector<LinkCopy> links;
    };
    struct FromModel {};
    /// Records of the model's node types, and its plan aimed at them and at this copy's slots; not yet
    /// filled (Refill does that).
    GraphInstance(FromModel, const GraphInstance& model, BehaviourGraphAgent* agent);
    /// Every variable at its declared value and every node's fields as the graph gives them, its inputs
    /// bound and links made as when the copy was made, a restart due. False when a variable can no longer
    /// be had as declared, leaving the copy unusable.
    bool Refill();
    static DeclaredValue Declare(const GraphVariable& variable, const GraphSlot& slot);
    static bool StillDeclared(const GraphVariable& variable, const DeclaredValue& declared);
    Copy CloneNode(const BehaviourNode& original, const std::string& path, int depth);
    void BindInputs(BehaviourNode& node, const TypeInfo& type, void* record, const std::string& path);
    void CloneLinks(std::size_t index, const TypeInfo& type, void* record, const std::string& path,
                    int depth);
    /// True while the graph's nodes and their links are still the ones this copy was made from.
    bool SameShape() const;

    template <typename F>
    NodeStatus Call(BehaviourNode& node, const char* hook, F&& call);
    /// Logs the exception `hook` of `node` threw: Failure.
    [[gnu::noinline, gnu::cold]] NodeStatus Threw(BehaviourNode& node, const char* hook, const std::exception& error);
    void Settle(BehaviourNode& node, NodeStatus status);
    void Finish(BehaviourNode& node, NodeStatus status);
    /// Settle for a node that answered Success or Failure from its OnStart, as Start finds it.
    void EndAtOnce(BehaviourNode& node, NodeStatus status);
    /// Finish's steps after the node has its final status: its OnEnd, and its waiting parent resumed.
    void AfterEnd(BehaviourNode& node, NodeStatus status);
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
    /// Before _running changes during Update's pass: the pass goes on over a copy of it as it was.
    void KeepPassOrder();

    std::shared_ptr<const BehaviourGraph> _graph;
    BehaviourGraphAgent* _agent = nullptr;
    std::vector<GraphSlot> _slots;                // never resized once made: bound inputs point into it
    std::vector<DeclaredValue> _declared;         // by slot
    std::vector<std::shared_ptr<void>> _records;  // owns every node copy
    std::vector<BehaviourNode*> _nodes;
    std::vector<NodeCopy> _copies;  // by node, as _nodes
    BehaviourNode* _root = nullptr;
    std::vector<BehaviourNode*> _running;         // Running nodes, in the order they settled
    std::vector<BehaviourNode*> _active;          // Running and Waiting nodes, in no order
    std::vector<BehaviourNode*> _updateSnapshot;  // Update's copy of _running once it changed, reused
    std::uint64_t _pass = 0;
    int _calls = 0;               // node calls on the stack
    bool _stopRequested = false;  // asked for from inside a node: done when the outermost call returns
    bool _restartRequested = true;
    bool _passReadsRunning = false;   // Update's pass walks _running, which has not changed since it began
    bool _passReadsSnapshot = false;  // it walks _updateSnapshot, the copy taken when _running changed
};

}  // namespace orvo
