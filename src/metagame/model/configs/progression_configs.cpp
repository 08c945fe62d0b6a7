/*
 * Ties the fields of the progression records to text keys and gives the types wire names. The
 * records cover levels, currencies, gacha boxes and the league, and reward lists are vectors of
 * Item. TrophyRoadRewardsConfig is the one type here without ConfigEntityBase: it is an element
 * inside SeasonTrophyRoadRewardsConfig, not a record of its own.
 */
#include "metagame/model/configs/progression_configs.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

ORVO_REGISTER(PlayerLevelConfig) {
    // TotalXpRequired is a running total, not the cost of one level: with 100 for level 2 and 250
    // for level 3, going from 2 to 3 takes 150 more XP.
    type.Field("PlayerLevel", &PlayerLevelConfig::PlayerLevel)
        .Field("TotalXpRequired", &PlayerLevelConfig::TotalXpRequired)
        .Field("Rewards", &PlayerLevelConfig::Rewards);
}
ORVO_REGISTER(CurrencyConfig) {
    // By the header's rule, a player holding 90 under a MaxLimit of 100 who is granted 30 ends at
    // 100, and the other 20 are lost.
    type.Field("MaxLimit", &CurrencyConfig::MaxLimit)
        .Field("SingularDisplayNameLocalizedTextId", &CurrencyConfig::SingularDisplayNameLocalizedTextId)
        .Field("PluralDisplayNameLocalizedTextId", &CurrencyConfig::PluralDisplayNameLocalizedTextId);
}
ORVO_REGISTER(GachaBoxConfig) {
    // NewFootballerChance is in whole per cent, so 5 means 5%, not 0.05. With FootballerDrops 3
    // and ShardsPerDrop 10 a box gives 30 shards, or 20 and a new footballer when one drop turns
    // into a newcomer.
    type.Field("Rarity", &GachaBoxConfig::Rarity)
        .Field("Coins", &GachaBoxConfig::Coins)
        .Field("FootballerDrops", &GachaBoxConfig::FootballerDrops)
        .Field("ShardsPerDrop", &GachaBoxConfig::ShardsPerDrop)
        .Field("NewFootballerChance", &GachaBoxConfig::NewFootballerChance);
}
ORVO_REGISTER(TrophyRoadConfig) {
    type.Field("LeagueTier", &TrophyRoadConfig::LeagueTier)
        .Field("LeagueRank", &TrophyRoadConfig::LeagueRank)
        .Field("TrophyRequired", &TrophyRoadConfig::TrophyRequired);
}
ORVO_REGISTER(TrophyRoadRewardsConfig) {
    // Id is listed because this type has no base to supply one.
    type.Field("Id", &TrophyRoadRewardsConfig::Id)
        .Field("TrophyRequired", &TrophyRoadRewardsConfig::TrophyRequired)
        .Field("Rewards", &TrophyRoadRewardsConfig::Rewards);
}
ORVO_REGISTER(SeasonTrophyRoadRewardsConfig) {
    type.Field("TrophyRoadRewards", &SeasonTrophyRoadRewardsConfig::TrophyRoadRewards);
}
ORVO_REGISTER(LeagueTierConfig) {
    type.Field("LeagueTier", &LeagueTierConfig::LeagueTier)
        .Field("IconAssetName", &LeagueTierConfig::IconAssetName)
        .Field("IconLargeAssetName", &LeagueTierConfig::IconLargeAssetName)
        .Field("IconLargeFrameAssetName", &LeagueTierConfig::IconLargeFrameAssetName)
        .Field("LocalizedTierNameId", &LeagueTierConfig::LocalizedTierNameId)
        .Field("LocalizedTierDescId", &LeagueTierConfig::LocalizedTierDescId);
}

ORVO_WIRE_TYPE(PlayerLevelConfig, "PlayerLevelConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(CurrencyConfig, "CurrencyConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(GachaBoxConfig, "GachaBoxConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(TrophyRoadConfig, "TrophyRoadConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(TrophyRoadRewardsConfig, "TrophyRoadRewardsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(SeasonTrophyRoadRewardsConfig, "SeasonTrophyRoadRewardsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(LeagueTierConfig, "LeagueTierConfig", "Orvo.Shared")

}  // namespace orvo
