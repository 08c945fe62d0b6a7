#include "engine/behaviour/graph_instance.h"

#include <algorithm>

#include "engine/behaviour/behaviour_graph_agent.h"
#include "engine/behaviour/node_registry.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace orvo {

// ---------------------------------------------------------------------------------------------------------------
// Running

// Called for every start and end of a node: kept inline into their callers.
[[gnu::always_inline]] inline void GraphInstance::SetStatus(BehaviourNode& node, NodeStatus status) {
    node._status = status;
    bool active = IsActive(status);
    if (active && node._activeAt < 0) {
        node._activeAt = static_cast<int>(_active.size());
        _active.push_back(&node);
    } else if (!active && node._activeAt >= 0) {
        BehaviourNode* last = _active.back();
        _active[static_cast<std::size_t>(node._activeAt)] = last;
        last->_activeAt = node._activeAt;
        _active.pop_back();
        node._activeAt = -1;
    }
}

[[gnu::always_inline]] inline void GraphInstance::Schedule(BehaviourNode& node) {
    if (!node._scheduled) {
        node._scheduled = true;
        KeepPassOrder();
        _running.push_back(&node);
    }
}

[[gnu::always_inline]] inline void GraphInstance::Unschedule(BehaviourNode& node) {
    if (node._scheduled) {
        node._scheduled = false;
        KeepPassOrder();
        std::erase(_running, &node);
    }
}

// Update's pass walks _running itself until the list first changes, and from then on a copy of the list as
// it was before that change: the same nodes in the same order as a copy taken before the pass, without a
// copy made each frame (most frames start and end no node).
[[gnu::always_inline]] inline void GraphInstance::KeepPassOrder() {
    if (_passReadsRunning) {
        _passReadsRunning = false;
        _updateSnapshot.assign(_running.begin(), _running.end());
        _passReadsSnapshot = true;
    }
}

// Every node call goes through here: kept inline into its callers, the message of a throw out of line.
template <typename F>
[[gnu::always_inline]] inline NodeStatus GraphInstance::Call(BehaviourNode& node, const char* hook, F&& call) {
    ++_calls;
    NodeStatus status = NodeStatus::Failure;
    try {
        status = call();
    } catch (const std::exception& error) {
        status = Threw(node, hook, error);
    }
    --_calls;
    return status;
}

NodeStatus GraphInstance::Threw(BehaviourNode& node, const char* hook, const std::exception& error) {
    return LogFailure(node, std::string(hook) + " threw " + DemangledName(typeid(error)) + ": " + error.what());
}

void GraphInstance::Update() {
    if (_calls > 0) {
        return;  // from inside one of its own nodes: a graph updates once a frame
    }
    ++_pass;
    if (_restartRequested) {
        _restartRequested = false;
        InterruptAll();
        for (BehaviourNode* node : _nodes) {
            SetStatus(*node, NodeStatus::Uninitialized);
        }
        Start(*_root, nullptr);
    } else {
        // The nodes Running when the pass began, in their order: starts and ends during the pass change
        // _running, and KeepPassOrder then copies it as it was. The copy's storage is kept: Update never
        // nests.
        _passReadsRunning = true;
        _passReadsSnapshot = false;
        BehaviourNode* const* order = _running.data();  // valid until the list changes, read afresh then
        std::size_t count = _running.size();
        for (std::size_t i = 0; i < count; ++i) {
            BehaviourNode* node = order[i];
            if (_stopRequested || _restartRequested) {
                break;
            }
            if (node->_status != NodeStatus::Running || node->_startedInPass == _pass ||
                node->_updatedInPass == _pass) {
                continue;
            }
            node->_updatedInPass = _pass;
            if (node->_idlesWhileChildRuns && node->_scheduled &&
                static_cast<const FlowNode*>(node)->LastStartedRuns()) {
                continue;  // its update would answer Running and do nothing: running on, as below
            }
            NodeStatus status = Call(*node, "OnUpdate", [&] { return node->OnUpdate(); });
            if (!(status == NodeStatus::Running && node->_status == NodeStatus::Running && node->_scheduled)) {
                Settle(*node, status);  // else running on, as it was: what Settle would leave alone
            }
            if (_passReadsSnapshot) {  // the list changed during the node's calls: the copy of it goes on
                order = _updateSnapshot.data();
                count = _updateSnapshot.size();
            }
        }
        _passReadsRunning = false;
    }
    if (_stopRequested) {
        InterruptAll();
    }
}

void GraphInstance::Stop() {
    if (_calls > 0) {
        _stopRequested = true;
        return;
    }
    InterruptAll();
}

void GraphInstance::InterruptAll() {
    _stopRequested = true;  // an OnEnd that starts a node or stops the graph again changes nothing
    Interrupt(nullptr);
    _stopRequested = false;
}

// Most starts end at once (actions, conditions, flow nodes whose children all did): for a node still Running
// and not scheduled that answered Success or Failure, Settle comes to SetStatus and Finish, without its
// tests that cannot apply to it. Finish's Unschedule and SetStatus change nothing then unless an OnEnd
// below the node did something to it, so they run only after the node's own interrupt.
[[gnu::always_inline]] inline void GraphInstance::EndAtOnce(BehaviourNode& node, NodeStatus status) {
    SetStatus(node, status);
    if (node._hasStarted) {
        Interrupt(&node);
        Unschedule(node);
        SetStatus(node, status);
    }
    AfterEnd(node, status);
}

