/*
 * Changes what the player holds and regenerates the shop listings, challenge lists and claimable
 * league rewards from configuration. The functions keep no state of their own and work on the
 * UserData reached through the CommandContext. Grant brings items in and Pay takes them out. Shop
 * and daily draws take their order from SharedSeed, so client and server agree as long as they
 * hold the same data and make the same calls in the same order. A throw does not undo earlier
 * changes, which relies on the command running on a copy of the model.
 */
#include "metagame/model/commands/inventory.h"
#include "metagame/model/helpers/text_helpers.h"

#include <algorithm>

#include "metagame/model/helpers/meta_helpers.h"

namespace orvo::Inventory {

using TextHelpers::Contains;
namespace {

// Unlocks the existing entry when there is one, so granting an id again adds no duplicate and
// leaves the entry's other fields alone. A missing id is appended with its remaining fields at
// their defaults.
template <typename List>
bool UnlockIn(List& list, const std::string& id) {
    for (auto& entry : list) {
        if (entry.Id == id) {
            entry.IsUnlocked = true;
            return true;
        }
    }
    typename List::value_type entry;
    entry.Id = id;
    entry.IsUnlocked = true;
    list.push_back(entry);
    return true;
}

/// Picks `count` of `candidates` in a order fixed by `seed` (all of them when count is 0 or more than there
/// are).
std::vector<std::string> Draw(std::vector<std::string> candidates, std::size_t count, std::uint64_t seed) {
    // Besides covering the two "take everything" cases, this return catches an empty list, for
    // which size() - 1 below would wrap around. The candidates then keep their given order,
    // unshuffled.
    if (count == 0 || count >= candidates.size()) {
        return candidates;
    }
    for (std::size_t i = candidates.size() - 1; i > 0; --i) {
        // One step of a linear congruential generator; the unsigned overflow is intended. The
        // shift by 33 drops the low bits, which repeat with short periods in such a generator.
        // Changing the constants, the shift or the loop direction changes every draw made from a
        // given seed, so both sides would have to change together.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        std::swap(candidates[i], candidates[(seed >> 33) % (i + 1)]);
    }
    // The list is shuffled in full before it is cut: with 5 candidates and a count of 2, four
    // swaps run for i = 4 to 1 and the first two entries are kept.
    candidates.resize(count);
    return candidates;
}

/// Every candidate once, in an order fixed by `seed`.
std::vector<std::string> Shuffled(std::vector<std::string> candidates, std::uint64_t seed) {
    // Counting from size() down to 2 and indexing with i - 1 lets an empty or one-element list
    // pass through without a step.
    for (std::size_t i = candidates.size(); i > 1; --i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        std::swap(candidates[i - 1], candidates[(seed >> 33) % i]);
    }
    return candidates;
}

}  // namespace

// Integer division numbers the periods since tick zero: with a one-day period, 00:10 and 23:50 of
// the same date give the same number and midnight starts the next. A period shorter than a second,
// including zero or a negative one, is raised to a second, which also avoids dividing by zero.
std::uint64_t SharedSeed(const CommandContext& context, std::string_view purpose, std::int64_t periodTicks) {
    const std::int64_t period = std::max<std::int64_t>(periodTicks, DateTime::kTicksPerSecond);
    const std::string key = context.Model.GetUserData().UserId + "/" + std::string(purpose) + "/" +
                            std::to_string(context.Now().ticks / period);
    return StableHash(key);
}

// 64-bit FNV-1a: xor with the byte, then multiply, wrapping on overflow. Reading the text as
// unsigned char gives bytes above 127 the same value whether or not plain char is signed, and
// std::hash would not promise equal results across platforms.
std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return hash;
}

// The counter is stored with the player's data and shared by all prefixes, so "gacha_7" may be
// followed by "daily_8". It is raised before use, so a counter of 0 yields number 1.
std::string NewInstanceId(CommandContext& context, const std::string& prefix) {
    return prefix + "_" + std::to_string(++context.Data().InstanceCounter);
}

