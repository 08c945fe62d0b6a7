/*
 * Ties the footballer records to the names they are known by outside C++: each registration block
 * pairs a name string with a member pointer, and the wire lines at the end pair a class with a
 * type name and "Orvo.Shared". The strings stand apart from the C++ identifiers, so renaming a
 * member alone leaves its registered name as it was. Records point at one another by string id,
 * not by pointer, and nothing here resolves those ids.
 */
#include "metagame/model/configs/character_configs.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

// CharacterStatsId, CharacterUpgradeId and the entries of GoalCelebrationOverrideIDs are ids of
// other records, which ConfigValidation looks up by class.
ORVO_REGISTER(CharacterConfig) {
    type.Field("Type", &CharacterConfig::Type)
        .Field("Rarity", &CharacterConfig::Rarity)
        .Field("AbilityId", &CharacterConfig::AbilityId)
        .Field("CharacterStatsId", &CharacterConfig::CharacterStatsId)
        .Field("CharacterUpgradeId", &CharacterConfig::CharacterUpgradeId)
        .Field("CharacterCountry", &CharacterConfig::CharacterCountry)
        .Field("CharacterFrontendPrefabAddressableAssetName",
               &CharacterConfig::CharacterFrontendPrefabAddressableAssetName)
        .Field("CharacterNameLocalizedTextId", &CharacterConfig::CharacterNameLocalizedTextId)
        .Field("CharacterDescLocalizedTextId", &CharacterConfig::CharacterDescLocalizedTextId)
        .Field("AbilityNameLocalizedTextId", &CharacterConfig::AbilityNameLocalizedTextId)
        .Field("AbilityDescLocalizedTextId", &CharacterConfig::AbilityDescLocalizedTextId)
        .Field("GoalCelebrationOverrideIDs", &CharacterConfig::GoalCelebrationOverrideIDs);
}
// A row without an id of its own, kept inside a CharacterStatsConfig. Pass and Passing are two
// separate fields, so neither name can stand in for the other.
ORVO_REGISTER(CharacterStats) {
    type.Field("Level", &CharacterStats::Level)
        .Field("Attack", &CharacterStats::Attack)
        .Field("Speed", &CharacterStats::Speed)
        .Field("Defence", &CharacterStats::Defence)
        .Field("Pass", &CharacterStats::Pass)
        .Field("Skill", &CharacterStats::Skill)
        .Field("Diving", &CharacterStats::Diving)
        .Field("Handling", &CharacterStats::Handling)
        .Field("Passing", &CharacterStats::Passing)
        .Field("Recovery", &CharacterStats::Recovery)
        .Field("Health", &CharacterStats::Health);
}
ORVO_REGISTER(CharacterStatsConfig) {
    type.Field("CharacterStats", &CharacterStatsConfig::CharacterStats);
}
// BaseCost holds Items with ids, while ShardsCost is a bare count; the validator's item check
// therefore runs over BaseCost alone.
ORVO_REGISTER(UpgradeLevelCostConfig) {
    type.Field("Level", &UpgradeLevelCostConfig::Level)
        .Field("BaseCost", &UpgradeLevelCostConfig::BaseCost)
        .Field("ShardsCost", &UpgradeLevelCostConfig::ShardsCost);
}
// Footballers may share one table. Validation walks it once per footballer that names it, so a bad
// cost shared by three of them is reported three times.
ORVO_REGISTER(CharacterUpgradeCostConfig) {
    type.Field("UpgradeCostTable", &CharacterUpgradeCostConfig::UpgradeCostTable);
}
ORVO_REGISTER(CharacterShardsConfig) {
    type.Field("CharacterId", &CharacterShardsConfig::CharacterId);
}
// Derives straight from ConfigEntityBase, not from UnlockableContentConfig, which is why the
// validator's item check has to name this class separately.
ORVO_REGISTER(CharacterSkinConfig) {
    type.Field("CharacterId", &CharacterSkinConfig::CharacterId)
        .Field("SkinNameLocalizedTextId", &CharacterSkinConfig::SkinNameLocalizedTextId)
        .Field("Rarity", &CharacterSkinConfig::Rarity)
        .Field("IconNameId", &CharacterSkinConfig::IconNameId)
        .Field("SkinAddressableAssetName", &CharacterSkinConfig::SkinAddressableAssetName)
        .Field("FootballerSkinAddressableAssetName",
               &CharacterSkinConfig::FootballerSkinAddressableAssetName);
}
// Not among the classes the validator accepts as items, so a reward that names boots is reported.
ORVO_REGISTER(CharacterShoesConfig) {
    type.Field("CharacterId", &CharacterShoesConfig::CharacterId)
        .Field("ShoesNameLocalizedTextId", &CharacterShoesConfig::ShoesNameLocalizedTextId)
        .Field("Rarity", &CharacterShoesConfig::Rarity)
        .Field("IconNameId", &CharacterShoesConfig::IconNameId);
}
// Validation finds this record by its id, the rarity's enum name, and not by the CharacterRarity
// field.
ORVO_REGISTER(CharacterRarityToTeamPointCostConfig) {
    type.Field("CharacterRarity", &CharacterRarityToTeamPointCostConfig::CharacterRarity)
        .Field("TeamPointCost", &CharacterRarityToTeamPointCostConfig::TeamPointCost);
}
// Rewards is a MetagameReward, whose own Rewards list holds the items.
ORVO_REGISTER(FootballerCollectionConfig) {
    type.Field("Order", &FootballerCollectionConfig::Order)
        .Field("Title", &FootballerCollectionConfig::Title)
        .Field("FootballerIds", &FootballerCollectionConfig::FootballerIds)
        .Field("Rewards", &FootballerCollectionConfig::Rewards);
}
ORVO_REGISTER(GoalCelebrationOverrideConfig) {
    type.Field("OriginalCelebrationID", &GoalCelebrationOverrideConfig::OriginalCelebrationID)
        .Field("AnimationAssetID", &GoalCelebrationOverrideConfig::AnimationAssetID);
}

// The nested rows, CharacterStats and UpgradeLevelCostConfig, have wire names too, not just the
// records with ids.
ORVO_WIRE_TYPE(CharacterConfig, "CharacterConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(CharacterStats, "CharacterStats", "Orvo.Shared")
ORVO_WIRE_TYPE(CharacterStatsConfig, "CharacterStatsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(UpgradeLevelCostConfig, "UpgradeLevelCostConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(CharacterUpgradeCostConfig, "CharacterUpgradeCostConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(CharacterShardsConfig, "CharacterShardsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(CharacterSkinConfig, "CharacterSkinConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(CharacterShoesConfig, "CharacterShoesConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(CharacterRarityToTeamPointCostConfig, "CharacterRarityToTeamPointCostConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(FootballerCollectionConfig, "FootballerCollectionConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(GoalCelebrationOverrideConfig, "GoalCelebrationOverrideConfig", "Orvo.Shared")

}  // namespace orvo
