// Graph variables: what a graph file declares, and the typed slot each running copy of the graph holds.
//
//   variables:
//     - {type: ObjectVariable, name: AI Data, class: TeamMateBehaviorTreeData}
//     - {type: BoolVariable, name: IsClosest}
//     - {type: FloatVariable, name: Cooldown, value: 0.5}
//     - {type: IntVariable, name: Laps, value: 3}
//     - {type: Vector3Variable, name: Target, value: [0, 0, 0]}
//     - {type: EnumVariable, name: Area, enum: PitchSide, value: Top}
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace orvo {

/// Bool, int, float, Vector3, an enumerator's value, or a weak handle to an object.
using GraphValue = std::variant<bool, int, float, glm::vec3, std::int64_t, Ref<Object>>;

/// One variable of a running graph.
struct GraphSlot {
    std::string name;
    /// bool, int, float or Vector3; an enum; or the Object class the variable may hold.
    const TypeInfo* type = nullptr;
    GraphValue value;
};

/// Whether a variable of type `held` may feed an input taking `input`: the same type, or for objects a
/// class deriving from the input's class.
bool GraphTypeAccepts(const TypeInfo& input, const TypeInfo& held);

/// How values of T go in and out of a slot. T is bool, int, float, glm::vec3, an ORVO_ENUM enum or Ref<E>.
template <typename T>
struct GraphValueTraits {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, glm::vec3>,
                  "a graph value is a bool, int, float, Vector3, enum or Ref to an object");
    static const TypeInfo& Type() { return TypeInfoOf<T>(); }
    static GraphValue Store(const T& value) { return value; }
    static T Load(const GraphValue& value) { return std::get<T>(value); }
};

template <typename T>
    requires std::is_enum_v<T>
struct GraphValueTraits<T> {
    static const TypeInfo& Type() { return TypeInfoOf<T>(); }
    static GraphValue Store(const T& value) { return static_cast<std::int64_t>(value); }
    static T Load(const GraphValue& value) { return static_cast<T>(std::get<std::int64_t>(value)); }
};

template <typename E>
struct GraphValueTraits<Ref<E>> {
    static const TypeInfo& Type() { return TypeInfoOf<E>(); }
    static GraphValue Store(const Ref<E>& value) { return Ref<Object>(value.Get()); }
    static Ref<E> Load(const GraphValue& value) {
        E* target = Pointer(value);
        return target != nullptr ? Ref<E>(target) : Ref<E>();
    }
    /// The object held as an E, or null, without making a handle: for reads that only use it at once.
    static E* Pointer(const GraphValue& value) {
        Object* held = std::get<Ref<Object>>(value).Get();
        if (held == nullptr) {
            return nullptr;
        }
        if constexpr (requires { static_cast<E*>(held); }) {
            if (typeid(*held) == typeid(E)) {
                return static_cast<E*>(held);  // the usual case, without a dynamic_cast's search
            }
        }
        return dynamic_cast<E*>(held);
    }
};

/// A variable as a graph file declares it.
struct GraphVariable {
    std::string name;

    virtual ~GraphVariable() = default;
    /// The slot a running graph starts from; throws std::invalid_argument for a declaration that cannot be.
    virtual GraphSlot MakeSlot() const = 0;

    ORVO_STRUCT(GraphVariable)
};

struct BoolVariable : GraphVariable {
    bool value = false;
    GraphSlot MakeSlot() const override;
    ORVO_STRUCT_DERIVED(BoolVariable, GraphVariable)
};

struct IntVariable : GraphVariable {
    int value = 0;
    GraphSlot MakeSlot() const override;
    ORVO_STRUCT_DERIVED(IntVariable, GraphVariable)
};

struct FloatVariable : GraphVariable {
    float value = 0;
    GraphSlot MakeSlot() const override;
    ORVO_STRUCT_DERIVED(FloatVariable, GraphVariable)
};

struct Vector3Variable : GraphVariable {
    glm::vec3 value{0, 0, 0};
    GraphSlot MakeSlot() const override;
    ORVO_STRUCT_DERIVED(Vector3Variable, GraphVariable)
};

/// An enum registered with ORVO_ENUM, named with or without its namespace; an empty value is the enum's 0.
struct EnumVariable : GraphVariable {
    std::string enumType;
    std::string value;
    GraphSlot MakeSlot() const override;
    ORVO_STRUCT_DERIVED(EnumVariable, GraphVariable)
};

/// Holds a weak handle to an object of the registered Object class `className` (or one derived from it),
/// set by code; none at start.
struct ObjectVariable : GraphVariable {
    std::string className;
    GraphSlot MakeSlot() const override;
    ORVO_STRUCT_DERIVED(ObjectVariable, GraphVariable)
};

/// A registered type by its name, or for enums and classes also by its name without the namespace.
const TypeInfo* FindGraphType(std::string_view name);

}  // namespace orvo
