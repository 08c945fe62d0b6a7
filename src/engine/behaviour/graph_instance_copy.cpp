// Making a graph's running copy, checking the graph as it goes, and putting a copy back as it was made.
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/behaviour/graph_instance.h"
#include "engine/behaviour/node_registry.h"

namespace orvo {

namespace {

// Callers carry on without an else after this, using the pointer they just tested, because it does
// not return. `Refuse("variables[2].name", "a graph variable needs a name")` reads "field
// BehaviourGraph.variables[2].name: a graph variable needs a name".
[[noreturn]] void Refuse(const std::string& field, const std::string& problem) {
    throw std::invalid_argument("field BehaviourGraph." + field + ": " + problem);
}

bool IsNodePointer(const TypeInfo& type) {
    // The kind is tested first: `Element()` is asked for only on a pointer type.
    return type.Kind() == TypeKind::Pointer && type.Element()->DerivesFrom(BehaviourNode::StaticType());
}

bool IsNodeList(const TypeInfo& type) {
    return type.Kind() == TypeKind::List && IsNodePointer(*type.Element());
}

// Builds the tail of BindInputs' message for an unknown input, such as "its inputs are speed,
// target". It applies the same wrapper and binder test as PlanOf, so the names listed are those
// that can be bound.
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

// Fills a type's plan on first request and hands out a reference that callers read after the lock
// is gone. That works because a filled plan is not altered or erased; code that changes one later
// would need another scheme.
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
            // Tested apart from the binder check above, so a field that met both conditions would
            // be in both lists.
            if (IsNodePointer(*field->type) || IsNodeList(*field->type)) {
                plan->links.push_back(field);
            }
        }
    }
    return *plan;
}

}  // namespace

/// A slot's declared value and the names it was found by: an enum variable's and an object variable's
/// types take a search of every registered type, which a reset need not repeat while the names are the same.
GraphInstance::DeclaredValue GraphInstance::Declare(const GraphVariable& variable, const GraphSlot& slot) {
    // `typeid` of a reference to a polymorphic object gives its dynamic type, so this is the
    // declaration's own class and not GraphVariable.
    const std::type_info* type = &typeid(variable);
    if (const auto* named = dynamic_cast<const EnumVariable*>(&variable)) {
        return {slot.value, named->enumType, named->value, type, DeclaredValue::Kind::Enum};
    }
    if (const auto* object = dynamic_cast<const ObjectVariable*>(&variable)) {
        return {slot.value, object->className, {}, type, DeclaredValue::Kind::Object};
    }
    return {slot.value, {}, {}, type, DeclaredValue::Kind::Other};
}

// True lets Refill take the stored value again. False is no failure: it only sends Refill to
// `MakeSlot` for a fresh value, as when an enum variable's value name went from "Idle" to "Run".
bool GraphInstance::StillDeclared(const GraphVariable& variable, const DeclaredValue& declared) {
    // A declaration of the very type it was declared with is of the kind found then, without the casts'
    // search again (a graph reset checks every variable).
    DeclaredValue::Kind kind = declared.kind;
    // Addresses are compared, not types. Should one type have two type_info objects, the casts
    // below still find the right kind, so a mismatch costs time and not correctness. The casts
    // also cover a declaration replaced by one of another class.
    if (&typeid(variable) != declared.variableType) {
        kind = dynamic_cast<const EnumVariable*>(&variable) != nullptr     ? DeclaredValue::Kind::Enum
               : dynamic_cast<const ObjectVariable*>(&variable) != nullptr ? DeclaredValue::Kind::Object
                                                                           : DeclaredValue::Kind::Other;
    }
    switch (kind) {
        case DeclaredValue::Kind::Enum: {
            // The static casts in this switch rely on `kind` describing `variable` itself, which
            // the test above ensures.
            const auto& named = static_cast<const EnumVariable&>(variable);
            return named.enumType == declared.typeName && named.value == declared.valueName;
        }
        case DeclaredValue::Kind::Object:
            return static_cast<const ObjectVariable&>(variable).className == declared.typeName;
        case DeclaredValue::Kind::Other: break;
    }
    return false;  // the others make their slot at no cost
}

