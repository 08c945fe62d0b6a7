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
        const Table& table = Values();
        if (!table.dense.empty()) {
            // Unsigned: a raw value far below the lowest wraps past the end instead of overflowing.
            const std::uint64_t at = static_cast<std::uint64_t>(raw) - static_cast<std::uint64_t>(table.low);
            return at < table.dense.size() && table.dense[at] != 0;
        }
        return std::binary_search(table.sorted.begin(), table.sorted.end(), raw);
    }

private:
    /// The declared values, sorted; when they span fewer than kDenseSpan numbers, also one flag per number
    /// from the lowest (asked for every input of every tick: an index instead of a search).
    static constexpr std::uint64_t kDenseSpan = 256;
    struct Table {
        std::vector<std::int64_t> sorted;
        std::int64_t low = 0;
        std::vector<std::uint8_t> dense;
    };
    static const Table& Values() {
        static const Table table = [] {
            Table made;
            for (const EnumeratorInfo& e : TypeInfoOf<T>().Enumerators())
                made.sorted.push_back(e.value);
            std::sort(made.sorted.begin(), made.sorted.end());
            if (!made.sorted.empty()) {
                made.low = made.sorted.front();
                const std::uint64_t span =
                    static_cast<std::uint64_t>(made.sorted.back()) - static_cast<std::uint64_t>(made.low);
                if (span < kDenseSpan) {
                    made.dense.assign(span + 1, 0);
                    for (std::int64_t value : made.sorted)
                        made.dense[static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(made.low)] = 1;
                }
            }
            return made;
        }();
        return table;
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
