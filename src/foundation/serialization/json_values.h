// What the JSON reader and writer share: the format's marker members and typed access to untyped values.
#pragma once
#include <string_view>

#include "engine/core/type_info.h"
#include "foundation/serialization/date_time.h"

namespace orvo::JsonCodec::detail {

inline constexpr std::string_view kTypeMember = "$type";
inline constexpr std::string_view kValuesMember = "$values";

inline bool IsDate(const TypeInfo& type) {
    return &type == &TypeInfoOf<DateTime>();
}

template <typename T>
T& As(void* value) {
    return *static_cast<T*>(value);
}
template <typename T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

}  // namespace orvo::JsonCodec::detail
