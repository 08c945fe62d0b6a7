// Template machinery behind type_info.h: descriptions of primitives and containers, the builder and macros.
#pragma once
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/core/ref.h"

namespace orvo {

// Primitives: defined in type_info.cpp.
#define ORVO_DECLARE_PRIMITIVE(T)       \
    template <>                         \
    struct TypeOf<T> {                  \
        static const TypeInfo& Get();   \
    };
// Each specialisation matches one exact type. A type with no specialisation leaves TypeOf
// incomplete, so asking for its description fails at compile time, not at run time.
ORVO_DECLARE_PRIMITIVE(bool)
ORVO_DECLARE_PRIMITIVE(std::int8_t)
ORVO_DECLARE_PRIMITIVE(std::uint8_t)
ORVO_DECLARE_PRIMITIVE(std::int16_t)
ORVO_DECLARE_PRIMITIVE(std::uint16_t)
ORVO_DECLARE_PRIMITIVE(std::int32_t)
ORVO_DECLARE_PRIMITIVE(std::uint32_t)
ORVO_DECLARE_PRIMITIVE(std::int64_t)
ORVO_DECLARE_PRIMITIVE(std::uint64_t)
ORVO_DECLARE_PRIMITIVE(float)
ORVO_DECLARE_PRIMITIVE(double)
ORVO_DECLARE_PRIMITIVE(std::string)
ORVO_DECLARE_PRIMITIVE(glm::vec2)
ORVO_DECLARE_PRIMITIVE(glm::vec3)
ORVO_DECLARE_PRIMITIVE(glm::vec4)
ORVO_DECLARE_PRIMITIVE(glm::quat)
#undef ORVO_DECLARE_PRIMITIVE

namespace detail {

/// Registers `info` once and returns it; containers and enums are described on first use.
const TypeInfo& Intern(std::unique_ptr<TypeInfo> info);

// make_shared value-initialises T, so a plain number starts at zero, and the control block
// remembers how to destroy a T even though the caller sees only void.
template <typename T>
std::shared_ptr<void> MakeDefault() {
    return std::static_pointer_cast<void>(std::make_shared<T>());
}

// Both pointers must refer to live T objects: `to` is assigned over, not constructed, so raw
// memory is not a valid target.
template <typename T>
void CopyAssign(const void* from, void* to) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

// True for Object itself as well as for classes derived from it. It decides which base alias is
// read, which factory is set and whether a copy function exists.
template <typename T>
constexpr bool kIsObject = std::is_base_of_v<Object, T>;

}  // namespace detail

// Enumerations described with ORVO_ENUM (Boost.Describe underneath).
template <typename T>
    requires std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value
struct TypeOf<T> {
    static const TypeInfo& Get() {
        static const TypeInfo& info = [] {
            auto type = std::make_unique<TypeInfo>(TypeNameOf<T>(), TypeKind::Enum, typeid(T), sizeof(T));
            // Enumerators are added in declaration order with their values widened to 64 bits: for
            // { A, B = 5 } the list becomes ("A", 0), ("B", 5).
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto d) {
                type->AddEnumerator({d.name, static_cast<std::int64_t>(d.value)});
            });
            // The lambdas capture nothing, so they convert to the plain function pointers stored
            // in TypeInfo. Writing does not check that the number is a declared enumerator, and it
            // narrows to the underlying type: 300 written to an enum over std::uint8_t is stored
            // as 44.
            type->SetEnumAccess(
                [](const void* v) { return static_cast<std::int64_t>(*static_cast<const T*>(v)); },
                [](void* v, std::int64_t raw) { *static_cast<T*>(v) = static_cast<T>(raw); });
            type->SetCopy(&detail::CopyAssign<T>);
            type->SetMakeValue(&detail::MakeDefault<T>);
            // A lambda with a deduced return type would return a TypeInfo by value, which its
            // atomic member makes impossible to copy. The reference wrapper carries the reference
            // out, and the function-local static binds to it once.
            return std::cref(detail::Intern(std::move(type)));
        }();
        return info;
    }
};

// Registered classes and structs.
template <typename T>
    requires requires { T::StaticType(); }
// The constraint also accepts an inherited StaticType(), so a class that derives from a registered
// one without using the macro itself is described as its base.
struct TypeOf<T> {
    static const TypeInfo& Get() { return T::StaticType(); }
};

