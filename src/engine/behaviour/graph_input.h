// A node's input: a constant written in the graph file, or a graph variable the node's `bind` names.
//
//   - type: WaitNode
//     seconds: 0.5                 # the constant
//   - type: WaitNode
//     bind: {seconds: Pause}       # the graph variable "Pause" instead
//
// Reading a bound input reads the variable; writing it writes the variable (a node's written inputs, such
// as a cooldown it counts down), or the node's own constant when unbound.
#pragma once
#include <string>

#include "engine/behaviour/graph_variable.h"

namespace orvo {

template <typename T>
class GraphInput {
public:
    using OrvoWrappedValue = T;

    GraphInput() = default;
    GraphInput(T constant) : _constant(std::move(constant)) {}

    T Get() const { return _slot != nullptr ? GraphValueTraits<T>::Load(_slot->value) : _constant; }
    void Set(const T& value) {
        if (_slot != nullptr) {
            _slot->value = GraphValueTraits<T>::Store(value);
        } else {
            _constant = value;
        }
    }
    bool IsBound() const { return _slot != nullptr; }
    /// For an object input: the object as a pointer (null when none or gone), without making a handle.
    auto Pointer() const requires requires(const GraphValue& value) { GraphValueTraits<T>::Pointer(value); }
    { return _slot != nullptr ? GraphValueTraits<T>::Pointer(_slot->value) : _constant.Get(); }

    /// The constant (content loading and copying write it).
    T& OrvoWrapped() { return _constant; }
    void Bind(GraphSlot* slot) { _slot = slot; }

private:
    T _constant{};
    GraphSlot* _slot = nullptr;  // in the running graph that holds this node
};

/// What a graph needs to know of an input field: the type it takes and how to bind it.
struct GraphInputBinder {
    const TypeInfo* valueType = nullptr;  // as GraphValueTraits<T>::Type()
    void (*bind)(void* input, GraphSlot* slot) = nullptr;
};
/// The binder of an input field whose wrapper type is `wrapperType`; null for any other field.
const GraphInputBinder* FindGraphInputBinder(const TypeInfo& wrapperType);
void RegisterGraphInputBinder(const TypeInfo& wrapperType, GraphInputBinder binder);

template <typename T>
struct TypeOf<GraphInput<T>> {
    using C = GraphInput<T>;
    static const TypeInfo& Get() {
        static const TypeInfo& info = [] {
            const TypeInfo& value = GraphValueTraits<T>::Type();
            auto type = std::make_unique<TypeInfo>("GraphInput<" + value.Name() + ">", TypeKind::Opaque,
                                                   typeid(C), sizeof(C));
            const TypeInfo& interned = detail::Intern(std::move(type));
            RegisterGraphInputBinder(
                interned, {&value, [](void* input, GraphSlot* slot) { static_cast<C*>(input)->Bind(slot); }});
            return std::cref(interned);
        }();
        return info;
    }
};

}  // namespace orvo
