/*
 * Keeps the list of enabled virtual cameras, picks the one that wins, and runs a camera's stages
 * to get its pose. Enabling or prioritising stamps a camera from one rising counter, which settles
 * ties between equal priorities. The Try functions look the stage up at the moment of the call and
 * go straight to its field, so no stage pointer is kept here. An update turns the transform, then
 * moves it, then copies the result into a stored pose, and only that copy receives noise.
 */
#include "engine/render/rig/virtual_camera.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(LensSettings) {
    type.Field("fieldOfView", &LensSettings::fieldOfView);
}

ORVO_REGISTER(VirtualCamera) {
    type.Field("priority", &VirtualCamera::_priority)
        .Field("lens", &VirtualCamera::_lens)
        .Field("trackingTarget", &VirtualCamera::_trackingTarget);
}

namespace {
std::vector<VirtualCamera*>& Enabled() {
    // Never destroyed: objects a static owns may leave their scenes during exit() after it.
    static auto* cameras = new std::vector<VirtualCamera*>();
    return *cameras;
}
// The first stamp is 1, so 0 means never enabled or prioritised, and no two stamps are equal.
std::uint64_t NextActivation() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// Hands out a copy, so enabling or disabling a camera while walking it does not disturb the walk.
// The pointers do not keep a camera alive.
std::vector<VirtualCamera*> VirtualCamera::AllEnabled() {
    return Enabled();
}

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : Enabled()) {
        // Priorities 10, 10 and 5 with stamps 1, 3 and 4 pick the second camera: the stamp counts
        // only between equals.
        if (best == nullptr || camera->_priority > best->_priority ||
            (camera->_priority == best->_priority && camera->_activation > best->_activation)) {
            best = camera;
        }
    }
    return best;
}

void VirtualCamera::Prioritize() {
    _activation = NextActivation();
}

void VirtualCamera::OnEnable() {
    _activation = NextActivation();
    Enabled().push_back(this);
}

// Must run before the camera is destroyed, since the list holds bare pointers.
void VirtualCamera::OnDisable() {
    std::erase(Enabled(), this);
}

namespace {
// The member pointer carries the stage type: passing &PanTilt::pan makes this look for a PanTilt.
template <typename Stage, typename Value>
bool TrySet(const VirtualCamera& camera, Value Stage::* member, const Value& value) {
    Stage* stage = camera.GetComponent<Stage>();
    if (stage != nullptr)
        stage->*member = value;
    return stage != nullptr;
}
template <typename Stage, typename Value>
bool TryGet(const VirtualCamera& camera, Value Stage::* member, Value& value) {
    const Stage* stage = camera.GetComponent<Stage>();
    value = stage != nullptr ? stage->*member : Value{};
    return stage != nullptr;
}
glm::vec3 DampAxes(const glm::vec3& delta, const glm::vec3& damping, float deltaTime) {
    return {Damp(delta.x, damping.x, deltaTime), Damp(delta.y, damping.y, deltaTime),
            Damp(delta.z, damping.z, deltaTime)};
}
}  // namespace

