// Single configuration records of the whole game: gameplay, settings, match results, the tutorial, the
// starting data.
#pragma once
#include <string>
#include <vector>

#include "foundation/configs/config_entity.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

/// The record "GameplayConfig".
struct GameplayConfig : ConfigEntityBase {
    std::int32_t MMHardTimeoutMS = 120000;
    std::int32_t InactivityMS = 0;
    std::int32_t ReturningPlayerInactiveDays = 0;
    std::int32_t MultiTeamTrophyThreshold = 0;
    std::int32_t MaxSoccerPlayersCount = 0;
    std::string DefaultTeamPreset;
    std::string FTUEAwayTeamPreset;
    /// The re-syncs after a match while the server has not closed it, and the time between them.
    std::int32_t PostMatchSyncRetries = 10;
    std::int32_t PostMatchSyncIntervalMS = 1000;
    /// Below the "Ticket" currency's limit, one ticket is made every this many minutes.
    std::int32_t TicketGenerationIntervalMinutes = 0;
    ORVO_STRUCT_DERIVED(GameplayConfig, ConfigEntityBase)
};

/// A record holding a SquadPreset, named by GameplayConfig.
struct SquadPresetConfig : ConfigEntityBase {
    SquadPreset Preset;
    ORVO_STRUCT_DERIVED(SquadPresetConfig, ConfigEntityBase)
};

/// The record "SettingsConfig".
struct SettingsConfig : ConfigEntityBase {
    std::string PrivacyUrl;
    std::string TermsOfUseUrl;
    std::string ParentsGuideUrl;
    std::string SupportUrl;
    std::string DeleteAccountRequestEmail;
    ORVO_STRUCT_DERIVED(SettingsConfig, ConfigEntityBase)
};

/// The record "MatchResultXpConfig".
struct MatchResultXpConfig : ConfigEntityBase {
    std::int32_t BaseXp = 0;
    float GoalMultiplier = 0;
    float MarginMultiplier = 0;
    float VictoryMultiplier = 0;
    float LoseMultiplier = 0;
    float DrawMultiplier = 0;
    ORVO_STRUCT_DERIVED(MatchResultXpConfig, ConfigEntityBase)
};

/// The record "MatchResultRewardsConfig": what a match's outcome adds besides XP.
struct MatchResultRewardsConfig : ConfigEntityBase {
    std::int32_t VictoryTrophies = 0;
    std::int32_t DrawTrophies = 0;
    std::int32_t LoseTrophies = 0;  // taken away; the count never drops below 0
    std::int32_t VictoryCoins = 0;
    std::int32_t DrawCoins = 0;
    std::int32_t LoseCoins = 0;
    std::int32_t VictorySeasonPoints = 0;
    std::int32_t DrawSeasonPoints = 0;
    std::int32_t LoseSeasonPoints = 0;
    ORVO_STRUCT_DERIVED(MatchResultRewardsConfig, ConfigEntityBase)
};

/// The record "MatchResultBoundsConfig": the most a match can hold, for a result only the player reports (a
/// match against the computer). Counts are per started minute of the match as the authority timed it, from
/// its start to its end, and never beyond `MaxMatchSeconds` (the match's length with its stoppages).
struct MatchResultBoundsConfig : ConfigEntityBase {
    std::int32_t MaxMatchSeconds = 600;
    std::int32_t GoalsPerMinute = 6;
    std::int32_t PassesPerMinute = 60;
    std::int32_t TacklesPerMinute = 30;
    std::int32_t AbilitiesPerMinute = 12;
    std::int32_t SkillsPerMinute = 30;
    ORVO_STRUCT_DERIVED(MatchResultBoundsConfig, ConfigEntityBase)
};

/// A statistic the post-match page lists; each value is also the index of that figure in a side's
/// PlayerMatchStats::MatchTrackerResults (MatchResultType has the same first twelve names and numbers).
enum class MatchResultDisplayType : std::int32_t {
    BallHeldDuration = 0,
    TotalShots = 1,
    ShotsOnTarget = 2,
    SweetSpotShots = 3,
    TotalTackles = 4,
    SuccessfulTackles = 5,
    TotalPasses = 6,
    SuccessfulPasses = 7,
    TotalGoals = 8,
    GoalsSaved = 9,
    AbilitiesTriggerTotalCount = 10,
    SkillsTriggerTotalCount = 11
};
ORVO_ENUM(MatchResultDisplayType, BallHeldDuration, TotalShots, ShotsOnTarget, SweetSpotShots, TotalTackles,
          SuccessfulTackles, TotalPasses, SuccessfulPasses, TotalGoals, GoalsSaved, AbilitiesTriggerTotalCount,
          SkillsTriggerTotalCount)

struct MatchResultsDisplayConfig : ConfigEntityBase {
    std::vector<MatchResultDisplayType> MatchResultsDisplay;
    ORVO_STRUCT_DERIVED(MatchResultsDisplayConfig, ConfigEntityBase)
};

struct FTUEStepConfig {
    std::string ID;
    std::int32_t OrderPriority = 0;
    ORVO_STRUCT(FTUEStepConfig)
};

/// The record "FTUEConfig": the tutorial match's steps.
struct FTUEConfig : ConfigEntityBase {
    std::vector<FTUEStepConfig> Steps;
    ORVO_STRUCT_DERIVED(FTUEConfig, ConfigEntityBase)
};

struct FTUEOrderConfig {
    std::vector<std::string> FTUESteps;
    ORVO_STRUCT(FTUEOrderConfig)
};

/// The record "MetaFTUE_Config": the menus' tutorial steps in order.
struct MetaFTUEConfig : ConfigEntityBase {
    FTUEOrderConfig FTUEOrderConfig;
    ORVO_STRUCT_DERIVED(MetaFTUEConfig, ConfigEntityBase)
};

/// An opponent of offline and single-player matches.
struct AIMatchUserConfig : ConfigEntityBase {
    std::string DisplayName;
    std::string AvatarID;
    std::int32_t Level = 1;
    std::int32_t LeagueTrophies = 0;
    std::string SquadPresetId;
    ORVO_STRUCT_DERIVED(AIMatchUserConfig, ConfigEntityBase)
};

/// The record "InitialUserDataConfig": what a new player starts with.
struct InitialUserDataConfig : ConfigEntityBase {
    std::vector<Item> StartingItems;
    std::int32_t SquadCount = 1;
    std::string DefaultSquadName;
    std::string DefaultUserName;
    ORVO_STRUCT_DERIVED(InitialUserDataConfig, ConfigEntityBase)
};

}  // namespace orvo