template <typename E>
struct TypeOf<std::vector<E>> {
    // The packed form hands out proxy objects, while `append` and `at` must return the address of
    // a real element.
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements: use std::vector<char>");
    using C = std::vector<E>;
    static const TypeInfo& Get() {
        static const TypeInfo& info = [] {
            // The element is described first because its name becomes part of this one; a list of
            // lists of X is named "List<List<X>>" when X is named "X".
            const TypeInfo& element = TypeInfoOf<E>();
            auto type = std::make_unique<TypeInfo>("List<" + element.Name() + ">", TypeKind::List, typeid(C),
                                                   sizeof(C));
            type->SetElement(&element);
            auto& ops = type->MutableOps();
            ops.size = [](const void* c) { return static_cast<const C*>(c)->size(); };
            ops.clear = [](void* c) { static_cast<C*>(c)->clear(); };
            // Growing the vector may move its elements, so a pointer from an earlier `append` or
            // `at` must not be kept across this call.
            ops.append = [](void* c) -> void* { return &static_cast<C*>(c)->emplace_back(); };
            // There is no bounds check: the index must be below what `size` returns.
            ops.at = [](void* c, std::size_t i) -> void* { return &(*static_cast<C*>(c))[i]; };
            type->SetCopy(&detail::CopyAssign<C>);
            type->SetMakeValue(&detail::MakeDefault<C>);
            return std::cref(detail::Intern(std::move(type)));
        }();
        return info;
    }
};

namespace detail {
// Builds and interns a new description on every call. The static in each TypeOf specialisation
// below is what limits it to one call per map type.
template <typename C>
const TypeInfo& DescribeStringMap(const char* prefix) {
    using V = typename C::mapped_type;
    const TypeInfo& element = TypeInfoOf<V>();
    auto type = std::make_unique<TypeInfo>(std::string(prefix) + "<" + element.Name() + ">", TypeKind::Map,
                                           typeid(C), sizeof(C));
    type->SetElement(&element);
    auto& ops = type->MutableOps();
    ops.size = [](const void* c) { return static_cast<const C*>(c)->size(); };
    ops.clear = [](void* c) { static_cast<C*>(c)->clear(); };
    // An absent key gets a value-initialised entry, while a present key returns the entry already
    // there. Inserting "a" twice therefore leaves one entry, and the second call sees what was
    // written through the first.
    ops.insert = [](void* c, const std::string& key) -> void* { return &(*static_cast<C*>(c))[key]; };
    // Visits in key order for std::map and in no fixed order for std::unordered_map. The callback
    // may change the value but must not add or erase entries, since that can invalidate the
    // running iteration.
    ops.forEach = [](void* c, const std::function<void(const std::string&, void*)>& visit) {
        for (auto& [key, value] : *static_cast<C*>(c)) {
            visit(key, &value);
        }
    };
    type->SetCopy(&CopyAssign<C>);
    type->SetMakeValue(&MakeDefault<C>);
    return Intern(std::move(type));
}
}  // namespace detail

template <typename V>
struct TypeOf<std::map<std::string, V>> {
    static const TypeInfo& Get() {
        static const TypeInfo& info = detail::DescribeStringMap<std::map<std::string, V>>("Map");
        return info;
    }
};

// Has the same kind as std::map, TypeKind::Map, but a different prefix, so the two containers have
// distinct names for the same V.
template <typename V>
struct TypeOf<std::unordered_map<std::string, V>> {
    static const TypeInfo& Get() {
        static const TypeInfo& info = detail::DescribeStringMap<std::unordered_map<std::string, V>>("HashMap");
        return info;
    }
};

template <typename E>
struct TypeOf<std::optional<E>> {
    using C = std::optional<E>;
    static const TypeInfo& Get() {
        static const TypeInfo& info = [] {
            const TypeInfo& element = TypeInfoOf<E>();
            auto type = std::make_unique<TypeInfo>("Optional<" + element.Name() + ">", TypeKind::Optional,
                                                   typeid(C), sizeof(C));
            type->SetElement(&element);
            auto& ops = type->MutableOps();
            ops.hasValue = [](const void* c) { return static_cast<const C*>(c)->has_value(); };
            // Replaces any held value with a new default one, so a pointer obtained earlier
            // through `value` no longer refers to a live object.
            ops.emplace = [](void* c) -> void* { return &static_cast<C*>(c)->emplace(); };
            ops.reset = [](void* c) { static_cast<C*>(c)->reset(); };
            // The first star reaches the optional and the second its content. Testing has_value()
            // first matters because dereferencing an empty optional is undefined.
            ops.value = [](void* c) -> void* {
                auto* optional = static_cast<C*>(c);
                return optional->has_value() ? &**optional : nullptr;
            };
            type->SetCopy(&detail::CopyAssign<C>);
            type->SetMakeValue(&detail::MakeDefault<C>);
            return std::cref(detail::Intern(std::move(type)));
        }();
        return info;
    }
};