// Looks the id up among the record types in a fixed order, and the first type that knows it
// decides where the item goes. An amount of zero or less returns before the lookup, so it neither
// changes anything nor reports an unknown id.
void Grant(CommandContext& context, const Item& item, bool unviewed) {
    const MetaGameModel& model = context.Model;
    UserData& data = context.Data();
    if (item.Amount <= 0) {
        return;
    }
    if (auto currency = model.Find<CurrencyConfig>(item.Id)) {
        // The sum is made in 64 bits, since two int32 values can overflow: 2147483000 + 1000 is
        // 2147484000, which is then cut to INT32_MAX. A MaxLimit of 0 or less means no limit
        // besides that one.
        std::int64_t amount = std::int64_t{model.GetCurrencyAmountByType(item.Id)} + item.Amount;
        if (currency->MaxLimit > 0) {
            amount = std::min<std::int64_t>(amount, currency->MaxLimit);
        }
        data.Currencies[item.Id] = static_cast<std::int32_t>(std::min<std::int64_t>(amount, INT32_MAX));
    } else if (auto shards = model.Find<CharacterShardsConfig>(item.Id)) {
        for (UserCharacterData& character : data.CharactersData) {
            if (character.Id == shards->CharacterId) {
                character.ShardsAmount = static_cast<std::int32_t>(
                    std::min<std::int64_t>(std::int64_t{character.ShardsAmount} + item.Amount, INT32_MAX));
            }
        }
    } else if (model.Find<CharacterConfig>(item.Id)) {
        auto it = std::find_if(data.CharactersData.begin(), data.CharactersData.end(),
                               [&](const auto& c) { return c.Id == item.Id; });
        if (it == data.CharactersData.end()) {
            // The insertion may move the vector's storage, so the iterator is taken again
            // afterwards.
            data.CharactersData.push_back({});
            it = std::prev(data.CharactersData.end());
            it->Id = item.Id;
        }
        // A footballer who is already unlocked keeps the first ObtainedTimestamp, and an amount
        // above 1 has no further effect.
        if (!it->IsUnlocked) {
            it->IsUnlocked = true;
            it->ObtainedTimestamp = context.Now();
        }
    } else if (model.Find<GachaBoxConfig>(item.Id)) {
        // An amount of 3 becomes three pending entries with their own instance ids, because boxes
        // are opened one at a time by instance id.
        for (int i = 0; i < item.Amount; ++i) {
            data.RewardsData.PendingGachas.push_back({Item(item.Id, 1), NewInstanceId(context, "gacha")});
        }
        return;  // a pending box is its own unviewed reward
    } else if (model.Find<PitchConfig>(item.Id)) {
        UnlockIn(data.PitchData.PitchDataList, item.Id);
    } else if (model.Find<GoalExplosionConfig>(item.Id)) {
        UnlockIn(data.GoalExplosionsData.GoalExplosionsList, item.Id);
    } else if (model.Find<GoalCelebrationConfig>(item.Id)) {
        UnlockIn(data.GoalCelebrationsData.GoalCelebrationsList, item.Id);
    } else if (model.Find<CharacterSkinConfig>(item.Id)) {
        UnlockIn(data.CharacterSkinsData.CharacterSkinsDataList, item.Id);
    } else if (model.Find<PlayerAvatarConfig>(item.Id)) {
        UnlockIn(data.ProfileData.AvatarData.AvatarDataList, item.Id);
    } else if (model.Find<PlayerBannerConfig>(item.Id)) {
        UnlockIn(data.ProfileData.BannerData.BannerDataList, item.Id);
    } else if (model.Find<PlayerTitleConfig>(item.Id)) {
        UnlockIn(data.ProfileData.TitleData.TitleDataList, item.Id);
    } else {
        throw ModelCommandError("Attempting to grant the item " + item.Id +
                                " that no configuration record names!");
    }
    // The entry records the item as granted, even when a currency limit let less of it in: 95
    // coins plus 10 under a limit of 100 gives 100, and the entry still says 10.
    if (unviewed) {
        data.RewardsData.UnviewedRewards.push_back(item);
    }
}

