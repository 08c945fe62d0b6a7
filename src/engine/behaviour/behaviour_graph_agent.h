// The component that runs one behaviour graph for its object: one agent per footballer.
//
// Rules:
//   - The graph updates once per rendered frame, in this component's Update, and nowhere else: enabling,
//     assigning a graph or setting a variable never runs a node's start or update, so none of them can
//     reach a node from inside other code (the input poll, say).
//   - Disabling interrupts the running nodes at once (their OnEnd runs); enabling starts the graph again
//     at its root on the next update, keeping the variables and the nodes' own state.
//   - Assigning the graph already assigned changes nothing. Another graph interrupts the old one and
//     starts from its root on the next update, with its variables at their declared values, then the
//     values set on this agent by SetVariable for the variables it declares with the same type. (The
//     running copy of a graph the agent ran before is reset and used again, as good as a new one.)
//   - A node may disable, re-enable or destroy its own agent, or assign it another graph: the change takes
//     effect once that node returns, and nothing else of the old run starts or updates meanwhile.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/behaviour_graph.h"
#include "engine/behaviour/graph_instance.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class BehaviourGraphAgent : public Behaviour {
public:
    const std::shared_ptr<BehaviourGraph>& GetGraph() const { return _graph; }
    /// Throws std::invalid_argument naming the field at fault when `graph` does not validate (the agent
    /// keeps its graph then). Null stops the agent's graph and leaves it without one.
    void SetGraph(std::shared_ptr<BehaviourGraph> graph);

    /// Sets a variable of the graph by name and keeps the value for later graphs. False when the graph
    /// declares no such variable (or there is no graph yet). Throws std::invalid_argument when the
    /// variable holds another type. T: bool, int, float, glm::vec3, an enum, or an object (a pointer,
    /// shared_ptr or Ref to an Object; null clears it).
    template <typename T>
    bool SetVariable(std::string_view name, const T& value) {
        return Store(name, ToValue(value));
    }
    /// The variable's value, or nothing when the graph has no such variable of type T.
    template <typename T>
    std::optional<T> GetVariable(std::string_view name) const {
        const GraphSlot* slot = _instance != nullptr ? _instance->FindSlot(name) : nullptr;
        const TypeInfo& wanted = GraphValueTraits<T>::Type();
        if (slot == nullptr || (wanted.Kind() == TypeKind::Class ? slot->type->Kind() != TypeKind::Class
                                                                 : slot->type != &wanted)) {
            return std::nullopt;
        }
        return GraphValueTraits<T>::Load(slot->value);
    }

    /// The running copy of the graph (null without a graph): for tests and the debug pages.
    GraphInstance* Instance() const { return _instance.get(); }
    /// True while the graph is being updated or interrupted, that is while node code may run.
    bool IsUpdatingGraph() const { return _instance != nullptr && _instance->IsInsideNode(); }
    /// The object's name, for messages; "(no object)" when the agent is on none.
    std::string ObjectName() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Stored {
        const TypeInfo* type;  // as a slot's: the value's type, or the object's class
        GraphValue value;
    };

    template <typename T>
    static Stored ToValue(const T& value) {
        if constexpr (std::is_pointer_v<T>) {
            return ObjectValue(value);
        } else if constexpr (requires {
                                 typename T::element_type;
                                 value.get();
                             }) {
            return ObjectValue(value.get());
        } else if constexpr (requires {
                                 value.Get();
                                 value.Lock();
                             }) {
            return ObjectValue(value.Get());
        } else {
            return {&GraphValueTraits<T>::Type(), GraphValueTraits<T>::Store(value)};
        }
    }
    static Stored ObjectValue(Object* object);
    bool Store(std::string_view name, Stored value);
    /// Puts `value` into the slot of the same name; false when there is none.
    bool Apply(GraphInstance& instance, std::string_view name, const Stored& value, bool throwOnMismatch);
    void EnsureInstance();
    /// A copy of `graph` this agent ran before, reset to start afresh; null when there is none to reuse.
    std::shared_ptr<GraphInstance> TakeSpare(const std::shared_ptr<BehaviourGraph>& graph);
    /// Keeps a stopped copy for TakeSpare, unless one of its nodes is still being called.
    void KeepSpare(std::shared_ptr<GraphInstance> instance);

    /// A footballer's role picks among a few graphs; more than this are made anew.
    static constexpr std::size_t kMaxSpares = 4;

    std::shared_ptr<BehaviourGraph> _graph;
    std::shared_ptr<GraphInstance> _instance;
    std::vector<std::shared_ptr<GraphInstance>> _spares;  // stopped copies of graphs run before, oldest first
    // Copies replaced from inside one of their own nodes, kept until the update that runs them returns.
    std::vector<std::shared_ptr<GraphInstance>> _retired;
    std::map<std::string, Stored, std::less<>> _stored;  // every value set by name, for later graphs
    std::int64_t _updatedFrame = -1;
    // Weak handles of this agent and of its object, taken once for Update to lock each frame.
    std::weak_ptr<const Object> _selfHandle;
    std::weak_ptr<const Object> _objectHandle;

    ORVO_TYPE(BehaviourGraphAgent, Behaviour);
};

}  // namespace orvo
