// Directions and turns in the ground plane (left-handed, y up: a positive turn goes to the right).
#pragma once
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace orvo::ground {

/// `v` scaled to length 1, or zero when it is not longer than `minLength`.
inline glm::vec3 NormalizedOrZero(glm::vec3 v, float minLength = 0.00001f) {
    const float length = glm::length(v);
    return length > minLength ? v / length : glm::vec3(0);
}

/// Signed degrees about +y from `from` to `to`, both flattened onto the ground; positive to the right.
/// 0 when either is not longer than `minLength` there.
inline float SignedAngle(glm::vec3 from, glm::vec3 to, float minLength = 0.00001f) {
    from = NormalizedOrZero(glm::vec3(from.x, 0, from.z), minLength);
    to = NormalizedOrZero(glm::vec3(to.x, 0, to.z), minLength);
    if (from == glm::vec3(0) || to == glm::vec3(0))
        return 0;
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f)));
    return from.z * to.x - from.x * to.z < 0 ? -angle : angle;
}

}  // namespace orvo::ground