void GrantAll(CommandContext& context, const std::vector<Item>& items, bool unviewed) {
    for (const Item& item : items) {
        Grant(context, item, unviewed);
    }
}

// The whole cost is checked once up front; the subtractions below have no check of their own and
// depend on it.
void Pay(CommandContext& context, const std::vector<Item>& cost) {
    if (!context.Model.CanPay(cost)) {
        throw ModelCommandError("Attempting to pay when there are insufficient items for paying");
    }
    UserData& data = context.Data();
    for (const Item& item : cost) {
        if (auto shards = context.Model.Find<CharacterShardsConfig>(item.Id)) {
            for (UserCharacterData& character : data.CharactersData) {
                if (character.Id == shards->CharacterId) {
                    character.ShardsAmount -= item.Amount;
                }
            }
        } else {
            // Anything that is not a shards item is treated as a currency.
            data.Currencies[item.Id] -= item.Amount;
        }
    }
}

// Finds or creates the stored partition, then filters, draws and stores the packages of each
// configured sub-partition. It reorders ShopPartitionData at the end, so references and iterators
// into that list must not be kept across a call.
void RebuildPartition(CommandContext& context, const std::string& partitionId) {
    const MetaGameModel& model = context.Model;
    auto config = model.GetShopPartitionConfig(partitionId);
    UserShopData& shop = context.Data().ShopData;
    auto partition = std::find_if(shop.ShopPartitionData.begin(), shop.ShopPartitionData.end(),
                                  [&](const auto& p) { return p.Id == partitionId; });
    if (partition == shop.ShopPartitionData.end()) {
        shop.ShopPartitionData.push_back({});
        partition = std::prev(shop.ShopPartitionData.end());
        partition->Id = partitionId;
    }
    partition->Order = config->Order;
    partition->ShopSubPartitions.clear();
    // Raised before the seeds are made, so that a second rebuild within the same period draws from
    // a new seed. Going from 4 to 5 changes the purpose text from "<sub>/4" to "<sub>/5".
    ++partition->RefreshCount;
    const DateTime now = context.Now();
    for (const std::string& subId : config->SubPartitionIds) {
        auto sub = model.GetShopSubPartitionConfig(subId);
        std::vector<std::string> candidates;
        for (const std::string& packageId : sub->PackageIds) {
            auto package = model.GetShopPackageConfig(packageId);
            const auto& packages = shop.ShopPackagesData;
            auto data = std::find_if(packages.begin(), packages.end(),
                                     [&](const auto& p) { return p.Id == packageId; });
            // A package without a stored record has not been bought. With a PurchasableCount of 3,
            // two purchases leave the package in the draw and the third takes it out.
            const bool spent =
                data != packages.end() &&
                ((package->IsRemoveFromShopAfterPurchase && data->TotalPurchasedCount > 0) ||
                 (package->IsLimitedCount && data->TotalPurchasedCount >= package->PurchasableCount));
            if (model.IsShopPackageAvailable(*package) && !spent) {
                candidates.push_back(packageId);
            }
        }
        // The player, the sub-partition, the refresh period and how many refreshes came before: what the
        // client and the server share, so both draw the same.
        const std::int64_t period =
            config->RefreshIntervalInMinutes > 0
                ? std::int64_t{config->RefreshIntervalInMinutes} * 60 * DateTime::kTicksPerSecond
                : DateTime::kTicksPerDay;
        const std::uint64_t seed =
            SharedSeed(context, subId + "/" + std::to_string(partition->RefreshCount), period);
        // A SlotCount of zero or less reaches Draw as 0, which shows every candidate in
        // configuration order.
        std::vector<std::string> shown =
            Draw(candidates, static_cast<std::size_t>(std::max(sub->SlotCount, 0)), seed);
        // A package gets its purchase record when it is first shown. Existing records are kept,
        // since their purchase counts must survive redraws for the spent check above.
        for (const std::string& packageId : shown) {
            auto& packages = shop.ShopPackagesData;
            if (std::none_of(packages.begin(), packages.end(),
                             [&](const auto& p) { return p.Id == packageId; })) {
                ShopPackageData data;
                data.Id = packageId;
                data.IsFreeItem = model.GetShopPackageConfig(packageId)->IsFreeItem;
                packages.push_back(data);
            }
        }
        // The list is moved away here, so this has to follow the loop that reads it.
        partition->ShopSubPartitions.push_back({subId, std::move(shown)});
    }
    if (config->RefreshIntervalInMinutes > 0) {
        // Counted from this moment, not from the boundaries of the seed's period: an interval of
        // 90 minutes gives now plus 5400 seconds. Without an interval the date is cleared.
        partition->NextRefreshDate =
            DateTimeHelper::AddSeconds(now, std::int64_t{config->RefreshIntervalInMinutes} * 60);
    } else {
        partition->NextRefreshDate.reset();
    }
    // Partitions of equal Order keep their relative places. The sort moves elements, so the
    // partition iterator may point at another entry afterwards; nothing may use it below this
    // line.
    std::stable_sort(shop.ShopPartitionData.begin(), shop.ShopPartitionData.end(),
                     [](const auto& a, const auto& b) { return a.Order < b.Order; });
}

