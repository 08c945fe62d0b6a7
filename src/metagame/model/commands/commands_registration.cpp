/*
 * Describes every command struct to the serialization layer in two passes. An ORVO_REGISTER block
 * first ties each field's name to a member pointer, and an ORVO_WIRE_TYPE line then ties the
 * struct to the full type name used for it on the wire. A command needs an entry in both lists,
 * which follow the order of the header. The compiler checks the member pointers but not the
 * strings, so a misspelt name or a forgotten field still builds. Treat the strings as part of the
 * protocol: changing one changes what the other side has to understand.
 */
#include "metagame/model/commands/commands.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

// The empty body is still a registration: it makes the type known and states that it adds no
// fields of its own.
ORVO_REGISTER(Cmd_StartSession) {}
ORVO_REGISTER(Cmd_StartMatch) {
    // The string is independent of the C++ name. Renaming the member breaks the build at the
    // pointer, but the name in quotes stays as it was until someone edits it.
    type.Field("MatchId", &Cmd_StartMatch::MatchId);
}
ORVO_REGISTER(Cmd_EndMatch) {
    // Field returns something that Field can be called on again, which is why the entries chain.
    // Stats is listed as one field; the members inside it are not described here.
    type.Field("MatchId", &Cmd_EndMatch::MatchId).Field("Stats", &Cmd_EndMatch::Stats);
}
ORVO_REGISTER(Cmd_SetDataCollection) {
    // Registered as a single nested value, so individual consent answers do not appear by name in
    // this block.
    type.Field("Results", &Cmd_SetDataCollection::Results);
}
ORVO_REGISTER(Cmd_ClaimIapPurchase) {
    // MaxIdLength is a static constant and not part of an instance, so it is rightly absent: only
    // the three strings are listed.
    type.Field("ProductId", &Cmd_ClaimIapPurchase::ProductId)
        .Field("TransactionId", &Cmd_ClaimIapPurchase::TransactionId)
        .Field("ValidationToken", &Cmd_ClaimIapPurchase::ValidationToken);
}
ORVO_REGISTER(Cmd_UpdateAchievementProgress) {
    // The two fields have different types, a string and a 32-bit integer; the type comes from the
    // member pointer, so it is not spelt out again.
    type.Field("AchievementId", &Cmd_UpdateAchievementProgress::AchievementId)
        .Field("Progress", &Cmd_UpdateAchievementProgress::Progress);
}
// If one of these field-less commands gains a member, its body has to be filled in as well;
// leaving it empty would still compile.
ORVO_REGISTER(Cmd_RefreshShop) {}
ORVO_REGISTER(Cmd_GenerateTickets) {}
ORVO_REGISTER(Cmd_RefreshChallenges) {}
ORVO_REGISTER(Cmd_UpdateLeagueSeason) {}
ORVO_REGISTER(Cmd_SkipToFinishFTUE) {}
ORVO_REGISTER(Cmd_SkipToFinishMetaFTUE) {}
ORVO_REGISTER(Cmd_UpdateMetaFTUEStepComplete) {
    // Four more commands below register a "StepId" too. The names do not collide, because each
    // belongs to the type of its own block.
    type.Field("StepId", &Cmd_UpdateMetaFTUEStepComplete::StepId);
}
ORVO_REGISTER(Cmd_UpdateMetaFTUESubStepComplete) {
    // The pointer names this struct, not the similar one above. After copying a block, check the
    // type before the colons as well as the one in the macro.
    type.Field("StepId", &Cmd_UpdateMetaFTUESubStepComplete::StepId);
}
ORVO_REGISTER(Cmd_UpdateFTUEProgress) {
    // Score is listed beside StepId; were it left out, the command would still build but the score
    // would not be described to the serializer.
    type.Field("StepId", &Cmd_UpdateFTUEProgress::StepId).Field("Score", &Cmd_UpdateFTUEProgress::Score);
}
ORVO_REGISTER(Cmd_UpdateFTUESubStepComplete) {
    type.Field("StepId", &Cmd_UpdateFTUESubStepComplete::StepId);
}
ORVO_REGISTER(Cmd_FTUEComplete) {}
ORVO_REGISTER(Cmd_FTUETaskSkipped) {
    type.Field("StepId", &Cmd_FTUETaskSkipped::StepId);
}
ORVO_REGISTER(Cmd_UpdateSquad) {
    // The list of ids is registered like any scalar member, with no separate call for its elements
    // or its length.
    type.Field("SquadIndex", &Cmd_UpdateSquad::SquadIndex)
        .Field("SoccerPlayerIds", &Cmd_UpdateSquad::SoccerPlayerIds)
        .Field("GoalkeeperId", &Cmd_UpdateSquad::GoalkeeperId);
}
ORVO_REGISTER(Cmd_UpdateSquadName) {
    // "SquadIndex" is used with the same spelling in each command that has an index, so the field
    // reads alike across the squad commands.
    type.Field("SquadIndex", &Cmd_UpdateSquadName::SquadIndex)
        .Field("SquadName", &Cmd_UpdateSquadName::SquadName);
}
ORVO_REGISTER(Cmd_UpdateActiveSquadIndex) {
    type.Field("SquadIndex", &Cmd_UpdateActiveSquadIndex::SquadIndex);
}
ORVO_REGISTER(Cmd_UpdateSeenCharacterInBench) {
    // The field name is "CharacterIds" here, not the "Ids" used by the other seen-lists further
    // down.
    type.Field("CharacterIds", &Cmd_UpdateSeenCharacterInBench::CharacterIds);
}
ORVO_REGISTER(Cmd_ClaimGachaBoxRewards) {
    // Only the fields are registered. The DrawnByAuthority override is a virtual function of the
    // type and has no entry in this block.
    type.Field("InstanceId", &Cmd_ClaimGachaBoxRewards::InstanceId);
}
ORVO_REGISTER(Cmd_CompleteViewReward) {
    // The element type Item is not described in this block; the entry covers the vector as a
    // whole.
    type.Field("Rewards", &Cmd_CompleteViewReward::Rewards);
}
ORVO_REGISTER(Cmd_ClaimCollectionReward) {
    // Both members are strings, so pairing a name with the wrong pointer would compile and
    // exchange the two ids on the wire.
    type.Field("CollectionId", &Cmd_ClaimCollectionReward::CollectionId)
        .Field("RewardId", &Cmd_ClaimCollectionReward::RewardId);
}
ORVO_REGISTER(Cmd_SaveUserHasViewedSeasonEndLeagueData) {}
ORVO_REGISTER(Cmd_UpgradePlayerLeagueTier) {}
ORVO_REGISTER(Cmd_AcquireLeagueRewards) {
    // Plural, as it is a list; Cmd_AcquirePBPRewards below registers a singular "RewardId" for its
    // one string.
    type.Field("RewardIds", &Cmd_AcquireLeagueRewards::RewardIds);
}
ORVO_REGISTER(Cmd_SaveViewedTrophyLeagueData) {}
ORVO_REGISTER(Cmd_UpgradeCharacterLevel) {
    type.Field("CharacterId", &Cmd_UpgradeCharacterLevel::CharacterId);
}
ORVO_REGISTER(Cmd_UpgradePlayerLevel) {}
ORVO_REGISTER(Cmd_BuyShopPackage) {
    // The package details stay inside the nested struct, so this entry does not change when that
    // struct grows.
    type.Field("Purchase", &Cmd_BuyShopPackage::Purchase);
}
ORVO_REGISTER(Cmd_RefreshShopPartitionWithCost) {
    type.Field("PartitionId", &Cmd_RefreshShopPartitionWithCost::PartitionId);
}
ORVO_REGISTER(Cmd_UpdateSeenShopPackages) {
    type.Field("PackageIds", &Cmd_UpdateSeenShopPackages::PackageIds);
}
ORVO_REGISTER(Cmd_AcquirePBPRewards) {
    // The config id is registered along with the reward id, so the receiver does not have to infer
    // which config the reward belongs to.
    type.Field("ConfigId", &Cmd_AcquirePBPRewards::ConfigId)
        .Field("RewardId", &Cmd_AcquirePBPRewards::RewardId);
}
ORVO_REGISTER(Cmd_ActivateEnrollmentPBPData) {
    // The same "ConfigId" name serves this type and the two that follow; what tells them apart on
    // the wire is the type name given below, not the field.
    type.Field("ConfigId", &Cmd_ActivateEnrollmentPBPData::ConfigId);
}
ORVO_REGISTER(Cmd_ActivatePaidTrackPBPData) {
    type.Field("ConfigId", &Cmd_ActivatePaidTrackPBPData::ConfigId);
}
ORVO_REGISTER(Cmd_SaveViewedPBPUserData) {
    type.Field("ConfigId", &Cmd_SaveViewedPBPUserData::ConfigId);
}
ORVO_REGISTER(Cmd_ClaimSeasonChallenge) {
    type.Field("InstanceId", &Cmd_ClaimSeasonChallenge::InstanceId);
}
ORVO_REGISTER(Cmd_AutoCompleteSeasonChallengeSet) {
    // An integer index, not an id string as in the claim commands on either side.
    type.Field("ChallengeSetIndex", &Cmd_AutoCompleteSeasonChallengeSet::ChallengeSetIndex);
}
ORVO_REGISTER(Cmd_ClaimDailyChallenge) {
    type.Field("InstanceId", &Cmd_ClaimDailyChallenge::InstanceId);
}
ORVO_REGISTER(Cmd_SetPlayerName) {
    // Registered as "NewUserName", although the command's own name says player name; the string
    // follows the member.
    type.Field("NewUserName", &Cmd_SetPlayerName::NewUserName);
}
ORVO_REGISTER(Cmd_SelectPlayerAvatar) {
    // A generic "Id" is enough because the type already says avatar; the banner and title blocks
    // rely on the same rule.
    type.Field("Id", &Cmd_SelectPlayerAvatar::Id);
}
ORVO_REGISTER(Cmd_SelectPlayerBanner) {
    type.Field("Id", &Cmd_SelectPlayerBanner::Id);
}
ORVO_REGISTER(Cmd_SelectPlayerTitle) {
    type.Field("Id", &Cmd_SelectPlayerTitle::Id);
}
ORVO_REGISTER(Cmd_UpdateSeenPlayerAvatars) {
    // Of the seen-lists, the ones that use the short name "Ids" start here; a new one of this kind
    // can follow the same pattern with its own type.
    type.Field("Ids", &Cmd_UpdateSeenPlayerAvatars::Ids);
}
ORVO_REGISTER(Cmd_UpdateSeenPlayerBanners) {
    type.Field("Ids", &Cmd_UpdateSeenPlayerBanners::Ids);
}
ORVO_REGISTER(Cmd_UpdateSeenPlayerTitles) {
    type.Field("Ids", &Cmd_UpdateSeenPlayerTitles::Ids);
}
ORVO_REGISTER(Cmd_UpdateActivePitch) {
    type.Field("PitchId", &Cmd_UpdateActivePitch::PitchId);
}
ORVO_REGISTER(Cmd_EquipGoalExplosionToSquad) {
    // The names match the members one for one, as they do throughout these blocks, which makes a
    // mismatch easy to spot by reading across the line.
    type.Field("SquadIndex", &Cmd_EquipGoalExplosionToSquad::SquadIndex)
        .Field("GoalExplosionId", &Cmd_EquipGoalExplosionToSquad::GoalExplosionId);
}
ORVO_REGISTER(Cmd_EquipGoalCelebrationToCharacter) {
    // CharacterId means the same in this block and the next, while the second field differs, so
    // take care when copying one to the other.
    type.Field("CharacterId", &Cmd_EquipGoalCelebrationToCharacter::CharacterId)
        .Field("GoalCelebrationId", &Cmd_EquipGoalCelebrationToCharacter::GoalCelebrationId);
}
ORVO_REGISTER(Cmd_EquipCharacterSkinToCharacter) {
    type.Field("CharacterId", &Cmd_EquipCharacterSkinToCharacter::CharacterId)
        .Field("CharacterSkinId", &Cmd_EquipCharacterSkinToCharacter::CharacterSkinId);
}
ORVO_REGISTER(Cmd_UpdateSeenPitchesInBench) {
    type.Field("Ids", &Cmd_UpdateSeenPitchesInBench::Ids);
}
ORVO_REGISTER(Cmd_UpdateSeenGoalExplosionsInBench) {
    type.Field("Ids", &Cmd_UpdateSeenGoalExplosionsInBench::Ids);
}
ORVO_REGISTER(Cmd_UpdateSeenGoalCelebrationsInBench) {
    type.Field("Ids", &Cmd_UpdateSeenGoalCelebrationsInBench::Ids);
}
ORVO_REGISTER(Cmd_UpdateSeenCharacterSkinsInBench) {
    type.Field("Ids", &Cmd_UpdateSeenCharacterSkinsInBench::Ids);
}
ORVO_REGISTER(Cmd_UpdatePlayerMapRebinding) {
    // Registered as a string, so its JSON is nested text to the serializer and not a set of
    // fields.
    type.Field("Json", &Cmd_UpdatePlayerMapRebinding::Json);
}
ORVO_REGISTER(Cmd_RegisterAccountDeletionAttempt) {
    type.Field("RequestId", &Cmd_RegisterAccountDeletionAttempt::RequestId);
}
ORVO_REGISTER(Cmd_DebugSetGameTimeEnabled) {
    // The debug command is registered like any other; its DebugOnly answer comes from the type and
    // is not sent as a field.
    type.Field("Enabled", &Cmd_DebugSetGameTimeEnabled::Enabled);
}

