/*
 * Remakes the world shape of a parentless sphere or capsule from the first input that changed
 * onward. Place checks scale and shape inputs, then rotation, then position; remaking one layer
 * clears the known flag of the next, so a change carries through to the ends and bounds. When
 * nothing changed it returns without writing the shape, so the caller must pass the same one each
 * time.
 */
#include "engine/physics/root_placement.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/scene/transform.h"

namespace orvo {

namespace {

/// Whether two values hold the same bytes (a not-a-number equals itself, -0 differs from 0): the same
/// inputs give the same floats.
template <typename T>
bool SameBytes(const T& a, const T& b) {
    // Any other size would round the word count down and make the copies below run past the
    // arrays.
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0, "compared a word at a time");
    constexpr std::size_t kWords = sizeof(T) / sizeof(std::uint32_t);
    std::uint32_t left[kWords];
    std::uint32_t right[kWords];
    std::memcpy(left, &a, sizeof(T));
    std::memcpy(right, &b, sizeof(T));
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < kWords; ++i)
        differ |= left[i] ^ right[i];
    return differ == 0;
}

}  // namespace

bool RootPlacement::Place(const Collider& collider, const Transform& transform, WorldShape& shape) {
    ORVO_LANES_NO_CONTRACT
    static_assert(sizeof(Collider::ShapeInputs) == 10 * sizeof(float), "ShapeInputs must have no padding");
    // Local values are world values only without a parent. Forgetting matters because the caller
    // then places the shape itself, so a later Place must write every field again.
    if (transform.Parent() != nullptr) {
        Forget();
        return false;
    }
    const Collider::ShapeInputs inputs = collider.GetShapeInputs();
    const bool capsule = inputs.kind == static_cast<int>(ColliderKind::Capsule);
    if (!capsule && inputs.kind != static_cast<int>(ColliderKind::Sphere)) {
        Forget();
        return false;
    }
    const glm::vec3& scale = transform.LocalScale();
    // The inputs include the kind, so a sphere that becomes a capsule gets a new form too.
    if (!_formKnown || !SameBytes(scale, _scale) || !SameBytes(inputs, _inputs)) {
        _scale = scale;
        _inputs = inputs;
        if (capsule) {
            CapsuleForm form = CapsuleFormUnder(scale, inputs.radius, inputs.height, inputs.direction);
            _radius = form.radius;
            _halfCore = form.halfCore;
            _localAxis = lanes::Of(form.localAxis);
        } else {
            _radius = SphereWorldRadius(scale, inputs.radius);
        }
        // The transform takes a local point to the world as position + rotation * (scale * point).
        _scaledCenter = lanes::Of(scale) * lanes::Of(inputs.center);
        _formKnown = true;
        // The turned centre and core come from the form's values, so they are stale even under the
        // same rotation.
        _turnKnown = false;
        // What a rounded shape does not use stays as WorldShape makes it; the rest is written below.
        shape.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        shape.halfExtents = glm::vec3(0.0f);
    }
    const glm::quat& rotation = transform.LocalRotation();
    if (!_turnKnown || !SameBytes(rotation, _rotation)) {
        _rotation = rotation;
        _turnedCenter = lanes::Rotate(rotation, _scaledCenter);
        if (capsule) {
            lanes::F4 turnedAxis = lanes::Rotate(rotation, _localAxis);
            _along = turnedAxis * lanes::Splat(_halfCore);
        }
        _turnKnown = true;
        _placeKnown = false;
    }
    const glm::vec3& position = transform.LocalPosition();
    if (_placeKnown && SameBytes(position, _position)) {
        return true;
    }
    _position = position;
    const lanes::F4 center = lanes::Of(position) + _turnedCenter;
    lanes::F4 a = center;
    lanes::F4 b = center;
    // A half core of zero leaves both ends equal, and the kind then comes out as Sphere.
    if (capsule) {
        a = center - _along;
        b = center + _along;
    }
    // As WorldShape::Capsule makes it from the ends and the radius.
    shape.kind = lanes::Equal3(a, b) ? ColliderKind::Sphere : ColliderKind::Capsule;
    // Taken from the ends, not from the centre above: adding and halving can round differently,
    // and WorldShape::Capsule does it this way.
    const lanes::F4 sum = a + b;
    shape.center = lanes::ToVec3(sum * lanes::Splat(0.5f));
    shape.segmentA = lanes::ToVec3(a);
    shape.segmentB = lanes::ToVec3(b);
    shape.radius = std::max(_radius, 0.0f);
    const lanes::F4 r = lanes::Splat(shape.radius);
    shape.boundsMin = lanes::ToVec3(lanes::Min(a, b) - r);
    shape.boundsMax = lanes::ToVec3(lanes::Max(a, b) + r);
    _placeKnown = true;
    return true;
}

}  // namespace orvo