void RebuildShop(CommandContext& context) {
    for (const auto& partition : context.Model.Configs().GetAll<ShopPartitionConfig>()) {
        RebuildPartition(context, partition->Id);
    }
    context.Data().ShopData.LastStoreRefreshDate = context.Now();
}

// Collects the partition ids first, because RebuildPartition reorders the list being walked. A
// partition is taken once even if two of its sub-partitions show the package, so its RefreshCount
// rises by one. The rebuild redraws the partition's other sub-partitions too.
void RebuildSubPartitionsListing(CommandContext& context, const std::string& packageId) {
    std::vector<std::string> partitions;
    for (const ShopPartitionData& partition : context.Data().ShopData.ShopPartitionData) {
        for (const ShopSubPartitionData& sub : partition.ShopSubPartitions) {
            if (Contains(sub.PackageIds, packageId) && !Contains(partitions, partition.Id)) {
                partitions.push_back(partition.Id);
            }
        }
    }
    for (const std::string& id : partitions) {
        // Copied by value before the rebuild overwrites it; it is put back by looking up the id,
        // as the partition's position may have changed.
        const std::optional<DateTime> keep = context.Model.GetShopPartitionData(id).NextRefreshDate;
        RebuildPartition(context, id);
        // A purchase does not move the partition's own refresh.
        for (ShopPartitionData& partition : context.Data().ShopData.ShopPartitionData) {
            if (partition.Id == id) {
                partition.NextRefreshDate = keep;
            }
        }
    }
}

// The returned reference points into PBPData, so a later call that adds a record for another
// season can invalidate it.
UserPBPData& PBPDataFor(CommandContext& context, const std::string& seasonId) {
    auto& all = context.Data().PBPData;
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& d) { return d.Id == seasonId; });
    if (it != all.end()) {
        return *it;
    }
    all.push_back(context.Model.GetUserPBPData(seasonId));  // refuses an id that is not a season's
    return all.back();
}