NodeStatus GraphInstance::Start(BehaviourNode& node, BehaviourNode* parent) {
    if (_stopRequested) {
        return NodeStatus::Interrupted;
    }
    if (IsActive(node._status)) {
        Finish(node, NodeStatus::Interrupted);
    }
    node._parent = parent;
    if (parent != nullptr) {
        parent->_hasStarted = true;
    }
    SetStatus(node, NodeStatus::Running);  // until OnStart answers: a child ending meanwhile resumes nobody
    node._startedInPass = _pass;
    NodeStatus status = Call(node, "OnStart", [&] { return node.OnStart(); });
    if (HasEnded(status) && status != NodeStatus::Interrupted && node._status == NodeStatus::Running &&
        !node._scheduled && !_stopRequested) {
        EndAtOnce(node, status);
    } else {
        Settle(node, status);
    }
    return _stopRequested ? NodeStatus::Interrupted : node._status;
}

void GraphInstance::Settle(BehaviourNode& node, NodeStatus status) {
    if (_stopRequested || !IsActive(node._status)) {
        return;  // stopping, or the node was ended from inside its own call
    }
    if (status == NodeStatus::Running && node._status == NodeStatus::Running && node._scheduled) {
        return;  // running on, as it was
    }
    if (status == NodeStatus::Uninitialized || status == NodeStatus::Interrupted) {
        status = LogFailure(
            node,
            "answered " +
                std::string(TypeInfoOf<NodeStatus>().EnumeratorName(static_cast<std::int64_t>(status))) +
                ", which only the graph may set");
    }
    if (status == NodeStatus::Waiting && !HasActiveChild(node)) {
        status = LogFailure(node, "waits, but no node it started is running");
    }
    SetStatus(node, status);
    if (status == NodeStatus::Running) {
        Schedule(node);
    } else {
        Unschedule(node);
    }
    if (HasEnded(status)) {
        Finish(node, status);
    }
}

void GraphInstance::Finish(BehaviourNode& node, NodeStatus status) {
    if (node._hasStarted) {
        Interrupt(&node);  // a node that never started one has none below it
    }
    Unschedule(node);
    SetStatus(node, status);
    AfterEnd(node, status);
}

// Finish's last steps, once the node has its final status.
[[gnu::always_inline]] inline void GraphInstance::AfterEnd(BehaviourNode& node, NodeStatus status) {
    if (status == NodeStatus::Success && node._hasLoggedFailure) {
        node._lastFailure.clear();
        node._hasLoggedFailure = false;
    }
    Call(node, "OnEnd", [&] {
        node.OnEnd();
        return status;
    });
    BehaviourNode* parent = node._parent;
    if (status != NodeStatus::Interrupted && !_stopRequested && parent != nullptr &&
        parent->_status == NodeStatus::Waiting && node._status == status) {
        Resume(*parent);
    }
}

void GraphInstance::Resume(BehaviourNode& node) {
    SetStatus(node, NodeStatus::Running);  // while it runs, as in Start
    Settle(node, Call(node, "OnUpdate", [&] { return node.OnUpdate(); }));
}

void GraphInstance::Interrupt(const BehaviourNode* below) {
    // The active nodes below `below`, deepest first and in the file's order within a depth. Few nodes are
    // active at once (a path from the root, more under a node running children side by side): they sit
    // in a buffer on the stack, as an OnEnd may interrupt again.
    constexpr std::size_t kInline = 32;
    BehaviourNode* inlineNodes[kInline];
    std::vector<BehaviourNode*> spilled;
    BehaviourNode** ended = inlineNodes;
    std::size_t count = 0;
    if (_active.size() > kInline) {
        spilled.resize(_active.size());
        ended = spilled.data();
    }
    for (BehaviourNode* node : _active) {
        if (node == below) {
            continue;
        }
        const BehaviourNode* ancestor = node->_parent;
        while (below != nullptr && ancestor != nullptr && ancestor != below) {
            ancestor = ancestor->_parent;
        }
        if (below == nullptr || ancestor == below) {
            ended[count++] = node;
        }
    }
    if (count == 0) {
        return;
    }
    std::sort(ended, ended + count, [](const BehaviourNode* a, const BehaviourNode* b) {
        return a->_depth != b->_depth ? a->_depth > b->_depth : a->_index < b->_index;
    });
    for (std::size_t i = 0; i < count; ++i) {
        BehaviourNode* node = ended[i];
        if (!IsActive(node->_status)) {
            continue;  // ended by an OnEnd before it
        }
        Unschedule(*node);
        SetStatus(*node, NodeStatus::Interrupted);
        Call(*node, "OnEnd", [&] {
            node->OnEnd();
            return NodeStatus::Interrupted;
        });
    }
}

bool GraphInstance::HasActiveChild(const BehaviourNode& node) const {
    return std::any_of(_active.begin(), _active.end(),
                       [&](const BehaviourNode* other) { return other->_parent == &node; });
}

NodeStatus GraphInstance::LogFailure(BehaviourNode& node, std::string_view message) {
    if (node._lastFailure == message) {
        return NodeStatus::Failure;
    }
    node._lastFailure = std::string(message);
    node._hasLoggedFailure = true;
    std::string agent = _agent != nullptr ? _agent->ObjectName() : "(no agent)";
    Log::Warning("behaviour", "{}: graph {}: {} ({}) failed: {}", agent,
                 _graph->GetName().empty() ? "(unnamed)" : _graph->GetName(), node.DisplayName(), node._path,
                 message);
    return NodeStatus::Failure;
}

}  // namespace orvo