template <typename E>
struct TypeOf<Ref<E>> {
    using C = Ref<E>;
    // No value factory is set for this type, so IsAbstract() reports true for it although the C++
    // type is a concrete one.
    static const TypeInfo& Get() {
        static const TypeInfo& info = [] {
            const TypeInfo& element = TypeInfoOf<E>();
            auto type =
                std::make_unique<TypeInfo>("Ref<" + element.Name() + ">", TypeKind::Ref, typeid(C), sizeof(C));
            type->SetElement(&element);
            auto& ops = type->MutableOps();
            ops.getRef = [](const void* c) -> Object* { return static_cast<const C*>(c)->Get(); };
            // The dynamic cast checks the target at run time: an Object that is not an E turns
            // into a null E*, and the reference is built from that null and not from a mistyped
            // pointer.
            ops.setRef = [](void* c, Object* target) {
                *static_cast<C*>(c) = target == nullptr ? C() : C(dynamic_cast<E*>(target));
            };
            type->SetCopy(&detail::CopyAssign<C>);
            return std::cref(detail::Intern(std::move(type)));
        }();
        return info;
    }
};

template <typename E>
struct TypeOf<std::shared_ptr<E>> {
    using C = std::shared_ptr<E>;
    static const TypeInfo& Get() {
        static const TypeInfo& info = [] {
            const TypeInfo& element = TypeInfoOf<E>();
            auto type = std::make_unique<TypeInfo>("Pointer<" + element.Name() + ">", TypeKind::Pointer,
                                                   typeid(C), sizeof(C));
            type->SetElement(&element);
            auto& ops = type->MutableOps();
            // Gives the address of the E part of the record, which for a derived record need not
            // be where the whole record starts; `getDynamic` gives the latter.
            ops.getPointer = [](const void* c) -> void* {
                return const_cast<std::remove_const_t<E>*>(static_cast<const C*>(c)->get());
            };
            // For a polymorphic E, typeid looks at the object itself, so a pointer to Shape
            // holding a Circle looks up Circle. Otherwise the object carries no type information
            // and E is the answer. The null test comes first because typeid on a dereferenced null
            // pointer throws.
            ops.dynamicType = [](const void* c) -> const TypeInfo* {
                const E* value = static_cast<const C*>(c)->get();
                if (value == nullptr) {
                    return nullptr;
                }
                if constexpr (std::is_polymorphic_v<E>) {
                    return TypeRegistry::Get().Find(std::type_index(typeid(*value)));
                } else {
                    return &TypeInfoOf<E>();
                }
            };
            // Casting to void dynamically yields the start of the most derived object. If E is a
            // second base 8 bytes into a record at 0x1000, `getPointer` returns 0x1008 and this
            // returns 0x1000, the address that fits the description from `dynamicType`. Null stays
            // null.
            ops.getDynamic = [](const void* c) -> void* {
                const E* value = static_cast<const C*>(c)->get();
                if constexpr (std::is_polymorphic_v<E>) {
                    return const_cast<void*>(dynamic_cast<const void*>(value));
                } else {
                    return const_cast<std::remove_const_t<E>*>(value);
                }
            };
            // Uses the aliasing constructor: the result shares ownership with `record` but points
            // at `asElement`. The record is thus destroyed as the type it was created with, even
            // if E has no virtual destructor. `asElement` must be the address of the E inside
            // `record`, already adjusted by the caller.
            ops.setPointer = [](void* c, std::shared_ptr<void> record, void* asElement) {
                *static_cast<C*>(c) = C(std::move(record), static_cast<E*>(asElement));
            };
            // Copying assigns the shared_ptr, so afterwards both sides share one record; the
            // record itself is not cloned.
            type->SetCopy(&detail::CopyAssign<C>);
            return std::cref(detail::Intern(std::move(type)));
        }();
        return info;
    }
};