// Tops up the daily challenges, then catches up on season sets. Daily entries are kept in front of
// seasonal ones, and the seasonal order tells which set a challenge belongs to.
void RefreshChallenges(CommandContext& context) {
    const MetaGameModel& model = context.Model;
    UserData& data = context.Data();
    const DateTime now = context.Now();
    auto newChallenge = [&](const std::string& configId, ChallengeType type) {
        auto config = model.Configs().Get<ChallengeConfigBase>(configId);
        ChallengeData challenge;
        challenge.InstanceId = NewInstanceId(context, type == ChallengeType::Daily ? "daily" : "season");
        challenge.ConfigId = configId;
        challenge.Type = type;
        // A configured quantity of 0 or less is raised to 1.
        challenge.RequiredQuantity = std::max(config->RequiredQuantity, 1);
        return challenge;
    };
    if (auto daily = model.Find<DailyChallengesConfig>("DailyChallengesConfig");
        daily != nullptr && now.ticks >= data.ChallengeData.NextDailyChallengesRefreshDate.ticks) {
        auto& list = data.ChallengeData.Challenges;
        // The number of daily challenges held is also the index at which the next one goes.
        std::size_t count = static_cast<std::size_t>(std::count_if(
            list.begin(), list.end(), [](const auto& c) { return c.Type == ChallengeType::Daily; }));
        // Drawn from the pool by the player and the day, so the client and the server draw the same; a
        // challenge the player already holds is not drawn again.
        std::vector<std::string> candidates;
        for (const std::string& id : daily->ChallengeConfigIds) {
            if (std::none_of(
                    list.begin(), list.end(),
                    [&](const auto& c) { return c.Type == ChallengeType::Daily && c.ConfigId == id; }) &&
                !Contains(candidates, id)) {
                candidates.push_back(id);
            }
        }
        const std::vector<std::string> pool =
            Shuffled(std::move(candidates), SharedSeed(context, "daily", DateTime::kTicksPerDay));
        for (std::size_t i = 0;
             count < static_cast<std::size_t>(daily->MaxDailyChallenges) && i < pool.size(); ++i) {
            // With 2 daily and 4 seasonal entries, the new one goes in at index 2, ahead of the
            // seasonal ones. The position is worked out anew each time because insert invalidates
            // iterators.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(count),
                        newChallenge(pool[i], ChallengeType::Daily));
            ++count;
        }
        // The date moves on even when the list was full or the pool had nothing new.
        data.ChallengeData.NextDailyChallengesRefreshDate =
            DateTimeHelper::AddSeconds(now, std::int64_t{daily->RefreshIntervalInMinutes} * 60);
    }
    auto season = model.GetCurrentSeasonPassConfig();
    auto sets = model.GetCurrentSeasonPassChallengesConfig();
    if (season == nullptr || sets == nullptr || sets->MaxChallengesPerSet <= 0) {
        return;
    }
    const int due = model.GetSeasonChallengeSetsDue();
    UserPBPData& pbp = PBPDataFor(context, season->Id);
    // Adds the sets missed since the last run: with 1 unlocked and 3 due, the sets at indexes 1
    // and 2 are added. Running again with the same number due adds nothing.
    while (pbp.ChallengeSetsUnlocked < due) {
        auto set = model.Configs().Get<SeasonChallengeSetConfig>(
            sets->ChallengeSetsConfigIds[pbp.ChallengeSetsUnlocked]);
        for (int i = 0; i < sets->MaxChallengesPerSet; ++i) {
            // A set shorter than the stride repeats its last challenge, so that set k keeps its positions.
            const auto& ids = set->ChallengeConfigIds;
            if (ids.empty()) {
                break;
            }
            // With a stride of 5, a set of three ids gives positions 0, 1, 2, 2, 2. The repeats
            // are separate challenges with their own instance ids.
            data.ChallengeData.Challenges.push_back(
                newChallenge(ids[std::min<std::size_t>(static_cast<std::size_t>(i), ids.size() - 1)],
                             ChallengeType::Seasonal));
        }
        ++pbp.ChallengeSetsUnlocked;
    }
}

// Skips rewards already taken or already listed, so repeated calls add no duplicates. With 100
// trophies, rewards at 50 and 100 are listed and one at 150 is not. Entries are not withdrawn here
// if the count later falls.
void UpdateAcquirableLeagueRewards(CommandContext& context) {
    auto season = context.Model.GetCurrentSeasonPassConfig();
    if (season == nullptr) {
        return;
    }
    auto road = context.Model.Find<SeasonTrophyRoadRewardsConfig>(season->TrophyRoadRewardId);
    if (road == nullptr) {
        return;
    }
    UserLeagueData& league = context.Data().LeagueData;
    for (const auto& reward : road->TrophyRoadRewards) {
        if (reward.TrophyRequired <= league.CurrentTrophyCount &&
            !Contains(league.AcquiredRewardIds, reward.Id) &&
            !Contains(league.CanAcquireRewardIds, reward.Id)) {
            league.CanAcquireRewardIds.push_back(reward.Id);
        }
    }
}

}  // namespace orvo::Inventory
