/*
 * Ties the fields of the shop's packages, sub-partitions and partitions to text keys and gives the
 * three types wire names. The keys form a hierarchy: a partition has SubPartitionIds and a
 * sub-partition has PackageIds. The strings are separate from the member names, so renaming a
 * member does not rename its key.
 */
#include "metagame/model/configs/shop_configs.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

ORVO_REGISTER(ShopPackageConfig) {
    // The purchase limit is spread over two keys, the flag IsLimitedCount and the number
    // PurchasableCount, and the sale period over StartDateUTC and EndDateUTC. Registration treats
    // them as independent values and does not check that they agree.
    type.Field("Cost", &ShopPackageConfig::Cost)
        .Field("Items", &ShopPackageConfig::Items)
        .Field("IapProductConfigId", &ShopPackageConfig::IapProductConfigId)
        .Field("IsLimitedCount", &ShopPackageConfig::IsLimitedCount)
        .Field("PurchasableCount", &ShopPackageConfig::PurchasableCount)
        .Field("StartDateUTC", &ShopPackageConfig::StartDateUTC)
        .Field("EndDateUTC", &ShopPackageConfig::EndDateUTC)
        .Field("IsShowCountdownInFinalWeekOnly", &ShopPackageConfig::IsShowCountdownInFinalWeekOnly)
        .Field("VisualType", &ShopPackageConfig::VisualType)
        .Field("PromoTextId", &ShopPackageConfig::PromoTextId)
        .Field("Bonus", &ShopPackageConfig::Bonus)
        .Field("ShopPackageIconId", &ShopPackageConfig::ShopPackageIconId)
        .Field("PackageNameLocalizedId", &ShopPackageConfig::PackageNameLocalizedId)
        .Field("PackageDescLocalizedId", &ShopPackageConfig::PackageDescLocalizedId)
        .Field("IsRemoveFromShopAfterPurchase", &ShopPackageConfig::IsRemoveFromShopAfterPurchase)
        .Field("IsFreeItem", &ShopPackageConfig::IsFreeItem);
}
ORVO_REGISTER(ShopSubPartitionConfig) {
    // SlotCount is a value of its own and is not derived from the length of PackageIds, so
    // changing one leaves the other as it was.
    type.Field("LocalizedNameId", &ShopSubPartitionConfig::LocalizedNameId)
        .Field("PackageIds", &ShopSubPartitionConfig::PackageIds)
        .Field("SlotCount", &ShopSubPartitionConfig::SlotCount);
}
ORVO_REGISTER(ShopPartitionConfig) {
    // The two waiting times use different units: five minutes is 5 under RefreshIntervalInMinutes
    // but 300 under PreventManualRefreshCountdownInSeconds.
    type.Field("PartitionType", &ShopPartitionConfig::PartitionType)
        .Field("Order", &ShopPartitionConfig::Order)
        .Field("LocalizedNameId", &ShopPartitionConfig::LocalizedNameId)
        .Field("SubPartitionIds", &ShopPartitionConfig::SubPartitionIds)
        .Field("RefreshIntervalInMinutes", &ShopPartitionConfig::RefreshIntervalInMinutes)
        .Field("CanManualRefreshDeal", &ShopPartitionConfig::CanManualRefreshDeal)
        .Field("ManualRefreshDealCost", &ShopPartitionConfig::ManualRefreshDealCost)
        .Field("PreventManualRefreshCountdownInSeconds",
               &ShopPartitionConfig::PreventManualRefreshCountdownInSeconds);
}

// A new shop record needs both an ORVO_REGISTER block above and a line here, as the two are
// written separately.
ORVO_WIRE_TYPE(ShopPackageConfig, "ShopPackageConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(ShopSubPartitionConfig, "ShopSubPartitionConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(ShopPartitionConfig, "ShopPartitionConfig", "Orvo.Shared")

}  // namespace orvo
