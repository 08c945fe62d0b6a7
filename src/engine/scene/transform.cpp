/*
 * Converts poses between parent-relative and world space. Only the local position, rotation and
 * scale are stored and no world value is cached, so a world query walks up the _parent chain and a
 * world setter solves for the local value through the parent's current pose. The inline accessors
 * in the header answer for a root themselves and call the UnderParent methods otherwise, which is
 * why those dereference _parent unchecked. Euler angles are turned into quaternions on the way in
 * and back on the way out. Reparenting and child lookups are passed on to the SceneObject.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"

namespace orvo {

namespace {
constexpr float kTiny = 1e-6f;

// A divisor within kTiny of zero gives 0 instead of infinity or NaN. RestoreWorldPose needs this
// for a parent flattened on an axis, where no local scale could bring the world scale back.
float SafeDivide(float a, float b) {
    return std::abs(b) < kTiny ? 0.0f : a / b;
}


/// `local` in `transform`'s space taken to the world. Each level's matrix is translate * rotate * scale:
/// applied to the point without building the matrices.
glm::vec3 PointToWorld(const Transform& transform, const glm::vec3& local) {
    glm::vec3 point = local;
    // Innermost level first, since each pass leaves the point in the space of the next parent. The
    // point (1, 0, 0) under an unrotated root at (10, 0, 0) with scale 2 becomes (12, 0, 0).
    for (const Transform* level = &transform; level != nullptr; level = level->Parent()) {
        point = level->LocalPosition() + level->LocalRotation() * (level->LocalScale() * point);
    }
    return point;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. QuatToEuler is derived from this exact order, so the two
    // must change together.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // Inverse of qy * qx * qz: the matrix is Ry Rx Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the entry slightly past 1, where asin would return NaN.
    float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees, y and z turn about the same axis and only their combination can
    // be recovered. z is then set to 0 and y carries it all: (90, 30, 10) comes back as (90, 20,
    // 0).
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    // asin and atan2 also give negative angles; -30 is returned as 330.
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0.0f) {
            degrees[i] += 360.0f;
        }
    }
    return degrees;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // A zero vector has no direction and cannot be normalised, so the result is the identity.
    if (glm::length(forward) < 1e-5f) {
        return glm::quat(1, 0, 0, 0);
    }
    glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-5f) {
        // forward is parallel to up: any right that is perpendicular will do
        x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    // z and x are perpendicular unit vectors, so y already has length 1.
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = EulerToQuat(degrees);
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return _parent != nullptr ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::PositionUnderParent() const {
    // Starts at the parent because _localPosition is already in the parent's space; this
    // transform's own rotation and scale do not move its origin.
    return PointToWorld(*_parent, _localPosition);
}

glm::quat Transform::RotationUnderParent() const {
    return glm::normalize(_parent->Rotation() * _localRotation);
}

glm::vec3 Transform::LossyScaleUnderParent() const {
    return _parent->LossyScale() * _localScale;
}

void Transform::SetPositionUnderParent(const glm::vec3& position) {
    _localPosition = _parent->InverseTransformPoint(position);
}

void Transform::SetRotationUnderParent(const glm::quat& rotation) {
    // Solves parent * local = world for local. The inverse belongs on the left, as quaternion
    // products do not commute.
    _localRotation = glm::normalize(glm::inverse(_parent->Rotation()) * rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetForward(const glm::vec3& forward) {
    SetRotation(LookRotation(forward, glm::vec3(0, 1, 0)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - Position();
    if (glm::length(direction) < 1e-5f) {
        return;
    }
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    _localRotation = glm::normalize(_localRotation * EulerToQuat(localEulerDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return PointToWorld(*this, local);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    GetSceneObject().SetParent(parent != nullptr ? &parent->GetSceneObject() : nullptr, keepWorldPose);
}

std::size_t Transform::ChildCount() const {
    return GetSceneObject().Children().size();
}

Transform& Transform::GetChild(std::size_t index) const {
    const auto& children = GetSceneObject().Children();
    if (index >= children.size()) {
        throw std::out_of_range(fmt::format("{} has no child {} (it has {}).", GetSceneObject().GetName(),
                                            index, children.size()));
    }
    return children[index]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = GetSceneObject().FindChild(path);
    return found != nullptr ? &found->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk begins at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

ORVO_REGISTER(Transform) {
    type.Field("position", &Transform::_localPosition)
        .Field("rotation", &Transform::_localRotation)
        .Field("scale", &Transform::_localScale);
}

// Expects the parent to be set already, as all three values are converted through it. Scale has no
// world setter, so it is divided by the parent's lossy scale per axis: a wanted 3 under a parent
// of 2 is stored as 1.5.
void RestoreWorldPose(Transform& transform, const glm::vec3& position, const glm::quat& rotation,
                      const glm::vec3& scale) {
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    Transform* parent = transform.Parent();
    glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
    transform.SetLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                             SafeDivide(scale.z, parentScale.z)});
}

}  // namespace orvo
