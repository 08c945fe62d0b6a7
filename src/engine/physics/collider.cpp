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

namespace {

float LargestAxis(const glm::vec3& scale) {
    glm::vec3 size = glm::abs(scale);
    return std::max({size.x, size.y, size.z});
}

}  // namespace

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    return WorldShape::Sphere(transform.TransformPoint(Center()), _radius * LargestAxis(transform.LossyScale()));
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
    glm::vec3 scale = glm::abs(transform.LossyScale());
    int axis = std::clamp(_direction, 0, 2);
    float radius = _radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float halfCore = std::max(_height * scale[axis] * 0.5f - radius, 0.0f);
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    glm::vec3 center = transform.TransformPoint(Center());
    glm::vec3 along = transform.Rotation() * localAxis * halfCore;
    return WorldShape::Capsule(center - along, center + along, radius);
}

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    return WorldShape::Box(transform.TransformPoint(Center()), transform.Rotation(),
                           glm::abs(_size * transform.LossyScale()) * 0.5f);
}

}  // namespace orvo
