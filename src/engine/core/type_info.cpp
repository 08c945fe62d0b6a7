/*
 * Describes C++ types at run time: finds fields, methods and enumerators by name, and creates,
 * copies and upcasts values through stored function pointers. A TypeInfo points to its base, and
 * member lookups walk that chain from the type itself upwards. Descriptions enter through
 * detail::Intern, which owns them and adds them to the one TypeRegistry, where they are found by
 * name or by C++ type. The registry holds plain pointers, so a description must outlive its entry.
 * Requests that a type cannot meet throw TypeError, while plain lookups return null or an empty
 * result.
 */
#include "engine/core/type_info.h"

#include "engine/core/object.h"

namespace orvo {

TypeInfo::TypeInfo(std::string name, TypeKind kind, std::type_index cppType, std::size_t size)
    : _name(std::move(name)), _kind(kind), _cppType(cppType), _size(size) {}

// Compares addresses, not names, which works because Intern keeps one description per C++ type. A
// type counts as deriving from itself.
bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

// Recursion puts the base's fields first: a base with a and b under a type with c gives a, b, c.
// The pointers refer to the types' own stored fields, not to copies.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> fields = _base != nullptr ? _base->AllFields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& field : _fields) {
        fields.push_back(&field);
    }
    return fields;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
        for (const FieldInfo& field : type->_fields) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

// The nearest type wins, so a method hides one of the same name in a base. AddMethod accepts
// repeated names; within one type the first added is found.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->_base) {
        for (const MethodInfo& method : type->_methods) {
            if (method.name == name) {
                return &method;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<Object> TypeInfo::MakeObject() const {
    if (_make == nullptr) {
        throw TypeError("The type " + _name + " cannot be made from data: it is abstract or not an object type.");
    }
    return _make();
}

std::shared_ptr<void> TypeInfo::MakeValue() const {
    if (_makeShared == nullptr) {
        throw TypeError("The type " + _name + " cannot be made from data: it is abstract.");
    }
    return _makeShared();
}

// Both pointers are untyped and must refer to live values of exactly this type; only the presence
// of a copy function is checked.
void TypeInfo::CopyValue(const void* from, void* to) const {
    if (_copy == nullptr) {
        throw TypeError("The type " + _name + " cannot be copied.");
    }
    _copy(from, to);
}

// A base part may sit at another address than the whole object, so the pointer is adjusted at each
// step. From C through B to A, C's _toBase runs first, then B's on its result. Asking for the type
// itself returns the pointer unchanged; a target outside the chain gives null.
void* TypeInfo::UpcastTo(void* instance, const TypeInfo& target) const {
    const TypeInfo* type = this;
    while (type != nullptr && type != &target) {
        if (type->_toBase == nullptr) {
            return nullptr;
        }
        instance = type->_toBase(instance);
        type = type->_base;
    }
    return type == &target ? instance : nullptr;
}

// When two enumerators share a value, the one listed first gives the name. An unlisted value gives
// an empty view.
std::string_view TypeInfo::EnumeratorName(std::int64_t value) const {
    for (const EnumeratorInfo& e : _enumerators) {
        if (e.value == value) {
            return e.name;
        }
    }
    return {};
}

// Any integer, 0 and -1 included, may be a real enumerator value, so an unknown name needs the
// separate nullopt.
std::optional<std::int64_t> TypeInfo::EnumeratorValue(std::string_view name) const {
    for (const EnumeratorInfo& e : _enumerators) {
        if (e.name == name) {
            return e.value;
        }
    }
    return std::nullopt;
}

std::int64_t TypeInfo::ReadEnum(const void* value) const { return _readEnum(value); }

void TypeInfo::WriteEnum(void* value, std::int64_t raw) const { _writeEnum(value, raw); }

void TypeInfo::AddField(FieldInfo field) {
    // FindField searches the bases too, so reusing an inherited name is also refused. A base has
    // to be linked before this call for its fields to be seen.
    if (FindField(field.name) != nullptr) {
        throw TypeError("The field " + field.name + " is described twice in " + _name + ".");
    }
    _fields.push_back(std::move(field));
}

void TypeInfo::AddMethod(MethodInfo method) { _methods.push_back(std::move(method)); }

// Built on first use, so code running during static initialization in other source files can
// already register types.
TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it != _byName.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it != _byType.end() ? it->second : nullptr;
}

const TypeInfo& TypeRegistry::Require(std::string_view name) const {
    const TypeInfo* type = Find(name);
    if (type == nullptr) {
        throw TypeError("Unknown type " + std::string(name) + ".");
    }
    return *type;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : _byName) {
        all.push_back(type);
    }
    return all;
}