// One freshly made node as CloneNode returns it. `node` is the BehaviourNode part of the record
// and may lie at another address than `record`, so the two are not interchangeable.
struct GraphInstance::Copy {
    std::shared_ptr<void> record;  // viewed as `type`
    const TypeInfo* type = nullptr;
    BehaviourNode* node = nullptr;
};

// Builds the slots first and the nodes after, because BindInputs looks variables up by name and
// keeps pointers to their slots. The first problem met ends the construction with an exception.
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
        // Only earlier variables have slots yet, so a duplicate is reported at its later place:
        // with "hp" at 0 and 2, the field named is `variables[2].name`.
        if (FindSlot(variable->name) != nullptr) {
            Refuse(field + ".name", "two graph variables are called \"" + variable->name + "\"");
        }
        try {
            // A variable's own complaint is thrown again with its place in the graph in front;
            // exceptions of other types pass through unchanged.
            _slots.push_back(variable->MakeSlot());
        } catch (const std::invalid_argument& error) {
            Refuse(field, error.what());
        }
        _declared.push_back(Declare(*variable, _slots.back()));
    }
    if (_graph->root == nullptr) {
        Refuse("root", "a graph needs a root node");
    }
    _root = CloneNode(*_graph->root, "root", 0).node;
}

GraphInstance::~GraphInstance() = default;

// The copied slots still hold the model's current values and the copied plan still points into the
// model's records. The loops below redirect the pointers, and Refill must then run to replace the
// values and fill the nodes.
GraphInstance::GraphInstance(FromModel, const GraphInstance& model, BehaviourGraphAgent* agent)
    : _graph(model._graph),
      _agent(agent),
      _slots(model._slots),
      _declared(model._declared),
      _copies(model._copies) {
    _records.reserve(_copies.size());
    _nodes.reserve(_copies.size());
    // All records are made before any link is aimed, since a parent's children have higher indices
    // than its own and would not exist yet in a single pass.
    for (std::size_t i = 0; i < _copies.size(); ++i) {
        std::shared_ptr<void> record = _copies[i].type->MakeValue();
        if (record == nullptr) {
            return;  // left without a root: Make makes the copy from the graph instead
        }
        auto* node =
            static_cast<BehaviourNode*>(_copies[i].type->UpcastTo(record.get(), BehaviourNode::StaticType()));
        // Refill keeps the path a node already has and does not work it out, so it has to be here
        // beforehand.
        node->_path = model._nodes[i]->_path;
        _records.push_back(std::move(record));
        _nodes.push_back(node);
    }
    // The plan, aimed at this copy's records and slots as the copy from the graph aims its own.
    for (std::size_t i = 0; i < _copies.size(); ++i) {
        NodeCopy& copy = _copies[i];
        void* record = _records[i].get();
        for (InputCopy& input : copy.inputs) {
            // A field may be declared in a base class, so its address is taken from that base's
            // part of the record.
            input.input =
                input.field->wrapperAddress(copy.type->UpcastTo(record, *input.field->declaringType));
            if (input.slot != nullptr) {
                // The model's pointer is turned into an index and back: a pointer to the model's
                // slot 2 becomes one to this copy's slot 2. This needs both vectors to have the
                // same order, which copying `_slots` gives.
                input.slot = &_slots[static_cast<std::size_t>(input.slot - model._slots.data())];
            }
        }
        for (LinkCopy& link : copy.links) {
            link.at = link.field->In(copy.type->UpcastTo(record, *link.field->declaringType));
            for (LinkCopy::Child& child : link.children) {
                if (child.index >= 0) {
                    auto at = static_cast<std::size_t>(child.index);
                    // Only the address in this copy changes. `index` and `original` stay as they
                    // are, because both copies come from the same graph nodes.
                    child.asElement =
                        _copies[at].type->UpcastTo(_records[at].get(), *link.pointerType->Element());
                }
            }
        }
    }
    // CloneNode enters a parent before its children, so the root is at index 0.
    _root = _nodes.front();
}

