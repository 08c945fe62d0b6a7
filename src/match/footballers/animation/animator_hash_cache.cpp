/*
 * Splits an enumeration's values between an array and a map, and hashes each name once for later
 * lookups.
 */
#include "match/footballers/animation/animator_hash_cache.h"

#include <stdexcept>

#include <fmt/format.h>

namespace orvo {

void AnimatorHashCache::CacheHashes(const TypeInfo& enumeration) {
    const auto& values = enumeration.Enumerators();
    _parameterHashesArray.clear();
    _handles.clear();
    _parameterHashesMap.clear();
    // The leading run 0, 1, 2 ... takes the array, in whatever order the values are listed.
    std::vector<bool> present;
    // A run from 0 cannot reach past the number of values, so larger ones are left out and cannot
    // inflate the vector. Repeats among them are caught by the map below.
    for (const auto& value : values) {
        if (value.value >= 0 && value.value < static_cast<std::int64_t>(values.size())) {
            present.resize(values.size());
            if (present[static_cast<std::size_t>(value.value)])
                throw std::logic_error(
                    fmt::format("The enumeration {} repeats the value {}.", enumeration.Name(), value.value));
            present[static_cast<std::size_t>(value.value)] = true;
        }
    }
    // For the values 0, 1 and 3 the run is 2: 0 and 1 go to the array, 3 to the map. For 1, 2 and
    // 3 it is 0, and all go to the map.
    std::size_t run = 0;
    while (run < present.size() && present[run])
        ++run;
    _parameterHashesArray.assign(run, 0);
    _handles.assign(run, {});
    for (const auto& value : values) {
        if (value.value >= 0 && value.value < static_cast<std::int64_t>(run)) {
            _parameterHashesArray[static_cast<std::size_t>(value.value)] = Animator::StringToHash(value.name);
        } else if (!_parameterHashesMap.emplace(value.value, Animator::StringToHash(value.name)).second) {
            throw std::logic_error(
                fmt::format("The enumeration {} repeats the value {}.", enumeration.Name(), value.value));
        }
    }
}

bool AnimatorHashCache::TryGetSparseHash(std::int64_t value, int& hash) const {
    hash = 0;
    auto it = _parameterHashesMap.find(value);
    if (it == _parameterHashesMap.end())
        return false;
    hash = it->second;
    return true;
}

}  // namespace orvo
