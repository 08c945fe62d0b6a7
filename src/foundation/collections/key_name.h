// A key as error messages show it.
#pragma once
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>

#include <cstdint>
#include <string>
#include <type_traits>

namespace orvo {

/// An enumerator's name where the enumeration is described (ORVO_ENUM) and its number otherwise; numbers
/// and texts as they are; any other key as "(a key)".
template <typename K>
std::string KeyName(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        if constexpr (boost::describe::has_describe_enumerators<K>::value) {
            if (const char* name = boost::describe::enum_to_string(key, nullptr)) {
                return name;
            }
        }
        return std::to_string(static_cast<std::int64_t>(key));
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const K&, std::string>) {
        return "\"" + std::string(key) + "\"";
    } else {
        return "(a key)";
    }
}

}  // namespace orvo