std::shared_ptr<GraphInstance> GraphInstance::Make(std::shared_ptr<const BehaviourGraph> graph,
                                                   BehaviourGraphAgent* agent) {
    // The last copy made of each graph, while it lives (it holds its graph, so the key is not reused).
    static std::mutex mutex;
    static std::unordered_map<const BehaviourGraph*, std::weak_ptr<const GraphInstance>> models;
    // Held until the return, through the copying as well. The mutex is not recursive, so nothing
    // run while a copy is being made may call Make on the same thread.
    std::lock_guard<std::mutex> lock(mutex);
    if (graph != nullptr) {
        auto found = models.find(graph.get());
        std::shared_ptr<const GraphInstance> model = found != models.end() ? found->second.lock() : nullptr;
        if (model != nullptr && model->_graph == graph && model->SameShape()) {
            // Plain `new`, because `make_shared` cannot reach a private constructor.
            std::shared_ptr<GraphInstance> copy(new GraphInstance(FromModel{}, *model, agent));
            // A copy that could not be made or filled is dropped here, and the full construction
            // below either succeeds or throws with the field at fault.
            if (copy->_root != nullptr && copy->Refill()) {
                return copy;
            }
        }
    }
    // Made from the graph's nodes: throws for a graph that does not validate.
    auto made = std::make_shared<GraphInstance>(std::move(graph), agent);
    std::erase_if(models, [](const auto& entry) { return entry.second.expired(); });
    // Only copies made the long way become models; those that followed a plan are not entered.
    // Once the model is gone, the next Make builds from the graph again even if its followers are
    // alive. The key is read from `made` because `graph` has been moved from.
    models[made->_graph.get()] = made;
    return made;
}

// A linear search that gives null for an unknown name. The pointer stays good for the life of the
// instance, since the slots are not moved after construction.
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
    // The root has depth 0, so a node at depth `kMaxDepth` is still accepted. With the node limit
    // below, this also ends the recursion for links that form a loop. A node linked from two
    // places is copied twice.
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
        // `dynamic_cast` to `const void*` gives the start of the complete object, which `type`
        // describes; the BehaviourNode part need not begin there. The copied links still point to
        // the graph's own nodes until CloneLinks replaces them.
        type->CopyValue(dynamic_cast<const void*>(&original), copy.record.get());
    } catch (const TypeError& error) {
        Refuse(path, "a " + type->Name() + " cannot be copied: " + error.what());
    }
    copy.node = static_cast<BehaviourNode*>(type->UpcastTo(copy.record.get(), BehaviourNode::StaticType()));
    copy.node->_instance = this;
    copy.node->_path = path;
    copy.node->_depth = depth;
    // One index serves `_nodes`, `_records` and `_copies`, so the three pushes below belong
    // together and must come before CloneLinks, which appends the descendants.
    copy.node->_index = static_cast<int>(_nodes.size());
    _records.push_back(copy.record);
    _nodes.push_back(copy.node);
    _copies.push_back(NodeCopy{&original, &typeid(original), type, depth, {}, {}});
    BindInputs(*copy.node, *type, copy.record.get(), path);
    CloneLinks(static_cast<std::size_t>(copy.node->_index), *type, copy.record.get(), path, depth);
    return copy;
}

