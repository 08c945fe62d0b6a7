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
        const Declared& declared = Values();
        // Values 0 to 63 are answered from a bit each; only others search the sorted list.
        if (raw >= 0 && raw < 64)
            return (declared.small >> raw & 1) != 0;
        return std::binary_search(declared.values.begin(), declared.values.end(), raw);
    }

private:
    struct Declared {
        std::vector<std::int64_t> values;  // sorted
        std::uint64_t small = 0;           // bit v set for each declared v in [0, 64)
    };
    static const Declared& Values() {
        static const Declared declared = [] {
            Declared found;
            for (const EnumeratorInfo& e : TypeInfoOf<T>().Enumerators()) {
                found.values.push_back(e.value);
                if (e.value >= 0 && e.value < 64)
                    found.small |= std::uint64_t{1} << e.value;
            }
            std::sort(found.values.begin(), found.values.end());
            return found;
        }();
        return declared;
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
