/*
 * Builds world shapes with their bounds and tests pairs of them for contact. Spheres and capsules
 * are both a core segment with a radius, so ShapesOverlap handles two of them by finding the
 * closest points of their cores and comparing the distance with the radii. A box against a rounded
 * shape is a search along the core, and two boxes are a separating-axis test. The contact is
 * written only when the shapes overlap.
 */
#include "engine/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvo {

namespace {

// Compared with squared lengths as well as plain ones: as a squared length it makes a segment
// shorter than about 0.001 count as a point.
constexpr float kEpsilon = 1e-6f;

void SetCapsuleBounds(WorldShape& shape) {
    glm::vec3 r(shape.radius);
    shape.boundsMin = glm::min(shape.segmentA, shape.segmentB) - r;
    shape.boundsMax = glm::max(shape.segmentA, shape.segmentB) + r;
}

/// The closest points of two segments (p1-q1 and p2-q2), as parameters along each.
void ClosestSegmentParameters(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                              const glm::vec3& q2, float& s, float& t) {
    // Takes the best s on the endless lines, derives t from it, and solves s again if t had to be
    // clamped. For (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), s is 1.5 clamped to 1 and t is -0.5, so t
    // becomes 0 and s is again 1: the points are (2,0,0) and (3,1,0).
    glm::vec3 d1 = q1 - p1;
    glm::vec3 d2 = q2 - p2;
    glm::vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    if (a <= kEpsilon && e <= kEpsilon) {
        s = t = 0.0f;
        return;
    }
    if (a <= kEpsilon) {
        s = 0.0f;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    float b = glm::dot(d1, d2);
    float denom = a * e - b * b;
    // The denominator vanishes for parallel segments, where many pairs are equally close; s starts
    // at 0 and t follows from it.
    s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

/// Two rounded segments overlap when their cores come within the sum of the radii.
bool RoundedOverlap(const glm::vec3& pa, const float ra, const glm::vec3& pb, float rb, ShapeContact& contact) {
    glm::vec3 delta = pa - pb;
    float distance = glm::length(delta);
    if (distance > ra + rb) {
        return false;
    }
    contact.normal = distance > kEpsilon ? delta / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    contact.depth = ra + rb - distance;
    // Halfway through the overlap: with both radii 1 and centres 1.5 apart, the depth is 0.5 and
    // the point lies 0.75 from pb, between the surfaces at 0.5 and 1.
    contact.point = pb + contact.normal * (rb - contact.depth * 0.5f);
    return true;
}

bool BoxRoundedOverlap(const WorldShape& box, const WorldShape& round, bool boxFirst, ShapeContact& contact) {
    // The distance from a point of the segment to a convex box is convex along the segment: search it.
    auto distanceAt = [&](float t, glm::vec3& onSegment, glm::vec3& onBox) {
        onSegment = round.segmentA + (round.segmentB - round.segmentA) * t;
        onBox = ClosestPointOnBox(box.center, box.rotation, box.halfExtents, onSegment);
        return glm::length(onSegment - onBox);
    };
    float lo = 0.0f;
    float hi = 1.0f;
    glm::vec3 onSegment;
    glm::vec3 onBox;
    // Each turn drops a third of the range, so it falls below 1e-4 after 23 turns. With equal
    // distances the minimum lies between the two probes, so dropping the upper third loses
    // nothing.
    for (int i = 0; i < 24 && hi - lo > 1e-4f; ++i) {
        float m1 = lo + (hi - lo) / 3.0f;
        float m2 = hi - (hi - lo) / 3.0f;
        glm::vec3 s1, b1, s2, b2;
        if (distanceAt(m1, s1, b1) <= distanceAt(m2, s2, b2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    float distance = distanceAt((lo + hi) * 0.5f, onSegment, onBox);
    if (distance > round.radius) {
        return false;
    }
    // A core point inside the box has no distance to take a direction from; the direction from the
    // box's centre stands in, and up if that vanishes too.
    glm::vec3 fromBox = distance > kEpsilon ? (onSegment - onBox) / distance : onSegment - box.center;
    if (glm::length(fromBox) <= kEpsilon) {
        fromBox = glm::vec3(0.0f, 1.0f, 0.0f);
    }
    fromBox = glm::normalize(fromBox);
    contact.point = onBox;
    contact.depth = round.radius - distance;
    // The normal must run from b to a, so it flips when the box is a.
    contact.normal = boxFirst ? -fromBox : fromBox;
    return true;
}

// Boxes are apart if their projections leave a gap on one of 15 axes: three face axes of each and
// nine edge cross products. Otherwise the axis of least overlap gives the normal and depth.
bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b, ShapeContact& contact) {
    glm::mat3 ra = glm::mat3_cast(a.rotation);
    glm::mat3 rb = glm::mat3_cast(b.rotation);
    glm::vec3 offset = a.center - b.center;
    float bestDepth = INFINITY;
    glm::vec3 bestAxis(0.0f, 1.0f, 0.0f);
    auto test = [&](glm::vec3 axis) {
        float length = glm::length(axis);
        if (length <= kEpsilon) {
            return true;  // parallel edges: covered by the face axes
        }
        // Depths of different axes can be compared only when each axis has unit length.
        axis /= length;
        float extentA = 0.0f;
        float extentB = 0.0f;
        for (int i = 0; i < 3; ++i) {
            extentA += a.halfExtents[i] * std::abs(glm::dot(ra[i], axis));
            extentB += b.halfExtents[i] * std::abs(glm::dot(rb[i], axis));
        }
        float separation = std::abs(glm::dot(offset, axis));
        // Half extents of 1 with centres 1.5 apart along the axis give 1 + 1 - 1.5 = 0.5; a depth
        // of exactly 0 still counts as touching.
        float depth = extentA + extentB - separation;
        if (depth < 0.0f) {
            return false;
        }
        // The strict comparison lets the earlier axis win a tie, so face axes, tested first, go
        // before edge axes.
        if (depth < bestDepth) {
            bestDepth = depth;
            bestAxis = glm::dot(offset, axis) < 0.0f ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!test(ra[i]) || !test(rb[i])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!test(glm::cross(ra[i], rb[j]))) {
                return false;
            }
        }
    }
    contact.normal = bestAxis;
    contact.depth = bestDepth;
    contact.point = ClosestPointOnBox(b.center, b.rotation, b.halfExtents, a.center);
    return true;
}

}  // namespace

// The absolute value keeps a mirrored scale from giving a negative size: scale (1, -3, 2) with
// radius 0.5 gives 1.5.
float SphereWorldRadius(const glm::vec3& scale, float radius) {
    glm::vec3 size = glm::abs(scale);
    return radius * std::max({size.x, size.y, size.z});
}

CapsuleForm CapsuleFormUnder(const glm::vec3& scale, float radius, float height, int direction) {
    glm::vec3 size = glm::abs(scale);
    // Keeps the index within the vector for an out-of-range direction: 5 becomes 2.
    int axis = std::clamp(direction, 0, 2);
    CapsuleForm form;
    form.radius = radius * std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    // The height includes both caps: height 2, axis scale 2 and world radius 0.5 give 2 * 2 * 0.5
    // - 0.5 = 1.5.
    form.halfCore = std::max(height * size[axis] * 0.5f - form.radius, 0.0f);
    form.localAxis[axis] = 1.0f;
    return form;
}

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
    return Capsule(center, center, radius);
}

// RootPlacement::Place repeats these operations in the same order to get the same floats, so a
// change here needs the same change there.
WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    WorldShape shape;
    shape.kind = a == b ? ColliderKind::Sphere : ColliderKind::Capsule;
    shape.center = (a + b) * 0.5f;
    shape.segmentA = a;
    shape.segmentB = b;
    shape.radius = std::max(radius, 0.0f);
    SetCapsuleBounds(shape);
    return shape;
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents) {
    WorldShape shape;
    shape.kind = ColliderKind::Box;
    shape.center = center;
    shape.rotation = rotation;
    shape.halfExtents = glm::max(halfExtents, glm::vec3(0.0f));
    glm::mat3 axes = glm::mat3_cast(rotation);
    // Each turned axis adds its absolute reach: a box with half extents of 1, turned 45 degrees
    // about y, reaches about 1.414 along x.
    glm::vec3 reach(0.0f);
    for (int i = 0; i < 3; ++i) {
        reach += glm::abs(axes[i]) * shape.halfExtents[i];
    }
    shape.boundsMin = center - reach;
    shape.boundsMax = center + reach;
    return shape;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b, ShapeContact& contact) {
    bool aBox = a.kind == ColliderKind::Box;
    bool bBox = b.kind == ColliderKind::Box;
    if (aBox && bBox) {
        return BoxBoxOverlap(a, b, contact);
    }
    if (aBox) {
        return BoxRoundedOverlap(a, b, true, contact);
    }
    if (bBox) {
        // The box goes first here although it is b; the false flag keeps the normal pointing to a.
        return BoxRoundedOverlap(b, a, false, contact);
    }
    float s = 0.0f;
    float t = 0.0f;
    ClosestSegmentParameters(a.segmentA, a.segmentB, b.segmentA, b.segmentB, s, t);
    glm::vec3 pa = a.segmentA + (a.segmentB - a.segmentA) * s;
    glm::vec3 pb = b.segmentA + (b.segmentB - b.segmentA) * t;
    return RoundedOverlap(pa, a.radius, pb, b.radius, contact);
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point) {
    glm::vec3 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared <= kEpsilon) {
        return a;
    }
    // Clamping keeps the point between the ends: for a segment from (0,0,0) to (4,0,0), the point
    // (6,1,0) gives 1.5, so the result is b.
    float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 ClosestPointOnBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents,
                            const glm::vec3& point) {
    // In the box's own frame the nearest point is a clamp per axis. The half extents must not be
    // negative, which WorldShape::Box ensures.
    glm::vec3 local = glm::inverse(rotation) * (point - center);
    local = glm::clamp(local, -halfExtents, halfExtents);
    return center + rotation * local;
}

glm::vec3 ClosestPointOnShape(const WorldShape& shape, const glm::vec3& point) {
    if (shape.kind == ColliderKind::Box) {
        return ClosestPointOnBox(shape.center, shape.rotation, shape.halfExtents, point);
    }
    glm::vec3 core = ClosestPointOnSegment(shape.segmentA, shape.segmentB, point);
    glm::vec3 offset = point - core;
    float distance = glm::length(offset);
    // Also catches a point on the core itself, where the division below would be by zero.
    if (distance <= shape.radius) {
        return point;
    }
    return core + offset * (shape.radius / distance);
}

}  // namespace orvo
