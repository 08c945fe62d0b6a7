// Colliders: a sphere, a capsule or a box on a scene object, solid or a trigger, placed by the object's
// transform at every physics step. Enabled and on an active object, a collider takes part in contacts;
// switched off, it does not.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/bounds.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/shape_geometry.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    virtual ColliderKind Kind() const = 0;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger) { _isTrigger = isTrigger; }
    /// The shape's centre in the object's local space.
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }

    /// The shape's centre in the world, as the object's transform now places it.
    glm::vec3 WorldCenter() const;
    /// The shape in the world, as the object's transform now places it.
    virtual WorldShape ComputeWorldShape() const = 0;

    /// Everything ComputeWorldShape reads besides the transform, packed without padding so that two can be
    /// compared byte for byte: the world reuses last step's shape while these and the pose are unchanged.
    struct ShapeInputs {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};  // box
        float radius = 0.0f;   // sphere and capsule
        float height = 0.0f;   // capsule
        int direction = 0;     // capsule
        int kind = 0;
    };
    virtual ShapeInputs GetShapeInputs() const = 0;
    /// The point of the collider nearest to `point` (world space); the point itself when it is inside.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    Bounds GetBounds() const;

    /// The body this collider belongs to (on its object or an ancestor), or null.
    Rigidbody* AttachedRigidbody() const { return _body; }
    /// The world this collider is entered in while it is active and enabled, else null.
    PhysicsWorld* World() const { return _world; }

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void ResolveBody();

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;
    int _slot = -1;
    ContactListenerList _ownListeners;   // of this collider's object
    ContactListenerList _bodyListeners;  // of its body's object, when that is another

    ORVO_TYPE(Collider, Behaviour);
};

class SphereCollider : public Collider {
public:
    ColliderKind Kind() const override { return ColliderKind::Sphere; }
    WorldShape ComputeWorldShape() const override;
    ShapeInputs GetShapeInputs() const override;

    /// Metres in local space; the world radius scales by the largest axis of the object's scale.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

private:
    float _radius = 0.5f;

    ORVO_TYPE(SphereCollider, Collider);
};

/// A capsule along one local axis (`direction`: 0 x, 1 y, 2 z); `height` is end to end, caps included.
class CapsuleCollider : public Collider {
public:
    ColliderKind Kind() const override { return ColliderKind::Capsule; }
    WorldShape ComputeWorldShape() const override;
    ShapeInputs GetShapeInputs() const override;

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    int Direction() const { return _direction; }
    /// Throws std::invalid_argument for an axis other than 0, 1 or 2.
    void SetDirection(int axis);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;

    ORVO_TYPE(CapsuleCollider, Collider);
};

class BoxCollider : public Collider {
public:
    ColliderKind Kind() const override { return ColliderKind::Box; }
    WorldShape ComputeWorldShape() const override;
    ShapeInputs GetShapeInputs() const override;

    /// Edge lengths in local space (metres).
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }

private:
    glm::vec3 _size{1.0f};

    ORVO_TYPE(BoxCollider, Collider);
};

}  // namespace orvo
