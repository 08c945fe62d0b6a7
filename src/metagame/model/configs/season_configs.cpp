/*
 * Ties the fields of the season and challenge records to text keys and gives the types wire names.
 * Most links between these records are strings or lists of strings: a season pass names its
 * challenges record, that record names its sets, and a set names its challenges. The types do not
 * check such links, so a changed id has to be changed wherever it is named.
 */
#include "metagame/model/configs/season_configs.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

ORVO_REGISTER(PBPSystemConfig) {
    type.Field("IconAssetName", &PBPSystemConfig::IconAssetName)
        .Field("PointsIconAssetName", &PBPSystemConfig::PointsIconAssetName)
        .Field("LocalizedNameId", &PBPSystemConfig::LocalizedNameId)
        .Field("TrackItemsConfigIDs", &PBPSystemConfig::TrackItemsConfigIDs);
}
ORVO_REGISTER(SeasonPassConfig) {
    // Only the fields SeasonPassConfig adds are listed. The icons, the name and the track items
    // belong to its base, PBPSystemConfig, and are registered there. Both dates are plain strings,
    // so their format is not checked at this point.
    type.Field("StartDateUTC", &SeasonPassConfig::StartDateUTC)
        .Field("EndDateUTC", &SeasonPassConfig::EndDateUTC)
        .Field("ChallengesConfigID", &SeasonPassConfig::ChallengesConfigID)
        .Field("TrophyRoadRewardId", &SeasonPassConfig::TrophyRoadRewardId);
}
ORVO_REGISTER(PointsRewardTrackItem) {
    // The free and the paid side are separate MetagameReward values that share one RequiredPoints
    // threshold.
    type.Field("RequiredPoints", &PointsRewardTrackItem::RequiredPoints)
        .Field("FreeRewards", &PointsRewardTrackItem::FreeRewards)
        .Field("PaidRewards", &PointsRewardTrackItem::PaidRewards);
}
ORVO_REGISTER(ChallengeConfigBase) {
    // Metric picks what is counted and RequiredQuantity how much of it is needed: Goals with 10
    // asks for ten goals. The defaults ask for one match played.
    type.Field("IconAssetName", &ChallengeConfigBase::IconAssetName)
        .Field("LocalizedTextId", &ChallengeConfigBase::LocalizedTextId)
        .Field("Metric", &ChallengeConfigBase::Metric)
        .Field("RequiredQuantity", &ChallengeConfigBase::RequiredQuantity);
}
ORVO_REGISTER(ChallengeSkipCost) {
    type.Field("Rarity", &ChallengeSkipCost::Rarity).Field("GemSkipCost", &ChallengeSkipCost::GemSkipCost);
}
ORVO_REGISTER(SeasonChallengeSetConfig) {
    type.Field("ChallengeConfigIds", &SeasonChallengeSetConfig::ChallengeConfigIds);
}
ORVO_REGISTER(SeasonPassChallengesConfig) {
    // With DaysBetweenSets at its default of 7, sets open a week apart, so the third opens 14 days
    // after the first. ChallengesSkipCost is a list of rarity and price pairs, and its type does
    // not rule out two entries for one rarity.
    type.Field("ChallengeSetsConfigIds", &SeasonPassChallengesConfig::ChallengeSetsConfigIds)
        .Field("MaxChallengesPerSet", &SeasonPassChallengesConfig::MaxChallengesPerSet)
        .Field("ChallengesSkipCost", &SeasonPassChallengesConfig::ChallengesSkipCost)
        .Field("DaysBetweenSets", &SeasonPassChallengesConfig::DaysBetweenSets);
}
ORVO_REGISTER(ChallengeRarityConfig) {
    // The rarity is held here for a group of challenge ids, since ChallengeConfigBase has no
    // rarity field of its own.
    type.Field("ChallengeConfigIds", &ChallengeRarityConfig::ChallengeConfigIds)
        .Field("Rarity", &ChallengeRarityConfig::Rarity)
        .Field("ChallengeRewardId", &ChallengeRarityConfig::ChallengeRewardId);
}
ORVO_REGISTER(SeasonPassChallengesRewardsConfig) {
    type.Field("Rewards", &SeasonPassChallengesRewardsConfig::Rewards);
}
ORVO_REGISTER(DailyChallengesRewardsConfig) {
    type.Field("Rewards", &DailyChallengesRewardsConfig::Rewards);
}
ORVO_REGISTER(DailyChallengesConfig) {
    // The interval is in minutes, so a daily refresh is 1440.
    type.Field("MaxDailyChallenges", &DailyChallengesConfig::MaxDailyChallenges)
        .Field("RefreshIntervalInMinutes", &DailyChallengesConfig::RefreshIntervalInMinutes)
        .Field("ChallengeConfigIds", &DailyChallengesConfig::ChallengeConfigIds);
}

ORVO_WIRE_TYPE(ChallengeMetric, "Orvo.Shared.Data.ChallengeMetric", "Orvo.Shared")
ORVO_WIRE_TYPE(PBPSystemConfig, "PBPSystemConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(SeasonPassConfig, "SeasonPassConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(PointsRewardTrackItem, "PointsRewardTrackItem", "Orvo.Shared")
ORVO_WIRE_TYPE(ChallengeConfigBase, "ChallengeConfigBase", "Orvo.Shared")
ORVO_WIRE_TYPE(ChallengeSkipCost, "ChallengeSkipCost", "Orvo.Shared")
ORVO_WIRE_TYPE(SeasonChallengeSetConfig, "SeasonChallengeSetConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(SeasonPassChallengesConfig, "SeasonPassChallengesConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(ChallengeRarityConfig, "ChallengeRarityConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(SeasonPassChallengesRewardsConfig, "SeasonPassChallengesRewardsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(DailyChallengesRewardsConfig, "DailyChallengesRewardsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(DailyChallengesConfig, "DailyChallengesConfig", "Orvo.Shared")

}  // namespace orvo
