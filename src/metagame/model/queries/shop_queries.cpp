/*
 * Answers what the shop can sell, when it next changes and whether a partition may be refreshed by
 * hand, reading configuration, the player's shop data and the clock. A purchase check goes from
 * the package's dates to its kind of sale, its limit and finally the player's means. The manual
 * refresh check builds on the next refresh time, which is the earliest of several candidate
 * moments.
 */
#include <algorithm>

#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/helpers/text_helpers.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {

using TextHelpers::Contains;
using TextHelpers::EqualsIgnoringCase;
std::shared_ptr<ShopPackageConfig> IReadMetaGameModel::GetShopPackageConfig(const std::string& id) const {
    return Configs().Get<ShopPackageConfig>(id);
}
std::shared_ptr<ShopPartitionConfig> IReadMetaGameModel::GetShopPartitionConfig(const std::string& id) const {
    return Configs().Get<ShopPartitionConfig>(id);
}
std::shared_ptr<ShopSubPartitionConfig> IReadMetaGameModel::GetShopSubPartitionConfig(
    const std::string& id) const {
    return Configs().Get<ShopSubPartitionConfig>(id);
}

// Ids match without regard to case, and a missing entry throws. The reference points into the
// player's data, so do not hold it across changes to that list.
const ShopPackageData& IReadMetaGameModel::GetShopPackageData(const std::string& id) const {
    for (const ShopPackageData& data : GetUserData().ShopData.ShopPackagesData) {
        if (EqualsIgnoringCase(data.Id, id)) {
            return data;
        }
    }
    throw MetaGameModelError("Shop package id '" + id + "' is not found in the Player Data!");
}

const ShopPartitionData& IReadMetaGameModel::GetShopPartitionData(const std::string& id) const {
    for (const ShopPartitionData& data : GetUserData().ShopData.ShopPartitionData) {
        if (EqualsIgnoringCase(data.Id, id)) {
            return data;
        }
    }
    throw MetaGameModelError("Shop partition id '" + id + "' is not found in the Player Data!");
}

// One sub-partition with a package is enough; no sub-partitions gives false, but an unknown
// partition id throws.
bool IReadMetaGameModel::DoesShopPartitionDataContainPackages(const std::string& id) const {
    const ShopPartitionData& partition = GetShopPartitionData(id);
    return std::any_of(partition.ShopSubPartitions.begin(), partition.ShopSubPartitions.end(),
                       [](const auto& sub) { return !sub.PackageIds.empty(); });
}

// A package lacking either date has no time limit at all. Otherwise both ends are inclusive,
// unlike a season's end.
bool IReadMetaGameModel::IsShopPackageAvailable(const ShopPackageConfig& config) const {
    if (config.StartDateUTC.empty() || config.EndDateUTC.empty()) {
        return true;
    }
    const std::int64_t now = TimeContext().UtcNowTicks();
    return DateTimeHelper::StringToUTCDateTime(config.StartDateUTC).ticks <= now &&
           now <= DateTimeHelper::StringToUTCDateTime(config.EndDateUTC).ticks;
}

// A refusal can take three forms: expired sets its flag, unaffordable lists the missing items, and
// not for sale or sold out leaves both unset.
PurchaseShopPackageResult IReadMetaGameModel::CanBuyShopPackage(const std::string& id) const {
    auto config = GetShopPackageConfig(id);
    PurchaseShopPackageResult result;
    result.PackageId = config->Id;
    if (!IsShopPackageAvailable(*config)) {
        result.IsPackageExpired = true;
        return result;
    }
    const auto& packages = GetUserData().ShopData.ShopPackagesData;
    // The player may have no entry for this package, which is why this searches directly instead
    // of calling GetShopPackageData, which would throw.
    auto data = std::find_if(packages.begin(), packages.end(),
                             [&](const auto& p) { return EqualsIgnoringCase(p.Id, id); });
    // The configuration says what is free, never the player's copy of it; goods sold for real money and
    // packages with no price that are not free are not for sale here.
    const bool isFree = config->IsFreeItem;
    if (!config->IapProductConfigId.empty() || (!isFree && config->Cost.empty())) {
        return result;
    }
    // With a purchasable count of 3, the third purchase passes at a total of 2 and the next is
    // refused at 3. No entry counts as nothing bought.
    if (config->IsLimitedCount && data != packages.end() &&
        data->TotalPurchasedCount >= config->PurchasableCount) {
        return result;  // sold out
    }
    // A free package skips the cost even if one is configured, so its empty list makes it
    // purchasable.
    result.MissingItemsForPaying = isFree ? std::vector<Item>{} : GetMissingItems(config->Cost);
    result.IsPurchasable = result.MissingItemsForPaying.empty();
    return result;
}

// Starts from one day after the last refresh and only ever moves earlier. Nothing raises the
// result to the present, so an overdue refresh yields a time in the past.
DateTime IReadMetaGameModel::GetNextStoreRefreshTime() const {
    const UserShopData& shop = GetUserData().ShopData;
    const std::int64_t now = TimeContext().UtcNowTicks();
    DateTime next = shop.LastStoreRefreshDate;
    next.ticks += DateTime::kTicksPerDay;
    next.kind = DateTimeKind::Utc;
    auto consider = [&](std::int64_t ticks) { next.ticks = std::min(next.ticks, ticks); };
    for (const ShopPartitionData& partition : shop.ShopPartitionData) {
        if (partition.NextRefreshDate) {
            consider(partition.NextRefreshDate->ticks);
        }
    }
    for (const auto& package : Configs().GetAll<ShopPackageConfig>()) {
        if (package->StartDateUTC.empty() || package->EndDateUTC.empty()) {
            continue;
        }
        const std::int64_t start = DateTimeHelper::StringToUTCDateTime(package->StartDateUTC).ticks;
        const std::int64_t end = DateTimeHelper::StringToUTCDateTime(package->EndDateUTC).ticks;
        // A package yet to open counts by its start, an open one by its end; one already over is
        // ignored, or it would pull the result into the past.
        if (start > now) {
            consider(start);
        } else if (end >= now) {
            consider(end);
        }
    }
    return next;
}

DateTime IReadMetaGameModel::GetTimestampGenTicketEnd() const {
    DateTime end = GetUserData().TicketGenerationStart;
    // Widened before multiplying, so the minutes-to-ticks product is computed in 64 bits.
    end.ticks +=
        std::int64_t{GetGameplayConfig()->TicketGenerationIntervalMinutes} * 60 * DateTime::kTicksPerSecond;
    end.kind = DateTimeKind::Utc;
    return end;
}

bool IReadMetaGameModel::CanManualRefreshShopPartition(const std::string& id) const {
    auto config = GetShopPartitionConfig(id);
    if (!config->CanManualRefreshDeal) {
        return false;
    }
    // The countdown guard is a number of seconds.
    const std::int64_t untilRefresh = GetNextStoreRefreshTime().ticks - TimeContext().UtcNowTicks();
    // With a guard of 60 seconds, 45 seconds left refuses the refresh and exactly 60 allows it. An
    // overdue refresh gives a negative remainder, which any guard of zero or more refuses.
    if (untilRefresh <
        std::int64_t{config->PreventManualRefreshCountdownInSeconds} * DateTime::kTicksPerSecond) {
        return false;
    }
    return CanPay(config->ManualRefreshDealCost);
}

}  // namespace orvo
