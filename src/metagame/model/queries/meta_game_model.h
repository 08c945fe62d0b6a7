// The read-only meta-game model: the configuration, the player's data and the clock, and every question the
// screens ask of them. Queries never change anything; commands change a copy (MetaGameModel).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/configs/config_source.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/general_configs.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/configs/shop_configs.h"
#include "metagame/model/data/time_context.h"
#include "metagame/model/data/user_data.h"
#include "metagame/model/queries/model_errors.h"

namespace orvo {

class IReadMetaGameModel {
public:
    virtual ~IReadMetaGameModel() = default;

    virtual const IConfigSource& Configs() const = 0;
    virtual const UserData& GetUserData() const = 0;
    virtual const ITimeContext& TimeContext() const = 0;

    // General
    std::shared_ptr<GameplayConfig> GetGameplayConfig() const;
    std::shared_ptr<SettingsConfig> GetSettingsConfig() const;
    /// 0 when the player holds none.
    std::int32_t GetCurrencyAmountByType(const std::string& currencyId) const;
    /// The amount of any item: a currency, or a footballer's shards.
    std::int32_t GetItemAmount(const std::string& itemId) const;
    bool IsItemOwned(const std::string& itemId) const;
    /// What of `cost` the player lacks (empty when it can pay).
    std::vector<Item> GetMissingItems(const std::vector<Item>& cost) const;
    bool CanPay(const std::vector<Item>& cost) const { return GetMissingItems(cost).empty(); }

    // Squads and footballers
    /// The stored squad at that position; null when there is none.
    const SquadData* GetPlayerSquadAtIndex(int index) const;
    const UserCharacterData* FindCharacter(const std::string& id) const;
    std::int32_t GetTeamPointCostOfFootballer(const std::string& footballerId) const;
    std::int32_t GetTeamPointCostOfSquad(const std::vector<std::string>& footballerIds,
                                         const std::string& goalkeeperId) const;
    ValidateTeamResult ValidateTeam(const std::vector<std::string>& soccerPlayerIds,
                                    const std::string& goalkeeperId, std::string& problemMsg) const;
    bool CanUpgradeCharacter(const std::string& id) const;
    bool IsCharacterAtMaxUpgradableLevel(const std::string& id) const;
    /// The cost row of reaching `level`; null when the table has none.
    const UpgradeLevelCostConfig* GetUpgradeCost(const std::string& characterId, int level) const;
    /// The shards item of a footballer; empty when it has none.
    std::string GetShardsItemId(const std::string& characterId) const;

    // Collections and celebrations
    std::shared_ptr<FootballerCollectionConfig> GetFootballerCollectionConfigByPage(int page) const;
    std::pair<int, int> GetCollectionProgress(const std::string& collectionId) const;
    bool CanClaimCollectionReward(const std::string& collectionId, const std::string& rewardId) const;
    bool IsCollectionRewardClaimed(const std::string& collectionId, const std::string& rewardId) const;
    bool HasGoalCelebrationOverrideAnimation(
        const std::string& characterId, const std::string& goalCelebrationId,
        std::shared_ptr<GoalCelebrationOverrideConfig>& overrideConfig) const;

    // Levels
    bool CanUpgradePlayerLevel() const;
    std::vector<MatchResultXPGainResult> CalculateXPGainFromMatchResult(
        const PlayerEndMatchStats& stats) const;

    // Leagues
    std::vector<std::shared_ptr<TrophyRoadConfig>> GetAllTrophyRoadConfig() const;
    std::pair<std::shared_ptr<TrophyRoadConfig>, std::shared_ptr<TrophyRoadConfig>>
    CalculateLeagueRankFromTrophyCount(int trophyCount) const;
    bool CanUpgradeLeagueRank() const;
    std::vector<std::string> GetAutoClaimableRewardIdsOnRankUp() const;
    bool CanAcquireSeasonReward(const std::string& rewardId) const;
    bool HasUserUnviewedTrophyLeagueDataChanges() const;
    std::vector<std::string> GetUnAcquiredSeasonRewardsConfigIds() const;
    std::shared_ptr<SeasonTrophyRoadRewardsConfig> GetCurrentSeasonTrophyRoadConfig() const;

