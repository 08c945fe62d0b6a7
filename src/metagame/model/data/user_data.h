// The player's data: everything the meta game stores for one player. The screens read it through the
// read-only model (as const references); only commands change it, each on a copy.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "foundation/serialization/date_time.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

struct UserCharacterData {
    std::string Id;
    bool IsUnlocked = false;
    std::int32_t Level = 1;
    /// The footballer's shards: the amount of the item named by its CharacterShardsConfig.
    std::int32_t ShardsAmount = 0;
    DateTime ObtainedTimestamp;
    bool IsSeenInBench = false;
    std::string EquippedGoalCelebration;
    std::string SkinId;
    bool operator==(const UserCharacterData&) const = default;
    ORVO_STRUCT(UserCharacterData)
};

struct SquadData {
    std::int32_t SquadIndex = 0;
    std::string SquadName;
    std::vector<std::string> SoccerPlayerIds;
    std::string GoalkeeperId;
    std::string GoalExplosionId;
    std::string ActivePitchId;
    bool operator==(const SquadData&) const = default;
    ORVO_STRUCT(SquadData)
};

struct UserSquadData {
    std::int32_t ActiveSquadIndex = 0;
    std::vector<SquadData> Squads;
    bool operator==(const UserSquadData&) const = default;
    ORVO_STRUCT(UserSquadData)
};

/// An avatar, banner or title the player may own.
struct ProfileItemData {
    std::string Id;
    bool IsUnlocked = false;
    bool IsSeen = false;
    bool operator==(const ProfileItemData&) const = default;
    ORVO_STRUCT(ProfileItemData)
};

struct ProfileAvatarData {
    std::string ActiveAvatar;
    std::vector<ProfileItemData> AvatarDataList;
    bool operator==(const ProfileAvatarData&) const = default;
    ORVO_STRUCT(ProfileAvatarData)
};
struct ProfileBannerData {
    std::string ActiveBanner;
    std::vector<ProfileItemData> BannerDataList;
    bool operator==(const ProfileBannerData&) const = default;
    ORVO_STRUCT(ProfileBannerData)
};
struct ProfileTitleData {
    std::string ActiveTitle;
    std::vector<ProfileItemData> TitleDataList;
    bool operator==(const ProfileTitleData&) const = default;
    ORVO_STRUCT(ProfileTitleData)
};

struct UserProfileData {
    std::string UserName;
    std::int32_t Level = 1;
    ProfileAvatarData AvatarData;
    ProfileBannerData BannerData;
    ProfileTitleData TitleData;
    bool operator==(const UserProfileData&) const = default;
    ORVO_STRUCT(UserProfileData)
};

struct SeasonResult {
    std::string SeasonId;
    std::int32_t TrophiesOwned = 0;
    TrophyRoadLeagueTier TierAtSeasonEnd = TrophyRoadLeagueTier::Wooden;
    bool operator==(const SeasonResult&) const = default;
    ORVO_STRUCT(SeasonResult)
};

struct UserLeagueData {
    std::int32_t CurrentTrophyCount = 0;
    std::int32_t UserViewedTrophyCount = 0;
    TrophyRoadLeagueTier CurrentLeagueTier = TrophyRoadLeagueTier::Wooden;
    std::vector<std::string> AcquiredRewardIds;
    std::vector<std::string> CanAcquireRewardIds;
    bool UserHasViewedSeasonEnd = true;
    std::string LastEnrolledSeasonId;
    std::vector<SeasonResult> SeasonResults;
    bool operator==(const UserLeagueData&) const = default;
    ORVO_STRUCT(UserLeagueData)
};

/// A gacha box waiting to be opened: `Item.Id` names its GachaBoxConfig.
struct PendingGacha {
    Item Item;
    std::string InstanceId;
    bool operator==(const PendingGacha&) const = default;
    ORVO_STRUCT(PendingGacha)
};

