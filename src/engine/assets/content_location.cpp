/*
 * Looks up a key's locations and filters them by type; an empty type takes them all, and an
 * unknown key gives an empty list.
 */
#include "engine/assets/content_location.h"

namespace orvo {

LocationList ContentLocator::Locate(const std::string& key, const std::string& type) const {
    auto found = _locations.find(key);
    if (found == _locations.end()) {
        return {};
    }
    LocationList result;
    for (const auto& location : found->second) {
        if (type.empty() || location->ResourceType == type) {
            result.push_back(location);
        }
    }
    return result;
}

}  // namespace orvo
