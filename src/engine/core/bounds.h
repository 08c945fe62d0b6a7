// An axis-aligned box in world or model space, shared by meshes and colliders.
#pragma once
#include <glm/vec3.hpp>

namespace orvo {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

}  // namespace orvo