void TypeRegistry::Add(const TypeInfo& type) {
    // emplace leaves an existing entry alone. Adding the same description again therefore changes
    // nothing, while a different one under that name throws before _byType is touched.
    auto [it, added] = _byName.emplace(type.Name(), &type);
    if (!added && it->second != &type) {
        throw TypeError("Two types are registered under the name " + type.Name() + ".");
    }
    _byType.emplace(type.CppType(), &type);
}

namespace detail {

const TypeInfo& Intern(std::unique_ptr<TypeInfo> info) {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<TypeInfo>> kept;
    // Held across both lookup and insertion, so two threads interning the same C++ type get one
    // description; the later one's copy is discarded.
    std::lock_guard lock(mutex);
    if (const TypeInfo* existing = TypeRegistry::Get().Find(info->CppType())) {
        return *existing;
    }
    TypeRegistry::Get().Add(*info);
    // Moving the unique_ptr, or growing the vector, leaves the TypeInfo where it is, so the
    // address just registered stays valid.
    kept.push_back(std::move(info));
    return *kept.back();
}

}  // namespace detail

// The lambda returns std::cref because a plain return would deduce a value type and copy the
// TypeInfo instead of referring to the interned one.
#define ORVO_DEFINE_PRIMITIVE(T, NAME, KIND)                                                     \
    const TypeInfo& TypeOf<T>::Get() {                                                            \
        static const TypeInfo& info = [] {                                                       \
            auto type = std::make_unique<TypeInfo>(NAME, TypeKind::KIND, typeid(T), sizeof(T));  \
            type->SetCopy(&detail::CopyAssign<T>);                                               \
            type->SetMakeValue(&detail::MakeDefault<T>);                                         \
            return std::cref(detail::Intern(std::move(type)));                                   \
        }();                                                                                     \
        return info;                                                                             \
    }
// The quoted names are registry keys and must differ from those of all other registered types, or
// Add throws.
ORVO_DEFINE_PRIMITIVE(bool, "bool", Bool)
ORVO_DEFINE_PRIMITIVE(std::int8_t, "int8", Int8)
ORVO_DEFINE_PRIMITIVE(std::uint8_t, "uint8", UInt8)
ORVO_DEFINE_PRIMITIVE(std::int16_t, "int16", Int16)
ORVO_DEFINE_PRIMITIVE(std::uint16_t, "uint16", UInt16)
ORVO_DEFINE_PRIMITIVE(std::int32_t, "int32", Int32)
ORVO_DEFINE_PRIMITIVE(std::uint32_t, "uint32", UInt32)
ORVO_DEFINE_PRIMITIVE(std::int64_t, "int64", Int64)
ORVO_DEFINE_PRIMITIVE(std::uint64_t, "uint64", UInt64)
ORVO_DEFINE_PRIMITIVE(float, "float", Float)
ORVO_DEFINE_PRIMITIVE(double, "double", Double)
ORVO_DEFINE_PRIMITIVE(std::string, "string", String)
ORVO_DEFINE_PRIMITIVE(glm::vec2, "Vector2", Vec2)
ORVO_DEFINE_PRIMITIVE(glm::vec3, "Vector3", Vec3)
ORVO_DEFINE_PRIMITIVE(glm::vec4, "Vector4", Vec4)
ORVO_DEFINE_PRIMITIVE(glm::quat, "Quaternion", Quat)
#undef ORVO_DEFINE_PRIMITIVE

const TypeInfo& Object::GetType() const { return StaticType(); }

ORVO_REGISTER(Object) {}

}  // namespace orvo
