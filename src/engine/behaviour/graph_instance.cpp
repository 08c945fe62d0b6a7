#include "engine/behaviour/graph_instance.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/behaviour/behaviour_graph_agent.h"
#include "engine/behaviour/node_registry.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace orvo {

namespace {

[[noreturn]] void Refuse(const std::string& field, const std::string& problem) {
    throw std::invalid_argument("field BehaviourGraph." + field + ": " + problem);
}

bool IsNodePointer(const TypeInfo& type) {
    return type.Kind() == TypeKind::Pointer && type.Element()->DerivesFrom(BehaviourNode::StaticType());
}

bool IsNodeList(const TypeInfo& type) {
    return type.Kind() == TypeKind::List && IsNodePointer(*type.Element());
}

std::string InputNames(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo* field : type.AllFields()) {
        if (field->wrapperType != nullptr && FindGraphInputBinder(*field->wrapperType) != nullptr) {
            names += (names.empty() ? "" : ", ") + field->name;
        }
    }
    return names.empty() ? "it has none" : "its inputs are " + names;
}

/// What copying a node of one type involves: its input fields (with their binders) and its links to child
/// nodes, found once per type. Registered types never change, so the plans live as long as the program.
struct NodePlan {
    std::vector<std::pair<const FieldInfo*, const GraphInputBinder*>> inputs;
    std::vector<const FieldInfo*> links;  // NodeLink fields and lists of them
};

const NodePlan& PlanOf(const TypeInfo& type) {
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, std::unique_ptr<NodePlan>> plans;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<NodePlan>& plan = plans[&type];
    if (plan == nullptr) {
        plan = std::make_unique<NodePlan>();
        for (const FieldInfo* field : type.AllFields()) {
            if (field->wrapperType != nullptr) {
                if (const GraphInputBinder* binder = FindGraphInputBinder(*field->wrapperType)) {
                    plan->inputs.emplace_back(field, binder);
                }
            }
            if (IsNodePointer(*field->type) || IsNodeList(*field->type)) {
                plan->links.push_back(field);
            }
        }
    }
    return *plan;
}

}  // namespace

struct GraphInstance::Copy {
    std::shared_ptr<void> record;  // viewed as `type`
    const TypeInfo* type = nullptr;
    BehaviourNode* node = nullptr;
};

GraphInstance::GraphInstance(std::shared_ptr<const BehaviourGraph> graph, BehaviourGraphAgent* agent)
    : _graph(std::move(graph)), _agent(agent) {
    if (_graph == nullptr) {
        throw std::invalid_argument("There is no graph to run.");
    }
    _slots.reserve(_graph->variables.size());
    for (std::size_t i = 0; i < _graph->variables.size(); ++i) {
        std::string field = "variables[" + std::to_string(i) + "]";
        const std::shared_ptr<GraphVariable>& variable = _graph->variables[i];
        if (variable == nullptr) {
            Refuse(field, "an empty variable");
        }
        if (variable->name.empty()) {
            Refuse(field + ".name", "a graph variable needs a name");
        }
        if (FindSlot(variable->name) != nullptr) {
            Refuse(field + ".name", "two graph variables are called \"" + variable->name + "\"");
        }
        try {
            _slots.push_back(variable->MakeSlot());
        } catch (const std::invalid_argument& error) {
            Refuse(field, error.what());
        }
    }
    if (_graph->root == nullptr) {
        Refuse("root", "a graph needs a root node");
    }
    _root = CloneNode(*_graph->root, "root", 0).node;
}

GraphInstance::~GraphInstance() = default;

