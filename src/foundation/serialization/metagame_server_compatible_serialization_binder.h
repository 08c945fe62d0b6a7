// Lets the client read type names written by the server's runtime, which declares the core types under
// another module name.
#pragma once
#include <string_view>

#include "foundation/serialization/wire_types.h"

namespace orvo {

class MetagameServerCompatibleSerializationBinder {
public:
    static constexpr std::string_view kServerCoreModule = "System.Private.CoreLib";
    static constexpr std::string_view kClientCoreModule = kCoreModule;

    /// The name as this client declares it: when `module` is exactly the server's core module, every
    /// occurrence of it inside `typeName` and the module itself become the client's; any other pair passes
    /// unchanged.
    static WireName Map(std::string_view module, std::string_view typeName);

    /// The registered record that the mapped pair names, or null when it names none.
    static const TypeInfo* BindToType(std::string_view module, std::string_view typeName);
};

}  // namespace orvo
