// Configuration records of the footballers: who they are, their stats per level and what levels cost.
#pragma once
#include <string>
#include <vector>

#include "foundation/configs/config_entity.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

struct CharacterConfig : ConfigEntityBase {
    PlayerType Type = PlayerType::Freestyler;
    ContentRarity Rarity = ContentRarity::Common;
    CharacterAbility AbilityId = CharacterAbility::NoAbility;
    std::string CharacterStatsId;
    std::string CharacterUpgradeId;
    std::vector<CharacterCountry> CharacterCountry;
    std::string CharacterFrontendPrefabAddressableAssetName;
    std::string CharacterNameLocalizedTextId;
    /// The biography's entry in the "Characters" table; empty: none.
    std::string CharacterDescLocalizedTextId;
    std::string AbilityNameLocalizedTextId;
    std::string AbilityDescLocalizedTextId;
    std::vector<std::string> GoalCelebrationOverrideIDs;
    ORVO_STRUCT_DERIVED(CharacterConfig, ConfigEntityBase)
};

/// One level's stats of a footballer, each 0..MaxStat.
struct CharacterStats {
    static constexpr int MaxStat = 100;
    static constexpr int NumberOfStats = 5;

    std::int32_t Level = 1;
    std::int32_t Attack = 0;
    std::int32_t Speed = 0;
    std::int32_t Defence = 0;
    std::int32_t Pass = 0;
    std::int32_t Skill = 0;
    std::int32_t Diving = 0;
    std::int32_t Handling = 0;
    std::int32_t Passing = 0;
    std::int32_t Recovery = 0;
    std::int32_t Health = 0;
    ORVO_STRUCT(CharacterStats)
};

struct CharacterStatsConfig : ConfigEntityBase {
    std::vector<CharacterStats> CharacterStats;
    ORVO_STRUCT_DERIVED(CharacterStatsConfig, ConfigEntityBase)
};

/// What reaching `Level` costs.
struct UpgradeLevelCostConfig {
    std::int32_t Level = 1;
    std::vector<Item> BaseCost;
    std::int32_t ShardsCost = 0;
    ORVO_STRUCT(UpgradeLevelCostConfig)
};

/// The last row's level is the footballer's last level.
struct CharacterUpgradeCostConfig : ConfigEntityBase {
    std::vector<UpgradeLevelCostConfig> UpgradeCostTable;
    ORVO_STRUCT_DERIVED(CharacterUpgradeCostConfig, ConfigEntityBase)
};

/// The shards item of a footballer; its id is the item id that rewards and costs carry.
struct CharacterShardsConfig : ConfigEntityBase {
    std::string CharacterId;
    ORVO_STRUCT_DERIVED(CharacterShardsConfig, ConfigEntityBase)
};

struct CharacterSkinConfig : ConfigEntityBase {
    std::string CharacterId;
    std::string SkinNameLocalizedTextId;
    ContentRarity Rarity = ContentRarity::Common;
    std::string IconNameId;
    std::string SkinAddressableAssetName;
    std::string FootballerSkinAddressableAssetName;
    ORVO_STRUCT_DERIVED(CharacterSkinConfig, ConfigEntityBase)
};

/// A pair of boots a footballer can be shown in: one footballer's, or every footballer's without a
/// `CharacterId`. Nothing grants boots yet: the footballer's information screen lists them, locked.
struct CharacterShoesConfig : ConfigEntityBase {
    std::string CharacterId;
    std::string ShoesNameLocalizedTextId;
    ContentRarity Rarity = ContentRarity::Common;
    std::string IconNameId;
    ORVO_STRUCT_DERIVED(CharacterShoesConfig, ConfigEntityBase)
};

/// Its id is the name of the rarity ("Epic").
struct CharacterRarityToTeamPointCostConfig : ConfigEntityBase {
    ContentRarity CharacterRarity = ContentRarity::Common;
    std::int32_t TeamPointCost = 0;
    ORVO_STRUCT_DERIVED(CharacterRarityToTeamPointCostConfig, ConfigEntityBase)
};

/// Id "FootballerCollectionConfig_" + page.
struct FootballerCollectionConfig : ConfigEntityBase {
    std::int32_t Order = 0;
    std::string Title;
    std::vector<std::string> FootballerIds;
    MetagameReward Rewards;
    ORVO_STRUCT_DERIVED(FootballerCollectionConfig, ConfigEntityBase)
};

struct GoalCelebrationOverrideConfig : ConfigEntityBase {
    std::string OriginalCelebrationID;
    std::string AnimationAssetID;
    ORVO_STRUCT_DERIVED(GoalCelebrationOverrideConfig, ConfigEntityBase)
};

}  // namespace orvo
