// The type registry: one description per type, used by content loading, template copying, the wire codec,
// networked state layout and calls by name.
//
//   // foo.h
//   class Foo : public Behaviour { ... ORVO_TYPE(Foo, Behaviour); };
//   // foo.cpp
//   ORVO_REGISTER(Foo) {
//       type.Field("speed", &Foo::_speed);
//       type.Method("Kick", &Foo::Kick);
//   }
//
// Value types (records, not Objects) use ORVO_STRUCT(Name) in the class and ORVO_REGISTER in the .cpp.
// Enumerations are described with ORVO_ENUM(Name, Enumerators...) next to their declaration.
#pragma once
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/type_name.h"

namespace orvo {

class Object;
class TypeInfo;

enum class TypeKind {
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Class,    // a registered class or struct with fields
    List,     // std::vector<T>
    Map,      // std::map<std::string, T> or std::unordered_map<std::string, T>
    Optional, // std::optional<T>
    Ref,      // Ref<T> to an Object
    Pointer,  // std::shared_ptr<T> owning a record whose dynamic type may derive from T
    Opaque,   // known by name only: cannot be authored or serialised
};

/// Thrown for every misuse of a description: unknown type, field or method, wrong argument.
class TypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    std::function<void*(void* object)> address;  // the field inside an instance of the declaring type

    void* In(void* object) const { return address(object); }
    const void* In(const void* object) const { return address(const_cast<void*>(object)); }
    const TypeInfo* declaringType = nullptr;
    /// Set when the member is a wrapper around its value (a networked property, say): the wrapper's own
    /// description and address. `type` and `address` then describe the wrapped value, so content loading
    /// and template copying see a plain value.
    const TypeInfo* wrapperType = nullptr;
    std::function<void*(void* object)> wrapperAddress;
};

/// A method callable by name with string, bool, int and float arguments.
struct MethodInfo {
    std::string name;
    std::vector<const TypeInfo*> parameters;
    std::function<std::any(void* object, const std::vector<std::any>& arguments)> invoke;
};

struct EnumeratorInfo {
    std::string name;
    std::int64_t value = 0;
};

class TypeInfo {
public:
    TypeInfo(std::string name, TypeKind kind, std::type_index cppType, std::size_t size);

    const std::string& Name() const { return _name; }
    TypeKind Kind() const { return _kind; }
    std::type_index CppType() const { return _cppType; }
    std::size_t Size() const { return _size; }

    // Classes
    const TypeInfo* Base() const { return _base; }
    bool IsObject() const { return _isObject; }
    bool DerivesFrom(const TypeInfo& other) const;
    bool IsAbstract() const { return !_make && !_makeShared; }
    /// Own fields after every base's, in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;  // searches bases too
    const MethodInfo* FindMethod(std::string_view name) const;
    /// A new Object of this type (throws TypeError when abstract or not an Object type).
    std::shared_ptr<Object> MakeObject() const;
    /// A new value of this type in an any-typed box (records); throws when abstract.
    std::shared_ptr<void> MakeValue() const;
    /// Copies the whole value from `from` to `to` (both of this type) with its copy assignment.
    void CopyValue(const void* from, void* to) const;
    /// Converts a pointer to an instance of this type into a pointer to its base `target` (null if unrelated).
    void* UpcastTo(void* instance, const TypeInfo& target) const;

    // Enums
    const std::vector<EnumeratorInfo>& Enumerators() const { return _enumerators; }
    std::string_view EnumeratorName(std::int64_t value) const;  // empty when unknown
    std::optional<std::int64_t> EnumeratorValue(std::string_view name) const;
    std::int64_t ReadEnum(const void* value) const;
    void WriteEnum(void* value, std::int64_t raw) const;

