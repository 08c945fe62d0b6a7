/*
 * Holds stateless lookups and arithmetic for the shop. An offer check runs from IsOfferedNow down
 * to FindStoreProduct, which reads the facade's list on each call, so the answer can change as
 * that list changes. For scrolling, ComputeScrollMaps turns divider positions into fractions of
 * the scrollable span, and TrackSubPartition compares successive positions with them; the maps
 * must be rebuilt when the widths or dividers change.
 */
#include "ui/screens/shop/shop_helper.h"

#include <algorithm>
#include <cmath>

#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/iap_facade.h"
#include "metagame/model/configs/shop_configs.h"
#include "metagame/model/helpers/meta_helpers.h"

namespace orvo {

std::shared_ptr<IIapProduct> UIShopHelper::FindStoreProduct(const IDataModel& dataModel,
                                                            const std::string& configId) {
    std::shared_ptr<IIapFacade> iap = dataModel.Iap();
    if (!iap || configId.empty()) {
        return nullptr;
    }
    const std::shared_ptr<const IapProductList>& products = iap->ProductsList().Value();
    if (!products) {
        return nullptr;
    }
    for (const std::shared_ptr<IIapProduct>& product : *products) {
        // Null entries and products that are not present are skipped, so a listed id alone does
        // not count as sold.
        if (product && product->IsPresent() && product->ConfigId() == configId) {
            return product;
        }
    }
    return nullptr;
}

bool UIShopHelper::DoesShopPackageIAPItemExist(const IDataModel& dataModel, const ShopPackageConfig& config) {
    return !config.IapProductConfigId.empty() && FindStoreProduct(dataModel, config.IapProductConfigId) != nullptr;
}

bool UIShopHelper::IsOfferedNow(const IDataModel& dataModel, const ShopPackageConfig& config, DateTime now) {
    // A store package is decided by its product alone; its dates are not consulted.
    if (!config.IapProductConfigId.empty()) {
        return DoesShopPackageIAPItemExist(dataModel, config);
    }
    // A window needs both ends: with just one date set the package counts as undated.
    if (config.StartDateUTC.empty() || config.EndDateUTC.empty()) {
        return true;
    }
    const std::int64_t start = DateTimeHelper::StringToUTCDateTime(config.StartDateUTC).ticks;
    const std::int64_t end = DateTimeHelper::StringToUTCDateTime(config.EndDateUTC).ticks;
    const std::int64_t second = DateTime::kTicksPerSecond;
    const bool started = now.ticks >= start || start - now.ticks < second;
    const bool notEnded = now.ticks < end && end - now.ticks >= second;
    return started && notEnded;
}

ShopScrollMaps UIShopHelper::ComputeScrollMaps(float contentWidth, float viewportWidth, float leftPadding,
                                               float pageWidth, const std::vector<float>& dividerPositions) {
    ShopScrollMaps maps;
    maps.toggled[0] = maps.left[0] = maps.right[0] = 0;
    const float span = contentWidth - viewportWidth + leftPadding;
    // A strip that fits its viewport does not scroll: every sub-partition starts at 0.
    const bool scrolls = span > 0 && std::isfinite(span);
    auto at = [&](float x) { return scrolls ? x / span : 0.0f; };
    int key = 1;
    // Keys start at 1 because 0 is the strip's beginning. With a span of 1200, a viewport of 800,
    // a page of 400 and a divider at 600, toggled is 0.5, left (600 - 200) / 1200 = 0.33 and right
    // (600 + 200) / 1200 = 0.67.
    for (float x : dividerPositions) {
        maps.toggled[key] = at(x);
        maps.left[key] = at(x - 0.25f * viewportWidth);
        maps.right[key] = at(x + 0.5f * pageWidth);
        ++key;
    }
    return maps;
}

// Moves by one sub-partition per call at most, however far the scroll jumped; an unchanged
// position keeps the index.
int UIShopHelper::TrackSubPartition(int index, float position, float previous, const ShopScrollMaps& maps) {
    if (position < previous) {
        auto right = maps.right.find(index - 1);
        if (index - 1 >= 0 && right != maps.right.end() && position < right->second) {
            return index - 1;
        }
    } else if (position > previous) {
        auto left = maps.left.find(index + 1);
        if (index + 1 < static_cast<int>(maps.left.size()) && left != maps.left.end() && position > left->second) {
            return index + 1;
        }
    }
    return index;
}

}  // namespace orvo
