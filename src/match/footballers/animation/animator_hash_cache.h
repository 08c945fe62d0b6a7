// The animator hashes of an enumeration's names, computed once: gameplay names animator states,
// parameters and layers by enumeration value and never builds or hashes a string after start-up.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/type_info.h"

namespace orvo {

class AnimatorHashCache {
public:
    /// The values 0 to n - 1 that an enumeration holds without a gap fill an n-slot array; any others
    /// (all of them when 0 is missing) a map.
    void CacheHashes(const TypeInfo& enumeration);
    template <typename T>
    void CacheHashes() {
        CacheHashes(TypeInfoOf<T>());
    }
    /// False (and 0) for a value the cache does not hold.
    bool TryGetParameterHash(std::int64_t value, int& hash) const {
        if (value >= 0 && value < static_cast<std::int64_t>(_parameterHashesArray.size())) {
            hash = _parameterHashesArray[static_cast<std::size_t>(value)];
            return true;
        }
        return TryGetSparseHash(value, hash);
    }
    template <typename T>
    bool TryGetParameterHash(T name, int& hash) const {
        return TryGetParameterHash(static_cast<std::int64_t>(name), hash);
    }
    /// The hash and, for a value of the array, the engine animator's handle of its parameter (else null):
    /// a handle follows whichever animator the cache's owner talks to, by its own graph stamp.
    bool TryGetParameter(std::int64_t value, int& hash, Animator::ParameterHandle*& handle) const {
        if (value >= 0 && value < static_cast<std::int64_t>(_parameterHashesArray.size())) {
            hash = _parameterHashesArray[static_cast<std::size_t>(value)];
            handle = &_handles[static_cast<std::size_t>(value)];
            return true;
        }
        handle = nullptr;
        return TryGetSparseHash(value, hash);
    }
    /// Finds the parameter of `type` of every value in the array on `animator` (see Animator::ValueOf).
    void ResolveValues(Animator& animator, AnimatorParameterType type) const {
        for (std::size_t i = 0; i < _handles.size(); ++i)
            animator.ValueOf(_handles[i], _parameterHashesArray[i], type);
    }
    /// The parameter of an array value as ResolveValues last found it; null for none or another value.
    Animator::ParameterValue* ResolvedValue(std::size_t value) const {
        return value < _handles.size() ? _handles[value].value : nullptr;
    }
    /// Every value in the array.
    bool IsDense() const { return !_parameterHashesArray.empty() && _parameterHashesMap.empty(); }
    /// Some value in the map.
    bool IsSparse() const { return !_parameterHashesMap.empty(); }

private:
    bool TryGetSparseHash(std::int64_t value, int& hash) const;

    std::vector<int> _parameterHashesArray;
    mutable std::vector<Animator::ParameterHandle> _handles;  // one per array slot
    std::unordered_map<std::int64_t, int> _parameterHashesMap;
};

}  // namespace orvo
