// The asset name of the icon of a content or currency id: "Icon_" + id, with an amount tier for the
// currencies "Coin", "Ticket" and "Gem" (a bigger pile for more).
#pragma once
#include <string>

namespace orvo {

struct IconHelper {
    static constexpr const char* _iconPrefix = "Icon_";
    static constexpr const char* _shardsSuffix = "_Shards";
    static constexpr const char* _dropShadowSuffix = "_DropShadow";
    /// The lower bounds of the tiers "_2" to "_6"; below the first is "_1".
    static constexpr int _iconCountByAmount[] = {880, 2040, 4680, 6220, 8420};

    /// A footballer's shards id gives the footballer's icon; the amount matters only for the tiered
    /// currencies (exact case).
    static std::string GetIconId(std::string iconReferenceType, int amount = 0);
    /// "Coin" and "Gem" have a drop-shadow variant; everything else is GetIconId(type, 0).
    static std::string GetIconId_DropShadow(const std::string& iconReferenceType);
};

}  // namespace orvo