// Each line gives the struct, its full wire name and the name "Orvo.Shared", which is the same for
// all. The full name is the prefix "Orvo.Shared.Commands." followed by the struct name, so
// Cmd_StartMatch becomes "Orvo.Shared.Commands.Cmd_StartMatch". As it is written out by hand,
// renaming a struct does not rename it on the wire.
ORVO_WIRE_TYPE(Cmd_StartSession, "Orvo.Shared.Commands.Cmd_StartSession", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_StartMatch, "Orvo.Shared.Commands.Cmd_StartMatch", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_EndMatch, "Orvo.Shared.Commands.Cmd_EndMatch", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SetDataCollection, "Orvo.Shared.Commands.Cmd_SetDataCollection", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_ClaimIapPurchase, "Orvo.Shared.Commands.Cmd_ClaimIapPurchase", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateAchievementProgress, "Orvo.Shared.Commands.Cmd_UpdateAchievementProgress",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_RefreshShop, "Orvo.Shared.Commands.Cmd_RefreshShop", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_GenerateTickets, "Orvo.Shared.Commands.Cmd_GenerateTickets", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_RefreshChallenges, "Orvo.Shared.Commands.Cmd_RefreshChallenges", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateLeagueSeason, "Orvo.Shared.Commands.Cmd_UpdateLeagueSeason", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SkipToFinishFTUE, "Orvo.Shared.Commands.Cmd_SkipToFinishFTUE", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SkipToFinishMetaFTUE, "Orvo.Shared.Commands.Cmd_SkipToFinishMetaFTUE", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateMetaFTUEStepComplete, "Orvo.Shared.Commands.Cmd_UpdateMetaFTUEStepComplete",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateMetaFTUESubStepComplete, "Orvo.Shared.Commands.Cmd_UpdateMetaFTUESubStepComplete",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateFTUEProgress, "Orvo.Shared.Commands.Cmd_UpdateFTUEProgress", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateFTUESubStepComplete, "Orvo.Shared.Commands.Cmd_UpdateFTUESubStepComplete",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_FTUEComplete, "Orvo.Shared.Commands.Cmd_FTUEComplete", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_FTUETaskSkipped, "Orvo.Shared.Commands.Cmd_FTUETaskSkipped", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSquad, "Orvo.Shared.Commands.Cmd_UpdateSquad", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSquadName, "Orvo.Shared.Commands.Cmd_UpdateSquadName", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateActiveSquadIndex, "Orvo.Shared.Commands.Cmd_UpdateActiveSquadIndex", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSeenCharacterInBench, "Orvo.Shared.Commands.Cmd_UpdateSeenCharacterInBench",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_ClaimGachaBoxRewards, "Orvo.Shared.Commands.Cmd_ClaimGachaBoxRewards", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_CompleteViewReward, "Orvo.Shared.Commands.Cmd_CompleteViewReward", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_ClaimCollectionReward, "Orvo.Shared.Commands.Cmd_ClaimCollectionReward", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SaveUserHasViewedSeasonEndLeagueData,
               "Orvo.Shared.Commands.Cmd_SaveUserHasViewedSeasonEndLeagueData", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpgradePlayerLeagueTier, "Orvo.Shared.Commands.Cmd_UpgradePlayerLeagueTier", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_AcquireLeagueRewards, "Orvo.Shared.Commands.Cmd_AcquireLeagueRewards", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SaveViewedTrophyLeagueData, "Orvo.Shared.Commands.Cmd_SaveViewedTrophyLeagueData",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpgradeCharacterLevel, "Orvo.Shared.Commands.Cmd_UpgradeCharacterLevel", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpgradePlayerLevel, "Orvo.Shared.Commands.Cmd_UpgradePlayerLevel", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_BuyShopPackage, "Orvo.Shared.Commands.Cmd_BuyShopPackage", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_RefreshShopPartitionWithCost, "Orvo.Shared.Commands.Cmd_RefreshShopPartitionWithCost",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSeenShopPackages, "Orvo.Shared.Commands.Cmd_UpdateSeenShopPackages", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_AcquirePBPRewards, "Orvo.Shared.Commands.Cmd_AcquirePBPRewards", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_ActivateEnrollmentPBPData, "Orvo.Shared.Commands.Cmd_ActivateEnrollmentPBPData",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_ActivatePaidTrackPBPData, "Orvo.Shared.Commands.Cmd_ActivatePaidTrackPBPData",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SaveViewedPBPUserData, "Orvo.Shared.Commands.Cmd_SaveViewedPBPUserData", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_ClaimSeasonChallenge, "Orvo.Shared.Commands.Cmd_ClaimSeasonChallenge", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_AutoCompleteSeasonChallengeSet, "Orvo.Shared.Commands.Cmd_AutoCompleteSeasonChallengeSet",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_ClaimDailyChallenge, "Orvo.Shared.Commands.Cmd_ClaimDailyChallenge", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SetPlayerName, "Orvo.Shared.Commands.Cmd_SetPlayerName", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SelectPlayerAvatar, "Orvo.Shared.Commands.Cmd_SelectPlayerAvatar", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SelectPlayerBanner, "Orvo.Shared.Commands.Cmd_SelectPlayerBanner", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_SelectPlayerTitle, "Orvo.Shared.Commands.Cmd_SelectPlayerTitle", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSeenPlayerAvatars, "Orvo.Shared.Commands.Cmd_UpdateSeenPlayerAvatars", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSeenPlayerBanners, "Orvo.Shared.Commands.Cmd_UpdateSeenPlayerBanners", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSeenPlayerTitles, "Orvo.Shared.Commands.Cmd_UpdateSeenPlayerTitles", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateActivePitch, "Orvo.Shared.Commands.Cmd_UpdateActivePitch", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_EquipGoalExplosionToSquad, "Orvo.Shared.Commands.Cmd_EquipGoalExplosionToSquad",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_EquipGoalCelebrationToCharacter,
               "Orvo.Shared.Commands.Cmd_EquipGoalCelebrationToCharacter", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_EquipCharacterSkinToCharacter, "Orvo.Shared.Commands.Cmd_EquipCharacterSkinToCharacter",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSeenPitchesInBench, "Orvo.Shared.Commands.Cmd_UpdateSeenPitchesInBench",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSeenGoalExplosionsInBench,
               "Orvo.Shared.Commands.Cmd_UpdateSeenGoalExplosionsInBench", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSeenGoalCelebrationsInBench,
               "Orvo.Shared.Commands.Cmd_UpdateSeenGoalCelebrationsInBench", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdateSeenCharacterSkinsInBench,
               "Orvo.Shared.Commands.Cmd_UpdateSeenCharacterSkinsInBench", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_UpdatePlayerMapRebinding, "Orvo.Shared.Commands.Cmd_UpdatePlayerMapRebinding",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_RegisterAccountDeletionAttempt, "Orvo.Shared.Commands.Cmd_RegisterAccountDeletionAttempt",
               "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_DebugSetGameTimeEnabled, "Orvo.Shared.Commands.Cmd_DebugSetGameTimeEnabled", "Orvo.Shared")

}  // namespace orvo
