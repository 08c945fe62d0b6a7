// The catalog names of the asset types that are not registered types.
#pragma once
#include "engine/assets/asset_type.h"

namespace orvo {

class Texture2D;
namespace detail {
struct AudioSound;
}
using AudioSound = detail::AudioSound;  // a decoded sound in the mixer's format

template <>
struct AssetTypeName<Texture2D> {
    static std::string Get() { return "Texture2D"; }
};

template <>
struct AssetTypeName<AudioSound> {
    static std::string Get() { return "AudioSound"; }
};

}  // namespace orvo
