/*
 * Ties the fields of the general configuration records to text keys and gives their types wire
 * names, so that code working from type descriptions can reach a field by its key. The first part
 * pairs keys with member pointers, type by type; the second pairs each of those types, and one
 * enum, with a wire name and "Orvo.Shared". The compiler checks the member pointers but not the
 * strings, so a renamed member stops the build while a mistyped key does not. Default values come
 * from the header's initialisers.
 */
#include "metagame/model/configs/general_configs.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

ORVO_REGISTER(GameplayConfig) {
    // The units are part of the keys and they differ: milliseconds for the timeout and the sync
    // interval, days for returning players, minutes for tickets. With the header's defaults,
    // 120000 is a limit of two minutes, and 10 retries at 1000 ms come to about ten seconds of
    // waiting.
    type.Field("MMHardTimeoutMS", &GameplayConfig::MMHardTimeoutMS)
        .Field("InactivityMS", &GameplayConfig::InactivityMS)
        .Field("ReturningPlayerInactiveDays", &GameplayConfig::ReturningPlayerInactiveDays)
        .Field("MultiTeamTrophyThreshold", &GameplayConfig::MultiTeamTrophyThreshold)
        .Field("MaxSoccerPlayersCount", &GameplayConfig::MaxSoccerPlayersCount)
        .Field("DefaultTeamPreset", &GameplayConfig::DefaultTeamPreset)
        .Field("FTUEAwayTeamPreset", &GameplayConfig::FTUEAwayTeamPreset)
        .Field("PostMatchSyncRetries", &GameplayConfig::PostMatchSyncRetries)
        .Field("PostMatchSyncIntervalMS", &GameplayConfig::PostMatchSyncIntervalMS)
        .Field("TicketGenerationIntervalMinutes", &GameplayConfig::TicketGenerationIntervalMinutes);
}
ORVO_REGISTER(SquadPresetConfig) {
    // This is the SquadPreset itself, nested under one key, whereas GameplayConfig's two preset
    // fields are plain strings.
    type.Field("Preset", &SquadPresetConfig::Preset);
}
ORVO_REGISTER(SettingsConfig) {
    type.Field("PrivacyUrl", &SettingsConfig::PrivacyUrl)
        .Field("TermsOfUseUrl", &SettingsConfig::TermsOfUseUrl)
        .Field("ParentsGuideUrl", &SettingsConfig::ParentsGuideUrl)
        .Field("SupportUrl", &SettingsConfig::SupportUrl)
        .Field("DeleteAccountRequestEmail", &SettingsConfig::DeleteAccountRequestEmail);
}
ORVO_REGISTER(MatchResultXpConfig) {
    // BaseXp is an integer and the multipliers are floats, so 1.5 can be given for a multiplier
    // but not for BaseXp.
    type.Field("BaseXp", &MatchResultXpConfig::BaseXp)
        .Field("GoalMultiplier", &MatchResultXpConfig::GoalMultiplier)
        .Field("MarginMultiplier", &MatchResultXpConfig::MarginMultiplier)
        .Field("VictoryMultiplier", &MatchResultXpConfig::VictoryMultiplier)
        .Field("LoseMultiplier", &MatchResultXpConfig::LoseMultiplier)
        .Field("DrawMultiplier", &MatchResultXpConfig::DrawMultiplier);
}
ORVO_REGISTER(MatchResultRewardsConfig) {
    // LoseTrophies is written as a positive amount to take away. By the header's rule, a player
    // with 5 trophies who loses under a value of 8 ends at 0, not at -3.
    type.Field("VictoryTrophies", &MatchResultRewardsConfig::VictoryTrophies)
        .Field("DrawTrophies", &MatchResultRewardsConfig::DrawTrophies)
        .Field("LoseTrophies", &MatchResultRewardsConfig::LoseTrophies)
        .Field("VictoryCoins", &MatchResultRewardsConfig::VictoryCoins)
        .Field("DrawCoins", &MatchResultRewardsConfig::DrawCoins)
        .Field("LoseCoins", &MatchResultRewardsConfig::LoseCoins)
        .Field("VictorySeasonPoints", &MatchResultRewardsConfig::VictorySeasonPoints)
        .Field("DrawSeasonPoints", &MatchResultRewardsConfig::DrawSeasonPoints)
        .Field("LoseSeasonPoints", &MatchResultRewardsConfig::LoseSeasonPoints);
}
ORVO_REGISTER(MatchResultBoundsConfig) {
    // By the header's rule a started minute counts in full: a match of 150 seconds has 3 of them,
    // so GoalsPerMinute 6 allows 18 goals. MaxMatchSeconds 600 stops the count at 10 minutes, or
    // 60 goals, however long the match ran.
    type.Field("MaxMatchSeconds", &MatchResultBoundsConfig::MaxMatchSeconds)
        .Field("GoalsPerMinute", &MatchResultBoundsConfig::GoalsPerMinute)
        .Field("PassesPerMinute", &MatchResultBoundsConfig::PassesPerMinute)
        .Field("TacklesPerMinute", &MatchResultBoundsConfig::TacklesPerMinute)
        .Field("AbilitiesPerMinute", &MatchResultBoundsConfig::AbilitiesPerMinute)
        .Field("SkillsPerMinute", &MatchResultBoundsConfig::SkillsPerMinute);
}
ORVO_REGISTER(MatchResultsDisplayConfig) {
    // The listed values double as indices into a side's figures: TotalGoals means index 8.
    // Renumbering the enum would therefore point the list at other figures.
    type.Field("MatchResultsDisplay", &MatchResultsDisplayConfig::MatchResultsDisplay);
}
ORVO_REGISTER(FTUEStepConfig) {
    // A step does not derive from ConfigEntityBase, so its ID is an ordinary field and has to be
    // listed here. Steps are held by value in FTUEConfig.
    type.Field("ID", &FTUEStepConfig::ID).Field("OrderPriority", &FTUEStepConfig::OrderPriority);
}
ORVO_REGISTER(FTUEConfig) {
    type.Field("Steps", &FTUEConfig::Steps);
}
ORVO_REGISTER(FTUEOrderConfig) {
    // The steps are bare strings whose order is that of the vector, unlike FTUEStepConfig, which
    // carries an OrderPriority number.
    type.Field("FTUESteps", &FTUEOrderConfig::FTUESteps);
}
ORVO_REGISTER(MetaFTUEConfig) {
    type.Field("FTUEOrderConfig", &MetaFTUEConfig::FTUEOrderConfig);
}
ORVO_REGISTER(AIMatchUserConfig) {
    type.Field("DisplayName", &AIMatchUserConfig::DisplayName)
        .Field("AvatarID", &AIMatchUserConfig::AvatarID)
        .Field("Level", &AIMatchUserConfig::Level)
        .Field("LeagueTrophies", &AIMatchUserConfig::LeagueTrophies)
        .Field("SquadPresetId", &AIMatchUserConfig::SquadPresetId);
}
ORVO_REGISTER(InitialUserDataConfig) {
    // By default a new player has one squad, no items and two empty names, so real names have to
    // come from the record's data.
    type.Field("StartingItems", &InitialUserDataConfig::StartingItems)
        .Field("SquadCount", &InitialUserDataConfig::SquadCount)
        .Field("DefaultSquadName", &InitialUserDataConfig::DefaultSquadName)
        .Field("DefaultUserName", &InitialUserDataConfig::DefaultUserName);
}

// The enum's wire name is qualified with "Orvo.Shared.Data." while the records below use bare
// names. The two forms are not interchangeable, so keep each string as it is when adding or moving
// a type.
ORVO_WIRE_TYPE(MatchResultDisplayType, "Orvo.Shared.Data.MatchResultDisplayType", "Orvo.Shared")
ORVO_WIRE_TYPE(GameplayConfig, "GameplayConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(SquadPresetConfig, "SquadPresetConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(SettingsConfig, "SettingsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchResultXpConfig, "MatchResultXpConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchResultRewardsConfig, "MatchResultRewardsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchResultBoundsConfig, "MatchResultBoundsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchResultsDisplayConfig, "MatchResultsDisplayConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(FTUEStepConfig, "FTUEStepConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(FTUEConfig, "FTUEConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(FTUEOrderConfig, "FTUEOrderConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(MetaFTUEConfig, "MetaFTUEConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(AIMatchUserConfig, "AIMatchUserConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(InitialUserDataConfig, "InitialUserDataConfig", "Orvo.Shared")

}  // namespace orvo
