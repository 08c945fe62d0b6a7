/*
 * Tells the type system how the player's stored data is built, so that the whole tree under
 * UserData can be walked by field name. UserData is the root: its block names the sections, each
 * section's block names its own fields, and so on down to leaf records such as a single challenge
 * or owned item. A second list gives each of these types its wire name. The one piece of logic is
 * a filter over the stored challenges. The structs, their default values and their comparison live
 * in the header, and the blocks have to be kept in step with them by hand.
 */
#include "metagame/model/data/user_data.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

// Makes one pass over Challenges and copies the matches. Changing the result leaves the player's
// data as it was: to advance a challenge, find the stored entry, for example by InstanceId.
std::vector<ChallengeData> UserChallengeData::GetChallengesOfType(ChallengeType type) const {
    std::vector<ChallengeData> result;
    for (const ChallengeData& challenge : Challenges) {
        // With a stored list of Daily A, Seasonal B, Daily C, asking for Daily gives A, C. C is
        // then at index 1 in the result but at 2 in Challenges, so positions can't be carried over
        // from one to the other.
        if (challenge.Type == type) {
            result.push_back(challenge);
        }
    }
    // Empty when no challenge has the type; callers have to allow for that before taking the first
    // one.
    return result;
}

// A field added to the struct takes part in == at once, but generic code sees it only after it is
// listed in its block. This holds for every record below.
ORVO_REGISTER(UserCharacterData) {
    type.Field("Id", &UserCharacterData::Id)
        .Field("IsUnlocked", &UserCharacterData::IsUnlocked)
        .Field("Level", &UserCharacterData::Level)
        .Field("ShardsAmount", &UserCharacterData::ShardsAmount)
        .Field("ObtainedTimestamp", &UserCharacterData::ObtainedTimestamp)
        .Field("IsSeenInBench", &UserCharacterData::IsSeenInBench)
        .Field("EquippedGoalCelebration", &UserCharacterData::EquippedGoalCelebration)
        .Field("SkinId", &UserCharacterData::SkinId);
}
// The squad refers to its footballers, goalkeeper, goal explosion and pitch by id. Their levels
// and unlock states live in other sections of UserData, so a squad is read together with those.
ORVO_REGISTER(SquadData) {
    type.Field("SquadIndex", &SquadData::SquadIndex)
        .Field("SquadName", &SquadData::SquadName)
        .Field("SoccerPlayerIds", &SquadData::SoccerPlayerIds)
        .Field("GoalkeeperId", &SquadData::GoalkeeperId)
        .Field("GoalExplosionId", &SquadData::GoalExplosionId)
        .Field("ActivePitchId", &SquadData::ActivePitchId);
}
// ActiveSquadIndex starts at 0 while Squads starts empty, so the index has to be checked against
// the list before use in fresh data.
ORVO_REGISTER(UserSquadData) {
    type.Field("ActiveSquadIndex", &UserSquadData::ActiveSquadIndex).Field("Squads", &UserSquadData::Squads);
}
// One item type serves avatars, banners and titles. The kind isn't stored in the item; it follows
// from the list that holds it.
ORVO_REGISTER(ProfileItemData) {
    type.Field("Id", &ProfileItemData::Id)
        .Field("IsUnlocked", &ProfileItemData::IsUnlocked)
        .Field("IsSeen", &ProfileItemData::IsSeen);
}
// The active avatar is an id beside the list and not a flag on the items, so at most one can be
// active, and switching changes a single string. Banners and titles work the same way.
ORVO_REGISTER(ProfileAvatarData) {
    type.Field("ActiveAvatar", &ProfileAvatarData::ActiveAvatar)
        .Field("AvatarDataList", &ProfileAvatarData::AvatarDataList);
}
ORVO_REGISTER(ProfileBannerData) {
    type.Field("ActiveBanner", &ProfileBannerData::ActiveBanner)
        .Field("BannerDataList", &ProfileBannerData::BannerDataList);
}
ORVO_REGISTER(ProfileTitleData) {
    type.Field("ActiveTitle", &ProfileTitleData::ActiveTitle)
        .Field("TitleDataList", &ProfileTitleData::TitleDataList);
}
ORVO_REGISTER(UserProfileData) {
    type.Field("UserName", &UserProfileData::UserName)
        .Field("Level", &UserProfileData::Level)
        .Field("AvatarData", &UserProfileData::AvatarData)
        .Field("BannerData", &UserProfileData::BannerData)
        .Field("TitleData", &UserProfileData::TitleData);
}
// Keeps the tier as well as the trophies, so a past season's tier can be read without working it
// out again from the trophy count.
ORVO_REGISTER(SeasonResult) {
    type.Field("SeasonId", &SeasonResult::SeasonId)
        .Field("TrophiesOwned", &SeasonResult::TrophiesOwned)
        .Field("TierAtSeasonEnd", &SeasonResult::TierAtSeasonEnd);
}
// Two trophy counts are kept: the current one and the one the player has viewed. With 120 current
// and 100 viewed, 20 are still to be shown, so code that adds trophies should not move both
// without reason.
ORVO_REGISTER(UserLeagueData) {
    type.Field("CurrentTrophyCount", &UserLeagueData::CurrentTrophyCount)
        .Field("UserViewedTrophyCount", &UserLeagueData::UserViewedTrophyCount)
        .Field("CurrentLeagueTier", &UserLeagueData::CurrentLeagueTier)
        .Field("AcquiredRewardIds", &UserLeagueData::AcquiredRewardIds)
        .Field("CanAcquireRewardIds", &UserLeagueData::CanAcquireRewardIds)
        .Field("UserHasViewedSeasonEnd", &UserLeagueData::UserHasViewedSeasonEnd)
        .Field("LastEnrolledSeasonId", &UserLeagueData::LastEnrolledSeasonId)
        .Field("SeasonResults", &UserLeagueData::SeasonResults);
}
// InstanceId tells apart two waiting boxes that have the same item id.
ORVO_REGISTER(PendingGacha) {
    type.Field("Item", &PendingGacha::Item).Field("InstanceId", &PendingGacha::InstanceId);
}
// Waiting gacha boxes have a list of their own beside the unviewed items, so emptying one list
// leaves the other untouched.
ORVO_REGISTER(UserRewardsData) {
    type.Field("UnviewedRewards", &UserRewardsData::UnviewedRewards)
        .Field("PendingGachas", &UserRewardsData::PendingGachas);
}
// LastPurchaseDate is optional: no value is distinct from any real date, so it has to be tested
// before it is read.
ORVO_REGISTER(ShopPackageData) {
    type.Field("Id", &ShopPackageData::Id)
        .Field("TotalPurchasedCount", &ShopPackageData::TotalPurchasedCount)
        .Field("LastPurchaseDate", &ShopPackageData::LastPurchaseDate)
        .Field("IsFreeItem", &ShopPackageData::IsFreeItem)
        .Field("IsSeen", &ShopPackageData::IsSeen);
}
// Holds the ids of the packages the player's row has now, while the configuration of the row lists
// those it may show.
ORVO_REGISTER(ShopSubPartitionData) {
    type.Field("Id", &ShopSubPartitionData::Id).Field("PackageIds", &ShopSubPartitionData::PackageIds);
}
// NextRefreshDate may have no value, which the code has to treat apart from a date in the past.
// RefreshCount has to be stored with the rest, as the next draw depends on it.
ORVO_REGISTER(ShopPartitionData) {
    type.Field("Id", &ShopPartitionData::Id)
        .Field("Order", &ShopPartitionData::Order)
        .Field("ShopSubPartitions", &ShopPartitionData::ShopSubPartitions)
        .Field("NextRefreshDate", &ShopPartitionData::NextRefreshDate)
        .Field("RefreshCount", &ShopPartitionData::RefreshCount);
}
// Package records are kept in one list for the whole shop, apart from the partitions, which name
// packages only by id. Redrawing a row therefore needn't touch purchase counts.
ORVO_REGISTER(UserShopData) {
    type.Field("ShopPackagesData", &UserShopData::ShopPackagesData)
        .Field("ShopPartitionData", &UserShopData::ShopPartitionData)
        .Field("LastStoreRefreshDate", &UserShopData::LastStoreRefreshDate);
}
// IsCompleted is not a field: it is worked out from the two quantities on each call. With
// RequiredQuantity 3, a CurrentQuantity of 2 is unfinished, and both 3 and 4 count as completed.
ORVO_REGISTER(ChallengeData) {
    type.Field("InstanceId", &ChallengeData::InstanceId)
        .Field("ConfigId", &ChallengeData::ConfigId)
        .Field("Type", &ChallengeData::Type)
        .Field("RequiredQuantity", &ChallengeData::RequiredQuantity)
        .Field("CurrentQuantity", &ChallengeData::CurrentQuantity);
}
// Daily and seasonal challenges share one list and are told apart by Type, but the single refresh
// date is for the daily ones only.
ORVO_REGISTER(UserChallengeData) {
    type.Field("Challenges", &UserChallengeData::Challenges)
        .Field("NextDailyChallengesRefreshDate", &UserChallengeData::NextDailyChallengesRefreshDate);
}
// The key bindings are one text field, so the type system sees a string and nothing of the JSON
// inside it.
ORVO_REGISTER(UserGameSettingsData) {
    type.Field("PlayerMapRebindingsJson", &UserGameSettingsData::PlayerMapRebindingsJson);
}
// Shared by pitches, goal explosions, goal celebrations and skins. As with profile items, only the
// list that holds the record tells which kind it is.
ORVO_REGISTER(OwnedItemData) {
    type.Field("Id", &OwnedItemData::Id)
        .Field("IsUnlocked", &OwnedItemData::IsUnlocked)
        .Field("IsSeenInBench", &OwnedItemData::IsSeenInBench);
}
// This and the next three sections each wrap one list of the same element type but register it
// under a different name, so the names can't be swapped between them.
ORVO_REGISTER(UserPitchData) {
    type.Field("PitchDataList", &UserPitchData::PitchDataList);
}
ORVO_REGISTER(UserGoalExplosionsData) {
    type.Field("GoalExplosionsList", &UserGoalExplosionsData::GoalExplosionsList);
}
ORVO_REGISTER(UserGoalCelebrationsData) {
    type.Field("GoalCelebrationsList", &UserGoalCelebrationsData::GoalCelebrationsList);
}
ORVO_REGISTER(UserCharacterSkinsData) {
    type.Field("CharacterSkinsDataList", &UserCharacterSkinsData::CharacterSkinsDataList);
}
// UserData holds this section as an optional, so a player without any consent record differs from
// one whose answers are all false.
ORVO_REGISTER(DataCollectionData) {
    type.Field("HasReceivedConsentPopup", &DataCollectionData::HasReceivedConsentPopup)
        .Field("IsUserSubjectToGDPR", &DataCollectionData::IsUserSubjectToGDPR)
        .Field("ConsentForDataAdvertisingUsage", &DataCollectionData::ConsentForDataAdvertisingUsage)
        .Field("ConsentForDataAdPersonalization", &DataCollectionData::ConsentForDataAdPersonalization)
        .Field("ConsentForAdStorage", &DataCollectionData::ConsentForAdStorage);
}
ORVO_REGISTER(FTUEStepResult) {
    type.Field("ID", &FTUEStepResult::ID).Field("Score", &FTUEStepResult::Score);
}
// Steps here carry a score each, whereas UserMetaFTUEData below keeps plain step ids; the two
// progress lists are not interchangeable.
ORVO_REGISTER(UserFTUEData) {
    type.Field("FTUEProgress", &UserFTUEData::FTUEProgress);
}
ORVO_REGISTER(UserMetaFTUEData) {
    type.Field("FTUEStepProgress", &UserMetaFTUEData::FTUEStepProgress);
}
// UserData keeps a list of these, one for each season's track, so code has to pick the record by
// Id rather than assume there is just one. Claimed rewards and claimed challenges are separate id
// lists.
ORVO_REGISTER(UserPBPData) {
    type.Field("Id", &UserPBPData::Id)
        .Field("CurrentPointsCount", &UserPBPData::CurrentPointsCount)
        .Field("UserViewedPointsCount", &UserPBPData::UserViewedPointsCount)
        .Field("AcquiredRewardIds", &UserPBPData::AcquiredRewardIds)
        .Field("HasPaidTrack", &UserPBPData::HasPaidTrack)
        .Field("ClaimedChallengesInstanceIDs", &UserPBPData::ClaimedChallengesInstanceIDs)
        .Field("ChallengeSetsUnlocked", &UserPBPData::ChallengeSetsUnlocked)
        .Field("Enrolled", &UserPBPData::Enrolled);
}
ORVO_REGISTER(UserCollectionData) {
    type.Field("ClaimedRewardIds", &UserCollectionData::ClaimedRewardIds);
}
// Progress and IsUnlocked are stored separately, and nothing in the record derives one from the
// other, so code that raises the progress has to set the flag itself.
ORVO_REGISTER(AchievementProgressData) {
    type.Field("Id", &AchievementProgressData::Id)
        .Field("Progress", &AchievementProgressData::Progress)
        .Field("IsUnlocked", &AchievementProgressData::IsUnlocked);
}
// Root of the stored data, with its fields in the order of the struct. Currencies is a map, so
// there is one amount for each id, while most of the other collections are vectors in which
// nothing prevents a duplicate id. InstanceCounter and IapTransactionIds have to be kept with the
// rest: losing the counter could hand out an instance number again, and losing the ids could let a
// receipt be granted twice.
ORVO_REGISTER(UserData) {
    type.Field("UserId", &UserData::UserId)
        .Field("CreationDate", &UserData::CreationDate)
        .Field("LastLoggedIn", &UserData::LastLoggedIn)
        .Field("PreviousLoggedIn", &UserData::PreviousLoggedIn)
        .Field("LoginsCount", &UserData::LoginsCount)
        .Field("TotalWins", &UserData::TotalWins)
        .Field("TotalMatches", &UserData::TotalMatches)
        .Field("Currencies", &UserData::Currencies)
        .Field("CharactersData", &UserData::CharactersData)
        .Field("SquadData", &UserData::SquadData)
        .Field("ProfileData", &UserData::ProfileData)
        .Field("LeagueData", &UserData::LeagueData)
        .Field("RewardsData", &UserData::RewardsData)
        .Field("ShopData", &UserData::ShopData)
        .Field("ChallengeData", &UserData::ChallengeData)
        .Field("GameSettings", &UserData::GameSettings)
        .Field("PitchData", &UserData::PitchData)
        .Field("GoalExplosionsData", &UserData::GoalExplosionsData)
        .Field("GoalCelebrationsData", &UserData::GoalCelebrationsData)
        .Field("CharacterSkinsData", &UserData::CharacterSkinsData)
        .Field("DataCollectionData", &UserData::DataCollectionData)
        .Field("UserFTUEData", &UserData::UserFTUEData)
        .Field("UserMetaFTUEData", &UserData::UserMetaFTUEData)
        .Field("PBPData", &UserData::PBPData)
        .Field("CollectionData", &UserData::CollectionData)
        .Field("AchievementsData", &UserData::AchievementsData)
        .Field("UsingDebugDateTime", &UserData::UsingDebugDateTime)
        .Field("AccountDeleteRequestIds", &UserData::AccountDeleteRequestIds)
        .Field("IapTransactionIds", &UserData::IapTransactionIds)
        .Field("InstanceCounter", &UserData::InstanceCounter)
        .Field("TicketGenerationStart", &UserData::TicketGenerationStart)
        .Field("OpenMatchId", &UserData::OpenMatchId)
        .Field("OpenMatchStartedAt", &UserData::OpenMatchStartedAt);
}

