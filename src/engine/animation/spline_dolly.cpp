/*
 * Moves the owning object along a Catmull-Rom curve, once per LateUpdate. EvaluatePosition turns a
 * position into a segment and a parameter: directly for knot units, by walking short chords for
 * the other two. OnSegment then computes the point from four knots, already taken through
 * `spline`. Length adds up the same chords as the walk, so a distance equal to Length arrives at
 * the last knot. Nothing is cached, so the knots can be changed between frames.
 */
#include "engine/animation/spline_dolly.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace orvo {

ORVO_REGISTER(SplineDolly) {
    type.Field("knots", &SplineDolly::knots)
        .Field("spline", &SplineDolly::spline)
        .Field("positionUnits", &SplineDolly::positionUnits)
        .Field("cameraPosition", &SplineDolly::cameraPosition)
        .Field("lookAt", &SplineDolly::lookAt);
}

namespace {
constexpr int kSamplesPerSegment = 16;
}

glm::vec3 SplineDolly::Knot(int index) const {
    // Out-of-range indices repeat the end knots: with 3 knots, -1 reads knot 0 and 3 reads knot 2.
    // There must be at least one knot.
    const glm::vec3 local = knots[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(knots.size()) - 1))];
    return spline ? spline->TransformPoint(local) : local;
}

glm::vec3 SplineDolly::OnSegment(int segment, float t) const {
    // Catmull-Rom through knots segment and segment + 1, the ends repeated.
    const glm::vec3 p0 = Knot(segment - 1), p1 = Knot(segment), p2 = Knot(segment + 1), p3 = Knot(segment + 2);
    const float t2 = t * t, t3 = t2 * t;
    // Gives exactly p1 at t = 0 and p2 at t = 1, so neighbouring segments meet at their shared
    // knot.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

float SplineDolly::Length() const {
    float length = 0;
    // -1 or 0 for fewer than two knots; the loop is then skipped and the length is 0.
    const int segments = static_cast<int>(knots.size()) - 1;
    for (int s = 0; s < segments; ++s) {
        glm::vec3 previous = OnSegment(s, 0);
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            const glm::vec3 next = OnSegment(s, static_cast<float>(i) / kSamplesPerSegment);
            length += glm::length(next - previous);
            previous = next;
        }
    }
    return length;
}

glm::vec3 SplineDolly::EvaluatePosition(float position) const {
    if (knots.empty())
        return GetSceneObject().GetTransform().Position();
    const int segments = static_cast<int>(knots.size()) - 1;
    if (segments == 0)
        return Knot(0);
    if (positionUnits == SplinePositionUnits::Knot) {
        const float knot = std::clamp(position, 0.0f, static_cast<float>(segments));
        // The far end belongs to the last segment: with 3 knots, position 2 becomes segment 1 at t
        // = 1, not a segment 2 that does not exist.
        const int segment = std::min(static_cast<int>(knot), segments - 1);
        return OnSegment(segment, knot - static_cast<float>(segment));
    }
    const float total = Length();
    float wanted = positionUnits == SplinePositionUnits::Normalized ? std::clamp(position, 0.0f, 1.0f) * total
                                                                     : std::clamp(position, 0.0f, total);
    // Walks the samples to the one that covers the distance wanted.
    for (int s = 0; s < segments; ++s) {
        glm::vec3 previous = OnSegment(s, 0);
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            const float t = static_cast<float>(i) / kSamplesPerSegment;
            const glm::vec3 next = OnSegment(s, t);
            const float step = glm::length(next - previous);
            // Steps back from the chord's end by the part not needed: 1 unit into a first chord of
            // 4 gives t = 1/16 - 0.75/16. Zero-length chords, from coinciding knots, are passed
            // over to avoid dividing by zero.
            if (step >= wanted && step > 0)
                return OnSegment(s, t - (1.0f - wanted / step) / kSamplesPerSegment);
            wanted -= step;
            previous = next;
        }
    }
    // Reached when rounding leaves a remainder after the last chord, or when the whole curve has
    // no length.
    return Knot(segments);
}

void SplineDolly::Place() {
    if (knots.empty())
        return;
    Transform& transform = GetSceneObject().GetTransform();
    transform.SetPosition(EvaluatePosition(cameraPosition));
    if (lookAt)
        transform.LookAt(lookAt->Position());
}

}  // namespace orvo
