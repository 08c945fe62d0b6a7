/*
 * Answers read-only questions about the season pass and its challenges by joining configuration,
 * the player's data and the clock. Most seasonal answers start from the season whose dates span
 * the present moment; its id leads to the player's progress and its challenge config id to the
 * sets. Outside a season the lookups return null, nullopt, zero or an empty list, while a progress
 * id without "Season" in it throws. Sets due follow from time elapsed, and the unlocked count in
 * the player's progress is compared with them.
 */
#include <algorithm>

#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/helpers/text_helpers.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {

using TextHelpers::Contains;
using TextHelpers::EqualsIgnoringCase;
// The start is inclusive and the end exclusive, so of two seasons that share a boundary only the
// later one matches at that instant. If seasons overlap, the first in configuration order wins.
// Null means no season covers the time.
std::shared_ptr<SeasonPassConfig> IReadMetaGameModel::GetSeasonPassConfigFromTimeStamp(DateTime time) const {
    for (const auto& season : Configs().GetAll<SeasonPassConfig>()) {
        const DateTime start = DateTimeHelper::StringToUTCDateTime(season->StartDateUTC);
        const DateTime end = DateTimeHelper::StringToUTCDateTime(season->EndDateUTC);
        if (start.ticks <= time.ticks && time.ticks < end.ticks) {
            return season;
        }
    }
    return nullptr;
}

std::shared_ptr<SeasonPassConfig> IReadMetaGameModel::GetCurrentSeasonPassConfig() const {
    return GetSeasonPassConfigFromTimeStamp(TimeContext().UtcNow());
}

// Returns a copy, so changing the result does not alter the player's data. An id without "Season"
// throws even when nobody has progress under it.
UserPBPData IReadMetaGameModel::GetUserPBPData(const std::string& pbpDataId) const {
    if (pbpDataId.find("Season") == std::string::npos) {
        throw MetaGameModelError("Failed to Generate New UserPBPDataClass Class " + pbpDataId);
    }
    for (const UserPBPData& data : GetUserData().PBPData) {
        if (data.Id == pbpDataId) {
            return data;
        }
    }
    // No stored progress is not an error: the caller gets a default record carrying the requested
    // id, and nothing is saved.
    UserPBPData empty;
    empty.Id = pbpDataId;
    return empty;
}

// Nullopt means that no season is running; a player who has not started the running season still
// gets a default record.
std::optional<UserPBPData> IReadMetaGameModel::GetCurrentSeasonPassUserData() const {
    auto season = GetCurrentSeasonPassConfig();
    if (season == nullptr) {
        return std::nullopt;
    }
    return GetUserPBPData(season->Id);
}