// Each type registered above has its wire name here, nested records included. A new section needs
// its struct, a registration block, a line in this list and a field in UserData's block.
ORVO_WIRE_TYPE(UserCharacterData, "Orvo.Shared.Data.UserCharacterData", "Orvo.Shared")
ORVO_WIRE_TYPE(SquadData, "Orvo.Shared.Data.SquadData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserSquadData, "Orvo.Shared.Data.UserSquadData", "Orvo.Shared")
ORVO_WIRE_TYPE(ProfileItemData, "Orvo.Shared.Data.ProfileItemData", "Orvo.Shared")
ORVO_WIRE_TYPE(ProfileAvatarData, "Orvo.Shared.Data.ProfileAvatarData", "Orvo.Shared")
ORVO_WIRE_TYPE(ProfileBannerData, "Orvo.Shared.Data.ProfileBannerData", "Orvo.Shared")
ORVO_WIRE_TYPE(ProfileTitleData, "Orvo.Shared.Data.ProfileTitleData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserProfileData, "Orvo.Shared.Data.UserProfileData", "Orvo.Shared")
ORVO_WIRE_TYPE(SeasonResult, "Orvo.Shared.Data.SeasonResult", "Orvo.Shared")
ORVO_WIRE_TYPE(UserLeagueData, "Orvo.Shared.Data.UserLeagueData", "Orvo.Shared")
ORVO_WIRE_TYPE(PendingGacha, "Orvo.Shared.Data.PendingGacha", "Orvo.Shared")
ORVO_WIRE_TYPE(UserRewardsData, "Orvo.Shared.Data.UserRewardsData", "Orvo.Shared")
ORVO_WIRE_TYPE(ShopPackageData, "Orvo.Shared.Data.ShopPackageData", "Orvo.Shared")
ORVO_WIRE_TYPE(ShopSubPartitionData, "Orvo.Shared.Data.ShopSubPartitionData", "Orvo.Shared")
ORVO_WIRE_TYPE(ShopPartitionData, "Orvo.Shared.Data.ShopPartitionData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserShopData, "Orvo.Shared.Data.UserShopData", "Orvo.Shared")
ORVO_WIRE_TYPE(ChallengeData, "Orvo.Shared.Data.ChallengeData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserChallengeData, "Orvo.Shared.Data.UserChallengeData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserGameSettingsData, "Orvo.Shared.Data.UserGameSettingsData", "Orvo.Shared")
ORVO_WIRE_TYPE(OwnedItemData, "Orvo.Shared.Data.OwnedItemData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserPitchData, "Orvo.Shared.Data.UserPitchData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserGoalExplosionsData, "Orvo.Shared.Data.UserGoalExplosionsData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserGoalCelebrationsData, "Orvo.Shared.Data.UserGoalCelebrationsData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserCharacterSkinsData, "Orvo.Shared.Data.UserCharacterSkinsData", "Orvo.Shared")
ORVO_WIRE_TYPE(DataCollectionData, "Orvo.Shared.Data.DataCollectionData", "Orvo.Shared")
ORVO_WIRE_TYPE(FTUEStepResult, "Orvo.Shared.Data.FTUEStepResult", "Orvo.Shared")
ORVO_WIRE_TYPE(UserFTUEData, "Orvo.Shared.Data.UserFTUEData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserMetaFTUEData, "Orvo.Shared.Data.UserMetaFTUEData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserPBPData, "Orvo.Shared.Data.UserPBPData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserCollectionData, "Orvo.Shared.Data.UserCollectionData", "Orvo.Shared")
ORVO_WIRE_TYPE(AchievementProgressData, "Orvo.Shared.Data.AchievementProgressData", "Orvo.Shared")
ORVO_WIRE_TYPE(UserData, "Orvo.Shared.Data.UserData", "Orvo.Shared")

}  // namespace orvo