GraphSlot* GraphInstance::FindSlot(std::string_view name) {
    for (GraphSlot& slot : _slots) {
        if (slot.name == name) {
            return &slot;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// The copy

GraphInstance::Copy GraphInstance::CloneNode(const BehaviourNode& original, const std::string& path,
                                             int depth) {
    if (depth > BehaviourGraph::kMaxDepth) {
        Refuse(path, "nodes nest deeper than " + std::to_string(BehaviourGraph::kMaxDepth) + " levels");
    }
    if (_nodes.size() >= static_cast<std::size_t>(BehaviourGraph::kMaxNodes)) {
        Refuse(path, "a graph holds at most " + std::to_string(BehaviourGraph::kMaxNodes) + " nodes");
    }
    const TypeInfo* type = TypeRegistry::Get().Find(std::type_index(typeid(original)));
    if (type == nullptr) {
        Refuse(path, "a node of the unregistered type " + DemangledName(typeid(original)));
    }
    if (NodeRegistry::Get().Find(*type) == nullptr) {
        Refuse(path, type->Name() + " is not a behaviour node in the node registry");
    }
    Copy copy{type->MakeValue(), type, nullptr};
    if (copy.record == nullptr) {
        Refuse(path, "a " + type->Name() + " cannot be made");
    }
    try {
        type->CopyValue(dynamic_cast<const void*>(&original), copy.record.get());
    } catch (const TypeError& error) {
        Refuse(path, "a " + type->Name() + " cannot be copied: " + error.what());
    }
    copy.node = static_cast<BehaviourNode*>(type->UpcastTo(copy.record.get(), BehaviourNode::StaticType()));
    copy.node->_instance = this;
    copy.node->_path = path;
    copy.node->_depth = depth;
    copy.node->_index = static_cast<int>(_nodes.size());
    _records.push_back(copy.record);
    _nodes.push_back(copy.node);
    BindInputs(*copy.node, *type, copy.record.get(), path);
    CloneLinks(*type, copy.record.get(), path, depth);
    return copy;
}

void GraphInstance::BindInputs(BehaviourNode& node, const TypeInfo& type, void* record,
                               const std::string& path) {
    for (const auto& [field, binder] : PlanOf(type).inputs) {
        binder->bind(field->wrapperAddress(type.UpcastTo(record, *field->declaringType)), nullptr);
    }
    for (const auto& [input, variable] : node.bind) {
        std::string here = path + ".bind[" + input + "]";
        const FieldInfo* field = type.FindField(input);
        const GraphInputBinder* binder = field != nullptr && field->wrapperType != nullptr
                                             ? FindGraphInputBinder(*field->wrapperType)
                                             : nullptr;
        if (binder == nullptr) {
            Refuse(here, type.Name() + " has no input \"" + input + "\" (" + InputNames(type) + ")");
        }
        GraphSlot* slot = FindSlot(variable);
        if (slot == nullptr) {
            std::string names;
            for (const GraphSlot& s : _slots) {
                names += (names.empty() ? "" : ", ") + s.name;
            }
            Refuse(here, "no graph variable \"" + variable + "\" (the graph has " +
                             (names.empty() ? "none" : names) + ")");
        }
        if (!GraphTypeAccepts(*binder->valueType, *slot->type)) {
            Refuse(here, "the graph variable \"" + variable + "\" holds a " + slot->type->Name() + ", but " +
                             type.Name() + "." + input + " takes a " + binder->valueType->Name());
        }
        binder->bind(field->wrapperAddress(type.UpcastTo(record, *field->declaringType)), slot);
    }
}

void GraphInstance::CloneLinks(const TypeInfo& type, void* record, const std::string& path, int depth) {
    auto cloneAt = [&](const TypeInfo& pointerType, void* pointer, const std::string& here, bool required) {
        const TypeInfo* childType = pointerType.Ops().dynamicType(pointer);
        if (childType == nullptr) {
            if (required) {
                Refuse(here, "an empty node in a list of nodes");
            }
            return;
        }
        auto* original = static_cast<BehaviourNode*>(
            childType->UpcastTo(pointerType.Ops().getDynamic(pointer), BehaviourNode::StaticType()));
        Copy child = CloneNode(*original, here, depth + 1);
        void* asElement = child.type->UpcastTo(child.record.get(), *pointerType.Element());
        if (asElement == nullptr) {
            Refuse(here, "a " + child.type->Name() + " is not a " + pointerType.Element()->Name());
        }
        pointerType.Ops().setPointer(pointer, child.record, asElement);
    };
    for (const FieldInfo* field : PlanOf(type).links) {
        void* at = field->In(type.UpcastTo(record, *field->declaringType));
        std::string here = path + "." + field->name;
        if (IsNodePointer(*field->type)) {
            cloneAt(*field->type, at, here, false);
        } else if (IsNodeList(*field->type)) {
            for (std::size_t i = 0; i < field->type->Ops().size(at); ++i) {
                cloneAt(*field->type->Element(), field->type->Ops().at(at, i),
                        here + "[" + std::to_string(i) + "]", true);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Running

template <typename F>
NodeStatus GraphInstance::Call(BehaviourNode& node, const char* hook, F&& call) {
    ++_calls;
    NodeStatus status = NodeStatus::Failure;
    try {
        status = call();
    } catch (const std::exception& error) {
        status = LogFailure(
            node, std::string(hook) + " threw " + DemangledName(typeid(error)) + ": " + error.what());
    }
    --_calls;
    return status;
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
        // Starts and ends during the pass change the list. The copy's storage is kept: Update never nests.
        std::vector<BehaviourNode*>& snapshot = _updateSnapshot;
        snapshot.assign(_running.begin(), _running.end());
        for (BehaviourNode* node : snapshot) {
            if (_stopRequested || _restartRequested) {
                break;
            }
            if (node->_status != NodeStatus::Running || node->_startedInPass == _pass ||
                node->_updatedInPass == _pass) {
                continue;
            }
            node->_updatedInPass = _pass;
            Settle(*node, Call(*node, "OnUpdate", [&] { return node->OnUpdate(); }));
        }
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

NodeStatus GraphInstance::Start(BehaviourNode& node, BehaviourNode* parent) {
    if (_stopRequested) {
        return NodeStatus::Interrupted;
    }
    if (IsActive(node._status)) {
        Finish(node, NodeStatus::Interrupted);
    }
    node._parent = parent;
    SetStatus(node, NodeStatus::Running);  // until OnStart answers: a child ending meanwhile resumes nobody
    node._startedInPass = _pass;
    NodeStatus status = Call(node, "OnStart", [&] { return node.OnStart(); });
    Settle(node, status);
    return _stopRequested ? NodeStatus::Interrupted : node._status;
}

void GraphInstance::Settle(BehaviourNode& node, NodeStatus status) {
    if (_stopRequested || !IsActive(node._status)) {
        return;  // stopping, or the node was ended from inside its own call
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
    Interrupt(&node);
    Unschedule(node);
    SetStatus(node, status);
    if (status == NodeStatus::Success) {
        node._lastFailure.clear();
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

void GraphInstance::SetStatus(BehaviourNode& node, NodeStatus status) {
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

void GraphInstance::Schedule(BehaviourNode& node) {
    if (!node._scheduled) {
        node._scheduled = true;
        _running.push_back(&node);
    }
}

void GraphInstance::Unschedule(BehaviourNode& node) {
    if (node._scheduled) {
        node._scheduled = false;
        std::erase(_running, &node);
    }
}

NodeStatus GraphInstance::LogFailure(BehaviourNode& node, std::string_view message) {
    if (node._lastFailure == message) {
        return NodeStatus::Failure;
    }
    node._lastFailure = std::string(message);
    std::string agent = _agent != nullptr ? _agent->ObjectName() : "(no agent)";
    Log::Warning("behaviour", "{}: graph {}: {} ({}) failed: {}", agent,
                 _graph->GetName().empty() ? "(unnamed)" : _graph->GetName(), node.DisplayName(), node._path,
                 message);
    return NodeStatus::Failure;
}

}  // namespace orvo
