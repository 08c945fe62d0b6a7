// Keyed curves: keys of (time, value, in-tangent, out-tangent), cubic Hermite between neighbouring keys,
// and a wrap mode on each side of the key range. Authored in content wherever a field holds a curve:
//
//   chance:
//     keys:
//       - {time: 0, value: 0}                          # tangents default to 0: the curve eases in and out
//       - {time: 1, value: 1, inTangent: 2, outTangent: 0}
//     preWrapMode: Clamp                               # Clamp (the default), Loop or PingPong
//     postWrapMode: Clamp
//
// Evaluate never clamps the value it answers. A tangent that is infinite makes its segment a step that holds
// the earlier key's value. Keys may be authored out of order; they are evaluated sorted by time.
#pragma once
#include <initializer_list>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/type_info.h"

namespace orvo {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope (value per unit of time) arriving at the key
    float outTangent = 0.0f;  // slope leaving the key

    ORVO_STRUCT(Keyframe)
};

/// What a curve answers outside its key range: Clamp holds the first or last key's value, Loop repeats the
/// key range, PingPong repeats it forwards then backwards.
enum class CurveWrapMode { Clamp, Loop, PingPong };
ORVO_ENUM(CurveWrapMode, Clamp, Loop, PingPong)

struct AnimationCurve {
    std::vector<Keyframe> keys;
    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {}

    /// Keys at the given (time, value) points with zero tangents: from (0, 0) to (1, 1) it follows 3t² − 2t³.
    static AnimationCurve EaseThrough(std::initializer_list<glm::vec2> points);
    /// A straight line between two keys (both tangents the line's slope), held beyond them.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// The curve's value at `time`; 0 for a curve without keys, NaN for a NaN time.
    float Evaluate(float time) const;

    float StartTime() const;
    float EndTime() const;

    ORVO_STRUCT(AnimationCurve)
};

}  // namespace orvo