void GraphInstance::BindInputs(BehaviourNode& node, const TypeInfo& type, void* record,
                               const std::string& path) {
    std::vector<InputCopy>& inputs = _copies[static_cast<std::size_t>(node._index)].inputs;
    // Every input is first bound to its own constant, then those named in `bind` are bound again
    // to a slot. With inputs a and b and a bound to "hp", the record is a: null, b: null, a: hp,
    // and Refill replays it in that order.
    for (const auto& [field, binder] : PlanOf(type).inputs) {
        inputs.push_back(
            {field->wrapperAddress(type.UpcastTo(record, *field->declaringType)), field, binder, nullptr});
        binder->bind(inputs.back().input, nullptr);
    }
    for (const auto& [input, variable] : node.bind) {
        std::string here = path + ".bind[" + input + "]";
        const FieldInfo* field = type.FindField(input);
        // A field that exists but is not an input ends in the same refusal as an unknown name.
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
        // Types are checked only here. Refill binds again without asking, which is why it refuses
        // a variable whose slot type has changed.
        if (!GraphTypeAccepts(*binder->valueType, *slot->type)) {
            Refuse(here, "the graph variable \"" + variable + "\" holds a " + slot->type->Name() + ", but " +
                             type.Name() + "." + input + " takes a " + binder->valueType->Name());
        }
        inputs.push_back(
            {field->wrapperAddress(type.UpcastTo(record, *field->declaringType)), field, binder, slot});
        binder->bind(inputs.back().input, slot);
    }
}

