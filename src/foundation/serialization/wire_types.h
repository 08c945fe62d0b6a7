// The names under which records travel on the wire: "Full.Name, Module". Records register theirs in their own
// .cpp with ORVO_WIRE_TYPE; lists, dictionaries, optionals, text and numbers are named by fixed rules.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/type_info.h"
#include "foundation/serialization/serialization_error.h"

namespace orvo {

/// A wire type name split into its two parts.
struct WireName {
    std::string fullName;  // "Orvo.Shared.Data.UserData", "System.Collections.Generic.List`1[[...]]"
    std::string module;    // "Orvo.Shared", "mscorlib"

    std::string ToString() const { return module.empty() ? fullName : fullName + ", " + module; }
    bool operator==(const WireName&) const = default;

    /// Splits at the last comma outside square brackets; blanks around both parts are dropped.
    static WireName Parse(std::string_view text);
};

/// The module name under which this client writes the system's core types.
inline constexpr std::string_view kCoreModule = "mscorlib";

class WireTypes {
public:
    /// Registers a record or enumeration under a full name and module. Throws SerializationError when either
    /// the name or the type is registered twice with a different partner.
    static void Register(const TypeInfo& type, std::string fullName, std::string module);

    /// The registered record of a wire name, or null.
    static const TypeInfo* Find(const WireName& name);
    /// The wire name of any writable type; throws SerializationError naming the type when it has none.
    static WireName NameOf(const TypeInfo& type);
    /// True for a type whose values are written as JSON scalars (text, numbers, booleans, enumerations,
    /// dates).
    static bool IsScalar(const TypeInfo& type);
};

namespace detail {
struct WireTypeRegistration {
    WireTypeRegistration(const TypeInfo& type, const char* fullName, const char* module) {
        WireTypes::Register(type, fullName, module);
    }
};
}  // namespace detail

}  // namespace orvo

/// In a record's .cpp, inside its namespace: ORVO_WIRE_TYPE(UserData, "Orvo.Shared.Data.UserData",
/// "Orvo.Shared").
#define ORVO_WIRE_TYPE(TYPE, FULL_NAME, MODULE)                                                             \
    namespace {                                                                                             \
    const ::orvo::detail::WireTypeRegistration ORVO_CONCAT(orvoWireType_,                                   \
                                                           __LINE__)(::orvo::TypeInfoOf<TYPE>(), FULL_NAME, \
                                                                     MODULE);                               \
    }