struct UserRewardsData {
    /// Granted items the rewards screen has not shown yet.
    std::vector<Item> UnviewedRewards;
    std::vector<PendingGacha> PendingGachas;
    bool operator==(const UserRewardsData&) const = default;
    ORVO_STRUCT(UserRewardsData)
};

struct ShopPackageData {
    std::string Id;
    std::int32_t TotalPurchasedCount = 0;
    std::optional<DateTime> LastPurchaseDate;
    bool IsFreeItem = false;
    bool IsSeen = false;
    bool operator==(const ShopPackageData&) const = default;
    ORVO_STRUCT(ShopPackageData)
};

struct ShopSubPartitionData {
    std::string Id;
    std::vector<std::string> PackageIds;
    bool operator==(const ShopSubPartitionData&) const = default;
    ORVO_STRUCT(ShopSubPartitionData)
};

struct ShopPartitionData {
    std::string Id;
    std::int32_t Order = 0;
    std::vector<ShopSubPartitionData> ShopSubPartitions;
    std::optional<DateTime> NextRefreshDate;
    /// How often the partition was drawn: seeds its next draw, with the player and the period.
    std::int32_t RefreshCount = 0;
    bool operator==(const ShopPartitionData&) const = default;
    ORVO_STRUCT(ShopPartitionData)
};

struct UserShopData {
    std::vector<ShopPackageData> ShopPackagesData;
    /// Kept sorted by the partition records' Order.
    std::vector<ShopPartitionData> ShopPartitionData;
    DateTime LastStoreRefreshDate;
    bool operator==(const UserShopData&) const = default;
    ORVO_STRUCT(UserShopData)
};

struct ChallengeData {
    std::string InstanceId;
    std::string ConfigId;
    ChallengeType Type = ChallengeType::Daily;
    std::int32_t RequiredQuantity = 1;
    std::int32_t CurrentQuantity = 0;

    bool IsCompleted() const { return CurrentQuantity >= RequiredQuantity; }
    bool operator==(const ChallengeData&) const = default;
    ORVO_STRUCT(ChallengeData)
};

struct UserChallengeData {
    /// Daily ones, then the season's set by set (MaxChallengesPerSet each), in stored order.
    std::vector<ChallengeData> Challenges;
    DateTime NextDailyChallengesRefreshDate;

    /// A new list of the challenges of that type, in stored order.
    std::vector<ChallengeData> GetChallengesOfType(ChallengeType type) const;
    bool operator==(const UserChallengeData&) const = default;
    ORVO_STRUCT(UserChallengeData)
};

struct UserGameSettingsData {
    std::string PlayerMapRebindingsJson;
    bool operator==(const UserGameSettingsData&) const = default;
    ORVO_STRUCT(UserGameSettingsData)
};

/// A pitch, goal explosion, goal celebration or skin the player may own.
struct OwnedItemData {
    std::string Id;
    bool IsUnlocked = false;
    bool IsSeenInBench = false;
    bool operator==(const OwnedItemData&) const = default;
    ORVO_STRUCT(OwnedItemData)
};

struct UserPitchData {
    std::vector<OwnedItemData> PitchDataList;
    bool operator==(const UserPitchData&) const = default;
    ORVO_STRUCT(UserPitchData)
};
struct UserGoalExplosionsData {
    std::vector<OwnedItemData> GoalExplosionsList;
    bool operator==(const UserGoalExplosionsData&) const = default;
    ORVO_STRUCT(UserGoalExplosionsData)
};
struct UserGoalCelebrationsData {
    std::vector<OwnedItemData> GoalCelebrationsList;
    bool operator==(const UserGoalCelebrationsData&) const = default;
    ORVO_STRUCT(UserGoalCelebrationsData)
};
struct UserCharacterSkinsData {
    std::vector<OwnedItemData> CharacterSkinsDataList;
    bool operator==(const UserCharacterSkinsData&) const = default;
    ORVO_STRUCT(UserCharacterSkinsData)
};