/// Describes the fields and methods of T inside its ORVO_REGISTER block.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& type) : _type(type) {}

    /// An authored field, in declaration order.
    template <typename M>
    TypeBuilder& Field(std::string name, M T::* member) {
        FieldInfo field;
        field.name = std::move(name);
        field.declaringType = &_type;
        if constexpr (requires { typename M::OrvoWrappedValue; }) {
            // A wrapper declares `using OrvoWrappedValue = V;` and `V& OrvoWrapped();`.
            field.type = &TypeInfoOf<typename M::OrvoWrappedValue>();
            // OrvoWrapped() must return a reference to storage inside the wrapper, because its
            // address is passed on after the call has ended.
            field.address = [member](void* object) -> void* {
                return &(static_cast<T*>(object)->*member).OrvoWrapped();
            };
            field.wrapperType = &TypeInfoOf<M>();
            field.wrapperAddress = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        } else {
            field.type = &TypeInfoOf<M>();
            // `object` must be the address of a T. A cast from void* cannot adjust for
            // inheritance, so an instance of a derived type has to be converted to declaringType
            // first.
            field.address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        }
        _type.AddField(std::move(field));
        return *this;
    }

    /// A method callable by name; arguments are bool, int, float or std::string.
    template <typename R, typename... Args>
    TypeBuilder& Method(std::string name, R (T::*method)(Args...)) {
        // Parameter types are stored without reference and const, so `const std::string&` is
        // listed as std::string. The pointer type accepts non-const methods only.
        MethodInfo info;
        info.name = std::move(name);
        (info.parameters.push_back(&TypeInfoOf<std::decay_t<Args>>()), ...);
        info.invoke = [method](void* object, const std::vector<std::any>& arguments) -> std::any {
            // The count is checked before the call because Invoke indexes the vector without
            // bounds checks.
            if (arguments.size() != sizeof...(Args)) {
                throw TypeError(fmt::format("{} arguments given where {} are expected", arguments.size(),
                                            sizeof...(Args)));
            }
            return Invoke(static_cast<T*>(object), method, arguments, std::index_sequence_for<Args...>{});
        };
        _type.AddMethod(std::move(info));
        return *this;
    }

private:
    template <typename A>
    static std::decay_t<A> Argument(const std::any& value) {
        using D = std::decay_t<A>;
        // The pointer form of any_cast returns null on a mismatch instead of throwing, which lets
        // the conversions below be tried in turn.
        if (const D* exact = std::any_cast<D>(&value)) {
            return *exact;
        }
        // Numbers convert freely between each other, with the usual C++ loss: a double 2.9 passed
        // for an int arrives as 2, and true passed for a float as 1.0. Other types, strings and
        // enums among them, must match exactly or the call ends in TypeError.
        if constexpr (std::is_arithmetic_v<D>) {
            if (const auto* i = std::any_cast<std::int64_t>(&value)) return static_cast<D>(*i);
            if (const auto* i = std::any_cast<int>(&value)) return static_cast<D>(*i);
            if (const auto* f = std::any_cast<double>(&value)) return static_cast<D>(*f);
            if (const auto* f = std::any_cast<float>(&value)) return static_cast<D>(*f);
            if (const auto* b = std::any_cast<bool>(&value)) return static_cast<D>(*b);
        }
        throw TypeError("argument of the wrong type: " + TypeNameOf<D>() + " expected");
    }

    template <typename R, typename... Args, std::size_t... I>
    static std::any Invoke(T* object, R (T::*method)(Args...), const std::vector<std::any>& arguments,
                           std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (object->*method)(Argument<Args>(arguments[I])...);
            return {};
        } else {
            // std::any stores a decayed copy, so a method returning a reference gives the caller a
            // snapshot of the value.
            return std::any((object->*method)(Argument<Args>(arguments[I])...));
        }
    }

    TypeInfo& _type;
};

