#include "match/footballers/animation/animator_hash_cache.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/animation/animator.h"

namespace orvo {

void AnimatorHashCache::CacheHashes(const TypeInfo& enumeration) {
    const auto& values = enumeration.Enumerators();
    _parameterHashesArray.clear();
    _parameterHashesMap.clear();
    if (values.empty())
        return;
    auto [low, high] = std::minmax_element(values.begin(), values.end(),
                                           [](const auto& a, const auto& b) { return a.value < b.value; });
    const auto count = static_cast<std::int64_t>(values.size());
    if (low->value >= 0 && high->value < count) {
        _parameterHashesArray.assign(values.size(), 0);
        for (const auto& value : values)
            _parameterHashesArray[static_cast<std::size_t>(value.value)] = Animator::StringToHash(value.name);
        return;
    }
    for (const auto& value : values) {
        if (!_parameterHashesMap.emplace(value.value, Animator::StringToHash(value.name)).second) {
            throw std::logic_error(
                fmt::format("The enumeration {} repeats the value {}.", enumeration.Name(), value.value));
        }
    }
}

bool AnimatorHashCache::TryGetParameterHash(std::int64_t value, int& hash) const {
    hash = 0;
    if (!_parameterHashesArray.empty()) {
        if (value < 0 || value >= static_cast<std::int64_t>(_parameterHashesArray.size()))
            return false;
        hash = _parameterHashesArray[static_cast<std::size_t>(value)];
        return true;
    }
    auto it = _parameterHashesMap.find(value);
    if (it == _parameterHashesMap.end())
        return false;
    hash = it->second;
    return true;
}

}  // namespace orvo
