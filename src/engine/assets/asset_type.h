// The engine type an asset is asked for: the catalog's type name and the C++ type its result has.
#pragma once
#include <string>
#include <typeindex>

#include "engine/core/type_name.h"

namespace orvo {

struct AssetType {
    std::string name;  // as the catalog writes it: "SceneObject", "Texture2D", a settings type's name
    std::type_index cppType = typeid(void);

    bool operator==(const AssetType& other) const { return name == other.name && cppType == other.cppType; }
};

/// The catalog name of T. Registered types (templates, settings assets) use their registered name; other
/// asset types specialise this next to their loader.
template <typename T>
struct AssetTypeName {
    static std::string Get() { return std::string(T::StaticType().Name()); }
};

template <typename T>
AssetType AssetTypeOf() {
    return AssetType{AssetTypeName<T>::Get(), typeid(T)};
}

}  // namespace orvo
