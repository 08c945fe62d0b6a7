/*
 * Looks up a networked template by ability id in a short designer-made list, and registers the
 * same templates with a prefab table. An entry with an empty template counts as having none in
 * both places.
 */
#include "match/core/match/ability_id_prefab_mappings.h"

namespace orvo {

ORVO_REGISTER(AbilityIdPrefabMapping) {
    type.Field("AbilityId", &AbilityIdPrefabMapping::AbilityId).Field("Template", &AbilityIdPrefabMapping::Template);
}

ORVO_REGISTER(AbilityIdPrefabMappings) {
    type.Field("_mappings", &AbilityIdPrefabMappings::_mappings);
}

NetworkPrefabRef AbilityIdPrefabMappings::GetNetworkPrefabRef(std::string_view abilityId) const {
    for (const AbilityIdPrefabMapping& mapping : _mappings) {
        // The first match decides even when its template is empty: a later entry with the same id
        // is not tried.
        if (mapping.AbilityId == abilityId)
            return mapping.Template.empty() ? NetworkPrefabRef{} : NetworkPrefabRef::FromKey(mapping.Template);
    }
    return {};
}

void AbilityIdPrefabMappings::RegisterTemplates(NetworkPrefabTable& table) const {
    for (const AbilityIdPrefabMapping& mapping : _mappings) {
        if (!mapping.Template.empty())
            table.RegisterTemplate(mapping.Template);
    }
}

const AbilityIdPrefabMappings& AbilityIdPrefabMappings::Get() {
    // Static, so the returned reference stays valid when there is no asset.
    static const AbilityIdPrefabMappings empty;
    Ref<AbilityIdPrefabMappings> asset = Instance();
    return asset ? *asset : empty;
}

}  // namespace orvo
