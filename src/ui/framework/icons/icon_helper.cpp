/*
 * Builds icon asset names by joining a prefix, the id and, for tiered currencies, the pile size
 * worked out from the amount.
 */
#include "ui/framework/icons/icon_helper.h"

namespace orvo {

namespace {

std::string RemoveAll(std::string text, const std::string& part) {
    // The search resumes at the cut, as the next copy may start right there.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

bool IsTieredCurrency(const std::string& type) { return type == "Coin" || type == "Ticket" || type == "Gem"; }

// An amount equal to a bound has reached it: 2040 passes 880 and 2040, stops at 4680 and gives 3.
int TierOf(int amount) {
    int tier = 1;
    for (int bound : IconHelper::_iconCountByAmount) {
        if (bound > amount)
            break;
        ++tier;
    }
    return tier;
}

}  // namespace

std::string IconHelper::GetIconId(std::string iconReferenceType, int amount) {
    std::string type = RemoveAll(std::move(iconReferenceType), _shardsSuffix);
    if (IsTieredCurrency(type))
        return _iconPrefix + type + "_" + std::to_string(TierOf(amount));
    return _iconPrefix + type;
}

std::string IconHelper::GetIconId_DropShadow(const std::string& iconReferenceType) {
    if (iconReferenceType == "Coin" || iconReferenceType == "Gem")
        return _iconPrefix + iconReferenceType + _dropShadowSuffix;
    return GetIconId(iconReferenceType, 0);
}

}  // namespace orvo
