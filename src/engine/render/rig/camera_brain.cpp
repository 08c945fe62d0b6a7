/*
 * Chooses the live virtual camera, blends towards it and writes the result to the output camera.
 * LateUpdate and manual calls go through UpdateNow, which turns the clock into a time step for
 * Step; Step works out _output and Apply copies it to the Camera. _output also carries over
 * between updates, as the pose the next blend starts from.
 */
#include "engine/render/rig/camera_brain.h"

#include "engine/core/clock.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(CameraBrain) {
    type.Field("defaultBlend", &CameraBrain::_defaultBlend);
}

Camera* CameraBrain::OutputCamera() const {
    return GetComponent<Camera>();
}

void CameraBrain::Awake() {
    if (Camera* camera = OutputCamera())
        _cullingMask = camera->CullingMask();
}

void CameraBrain::SetCullingMask(std::uint32_t mask) {
    _cullingMask = mask;
    if (Camera* camera = OutputCamera())
        camera->SetCullingMask(mask);
}

void CameraBrain::UpdateNow() {
    Clock& clock = Clock::Main();
    float deltaTime = clock.FrameCount() == _lastFrame ? 0.0f : clock.DeltaTime();
    _lastFrame = clock.FrameCount();
    Step(deltaTime);
}

void CameraBrain::Step(float deltaTime) {
    VirtualCamera* next = VirtualCamera::Highest();
    VirtualCamera* live = _live.Get();
    bool switched = next != live;
    if (switched) {
        // The first camera ever shown cuts in, since there is no earlier output to blend from. The
        // test also guarantees a blend time above 0 for the division below.
        if (_hasOutput && next != nullptr && !_defaultBlend.IsCut()) {
            // From what the player saw last: the old camera keeps moving while it stays enabled, unless a
            // blend was under way, which freezes where it had got to.
            bool outgoingRuns = !_blending && live != nullptr && live->IsActiveAndEnabled();
            _blendFrom = outgoingRuns ? Ref<VirtualCamera>(live) : Ref<VirtualCamera>();
            _blendFromPose = _output;
            // A copy, so changing the default blend midway affects only later switches.
            _blend = _defaultBlend;
            _blendElapsed = 0;
            _blending = true;
        } else {
            _blending = false;
        }
        _live = next;
        live = next;
    }
    // With no camera enabled the last output stays in place, and a camera enabled later blends
    // from it.
    if (live == nullptr) {
        _blending = false;
        Apply();
        return;
    }
    // A camera that has just gone live is placed at once, undamped.
    CameraPose pose = live->UpdateState(switched ? -1.0f : deltaTime);
    if (_blending) {
        // The step that switches adds no time, so the blend opens at weight 0 on the outgoing
        // pose. With a 2 s EaseInOut, 0.5 s later the share is 0.25 and the weight 0.15625.
        if (!switched)
            _blendElapsed += deltaTime;
        if (VirtualCamera* from = _blendFrom.Get(); from != nullptr && from->IsActiveAndEnabled())
            _blendFromPose = from->UpdateState(deltaTime);
        _weight = _blend.Ease(_blendElapsed / _blend.time);
        _output = BlendPoses(_blendFromPose, pose, _weight);
        if (_blendElapsed >= _blend.time) {
            _blending = false;
            _blendFrom.Reset();
            _output = pose;
        }
    } else {
        _output = pose;
    }
    _hasOutput = true;
    Apply();
}

void CameraBrain::Apply() {
    Camera* camera = OutputCamera();
    if (camera == nullptr)
        return;
    // The mask is written even before there is a pose to apply.
    camera->SetCullingMask(_cullingMask);
    if (!_hasOutput)
        return;
    camera->GetTransform().SetPositionAndRotation(_output.position, _output.rotation);
    camera->SetFieldOfView(_output.fieldOfView);
}

}  // namespace orvo