std::vector<std::shared_ptr<PointsRewardTrackItem>> IReadMetaGameModel::GetSeasonPassTrackItems(
    const PBPSystemConfig& config) const {
    std::vector<std::shared_ptr<PointsRewardTrackItem>> items;
    for (const std::string& id : config.TrackItemsConfigIDs) {
        // Ids with no matching config are skipped, so the result can be shorter than the id list
        // and its positions need not line up with it.
        if (auto item = Find<PointsRewardTrackItem>(id)) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

// The id serves both as the player's progress key and as the track's config id. The progress
// lookup comes first, so an id without "Season" throws here instead of returning false.
bool IReadMetaGameModel::CanAcquirePBPReward(const std::string& configId, const std::string& rewardId) const {
    const UserPBPData data = GetUserPBPData(configId);
    if (Contains(data.AcquiredRewardIds, rewardId)) {
        return false;
    }
    auto season = Find<PBPSystemConfig>(configId);
    if (season == nullptr) {
        return false;
    }
    for (const auto& step : GetSeasonPassTrackItems(*season)) {
        // The first side whose id matches decides the answer. Reaching the threshold exactly is
        // enough: 100 points satisfy a step that requires 100. The paid side also needs the paid
        // track.
        if (step->FreeRewards.RewardUID == rewardId) {
            return !step->FreeRewards.Rewards.empty() && data.CurrentPointsCount >= step->RequiredPoints;
        }
        if (step->PaidRewards.RewardUID == rewardId) {
            return !step->PaidRewards.Rewards.empty() && data.CurrentPointsCount >= step->RequiredPoints &&
                   data.HasPaidTrack;
        }
    }
    return false;
}

// Lists what can be claimed now, not everything unclaimed: rewards still short of points or behind
// the paid track are left out. Order follows the track, free side before paid side.
std::vector<std::string> IReadMetaGameModel::GetUnAcquiredPBPRewards(const std::string& configId) const {
    std::vector<std::string> result;
    auto season = Find<PBPSystemConfig>(configId);
    if (season == nullptr) {
        return result;
    }
    for (const auto& step : GetSeasonPassTrackItems(*season)) {
        for (const MetagameReward* side : {&step->FreeRewards, &step->PaidRewards}) {
            if (!side->RewardUID.empty() && CanAcquirePBPReward(configId, side->RewardUID)) {
                result.push_back(side->RewardUID);
            }
        }
    }
    return result;
}

std::shared_ptr<SeasonPassChallengesConfig> IReadMetaGameModel::GetCurrentSeasonPassChallengesConfig() const {
    auto season = GetCurrentSeasonPassConfig();
    return season != nullptr ? Find<SeasonPassChallengesConfig>(season->ChallengesConfigID) : nullptr;
}

// First config that lists the challenge wins; None means that none does. The rewards lookups below
// turn this value into part of a config id.
ContentRarity IReadMetaGameModel::GetChallengeRarity(const std::string& challengeConfigId) const {
    for (const auto& rarity : Configs().GetAll<ChallengeRarityConfig>()) {
        if (Contains(rarity->ChallengeConfigIds, challengeConfigId)) {
            return rarity->Rarity;
        }
    }
    return ContentRarity::None;
}

std::shared_ptr<SeasonPassChallengesRewardsConfig> IReadMetaGameModel::GetSeasonPassChallengeRewardsConfig(
    const std::string& challengeConfigId) const {
    auto rarity = Configs().Get<ChallengeRarityConfig>("SeasonPassChallengeConfig_" +
                                                       EnumName(GetChallengeRarity(challengeConfigId)));
    return Configs().Get<SeasonPassChallengesRewardsConfig>(rarity->ChallengeRewardId);
}

std::shared_ptr<DailyChallengesConfig> IReadMetaGameModel::GetDailyChallengesConfig() const {
    return Configs().Get<DailyChallengesConfig>("DailyChallengesConfig");
}

std::shared_ptr<DailyChallengesRewardsConfig> IReadMetaGameModel::GetDailyChallengesRewardsConfig(
    const std::string& challengeConfigId) const {
    auto rarity = Configs().Get<ChallengeRarityConfig>("DailyChallengeConfig_" +
                                                       EnumName(GetChallengeRarity(challengeConfigId)));
    return Configs().Get<DailyChallengesRewardsConfig>(rarity->ChallengeRewardId);
}

// Sets are not stored separately: a set is a slice of the player's seasonal challenges, so their
// order must match the order of the sets. This does not check whether the set is unlocked.
std::vector<ChallengeData> IReadMetaGameModel::GetSeasonChallengeSet(int setIndex) const {
    auto config = GetCurrentSeasonPassChallengesConfig();
    std::vector<ChallengeData> set;
    if (config == nullptr || setIndex < 0 || config->MaxChallengesPerSet <= 0) {
        return set;
    }
    const auto seasonal = GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Seasonal);
    // With 5 challenges per set, index 2 starts at 10 and covers 10 to 14. The size check in the
    // loop lets a last set be shorter, or empty if the list ends before it.
    const std::size_t first =
        static_cast<std::size_t>(setIndex) * static_cast<std::size_t>(config->MaxChallengesPerSet);
    for (std::size_t i = first; i < seasonal.size() && i < first + config->MaxChallengesPerSet; ++i) {
        set.push_back(seasonal[i]);
    }
    return set;
}

// True if either the daily refresh time has been reached or the current season has more sets due
// than the player has unlocked. Without a daily config only the season counts.
bool IReadMetaGameModel::AreChallengesDue() const {
    if (Find<DailyChallengesConfig>("DailyChallengesConfig") != nullptr &&
        TimeContext().UtcNowTicks() >= GetUserData().ChallengeData.NextDailyChallengesRefreshDate.ticks) {
        return true;
    }
    auto season = GetCurrentSeasonPassConfig();
    return season != nullptr &&
           GetUserPBPData(season->Id).ChallengeSetsUnlocked < GetSeasonChallengeSetsDue();
}

// The first set is due from the moment the season starts, hence the + 1.
int IReadMetaGameModel::GetSeasonChallengeSetsDue() const {
    auto season = GetCurrentSeasonPassConfig();
    auto sets = GetCurrentSeasonPassChallengesConfig();
    if (season == nullptr || sets == nullptr || sets->MaxChallengesPerSet <= 0) {
        return 0;
    }
    const std::int64_t start = DateTimeHelper::StringToUTCDateTime(season->StartDateUTC).ticks;
    // At least one day per set, which also keeps the division below from dividing by zero.
    const std::int64_t period = std::int64_t{std::max(sets->DaysBetweenSets, 1)} * DateTime::kTicksPerDay;
    // Whole periods only: with 7 days between sets, day 10 gives 10 / 7 + 1 = 2 sets. The number
    // of configured sets is the ceiling.
    return static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(sets->ChallengeSetsConfigIds.size()),
                               (TimeContext().UtcNowTicks() - start) / period + 1));
}

