// Four float lanes (x, y, z and a spare) in the compiler's portable vector type, for placing shapes: each
// helper does in every lane the operations glm does per component, in the same order, so a lane holds the
// float the plain glm code gives. No fused multiply-add: each product and sum is a statement of its own, and
// contraction is off in the helpers (the callers' own expressions keep whatever the build does with them).
#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#if defined(__clang__)
#define ORVO_LANES_NO_CONTRACT _Pragma("clang fp contract(off)")
#else
#define ORVO_LANES_NO_CONTRACT
#endif

namespace orvo::lanes {

using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

inline F4 Of(const glm::vec3& v) { return F4{v.x, v.y, v.z, 0.0f}; }
inline F4 Splat(float f) { return F4{f, f, f, f}; }
inline glm::vec3 ToVec3(F4 v) { return {v[0], v[1], v[2]}; }

/// `a` in the lanes where `mask` is set (all ones), `b` elsewhere.
inline F4 Select(I4 mask, F4 a, F4 b) {
    return reinterpret_cast<F4>((reinterpret_cast<I4>(a) & mask) | (reinterpret_cast<I4>(b) & ~mask));
}
/// glm::min: (y < x) ? y : x.
inline F4 Min(F4 x, F4 y) { return Select(y < x, y, x); }
/// glm::max: (x < y) ? y : x.
inline F4 Max(F4 x, F4 y) { return Select(x < y, y, x); }
/// glm::abs: x >= 0 ? x : -x (so -0 stays -0).
inline F4 Abs(F4 x) { return Select(x >= Splat(0.0f), x, -x); }
/// Whether x, y and z are equal lane by lane (glm's ==: a not-a-number is equal to nothing).
inline bool Equal3(F4 a, F4 b) {
    I4 same = a == b;
    return same[0] != 0 && same[1] != 0 && same[2] != 0;
}

/// glm::cross: (a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y).
inline F4 Cross(F4 a, F4 b) {
    ORVO_LANES_NO_CONTRACT
    F4 aYzx = __builtin_shufflevector(a, a, 1, 2, 0, 3);
    F4 bZxy = __builtin_shufflevector(b, b, 2, 0, 1, 3);
    F4 bYzx = __builtin_shufflevector(b, b, 1, 2, 0, 3);
    F4 aZxy = __builtin_shufflevector(a, a, 2, 0, 1, 3);
    F4 left = aYzx * bZxy;
    F4 right = bYzx * aZxy;
    return left - right;
}

/// glm's quaternion times vector: v + ((uv * w) + uuv) * 2, uv = cross(q.xyz, v), uuv = cross(q.xyz, uv).
inline F4 Rotate(const glm::quat& q, F4 v) {
    ORVO_LANES_NO_CONTRACT
    F4 axis{q.x, q.y, q.z, 0.0f};
    F4 uv = Cross(axis, v);
    F4 uuv = Cross(axis, uv);
    F4 scaled = uv * Splat(q.w);
    F4 sum = scaled + uuv;
    F4 doubled = sum * Splat(2.0f);
    return v + doubled;
}

}  // namespace orvo::lanes
