// Parameters a caller leaves for the next instance of an effect key.
#pragma once
#include <any>
#include <string>
#include <vector>

namespace orvo {

struct VfxParameter {
    std::string name;  // "ParticleLifetime" (float seconds) or "ParticleScale" (glm::vec3)
    std::any value;
};
using VfxParameters = std::vector<VfxParameter>;

inline constexpr const char* kParticleLifetimeParameter = "ParticleLifetime";
inline constexpr const char* kParticleScaleParameter = "ParticleScale";

}  // namespace orvo