    // Season pass
    std::shared_ptr<SeasonPassConfig> GetCurrentSeasonPassConfig() const;
    std::shared_ptr<SeasonPassConfig> GetSeasonPassConfigFromTimeStamp(DateTime time) const;
    std::optional<UserPBPData> GetCurrentSeasonPassUserData() const;
    /// The stored record, or an empty one that is not stored (a read never writes).
    UserPBPData GetUserPBPData(const std::string& pbpDataId) const;
    std::vector<std::shared_ptr<PointsRewardTrackItem>> GetSeasonPassTrackItems(
        const PBPSystemConfig& config) const;
    bool CanAcquirePBPReward(const std::string& configId, const std::string& rewardId) const;
    std::vector<std::string> GetUnAcquiredPBPRewards(const std::string& configId) const;
    std::shared_ptr<SeasonPassChallengesConfig> GetCurrentSeasonPassChallengesConfig() const;
    ContentRarity GetChallengeRarity(const std::string& challengeConfigId) const;
    std::shared_ptr<SeasonPassChallengesRewardsConfig> GetSeasonPassChallengeRewardsConfig(
        const std::string& challengeConfigId) const;
    int GetAutoCompleteSeasonChallengeSetCost(int setIndex) const;
    bool IsAutoCompleteAvailableForSeasonChallengeSet(int setIndex) const;
    bool CanPayForAutoCompleteSeasonChallengeSet(int setIndex) const;
    /// Whether the daily list is due for its refresh or a season set has unlocked since the last refresh.
    bool AreChallengesDue() const;
    /// How many of the current season's challenge sets have unlocked by now (one each DaysBetweenSets).
    int GetSeasonChallengeSetsDue() const;
    /// The challenges of one season set, in stored order.
    std::vector<ChallengeData> GetSeasonChallengeSet(int setIndex) const;

    // Daily challenges
    std::shared_ptr<DailyChallengesConfig> GetDailyChallengesConfig() const;
    std::shared_ptr<DailyChallengesRewardsConfig> GetDailyChallengesRewardsConfig(
        const std::string& challengeConfigId) const;

    // Shop
    std::shared_ptr<ShopPackageConfig> GetShopPackageConfig(const std::string& id) const;
    std::shared_ptr<ShopPartitionConfig> GetShopPartitionConfig(const std::string& id) const;
    std::shared_ptr<ShopSubPartitionConfig> GetShopSubPartitionConfig(const std::string& id) const;
    const ShopPackageData& GetShopPackageData(const std::string& id) const;
    const ShopPartitionData& GetShopPartitionData(const std::string& id) const;
    bool DoesShopPartitionDataContainPackages(const std::string& id) const;
    PurchaseShopPackageResult CanBuyShopPackage(const std::string& id) const;
    bool CanManualRefreshShopPartition(const std::string& id) const;
    /// The earliest moment the store must be rebuilt.
    DateTime GetNextStoreRefreshTime() const;
    /// When the next "Ticket" is made (while the player holds fewer than its limit).
    DateTime GetTimestampGenTicketEnd() const;
    /// Whether a dated package is on sale now (an undated one always is).
    bool IsShopPackageAvailable(const ShopPackageConfig& config) const;

    // Tutorial
    std::optional<FTUEStepConfig> GetNextFTUEStep() const;
    bool HasPassedMetaFTUEStep(const std::string& id) const;
    int GetNumMetaFTUEStepsCompleted() const;

    /// Whether the player came back after at least ReturningPlayerInactiveDays: compares this session's
    /// login with the one before it.
    bool IsReturningPlayer() const;

    /// The record of that class under `id`; null when there is none or it is of another class.
    template <typename T>
    std::shared_ptr<T> Find(const std::string& id) const;
};

template <typename T>
std::shared_ptr<T> IReadMetaGameModel::Find(const std::string& id) const {
    try {
        return std::dynamic_pointer_cast<T>(Configs().GetEntity(id));
    } catch (const ConfigKeyNotFoundError&) {
        return nullptr;
    }
}

/// The model a session holds: shared configuration and clock, its own copy of the player's data.
class MetaGameModel final : public IReadMetaGameModel {
public:
    MetaGameModel(std::shared_ptr<const IConfigSource> configs, UserData userData,
                  std::shared_ptr<const ITimeContext> timeContext);

    const IConfigSource& Configs() const override { return *_configs; }
    const UserData& GetUserData() const override { return _userData; }
    const ITimeContext& TimeContext() const override { return *_timeContext; }

    std::shared_ptr<const IConfigSource> SharedConfigs() const { return _configs; }
    std::shared_ptr<const ITimeContext> SharedTimeContext() const { return _timeContext; }
    /// Commands only: the data they change, on their own copy of the model.
    UserData& MutableUserData() { return _userData; }

private:
    std::shared_ptr<const IConfigSource> _configs;
    UserData _userData;
    std::shared_ptr<const ITimeContext> _timeContext;
};

}  // namespace orvo
