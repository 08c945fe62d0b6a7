/*
 * Rewrites type names that use the server's core module to the client's, then looks the result up
 * in the WireTypes table. Names from other modules go to the lookup unchanged.
 */
#include "foundation/serialization/metagame_server_compatible_serialization_binder.h"

namespace orvo {

WireName MetagameServerCompatibleSerializationBinder::Map(std::string_view module,
                                                          std::string_view typeName) {
    if (module != kServerCoreModule) {
        return {std::string(typeName), std::string(module)};
    }
    std::string mapped;
    mapped.reserve(typeName.size());
    for (std::size_t at = 0; at < typeName.size();) {
        // Generic arguments carry module names inside the type name, so these are replaced too.
        // Near the end substr yields a shorter piece, which cannot match.
        if (typeName.substr(at, kServerCoreModule.size()) == kServerCoreModule) {
            mapped += kClientCoreModule;
            at += kServerCoreModule.size();
        } else {
            mapped += typeName[at++];
        }
    }
    return {std::move(mapped), std::string(kClientCoreModule)};
}

const TypeInfo* MetagameServerCompatibleSerializationBinder::BindToType(std::string_view module,
                                                                        std::string_view typeName) {
    return WireTypes::Find(Map(module, typeName));
}

}  // namespace orvo