struct DataCollectionData {
    bool HasReceivedConsentPopup = false;
    bool IsUserSubjectToGDPR = false;
    bool ConsentForDataAdvertisingUsage = false;
    bool ConsentForDataAdPersonalization = false;
    bool ConsentForAdStorage = false;
    bool operator==(const DataCollectionData&) const = default;
    ORVO_STRUCT(DataCollectionData)
};

struct FTUEStepResult {
    std::string ID;
    std::int32_t Score = 0;
    bool operator==(const FTUEStepResult&) const = default;
    ORVO_STRUCT(FTUEStepResult)
};

struct UserFTUEData {
    std::vector<FTUEStepResult> FTUEProgress;
    bool operator==(const UserFTUEData&) const = default;
    ORVO_STRUCT(UserFTUEData)
};

struct UserMetaFTUEData {
    std::vector<std::string> FTUEStepProgress;
    bool operator==(const UserMetaFTUEData&) const = default;
    ORVO_STRUCT(UserMetaFTUEData)
};

/// The player's record of one season's points track.
struct UserPBPData {
    std::string Id;
    std::int32_t CurrentPointsCount = 0;
    std::int32_t UserViewedPointsCount = 0;
    std::vector<std::string> AcquiredRewardIds;
    bool HasPaidTrack = false;
    std::vector<std::string> ClaimedChallengesInstanceIDs;
    std::int32_t ChallengeSetsUnlocked = 0;
    bool Enrolled = false;
    bool operator==(const UserPBPData&) const = default;
    ORVO_STRUCT(UserPBPData)
};

struct UserCollectionData {
    std::vector<std::string> ClaimedRewardIds;
    bool operator==(const UserCollectionData&) const = default;
    ORVO_STRUCT(UserCollectionData)
};

struct AchievementProgressData {
    std::string Id;
    std::int32_t Progress = 0;
    bool IsUnlocked = false;
    bool operator==(const AchievementProgressData&) const = default;
    ORVO_STRUCT(AchievementProgressData)
};

struct UserData {
    std::string UserId;
    DateTime CreationDate;
    DateTime LastLoggedIn;
    /// The login before this session's: what the returning-player test compares with.
    DateTime PreviousLoggedIn;
    std::int32_t LoginsCount = 0;
    std::int32_t TotalWins = 0;
    std::int32_t TotalMatches = 0;
    std::map<std::string, std::int32_t> Currencies;
    std::vector<UserCharacterData> CharactersData;
    UserSquadData SquadData;
    UserProfileData ProfileData;
    UserLeagueData LeagueData;
    UserRewardsData RewardsData;
    UserShopData ShopData;
    UserChallengeData ChallengeData;
    UserGameSettingsData GameSettings;
    UserPitchData PitchData;
    UserGoalExplosionsData GoalExplosionsData;
    UserGoalCelebrationsData GoalCelebrationsData;
    UserCharacterSkinsData CharacterSkinsData;
    std::optional<DataCollectionData> DataCollectionData;
    UserFTUEData UserFTUEData;
    UserMetaFTUEData UserMetaFTUEData;
    std::vector<UserPBPData> PBPData;
    UserCollectionData CollectionData;
    std::vector<AchievementProgressData> AchievementsData;
    bool UsingDebugDateTime = false;
    std::vector<std::string> AccountDeleteRequestIds;
    /// Store transactions already granted, so that a receipt is never claimed twice.
    std::vector<std::string> IapTransactionIds;
    /// Numbers the instances this data hands out (gacha boxes, challenges).
    std::int32_t InstanceCounter = 0;
    /// When the ticket now being made started.
    DateTime TicketGenerationStart;
    /// The match the server still counts as open: set by start-match, cleared by end-match.
    std::string OpenMatchId;
    /// When the open match started, at the clock of whoever keeps the data.
    DateTime OpenMatchStartedAt;

    bool operator==(const UserData&) const = default;
    ORVO_STRUCT(UserData)
};

}  // namespace orvo