    // Containers (List, Map, Optional, Ref)
    const TypeInfo* Element() const { return _element; }
    struct ContainerOps {
        std::size_t (*size)(const void* container) = nullptr;
        void (*clear)(void* container) = nullptr;
        void* (*append)(void* container) = nullptr;                       // List: new default element
        void* (*at)(void* container, std::size_t index) = nullptr;        // List
        void* (*insert)(void* container, const std::string& key) = nullptr;  // Map: default value for key
        void (*forEach)(void* container, const std::function<void(const std::string&, void*)>& visit) = nullptr;
        bool (*hasValue)(const void* optional) = nullptr;                 // Optional
        void* (*emplace)(void* optional) = nullptr;                       // Optional
        void (*reset)(void* optional) = nullptr;                          // Optional
        void* (*value)(void* optional) = nullptr;                         // Optional: the held value or null
        Object* (*getRef)(const void* ref) = nullptr;                     // Ref
        void (*setRef)(void* ref, Object* target) = nullptr;              // Ref
        void* (*getPointer)(const void* pointer) = nullptr;               // Pointer: the record or null
        const TypeInfo* (*dynamicType)(const void* pointer) = nullptr;    // Pointer: its registered type
        void* (*getDynamic)(const void* pointer) = nullptr;  // Pointer: the whole record, as dynamicType sees it
        void (*setPointer)(void* pointer, std::shared_ptr<void> record, void* asElement) = nullptr;
    };
    const ContainerOps& Ops() const { return _ops; }

    // Registration (TypeBuilder and the ORVO_ macros use these)
    void SetBase(const TypeInfo* base) { _base = base; }
    void SetIsObject(bool isObject) { _isObject = isObject; }
    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);
    void AddEnumerator(EnumeratorInfo enumerator) { _enumerators.push_back(std::move(enumerator)); }
    void SetElement(const TypeInfo* element) { _element = element; }
    ContainerOps& MutableOps() { return _ops; }
    void SetMakeObject(std::shared_ptr<Object> (*make)()) { _make = make; }
    void SetMakeValue(std::shared_ptr<void> (*make)()) { _makeShared = make; }
    void SetEnumAccess(std::int64_t (*read)(const void*), void (*write)(void*, std::int64_t)) {
        _readEnum = read;
        _writeEnum = write;
    }
    void SetCopy(void (*copy)(const void*, void*)) { _copy = copy; }
    void SetToBase(void* (*toBase)(void*)) { _toBase = toBase; }

    /// A layout another layer derives from this description on first use and keeps for the life of the
    /// program (networked state keeps its word plan here, so a copy finds it without a lookup). Set once,
    /// never cleared: a description does not change once its values are in use.
    const void* DerivedLayout() const { return _derivedLayout.load(std::memory_order_acquire); }
    void SetDerivedLayout(const void* layout) const { _derivedLayout.store(layout, std::memory_order_release); }

private:
    std::string _name;
    TypeKind _kind;
    std::type_index _cppType;
    std::size_t _size;
    const TypeInfo* _base = nullptr;
    bool _isObject = false;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    std::vector<EnumeratorInfo> _enumerators;
    const TypeInfo* _element = nullptr;
    ContainerOps _ops;
    std::shared_ptr<Object> (*_make)() = nullptr;
    std::shared_ptr<void> (*_makeShared)() = nullptr;
    std::int64_t (*_readEnum)(const void*) = nullptr;
    void (*_writeEnum)(void*, std::int64_t) = nullptr;
    void (*_copy)(const void*, void*) = nullptr;
    void* (*_toBase)(void*) = nullptr;
    mutable std::atomic<const void*> _derivedLayout{nullptr};
};

/// Every registered type by name and by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// Throws TypeError naming the type when it is not registered.
    const TypeInfo& Require(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

    void Add(const TypeInfo& type);

private:
    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::map<std::type_index, const TypeInfo*> _byType;
};

template <typename T>
struct TypeOf;  // TypeOf<T>::Get() -> const TypeInfo&; specialised below and by the macros

/// The description of T: primitives, glm vectors, containers, enums and registered classes.
template <typename T>
const TypeInfo& TypeInfoOf() {
    return TypeOf<std::remove_cv_t<T>>::Get();
}

}  // namespace orvo

#include "engine/core/type_info_detail.h"
