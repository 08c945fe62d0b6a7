// Configuration records of seasons: the points track, season and daily challenges and their rewards.
#pragma once
#include <string>
#include <vector>

#include "foundation/configs/config_entity.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

/// A points track.
struct PBPSystemConfig : ConfigEntityBase {
    std::string IconAssetName;
    std::string PointsIconAssetName;
    std::string LocalizedNameId;
    std::vector<std::string> TrackItemsConfigIDs;
    ORVO_STRUCT_DERIVED(PBPSystemConfig, ConfigEntityBase)
};

/// Its id contains "Season".
struct SeasonPassConfig : PBPSystemConfig {
    std::string StartDateUTC;
    std::string EndDateUTC;
    std::string ChallengesConfigID;
    std::string TrophyRoadRewardId;
    ORVO_STRUCT_DERIVED(SeasonPassConfig, PBPSystemConfig)
};

struct PointsRewardTrackItem : ConfigEntityBase {
    std::int32_t RequiredPoints = 0;
    MetagameReward FreeRewards;
    MetagameReward PaidRewards;
    ORVO_STRUCT_DERIVED(PointsRewardTrackItem, ConfigEntityBase)
};

/// What a challenge counts, from each match's end statistics.
enum class ChallengeMetric : std::int32_t {
    MatchesPlayed = 0,
    Wins = 1,
    Goals = 2,
    Passes = 3,
    Tackles = 4,
    Abilities = 5,
    Skills = 6
};
ORVO_ENUM(ChallengeMetric, MatchesPlayed, Wins, Goals, Passes, Tackles, Abilities, Skills)

struct ChallengeConfigBase : ConfigEntityBase {
    std::string IconAssetName;
    std::string LocalizedTextId;
    ChallengeMetric Metric = ChallengeMetric::MatchesPlayed;
    std::int32_t RequiredQuantity = 1;
    ORVO_STRUCT_DERIVED(ChallengeConfigBase, ConfigEntityBase)
};

struct ChallengeSkipCost {
    ContentRarity Rarity = ContentRarity::Common;
    std::int32_t GemSkipCost = 0;
    ORVO_STRUCT(ChallengeSkipCost)
};

/// One week's set of season challenges.
struct SeasonChallengeSetConfig : ConfigEntityBase {
    std::vector<std::string> ChallengeConfigIds;
    ORVO_STRUCT_DERIVED(SeasonChallengeSetConfig, ConfigEntityBase)
};

struct SeasonPassChallengesConfig : ConfigEntityBase {
    std::vector<std::string> ChallengeSetsConfigIds;
    std::int32_t MaxChallengesPerSet = 0;
    std::vector<ChallengeSkipCost> ChallengesSkipCost;
    /// Days between the unlocking of one set and the next, from the season's start.
    std::int32_t DaysBetweenSets = 7;
    ORVO_STRUCT_DERIVED(SeasonPassChallengesConfig, ConfigEntityBase)
};

/// Id "SeasonPassChallengeConfig_" or "DailyChallengeConfig_" + the rarity name.
struct ChallengeRarityConfig : ConfigEntityBase {
    std::vector<std::string> ChallengeConfigIds;
    ContentRarity Rarity = ContentRarity::Common;
    std::string ChallengeRewardId;
    ORVO_STRUCT_DERIVED(ChallengeRarityConfig, ConfigEntityBase)
};

struct SeasonPassChallengesRewardsConfig : ConfigEntityBase {
    std::vector<Item> Rewards;
    ORVO_STRUCT_DERIVED(SeasonPassChallengesRewardsConfig, ConfigEntityBase)
};

struct DailyChallengesRewardsConfig : ConfigEntityBase {
    std::vector<Item> Rewards;
    ORVO_STRUCT_DERIVED(DailyChallengesRewardsConfig, ConfigEntityBase)
};

/// The record "DailyChallengesConfig".
struct DailyChallengesConfig : ConfigEntityBase {
    std::int32_t MaxDailyChallenges = 0;
    std::int32_t RefreshIntervalInMinutes = 0;
    /// The pool new daily challenges are drawn from.
    std::vector<std::string> ChallengeConfigIds;
    ORVO_STRUCT_DERIVED(DailyChallengesConfig, ConfigEntityBase)
};

}  // namespace orvo
