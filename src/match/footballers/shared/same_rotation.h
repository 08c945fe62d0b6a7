// Quaternion equality asked of all four components at once.
#pragma once
#include <glm/gtc/quaternion.hpp>

namespace orvo {

/// glm's quaternion == (so !SameRotation is its !=): every component equal as floats, a NaN equal to
/// nothing and -0 equal to 0. glm asks component by component, leaving at the first that differs; asked
/// all at once (no early exit), the four compares become one vector compare.
inline bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return (a.x == b.x) & (a.y == b.y) & (a.z == b.z) & (a.w == b.w);
}

}  // namespace orvo