// Returns -1 when the set cannot be auto-completed, and 0 when nothing in it is left to pay for;
// callers must keep the two apart.
int IReadMetaGameModel::GetAutoCompleteSeasonChallengeSetCost(int setIndex) const {
    auto data = GetCurrentSeasonPassUserData();
    auto config = GetCurrentSeasonPassChallengesConfig();
    // Only an unlocked set (index below the count) can be auto-completed, as availability says.
    if (!data || config == nullptr || setIndex < 0 || setIndex >= data->ChallengeSetsUnlocked) {
        return -1;
    }
    int cost = 0;
    for (const ChallengeData& challenge : GetSeasonChallengeSet(setIndex)) {
        if (challenge.IsCompleted()) {
            continue;
        }
        const ContentRarity rarity = GetChallengeRarity(challenge.ConfigId);
        // A rarity without a skip price adds nothing to the total.
        auto skip = std::find_if(config->ChallengesSkipCost.begin(), config->ChallengesSkipCost.end(),
                                 [&](const auto& entry) { return entry.Rarity == rarity; });
        cost += skip != config->ChallengesSkipCost.end() ? skip->GemSkipCost : 0;
    }
    return cost;
}

// A cost of 0 makes the set unavailable, so a fully completed set is not offered.
bool IReadMetaGameModel::IsAutoCompleteAvailableForSeasonChallengeSet(int setIndex) const {
    auto data = GetCurrentSeasonPassUserData();
    return data && setIndex >= 0 && setIndex < data->ChallengeSetsUnlocked &&
           GetAutoCompleteSeasonChallengeSetCost(setIndex) > 0;
}

// Looks at the price and gems alone: a cost of 0 passes here though availability refuses it, and
// -1 is turned down before the balance is read.
bool IReadMetaGameModel::CanPayForAutoCompleteSeasonChallengeSet(int setIndex) const {
    const int cost = GetAutoCompleteSeasonChallengeSetCost(setIndex);
    return cost >= 0 && GetCurrencyAmountByType("Gem") >= cost;
}

}  // namespace orvo
