/*
 * Evaluates keyed curves at a time. Evaluate settles the NaN and empty cases, makes sure the keys
 * are in time order and hands them to EvaluateSorted, which brings the time into the key range
 * through Wrap and passes the two keys around it to Segment. No result is kept between calls and
 * the curve's own keys stay as authored, so unsorted keys are copied and sorted on each
 * evaluation.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvo {

ORVO_REGISTER(Keyframe) {
    type.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

ORVO_REGISTER(AnimationCurve) {
    type.Field("keys", &AnimationCurve::keys)
        .Field("preWrapMode", &AnimationCurve::preWrapMode)
        .Field("postWrapMode", &AnimationCurve::postWrapMode);
}

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

/// `time` brought into [start, end] by the wrap mode of the side it lies on.
float Wrap(float time, float start, float end, CurveWrapMode mode) {
    float span = end - start;
    // An empty span or an infinite time would make the fmod below answer NaN, so both are clamped
    // whatever the mode.
    if (mode == CurveWrapMode::Clamp || !(span > 0.0f) || !std::isfinite(time))
        return std::clamp(time, start, end);
    if (mode == CurveWrapMode::Loop) {
        float offset = std::fmod(time - start, span);
        // fmod keeps the sign of its first argument, so times before the start need one span
        // added. With a range of 1 to 3, time 0.5 gives -0.5, then 1.5, and lands on 2.5.
        if (offset < 0.0f)
            offset += span;
        return start + offset;
    }
    // One period runs forwards and back, hence twice the span. With a range of 1 to 3, time 4
    // gives offset 3, past the span of 2, and mirrors to 1 + 4 - 3 = 2.
    float offset = std::fmod(time - start, 2.0f * span);
    if (offset < 0.0f)
        offset += 2.0f * span;
    return offset <= span ? start + offset : start + 2.0f * span - offset;
}

/// Cubic Hermite between two keys; `time` lies within [a.time, b.time].
float Segment(const Keyframe& a, const Keyframe& b, float time) {
    float dt = b.time - a.time;
    if (!(dt > 0.0f))
        return b.value;  // two keys at one time: the later one holds from there on
    // Tested before the blend, where an infinite tangent times a zero weight would give NaN.
    // Either side being infinite is enough.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by dt.
    // From (0, 0) to (2, 4) with zero tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and the
    // value 0.625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float EvaluateSorted(const std::vector<Keyframe>& keys, float time, CurveWrapMode pre, CurveWrapMode post) {
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    if (keys.size() == 1)
        return first.value;
    if (time < first.time)
        time = Wrap(time, first.time, last.time, pre);
    else if (time > last.time)
        time = Wrap(time, first.time, last.time, post);
    // Also keeps upper_bound below from returning the end, so `next` can be dereferenced.
    if (time >= last.time)
        return last.value;
    // The first key later than `time`; the segment starts at the key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    if (next == keys.begin())
        return first.value;
    return Segment(*(next - 1), *next, time);
}

}  // namespace

AnimationCurve AnimationCurve::EaseThrough(std::initializer_list<glm::vec2> points) {
    AnimationCurve curve;
    for (glm::vec2 point : points)
        curve.keys.push_back({point.x, point.y, 0.0f, 0.0f});
    return curve;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Keys at one time get slope 0 instead of a division by zero.
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    // NaN fails every comparison in EvaluateSorted, so the search there would run off the end of
    // the keys.
    if (std::isnan(time))
        return std::numeric_limits<float>::quiet_NaN();
    if (keys.empty())
        return 0.0f;
    if (std::is_sorted(keys.begin(), keys.end(), ByTime))
        return EvaluateSorted(keys, time, preWrapMode, postWrapMode);
    // Stable, so that keys authored at one time keep their order; curves hold a handful of keys.
    std::vector<Keyframe> sorted = keys;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        for (std::size_t j = i; j > 0 && ByTime(sorted[j], sorted[j - 1]); --j)
            std::swap(sorted[j], sorted[j - 1]);
    }
    return EvaluateSorted(sorted, time, preWrapMode, postWrapMode);
}

float AnimationCurve::StartTime() const {
    if (keys.empty())
        return 0.0f;
    // A scan, since the keys may be out of order.
    return std::min_element(keys.begin(), keys.end(), ByTime)->time;
}

float AnimationCurve::EndTime() const {
    if (keys.empty())
        return 0.0f;
    return std::max_element(keys.begin(), keys.end(), ByTime)->time;
}

}  // namespace orvo