namespace detail {

// Split into two specialisations so that just one alias is ever named: Objects declare Super and
// records declare OrvoSuper, and naming the one that is absent would not compile.
template <typename T, bool IsObject = kIsObject<T>>
struct SuperOfImpl {
    using Type = typename T::OrvoSuper;
};
template <typename T>
struct SuperOfImpl<T, true> {
    using Type = typename T::Super;
};
template <typename T>
using SuperOf = typename SuperOfImpl<T>::Type;

/// Holds a class's description. The description exists before its fields are described, so a record
/// may hold a list of itself.
template <typename T>
class ClassSlot {
public:
    explicit ClassSlot(const char* name) {
        auto type = std::make_unique<TypeInfo>(name, TypeKind::Class, typeid(T), sizeof(T));
        using B = SuperOf<T>;
        // A record without a base has void here and keeps a null base and no conversion.
        if constexpr (!std::is_void_v<B>) {
            // Asking for the base's description creates it on the spot, so the order in which
            // source files initialise does not matter.
            type->SetBase(&TypeInfoOf<B>());
            // The step through T* lets the compiler shift the address when B does not lie at the
            // start of T; a direct cast from void* to B* would keep the address unchanged.
            type->SetToBase([](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        }
        if constexpr (kIsObject<T>) {
            type->SetIsObject(true);
            // A class without a public default constructor gets no factory either, so IsAbstract()
            // is true for it just as for a class with pure virtual methods.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                type->SetMakeObject([]() -> std::shared_ptr<Object> { return std::make_shared<T>(); });
            }
        } else {
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                type->SetMakeValue(&MakeDefault<T>);
            }
            if constexpr (std::is_copy_assignable_v<T>) {
                type->SetCopy(&CopyAssign<T>);
            }
        }
        // Taken before the move, because Intern returns a const reference and the builder still
        // has to add fields and methods.
        _type = type.get();
        Intern(std::move(type));
    }

    const TypeInfo& Get() {
        if (!_described) {
            // Set before describing: when a field's type leads back to T, the nested call returns
            // the address of the unfinished description and does not start OrvoDescribe again.
            // Code running inside OrvoDescribe may therefore see a field list that is still
            // growing.
            _described = true;
            TypeBuilder<T> builder(*_type);
            T::OrvoDescribe(builder);
        }
        return *_type;
    }

private:
    // Not owned: ownership went to Intern, and the slot only keeps access for describing.
    TypeInfo* _type = nullptr;
    bool _described = false;
};

}  // namespace detail

}  // namespace orvo

/// In the class body of an Object type (Scene objects, components, behaviours).
#define ORVO_TYPE(NAME, BASE)                                                                  \
public:                                                                                        \
    using Super = BASE;                                                                        \
    static const ::orvo::TypeInfo& StaticType();                                               \
    const ::orvo::TypeInfo& GetType() const override { return StaticType(); }                  \
    static void OrvoDescribe(::orvo::TypeBuilder<NAME>& type);                                 \
                                                                                               \
private:

/// In the class body of a value type (record). ORVO_STRUCT_DERIVED when it extends another record.
#define ORVO_STRUCT(NAME)                                                                      \
public:                                                                                        \
    using OrvoSuper = void;                                                                    \
    static const ::orvo::TypeInfo& StaticType();                                               \
    static void OrvoDescribe(::orvo::TypeBuilder<NAME>& type);

// BASE needs a description of its own, since ClassSlot asks for it. StaticType is declared anew
// here to hide the inherited one, which would report the derived record as BASE.
#define ORVO_STRUCT_DERIVED(NAME, BASE)                                                        \
public:                                                                                        \
    using OrvoSuper = BASE;                                                                    \
    static const ::orvo::TypeInfo& StaticType();                                               \
    static void OrvoDescribe(::orvo::TypeBuilder<NAME>& type);

/// Next to an enumeration's declaration, in the same namespace.
#define ORVO_ENUM(NAME, ...) BOOST_DESCRIBE_ENUM(NAME, __VA_ARGS__)
/// Inside a class, for an enumeration declared in it.
#define ORVO_NESTED_ENUM(NAME, ...) BOOST_DESCRIBE_NESTED_ENUM(NAME, __VA_ARGS__)

#define ORVO_CONCAT_INNER(A, B) A##B
#define ORVO_CONCAT(A, B) ORVO_CONCAT_INNER(A, B)

/// In the type's own .cpp, inside its namespace, followed by the description block.
#define ORVO_REGISTER(NAME)                                                                    \
    const ::orvo::TypeInfo& NAME::StaticType() {                                               \
        static ::orvo::detail::ClassSlot<NAME> slot(#NAME);                                    \
        return slot.Get();                                                                     \
    }                                                                                          \
    namespace {                                                                                \
    [[maybe_unused]] const ::orvo::TypeInfo& ORVO_CONCAT(orvoRegistered_, __LINE__) =          \
        NAME::StaticType();                                                                    \
    }                                                                                          \
    void NAME::OrvoDescribe([[maybe_unused]] ::orvo::TypeBuilder<NAME>& type)
