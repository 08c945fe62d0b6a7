// Checks a value that arrived from outside against an enumeration's declared values.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/type_info.h"

namespace orvo {

template <typename T>
class EnumValidator {
public:
    static bool IsValid(T value) { return IsValidRaw(static_cast<std::int64_t>(value)); }
    static bool IsValidRaw(std::int64_t raw) {
        const auto& values = Values();
        return std::binary_search(values.begin(), values.end(), raw);
    }

private:
    static const std::vector<std::int64_t>& Values() {
        static const std::vector<std::int64_t> values = [] {
            std::vector<std::int64_t> declared;
            for (const EnumeratorInfo& e : TypeInfoOf<T>().Enumerators())
                declared.push_back(e.value);
            std::sort(declared.begin(), declared.end());
            return declared;
        }();
        return values;
    }
};

/// For enumerations whose values are bits: valid when no bit lies outside the declared ones (0 is valid).
template <typename T>
class EnumFlagsValidator {
public:
    static bool IsValid(T value) {
        return IsValidRaw(
            static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(value)));
    }
    static bool IsValidRaw(std::uint64_t raw) { return (raw & ~Mask()) == 0; }
    static std::uint64_t Mask() {
        static const std::uint64_t mask = [] {
            std::uint64_t bits = 0;
            using U = std::make_unsigned_t<std::underlying_type_t<T>>;
            for (const EnumeratorInfo& e : TypeInfoOf<T>().Enumerators())
                bits |= static_cast<U>(e.value);
            return bits;
        }();
        return mask;
    }
};

}  // namespace orvo
