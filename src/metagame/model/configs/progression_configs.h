// Configuration records of progression: player levels, currencies, gacha boxes and the league's trophy road.
#pragma once
#include <string>
#include <vector>

#include "foundation/configs/config_entity.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

/// Id "PlayerLevelConfig_" + level.
struct PlayerLevelConfig : ConfigEntityBase {
    std::int32_t PlayerLevel = 1;
    /// Cumulative XP at which the level starts.
    std::int32_t TotalXpRequired = 0;
    /// Granted on reaching the level.
    std::vector<Item> Rewards;
    ORVO_STRUCT_DERIVED(PlayerLevelConfig, ConfigEntityBase)
};

/// A currency item is one whose record is a CurrencyConfig.
struct CurrencyConfig : ConfigEntityBase {
    /// The most the player can hold; what a grant would add beyond it is lost.
    std::int32_t MaxLimit = 0;
    /// Entries of the "Common" text table naming one unit and several.
    std::string SingularDisplayNameLocalizedTextId;
    std::string PluralDisplayNameLocalizedTextId;
    ORVO_STRUCT_DERIVED(CurrencyConfig, ConfigEntityBase)
};

struct GachaBoxConfig : ConfigEntityBase {
    ContentRarity Rarity = ContentRarity::Common;
    std::int32_t Coins = 0;
    /// How many footballers' shards the box drops, each ShardsPerDrop of one footballer of at most its
    /// rarity.
    std::int32_t FootballerDrops = 0;
    std::int32_t ShardsPerDrop = 0;
    /// Per cent, per drop: the chance that the drop is instead a footballer of at most the box's rarity whom
    /// the player does not have yet. A box holds at most one such newcomer; with none left, shards drop.
    std::int32_t NewFootballerChance = 0;
    ORVO_STRUCT_DERIVED(GachaBoxConfig, ConfigEntityBase)
};

struct TrophyRoadConfig : ConfigEntityBase {
    TrophyRoadLeagueTier LeagueTier = TrophyRoadLeagueTier::Wooden;
    std::int32_t LeagueRank = 0;
    std::int32_t TrophyRequired = 0;
    ORVO_STRUCT_DERIVED(TrophyRoadConfig, ConfigEntityBase)
};

struct TrophyRoadRewardsConfig {
    std::string Id;
    std::int32_t TrophyRequired = 0;
    std::vector<Item> Rewards;
    ORVO_STRUCT(TrophyRoadRewardsConfig)
};

struct SeasonTrophyRoadRewardsConfig : ConfigEntityBase {
    std::vector<TrophyRoadRewardsConfig> TrophyRoadRewards;
    ORVO_STRUCT_DERIVED(SeasonTrophyRoadRewardsConfig, ConfigEntityBase)
};

struct LeagueTierConfig : ConfigEntityBase {
    TrophyRoadLeagueTier LeagueTier = TrophyRoadLeagueTier::Wooden;
    std::string IconAssetName;
    std::string IconLargeAssetName;
    std::string IconLargeFrameAssetName;
    std::string LocalizedTierNameId;
    std::string LocalizedTierDescId;
    ORVO_STRUCT_DERIVED(LeagueTierConfig, ConfigEntityBase)
};

}  // namespace orvo
