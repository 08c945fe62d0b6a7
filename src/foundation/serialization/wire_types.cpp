/*
 * Maps types to the names they carry on the wire and back. Classes and enums get their names
 * through Register, which fills a process-wide table in both directions; scalars, dates and
 * containers have names built by rule. NameOf composes container names recursively from their
 * elements, and Find looks up the exact text that WireName::ToString gives. A class or enum other
 * than the date type must therefore be registered before NameOf is asked for it.
 */
#include "foundation/serialization/wire_types.h"

#include <shared_mutex>

#include "foundation/serialization/date_time.h"

namespace orvo {
namespace {

struct Table {
    // Guards both maps: Register takes it exclusively, while Find and NameOf share it.
    std::shared_mutex mutex;
    std::map<std::string, const TypeInfo*, std::less<>> byName;  // "Full.Name, Module"
    std::map<const TypeInfo*, WireName> byType;
};

// Built on first use, so a Register call made during static initialization finds the table ready
// whatever the order of the source files.
Table& TheTable() {
    static Table table;
    return table;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string CoreName(std::string_view fullName) {
    return std::string(fullName);
}

// The inner brackets keep an argument's own comma apart from those between arguments: a list of
// 32-bit integers is named List`1[[System.Int32, module]].
std::string GenericArgument(const TypeInfo& type) {
    return "[" + WireTypes::NameOf(type).ToString() + "]";
}

std::string_view ScalarName(TypeKind kind) {
    switch (kind) {
        case TypeKind::Bool:
            return "System.Boolean";
        case TypeKind::Int8:
            return "System.SByte";
        case TypeKind::UInt8:
            return "System.Byte";
        case TypeKind::Int16:
            return "System.Int16";
        case TypeKind::UInt16:
            return "System.UInt16";
        case TypeKind::Int32:
            return "System.Int32";
        case TypeKind::UInt32:
            return "System.UInt32";
        case TypeKind::Int64:
            return "System.Int64";
        case TypeKind::UInt64:
            return "System.UInt64";
        case TypeKind::Float:
            return "System.Single";
        case TypeKind::Double:
            return "System.Double";
        case TypeKind::String:
            return "System.String";
        default:
            return {};
    }
}

// Decides which optionals are named as System.Nullable. Strings are left out here, although
// IsScalar counts them.
bool IsValueLike(const TypeInfo& type) {
    return (!ScalarName(type.Kind()).empty() && type.Kind() != TypeKind::String) ||
           type.Kind() == TypeKind::Enum || &type == &TypeInfoOf<DateTime>();
}

}  // namespace

WireName WireName::Parse(std::string_view text) {
    int depth = 0;
    std::size_t split = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') {
            ++depth;
        } else if (text[i] == ']') {
            --depth;
        } else if (text[i] == ',' && depth == 0) {
            // The last comma outside brackets wins, so in X`1[[A, M]], N the one inside the
            // argument is passed over and the module is N. Text without such a comma yields an
            // empty module.
            split = i;
        }
    }
    if (split == std::string_view::npos) {
        return {std::string(Trim(text)), {}};
    }
    return {std::string(Trim(text.substr(0, split))), std::string(Trim(text.substr(split + 1)))};
}

void WireTypes::Register(const TypeInfo& type, std::string fullName, std::string module) {
    Table& table = TheTable();
    std::unique_lock lock(table.mutex);
    WireName name{std::move(fullName), std::move(module)};
    const std::string key = name.ToString();
    // Both conflicts are checked before either map changes, so a refused registration leaves the
    // table as it was. Repeating the same pair passes, and emplace then keeps the existing
    // entries.
    auto byName = table.byName.find(key);
    if (byName != table.byName.end() && byName->second != &type) {
        throw SerializationError("The wire type name " + key + " is registered for both " +
                                 byName->second->Name() + " and " + type.Name() + ".");
    }
    auto byType = table.byType.find(&type);
    if (byType != table.byType.end() && byType->second != name) {
        throw SerializationError("The type " + type.Name() + " is registered under two wire names, " +
                                 byType->second.ToString() + " and " + key + ".");
    }
    table.byName.emplace(key, &type);
    table.byType.emplace(&type, std::move(name));
}

const TypeInfo* WireTypes::Find(const WireName& name) {
    Table& table = TheTable();
    std::shared_lock lock(table.mutex);
    auto it = table.byName.find(name.ToString());
    return it != table.byName.end() ? it->second : nullptr;
}

bool WireTypes::IsScalar(const TypeInfo& type) {
    return !ScalarName(type.Kind()).empty() || type.Kind() == TypeKind::Enum ||
           &type == &TypeInfoOf<DateTime>();
}

WireName WireTypes::NameOf(const TypeInfo& type) {
    if (std::string_view scalar = ScalarName(type.Kind()); !scalar.empty()) {
        return {CoreName(scalar), std::string(kCoreModule)};
    }
    switch (type.Kind()) {
        case TypeKind::List:
            return {"System.Collections.Generic.List`1[" + GenericArgument(*type.Element()) + "]",
                    std::string(kCoreModule)};
        case TypeKind::Map:
            return {"System.Collections.Generic.Dictionary`2[" + GenericArgument(TypeInfoOf<std::string>()) +
                        "," + GenericArgument(*type.Element()) + "]",
                    std::string(kCoreModule)};
        case TypeKind::Optional:
            // An optional string, record or container goes by its element's plain name.
            if (IsValueLike(*type.Element())) {
                return {"System.Nullable`1[" + GenericArgument(*type.Element()) + "]",
                        std::string(kCoreModule)};
            }
            return NameOf(*type.Element());
        case TypeKind::Pointer:
            return NameOf(*type.Element());
        case TypeKind::Class:
        case TypeKind::Enum: {
            if (&type == &TypeInfoOf<DateTime>()) {
                return {"System.DateTime", std::string(kCoreModule)};
            }
            Table& table = TheTable();
            // Taken just for this lookup: the recursive calls for containers run without the lock,
            // so a thread does not take it twice. The name is copied out while the lock is held.
            std::shared_lock lock(table.mutex);
            if (auto it = table.byType.find(&type); it != table.byType.end()) {
                return it->second;
            }
            throw SerializationError("The type " + type.Name() +
                                     " has no wire name: register it with ORVO_WIRE_TYPE.");
        }
        default:
            throw SerializationError("The type " + type.Name() + " cannot be written on the wire.");
    }
}

}  // namespace orvo
