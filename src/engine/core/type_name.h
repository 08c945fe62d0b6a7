#pragma once
#include <string>
#include <typeinfo>

namespace orvo {

/// The readable C++ name of a type ("orvo::Scene"), for messages.
std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeNameOf() {
    return DemangledName(typeid(T));
}

}  // namespace orvo