bool VirtualCamera::TrySetCameraDistance(float distance) {
    return TrySet(*this, &PositionComposer::cameraDistance, distance);
}
bool VirtualCamera::TryGetCameraDistance(float& distance) const {
    return TryGet(*this, &PositionComposer::cameraDistance, distance);
}
bool VirtualCamera::TrySetTargetOffset(const glm::vec3& offset) {
    return TrySet(*this, &PositionComposer::targetOffset, offset);
}
bool VirtualCamera::TryGetTargetOffset(glm::vec3& offset) const {
    return TryGet(*this, &PositionComposer::targetOffset, offset);
}
bool VirtualCamera::TrySetDamping(const glm::vec3& damping) {
    return TrySet(*this, &PositionComposer::damping, damping);
}
bool VirtualCamera::TryGetDamping(glm::vec3& damping) const {
    return TryGet(*this, &PositionComposer::damping, damping);
}
bool VirtualCamera::TrySetNoiseGains(float amplitudeGain, float frequencyGain) {
    return TrySet(*this, &CameraNoise::amplitudeGain, amplitudeGain) &&
           TrySet(*this, &CameraNoise::frequencyGain, frequencyGain);
}
bool VirtualCamera::TrySetNoiseAmplitudeGain(float amplitudeGain) {
    return TrySet(*this, &CameraNoise::amplitudeGain, amplitudeGain);
}
bool VirtualCamera::TryGetNoiseGains(float& amplitudeGain, float& frequencyGain) const {
    // Both calls run even without the stage, because each one zeroes its own output.
    bool found = TryGet(*this, &CameraNoise::amplitudeGain, amplitudeGain);
    TryGet(*this, &CameraNoise::frequencyGain, frequencyGain);
    return found;
}
bool VirtualCamera::TrySetPan(float degrees) {
    return TrySet(*this, &PanTilt::pan, degrees);
}
bool VirtualCamera::TryGetPan(float& degrees) const {
    return TryGet(*this, &PanTilt::pan, degrees);
}
bool VirtualCamera::TrySetFollowOffset(const glm::vec3& offset) {
    return TrySet(*this, &CameraFollow::followOffset, offset);
}
bool VirtualCamera::TryGetFollowOffset(glm::vec3& offset) const {
    return TryGet(*this, &CameraFollow::followOffset, offset);
}

// A composer takes precedence when the object has both stages; with neither, the position is left
// alone.
void VirtualCamera::PlaceBody(Transform& transform, const glm::vec3& target, float deltaTime) {
    glm::vec3 current = transform.Position();
    if (const PositionComposer* composer = GetComponent<PositionComposer>()) {
        glm::quat rotation = transform.Rotation();
        // Unrotated, with the target at the origin, no offset and a distance of 10, the wanted
        // place is (0, 0, -10).
        glm::vec3 desired = target + composer->targetOffset - transform.Forward() * composer->cameraDistance;
        // The gap is turned into camera axes so that damping.z acts along the view, then turned
        // back before it is added.
        glm::vec3 local = glm::inverse(rotation) * (desired - current);
        transform.SetPosition(current + rotation * DampAxes(local, composer->damping, deltaTime));
    } else if (const CameraFollow* follow = GetComponent<CameraFollow>()) {
        glm::vec3 delta = target + follow->followOffset - current;
        transform.SetPosition(current + DampAxes(delta, follow->damping, deltaTime));
    }
}

const CameraPose& VirtualCamera::UpdateState(float deltaTime) {
    Transform& transform = GetTransform();
    // Rotation goes first because PlaceBody reads it for the forward direction and the camera's
    // axes.
    if (const PanTilt* panTilt = GetComponent<PanTilt>())
        transform.SetRotation(EulerToQuat({panTilt->tilt, panTilt->pan, 0.0f}));
    if (Transform* target = _trackingTarget.Get())
        PlaceBody(transform, target->Position(), deltaTime);

    // Noise goes into this copy, so the next update damps from the unshaken position.
    _state.position = transform.Position();
    _state.rotation = transform.Rotation();
    _state.fieldOfView = _lens.fieldOfView;
    if (CameraNoise* noise = GetComponent<CameraNoise>()) {
        noise->Advance(deltaTime);
        glm::vec3 move;
        glm::vec3 turn;
        noise->Sample(move, turn);
        // The shift uses the rotation before the turn is applied, so it runs along the unshaken
        // axes.
        _state.position += _state.rotation * move;
        _state.rotation = glm::normalize(_state.rotation * EulerToQuat(turn));
    }
    _hasState = true;
    return _state;
}

CameraPose VirtualCamera::State() const {
    if (_hasState)
        return _state;
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation(), _lens.fieldOfView};
}

}  // namespace orvo
