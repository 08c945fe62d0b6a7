// A camera dolly on a spline: a smooth curve (Catmull-Rom) through the authored knots, and a position on it
// that places the dolly's object there every frame, turned towards `lookAt` when one is set. The position
// is in knots (1 per segment), in distance along the curve, or normalised (0 at the start, 1 at the end).
//
//   - type: SplineDolly
//     knots: [[0, 1, -6], [2, 1.4, -5], [3, 1.6, -3]]   # local to `spline` when set, world otherwise
//     positionUnits: Normalized
//     cameraPosition: 0
//     lookAt: {ref: Stage, component: Transform}
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Transform;

enum class SplinePositionUnits { Knot, Distance, Normalized };
ORVO_ENUM(SplinePositionUnits, Knot, Distance, Normalized)

class SplineDolly : public Behaviour {
public:
    /// The point at `position` in the dolly's units, clamped to the curve; the first knot for one knot, the
    /// object's own place for none.
    glm::vec3 EvaluatePosition(float position) const;
    /// The curve's length (measured along it).
    float Length() const;
    /// Puts the object at `cameraPosition` now.
    void Place();

    std::vector<glm::vec3> knots;
    Ref<Transform> spline;
    SplinePositionUnits positionUnits = SplinePositionUnits::Normalized;
    float cameraPosition = 0;
    Ref<Transform> lookAt;

protected:
    void LateUpdate() override { Place(); }

private:
    glm::vec3 Knot(int index) const;
    glm::vec3 OnSegment(int segment, float t) const;
    ORVO_TYPE(SplineDolly, Behaviour);
};

}  // namespace orvo
