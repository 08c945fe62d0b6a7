// The world shape of a sphere or capsule at the root of its scene (every footballer and the ball), kept by
// the physics world between steps and redone only as far as its inputs changed:
//  - its form (world radius, core, local axis, scaled centre) from the scale and the collider's shape inputs;
//  - its turn (the centre's and the core's offsets in the world) from the rotation;
//  - its place (ends, centre and bounds) from the position.
// Each layer is compared byte for byte with what it was made from and made with the operations of
// ComputeWorldShape, in its order, four lanes at a time: the floats are those ComputeWorldShape gives.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/float_lanes.h"
#include "engine/physics/shape_geometry.h"

namespace orvo {

class Transform;

class RootPlacement {
public:
    /// Brings `shape` up to date for `collider` when it is a sphere or capsule whose transform has no parent,
    /// and returns true; `shape` must be the one this placement wrote last (it is left alone while nothing
    /// changed). Returns false, and forgets everything, for any other collider: its caller places it.
    bool Place(const Collider& collider, const Transform& transform, WorldShape& shape);
    /// Nothing kept: the next Place makes every layer anew.
    void Forget() { _formKnown = _turnKnown = _placeKnown = false; }

private:
    bool _formKnown = false;
    bool _turnKnown = false;
    bool _placeKnown = false;
    // The form, from these.
    glm::vec3 _scale{0.0f};
    Collider::ShapeInputs _inputs;
    float _radius = 0.0f;
    float _halfCore = 0.0f;  // capsule
    lanes::F4 _localAxis{};  // capsule
    lanes::F4 _scaledCenter{};
    // The turn, from this.
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    lanes::F4 _turnedCenter{};
    lanes::F4 _along{};  // capsule: from the centre to one end of the core
    // The place, from this.
    glm::vec3 _position{0.0f};
};

}  // namespace orvo
