/*
 * Gives each kind of declared graph variable its field registration and its starting slot.
 * MakeSlot pairs the variable's name with a TypeInfo and a GraphValue: the plain kinds go through
 * GraphValueTraits, while the enum and object kinds first turn a type name from the graph file
 * into a TypeInfo with FindGraphType. GraphTypeAccepts later compares such a slot type with what
 * an input takes. A separate map, filled by RegisterGraphInputBinder, finds the binder for an
 * input's wrapper type.
 */
#include "engine/behaviour/graph_variable.h"

#include <map>
#include <stdexcept>

#include "engine/behaviour/graph_input.h"

namespace orvo {

ORVO_REGISTER(GraphVariable) {
    type.Field("name", &GraphVariable::name);
}
ORVO_REGISTER(BoolVariable) {
    type.Field("value", &BoolVariable::value);
}
ORVO_REGISTER(IntVariable) {
    type.Field("value", &IntVariable::value);
}
ORVO_REGISTER(FloatVariable) {
    type.Field("value", &FloatVariable::value);
}
ORVO_REGISTER(Vector3Variable) {
    type.Field("value", &Vector3Variable::value);
}
ORVO_REGISTER(EnumVariable) {
    type.Field("enum", &EnumVariable::enumType).Field("value", &EnumVariable::value);
}
ORVO_REGISTER(ObjectVariable) {
    type.Field("class", &ObjectVariable::className);
}

// The order of the arguments matters for classes: an input taking a base accepts a variable of a
// derived class, not the other way round. Other kinds must be the very same TypeInfo, so an int
// variable does not feed a float input.
bool GraphTypeAccepts(const TypeInfo& input, const TypeInfo& held) {
    if (input.Kind() == TypeKind::Class) {
        return held.Kind() == TypeKind::Class && held.DerivesFrom(input);
    }
    return &input == &held;
}

const TypeInfo* FindGraphType(std::string_view name) {
    if (const TypeInfo* exact = TypeRegistry::Get().Find(name)) {
        return exact;
    }
    const TypeInfo* found = nullptr;
    for (const TypeInfo* type : TypeRegistry::Get().All()) {
        const std::string& full = type->Name();
        // Matches only after a whole "::", so "PitchSide" finds "orvo::PitchSide" (15 characters,
        // with the "::" at 15 - 9 - 2 = 4) but not "MyPitchSide". The size test comes first
        // because it keeps that subtraction from wrapping.
        if ((type->Kind() == TypeKind::Enum || type->Kind() == TypeKind::Class) &&
            full.size() > name.size() + 2 && full.ends_with(name) &&
            full.compare(full.size() - name.size() - 2, 2, "::") == 0) {
            // The search goes on after a match so that a second one is reported, rather than the
            // registry's order deciding which type a graph gets.
            if (found != nullptr) {
                throw std::invalid_argument("the type name \"" + std::string(name) +
                                            "\" is ambiguous: " + found->Name() + " or " + full);
            }
            found = type;
        }
    }
    return found;
}

namespace {

// Store picks the variant alternative that the same traits' Load reads back, so the slot's type
// and value agree.
template <typename T>
GraphSlot Slot(const std::string& name, const T& value) {
    return GraphSlot{name, &GraphValueTraits<T>::Type(), GraphValueTraits<T>::Store(value)};
}

}  // namespace

GraphSlot BoolVariable::MakeSlot() const {
    return Slot(name, value);
}
GraphSlot IntVariable::MakeSlot() const {
    return Slot(name, value);
}
GraphSlot FloatVariable::MakeSlot() const {
    return Slot(name, value);
}
GraphSlot Vector3Variable::MakeSlot() const {
    return Slot(name, value);
}

GraphSlot EnumVariable::MakeSlot() const {
    const TypeInfo* type = FindGraphType(enumType);
    if (type == nullptr || type->Kind() != TypeKind::Enum) {
        throw std::invalid_argument("\"" + enumType + "\" is not a registered enum");
    }
    // Must stay an int64_t: that is the alternative GraphValueTraits reads for enums, and std::get
    // throws on another one.
    std::int64_t raw = 0;
    if (!value.empty()) {
        std::optional<std::int64_t> named = type->EnumeratorValue(value);
        if (!named) {
            std::string names;
            for (const EnumeratorInfo& e : type->Enumerators()) {
                names += (names.empty() ? "" : ", ") + e.name;
            }
            throw std::invalid_argument("\"" + value + "\" is not a " + type->Name() + " (one of " + names +
                                        ")");
        }
        raw = *named;
    }
    return GraphSlot{name, type, raw};
}

GraphSlot ObjectVariable::MakeSlot() const {
    const TypeInfo* type = FindGraphType(className);
    // The slot stores a Ref<Object>, so a registered class that is not an Object cannot be held.
    if (type == nullptr || type->Kind() != TypeKind::Class || !type->IsObject()) {
        throw std::invalid_argument("\"" + className + "\" is not a registered Object class");
    }
    return GraphSlot{name, type, Ref<Object>()};
}

namespace {

// A local static is built on first use, so a binder can be registered during static initialisation
// whatever the order of the source files.
std::map<const TypeInfo*, GraphInputBinder>& Binders() {
    static std::map<const TypeInfo*, GraphInputBinder> binders;
    return binders;
}

}  // namespace

// The pointer stays valid when more binders are registered, as std::map does not move its entries.
const GraphInputBinder* FindGraphInputBinder(const TypeInfo& wrapperType) {
    auto found = Binders().find(&wrapperType);
    return found != Binders().end() ? &found->second : nullptr;
}

// Registering a wrapper type again replaces its binder.
void RegisterGraphInputBinder(const TypeInfo& wrapperType, GraphInputBinder binder) {
    Binders()[&wrapperType] = binder;
}

}  // namespace orvo
