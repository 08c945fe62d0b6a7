/*
 * Keeps a collider entered in its scene manager's physics world while it is enabled, and turns its
 * local settings into a world-space shape. Enabling hands it to the world, which resolves its body
 * and sets the back pointer that disabling and destruction test. Point and bounds queries compute
 * a fresh shape from the current transform, so they may differ from what the last step placed.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(Collider) {
    type.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
}

ORVO_REGISTER(SphereCollider) { type.Field("radius", &SphereCollider::_radius); }

ORVO_REGISTER(CapsuleCollider) {
    type.Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

ORVO_REGISTER(BoxCollider) { type.Field("size", &BoxCollider::_size); }

// Removal clears `_world`, so a collider already disabled skips this; one still entered must leave
// here, or the world would keep a dangling pointer.
Collider::~Collider() {
    if (_world != nullptr) {
        _world->Remove(*this);
    }
}

void Collider::OnEnable() {
    if (SceneManager* scenes = Manager()) {
        PhysicsWorld::Of(*scenes).Add(*this);
    }
}

void Collider::OnDisable() {
    if (_world != nullptr) {
        _world->Remove(*this);
    }
}

// The nearest active body wins, starting at the collider's own object; a disabled one is passed
// over and the search goes on upwards. Colliders that end up with the same body are never paired
// by the world.
void Collider::ResolveBody() {
    _body = nullptr;
    for (SceneObject* object = &GetSceneObject(); object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->IsActiveAndEnabled()) {
                _body = body;
                return;
            }
        }
    }
}

glm::vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(_center); }

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    return ClosestPointOnShape(ComputeWorldShape(), point);
}

Bounds Collider::GetBounds() const {
    WorldShape shape = ComputeWorldShape();
    return {shape.boundsMin, shape.boundsMax};
}

// Fields a sphere does not use keep their zero defaults, and `kind` separates shapes whose other
// inputs match.
Collider::ShapeInputs SphereCollider::GetShapeInputs() const {
    ShapeInputs inputs;
    inputs.center = Center();
    inputs.radius = _radius;
    inputs.kind = static_cast<int>(ColliderKind::Sphere);
    return inputs;
}

Collider::ShapeInputs CapsuleCollider::GetShapeInputs() const {
    ShapeInputs inputs;
    inputs.center = Center();
    inputs.radius = _radius;
    inputs.height = _height;
    inputs.direction = _direction;
    inputs.kind = static_cast<int>(ColliderKind::Capsule);
    return inputs;
}

Collider::ShapeInputs BoxCollider::GetShapeInputs() const {
    ShapeInputs inputs;
    inputs.center = Center();
    inputs.size = _size;
    inputs.kind = static_cast<int>(ColliderKind::Box);
    return inputs;
}

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    return WorldShape::Sphere(transform.TransformPoint(Center()),
                              SphereWorldRadius(transform.LossyScale(), _radius));
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        throw std::invalid_argument("CapsuleCollider: direction " + std::to_string(axis) +
                                    " is not an axis (0 x, 1 y, 2 z).");
    }
    _direction = axis;
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    CapsuleForm form = CapsuleFormUnder(transform.LossyScale(), _radius, _height, _direction);
    glm::vec3 center = transform.TransformPoint(Center());
    // Scale already went into the form, so the axis is only rotated: with halfCore 0.5 along y and
    // no rotation, a centre at y = 1 gives ends at 0.5 and 1.5.
    glm::vec3 along = transform.Rotation() * form.localAxis * form.halfCore;
    return WorldShape::Capsule(center - along, center + along, form.radius);
}

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    // A mirrored scale would make an extent negative, hence the abs: size 1 under scale -3 gives a
    // half extent of 1.5.
    return WorldShape::Box(transform.TransformPoint(Center()), transform.Rotation(),
                           glm::abs(_size * transform.LossyScale()) * 0.5f);
}

}  // namespace orvo
