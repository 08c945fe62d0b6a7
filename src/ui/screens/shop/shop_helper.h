// The shop's rules that need no widget: whether the store sells a package's product now, whether a package
// is offered at a moment, and where each sub-partition of a scrolled strip starts.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/serialization/date_time.h"

namespace orvo {

class IDataModel;
class IIapProduct;
struct ShopPackageConfig;

/// The normalised scroll positions of a strip's sub-partitions, by sub-partition index: where each starts,
/// past which a move right enters it, and before which a move left enters it. Index 0 is always at 0.
struct ShopScrollMaps {
    std::map<int, float> toggled, left, right;
};

struct UIShopHelper {
    /// The present product of the purchase facade whose id is `configId`; null when the facade has no list
    /// yet or no such product.
    static std::shared_ptr<IIapProduct> FindStoreProduct(const IDataModel& dataModel, const std::string& configId);
    /// Whether the package is sold for real money and the store has its product now.
    static bool DoesShopPackageIAPItemExist(const IDataModel& dataModel, const ShopPackageConfig& config);
    /// A store package while its product is there; any other package without a date window; a dated one
    /// from less than a second before its start to a second before its end (start - 1 s < now <= end - 1 s).
    static bool IsOfferedNow(const IDataModel& dataModel, const ShopPackageConfig& config, DateTime now);

    /// The scroll maps of a strip whose dividers sit at `dividerPositions` (local x, in order). The scrolled
    /// span is content width - viewport width + left padding; when the content fits (no span) every
    /// position is 0 rather than a division by nothing.
    static ShopScrollMaps ComputeScrollMaps(float contentWidth, float viewportWidth, float leftPadding,
                                            float pageWidth, const std::vector<float>& dividerPositions);
    /// The sub-partition the view is in after the scroll moved from `previous` to `position`: one back when
    /// moving left below the previous one's right trigger, one on when moving right past the next one's left
    /// trigger, else `index`.
    static int TrackSubPartition(int index, float position, float previous, const ShopScrollMaps& maps);
};

}  // namespace orvo
