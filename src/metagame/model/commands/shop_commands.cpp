/*
 * Sells shop packages, refreshes a shop partition for a price and marks packages as seen. Both
 * buying and refreshing run their checks first, then take payment, then change goods or listings,
 * so a refusal thrown by a check costs nothing. Purchase counts and seen flags are written on the
 * records in ShopData.
 */
#include <algorithm>

#include "metagame/model/commands/commands.h"
#include "metagame/model/commands/inventory.h"

namespace orvo {

void Cmd_BuyShopPackage::Execute(CommandContext& context) const {
    const MetaGameModel& model = context.Model;
    auto config = model.GetShopPackageConfig(Purchase.PackageId);
    const ShopPackageData& data = model.GetShopPackageData(Purchase.PackageId);
    // Goods that cost real money come only through a validated receipt (the store purchase's claim), and a
    // package with no price is free only when its configuration says so.
    if (!config->IapProductConfigId.empty()) {
        throw ModelCommandError("The shop package " + Purchase.PackageId +
                                " is sold by the store only, through a validated purchase!");
    }
    if (!config->IsFreeItem && config->Cost.empty()) {
        throw ModelCommandError("The shop package " + Purchase.PackageId + " has no price and is not free!");
    }
    const PurchaseShopPackageResult check = model.CanBuyShopPackage(Purchase.PackageId);
    // A player who merely lacks the price is not refused here: unless the package has expired, a
    // result with missing items goes on to the payment step.
    if (check.IsPackageExpired || (check.MissingItemsForPaying.empty() && !check.IsPurchasable)) {
        throw ModelCommandError("Attempting to buy the shop package " + Purchase.PackageId +
                                " that is not on sale!");
    }
    if (!config->IsFreeItem) {
        Inventory::Pay(context, config->Cost);
        context.Send("CurrencySpend",
                     {{"ItemID", Purchase.PackageId}, {"TransactionType", Purchase.PartitionId}});
    }
    Inventory::GrantAll(context, config->Items, true);
    // The record from the model is const, so the writable one is found again by its stored id.
    for (ShopPackageData& package : context.Data().ShopData.ShopPackagesData) {
        if (package.Id == data.Id) {
            ++package.TotalPurchasedCount;
            package.LastPurchaseDate = context.Now();
        }
    }
    // Comes after the purchase has been counted, so the count and date are already up to date when
    // the listing is rebuilt.
    if (config->IsRemoveFromShopAfterPurchase) {
        Inventory::RebuildSubPartitionsListing(context, config->Id);
    }
}

void Cmd_RefreshShopPartitionWithCost::Execute(CommandContext& context) const {
    if (!context.Model.CanManualRefreshShopPartition(PartitionId)) {
        throw ModelCommandError("Attempting to refresh partition " + PartitionId +
                                " when it is not allowed for refreshing!");
    }
    // The order is pay, report, rebuild: if Pay throws, no spending is reported and the partition
    // is not rebuilt.
    Inventory::Pay(context, context.Model.GetShopPartitionConfig(PartitionId)->ManualRefreshDealCost);
    context.Send("CurrencySpend", {{"ItemID", PartitionId}, {"TransactionType", "RefreshShopDeals"}});
    Inventory::RebuildPartition(context, PartitionId);
}

void Cmd_UpdateSeenShopPackages::Execute(CommandContext& context) const {
    for (const std::string& id : PackageIds) {
        const std::string stored = context.Model.GetShopPackageData(id).Id;  // refuses an unknown id
        for (ShopPackageData& package : context.Data().ShopData.ShopPackagesData) {
            if (package.Id == stored) {
                package.IsSeen = true;
            }
        }
    }
}

}  // namespace orvo
