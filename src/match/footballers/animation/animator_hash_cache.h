// The animator hashes of an enumeration's names, computed once: gameplay names animator states,
// parameters and layers by enumeration value and never builds or hashes a string after start-up.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/type_info.h"

namespace orvo {

class AnimatorHashCache {
public:
    /// A dense enumeration (values 0 to n - 1) fills an n-slot array, any other a map.
    void CacheHashes(const TypeInfo& enumeration);
    template <typename T>
    void CacheHashes() {
        CacheHashes(TypeInfoOf<T>());
    }
    /// False (and 0) for a value the cache does not hold.
    bool TryGetParameterHash(std::int64_t value, int& hash) const;
    template <typename T>
    bool TryGetParameterHash(T name, int& hash) const {
        return TryGetParameterHash(static_cast<std::int64_t>(name), hash);
    }
    bool IsDense() const { return !_parameterHashesArray.empty(); }
    bool IsSparse() const { return !_parameterHashesMap.empty(); }

private:
    std::vector<int> _parameterHashesArray;
    std::unordered_map<std::int64_t, int> _parameterHashesMap;
};

}  // namespace orvo