// Replaces the graph's nodes in the record's links with copies of them, going depth first through
// CloneNode, and records each link for SameShape and Refill.
void GraphInstance::CloneLinks(std::size_t index, const TypeInfo& type, void* record, const std::string& path,
                               int depth) {
    // Links to copies of the same children, in the order they were made: what Reset puts back.
    auto cloneAt = [&](const TypeInfo& pointerType, void* pointer, const std::string& here, bool required) {
        LinkCopy& link = _copies[index].links.back();
        const TypeInfo* childType = pointerType.Ops().dynamicType(pointer);
        if (childType == nullptr) {
            if (required) {
                Refuse(here, "an empty node in a list of nodes");
            }
            // An empty single link still gets an entry, so the counts match in SameShape and a
            // link filled later shows up as a changed shape.
            link.children.push_back({-1, nullptr, nullptr});
            return;
        }
        auto* original = static_cast<BehaviourNode*>(
            childType->UpcastTo(pointerType.Ops().getDynamic(pointer), BehaviourNode::StaticType()));
        // Read before the call: the child takes the next free index and its descendants those
        // after it. With 3 nodes made so far, the child is 3.
        int childIndex = static_cast<int>(_nodes.size());
        // Must be read before `setPointer` overwrites it; this is the address SameShape later
        // compares with the graph's link.
        const void* linked = pointerType.Ops().getPointer(pointer);
        Copy child = CloneNode(*original, here, depth + 1);
        void* asElement = child.type->UpcastTo(child.record.get(), *pointerType.Element());
        if (asElement == nullptr) {
            Refuse(here, "a " + child.type->Name() + " is not a " + pointerType.Element()->Name());
        }
        pointerType.Ops().setPointer(pointer, child.record, asElement);
        // Looked up afresh because CloneNode grows `_copies`, which may move its elements and
        // leave `link` dangling. `back()` is still this field's entry, since the recursion adds
        // links only to the descendants' own entries.
        _copies[index].links.back().children.push_back({childIndex, asElement, linked});
    };
    for (const FieldInfo* field : PlanOf(type).links) {
        void* at = field->In(type.UpcastTo(record, *field->declaringType));
        std::string here = path + "." + field->name;
        bool list = IsNodeList(*field->type);
        _copies[index].links.push_back({field, {}, list, list ? field->type->Element() : field->type, at});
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
// Putting the copy back as it was made

bool GraphInstance::SameShape() const {
    // Decides whether the recorded plan still fits the graph. Plain field values may differ, as
    // Refill copies the current ones; variable names and types are left for Refill to check.
    if (_graph->root.get() != _copies.front().original || _graph->variables.size() != _slots.size()) {
        return false;
    }
    // In file order a node's parent comes first: each original read here is one the graph still links to
    // where it did (checked at its parent, or as the root). Whatever node of that type the graph holds
    // there now is what a new copy would copy.
    for (std::size_t i = 0; i < _copies.size(); ++i) {
        const NodeCopy& copy = _copies[i];
        // The type comes first because the upcasts below assume `copy.type`. A different `bind`
        // would need other slots than the recorded ones.
        if (typeid(*copy.original) != *copy.originalType || _nodes[i]->bind != copy.original->bind) {
            return false;
        }
        void* record = const_cast<void*>(dynamic_cast<const void*>(copy.original));
        for (const LinkCopy& link : copy.links) {
            void* at = link.field->In(copy.type->UpcastTo(record, *link.field->declaringType));
            std::size_t count = link.list ? link.field->type->Ops().size(at) : 1;
            // Equal counts are needed before the elements are compared by index, and Refill relies
            // on them when it walks the list again.
            if (count != link.children.size()) {
                return false;
            }
            for (std::size_t e = 0; e < count; ++e) {
                const void* linked =
                    link.pointerType->Ops().getPointer(link.list ? link.field->type->Ops().at(at, e) : at);
                if (linked != link.children[e].original) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Does not stop anything itself: with a node active or being called it returns false before
// touching the copy.
bool GraphInstance::Reset() {
    if (_calls > 0 || !_active.empty() || !SameShape()) {
        return false;
    }
    return Refill();
}

// Shared by Reset and Make, both of which call it only after SameShape held. The indexing of
// `variables` by slot and of list elements by recorded child depends on that.
bool GraphInstance::Refill() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const std::shared_ptr<GraphVariable>& variable = _graph->variables[i];
        if (variable == nullptr) {
            return false;
        }
        // Compared position by position, since inputs point to slots by place: two variables that
        // swapped places make this fail.
        if (variable->name != _slots[i].name) {
            return false;
        }
        if (StillDeclared(*variable, _declared[i])) {
            // Only the value is replaced; the slot stays where it is, so the inputs' pointers to
            // it remain good.
            _slots[i].value = _declared[i].value;
            continue;
        }
        try {
            GraphSlot declared = variable->MakeSlot();
            if (declared.type != _slots[i].type) {
                return false;
            }
            _slots[i].value = std::move(declared.value);
        } catch (const std::invalid_argument&) {
            return false;
        }
    }
    for (std::size_t i = 0; i < _copies.size(); ++i) {
        const NodeCopy& copy = _copies[i];
        BehaviourNode& node = *_nodes[i];
        void* record = _records[i].get();
        // Taken out before the copy overwrites the node and put back after, which spares building
        // the string again. If the copy throws, the path is lost and earlier nodes are already
        // refilled, so the instance cannot be used.
        std::string path = std::move(node._path);
        try {
            copy.type->CopyValue(dynamic_cast<const void*>(copy.original), record);  // links too, for now
        } catch (const TypeError&) {
            return false;
        }
        node._instance = this;
        node._path = std::move(path);
        node._depth = static_cast<int>(copy.depth);
        node._index = static_cast<int>(i);
        // These two agree with `_active` and `_running` being emptied at the end.
        node._activeAt = -1;
        node._scheduled = false;
        // Replayed in recorded order, so an input bound to a slot gets its constant first and the
        // slot last, and the slot stands.
        for (const InputCopy& input : copy.inputs) {
            input.binder->bind(input.input, input.slot);
        }
        for (const LinkCopy& link : copy.links) {
            for (std::size_t e = 0; e < link.children.size(); ++e) {
                const LinkCopy::Child& child = link.children[e];
                // An empty link needs no work: the original's is empty too, and that is what was
                // just copied.
                if (child.index >= 0) {
                    // A list's elements are located anew because copying the list may have moved
                    // them; `link.at` is the address of the field itself, which stays put in the
                    // record.
                    void* pointer = link.list ? link.field->type->Ops().at(link.at, e) : link.at;
                    link.pointerType->Ops().setPointer(pointer, _records[static_cast<std::size_t>(child.index)],
                                                       child.asElement);
                }
            }
        }
    }
    // Reached only when every variable and node was put back; an earlier false leaves these as
    // they were.
    _running.clear();
    _active.clear();
    _pass = 0;
    _stopRequested = false;
    _restartRequested = true;
    return true;
}

}  // namespace orvo
