// Configuration records of the shop: partitions (tabs), their sub-partitions (rows) and the packages.
#pragma once
#include <string>
#include <vector>

#include "foundation/configs/config_entity.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

struct ShopPackageConfig : ConfigEntityBase {
    std::vector<Item> Cost;
    std::vector<Item> Items;
    std::string IapProductConfigId;
    bool IsLimitedCount = false;
    std::int32_t PurchasableCount = 0;
    /// Date texts; empty for a package that is always on sale.
    std::string StartDateUTC;
    std::string EndDateUTC;
    bool IsShowCountdownInFinalWeekOnly = false;
    ShopPackageVisualType VisualType = ShopPackageVisualType::Grid;
    std::string PromoTextId;
    std::int32_t Bonus = 0;  // per cent more than the base amount; shown from 1
    std::string ShopPackageIconId;
    std::string PackageNameLocalizedId;
    std::string PackageDescLocalizedId;
    bool IsRemoveFromShopAfterPurchase = false;
    /// The player's data of the package starts marked free: it costs nothing.
    bool IsFreeItem = false;
    ORVO_STRUCT_DERIVED(ShopPackageConfig, ConfigEntityBase)
};

struct ShopSubPartitionConfig : ConfigEntityBase {
    std::string LocalizedNameId;
    /// The packages the row may show.
    std::vector<std::string> PackageIds;
    /// How many of them it shows at once; 0 shows all.
    std::int32_t SlotCount = 0;
    ORVO_STRUCT_DERIVED(ShopSubPartitionConfig, ConfigEntityBase)
};

struct ShopPartitionConfig : ConfigEntityBase {
    ShopPartitionType PartitionType = ShopPartitionType::Featured;
    std::int32_t Order = 0;
    std::string LocalizedNameId;
    std::vector<std::string> SubPartitionIds;
    /// 0: the partition refreshes only with the whole store.
    std::int32_t RefreshIntervalInMinutes = 0;
    bool CanManualRefreshDeal = false;
    std::vector<Item> ManualRefreshDealCost;
    std::int32_t PreventManualRefreshCountdownInSeconds = 0;
    ORVO_STRUCT_DERIVED(ShopPartitionConfig, ConfigEntityBase)
};

}  // namespace orvo
