// Which networked template a footballer is spawned from, by its character's ability id (and the
// goalkeeper by the id "Goalkeeper"); designer data in settings "Singleton/AbilityIdPrefabMappings".
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/network_runner.h"
#include "foundation/singletons/scriptable_object_singleton.h"

namespace orvo {

struct AbilityIdPrefabMapping {
    std::string AbilityId;
    std::string Template;  // content path of the networked template
    ORVO_STRUCT(AbilityIdPrefabMapping)
};

class AbilityIdPrefabMappings : public ScriptableObjectSingleton<AbilityIdPrefabMappings> {
public:
    static constexpr std::string_view GoalkeeperAbilityId = "Goalkeeper";

    std::vector<AbilityIdPrefabMapping> _mappings;

    /// The template of the first mapping whose id equals `abilityId` exactly; the empty reference when
    /// none does.
    NetworkPrefabRef GetNetworkPrefabRef(std::string_view abilityId) const;
    /// Every mapped template into `table` (both ends of a match need them).
    void RegisterTemplates(NetworkPrefabTable& table) const;
    /// The asset, or an empty mapping when the content holds none.
    static const AbilityIdPrefabMappings& Get();

    ORVO_TYPE(AbilityIdPrefabMappings, Object);
};

}  // namespace orvo
