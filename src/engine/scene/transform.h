// Position, rotation and scale of a SceneObject relative to its parent. Left-handed, y up, z forward.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace orvo {

class Transform final : public Component {
public:
    Transform() = default;

    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position) { _localPosition = position; }
    void SetLocalRotation(const glm::quat& rotation) { _localRotation = glm::normalize(rotation); }
    void SetLocalScale(const glm::vec3& scale) { _localScale = scale; }
    /// Euler angles in degrees, applied z, then x, then y.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // At the root of a scene the world pose is the local one: answered here, without the call into the
    // library that walks the parents.
    glm::vec3 Position() const { return _parent == nullptr ? _localPosition : PositionUnderParent(); }
    glm::quat Rotation() const { return _parent == nullptr ? _localRotation : RotationUnderParent(); }
    /// The world scale ignoring shear from rotated, unevenly scaled parents.
    glm::vec3 LossyScale() const { return _parent == nullptr ? _localScale : LossyScaleUnderParent(); }
    void SetPosition(const glm::vec3& position) {
        if (_parent == nullptr)
            _localPosition = position;
        else
            SetPositionUnderParent(position);
    }
    void SetRotation(const glm::quat& rotation) {
        if (_parent == nullptr)
            _localRotation = glm::normalize(rotation);
        else
            SetRotationUnderParent(rotation);
    }
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& forward);

    /// Turns so that Forward points at `target` (world space), keeping `worldUp` as close to up as it can.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(const glm::vec3& localEulerDegrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(Rotation()) * world;
    }

    Transform* Parent() const { return _parent; }
    /// Moves the object under `parent` (null: to its scene's root). With `keepWorldPose` the world position,
    /// rotation and scale stay as they were; otherwise the local values do.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    /// A descendant by name or slash-separated path ("Arm/Hand"), inactive ones included; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class SceneObject;
    friend class SceneManager;
    glm::vec3 PositionUnderParent() const;
    glm::quat RotationUnderParent() const;
    glm::vec3 LossyScaleUnderParent() const;
    void SetPositionUnderParent(const glm::vec3& position);
    void SetRotationUnderParent(const glm::quat& rotation);

    /// The parent object's transform, kept by SceneObject wherever it changes its parent.
    Transform* _parent = nullptr;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    ORVO_TYPE(Transform, Component);
};

/// The rotation whose forward is `forward` and whose up is as close to `up` as possible (left-handed).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
/// Degrees to a rotation applied about z, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace orvo
