/*
 * Applies camera changes to one live virtual camera and plays its shake. TrySwitchCamera is the
 * hub: it looks up the new camera's stages and tracking target once, and the setters and getters
 * then work through those references. Before the first successful switch there is no live camera,
 * so Try calls answer false and the other setters have no effect on the rig. ShakeCamera stores a
 * shake and its remaining time, which LateUpdate fades out frame by frame.
 */
#include "match/presentation/camera/gameplay_camera_manager.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "match/presentation/camera/camera_manager.h"

namespace orvo {

ORVO_REGISTER(GameplayCameraManager) {}

// Without an output camera manager the brain is null. Switching still works then, but the
// immediate brain update and the culling mask are skipped.
void GameplayCameraManager::Initialize() {
    Ref<CameraManager> output = CameraManager::Instance();
    Initialize(output != nullptr ? output->Brain() : nullptr);
}

void GameplayCameraManager::Initialize(CameraBrain* brain) { _brain = brain; }

bool GameplayCameraManager::TrySwitchCamera(VirtualCamera* target) {
    if (target == nullptr) {
        return false;
    }
    // Asking for the live camera again succeeds without touching its stages, so a running shake
    // keeps its gain.
    if (_currentCamera.Get() == target) {
        return true;
    }
    if (VirtualCamera* old = _currentCamera.Get()) {
        old->SetEnabled(false);
    }
    _currentCamera = target;
    target->SetEnabled(true);
    target->Prioritize();
    // Has the brain update straight after the switch instead of waiting for its own turn later in
    // the frame.
    if (CameraBrain* brain = _brain.Get()) {
        brain->UpdateNow();
    }
    // Each lookup replaces the previous camera's stage, even with null, so later calls cannot
    // write to a camera that is no longer live.
    _currentCameraPosComposer = target->GetComponent<PositionComposer>();
    _currentCameraNoise = target->GetComponent<CameraNoise>();
    if (CameraNoise* noise = _currentCameraNoise.Get()) {
        noise->amplitudeGain = 0;  // a shake in progress takes the new noise stage over on the next frame
    }
    _currentCameraPanTilt = target->GetComponent<PanTilt>();
    _currentCameraFollow = target->GetComponent<CameraFollow>();
    _currentTrackingTarget = target->TrackingTarget();
    return true;
}

// Moves the object the camera tracks, not the camera itself. A camera without a tracking target
// ignores it.
void GameplayCameraManager::SetCameraFocusPosition(glm::vec3 position) {
    if (Transform* target = _currentTrackingTarget.Get()) {
        target->SetPosition(position);
    }
}

bool GameplayCameraManager::TrySetCameraDistance(float distance) {
    PositionComposer* composer = _currentCameraPosComposer.Get();
    if (composer == nullptr) {
        return false;
    }
    composer->cameraDistance = distance;
    return true;
}

bool GameplayCameraManager::TrySetCameraTargetOffset(glm::vec3 offset) {
    PositionComposer* composer = _currentCameraPosComposer.Get();
    if (composer == nullptr) {
        return false;
    }
    composer->targetOffset = offset;
    return true;
}

// Leaves x and y alone, so values carried over from another camera survive the per-frame follow.
bool GameplayCameraManager::TrySetCameraTargetZOffset(float zOffset) {
    PositionComposer* composer = _currentCameraPosComposer.Get();
    if (composer == nullptr) {
        return false;
    }
    composer->targetOffset.z = zOffset;
    return true;
}

bool GameplayCameraManager::TryGetCameraTargetOffset(glm::vec3& offset) {
    PositionComposer* composer = _currentCameraPosComposer.Get();
    offset = composer != nullptr ? composer->targetOffset : glm::vec3(0);
    // The result is the only way to tell a real zero offset from a missing composer.
    return composer != nullptr;
}

glm::vec3 GameplayCameraManager::GetCameraForward() const {
    VirtualCamera* camera = _currentCamera.Get();
    // With no live camera this is still a unit vector, so a caller can scale it by a distance.
    return camera != nullptr ? camera->GetTransform().Forward() : glm::vec3(0, 0, 1);
}

glm::vec3 GameplayCameraManager::GetCameraPosition() const {
    VirtualCamera* camera = _currentCamera.Get();
    return camera != nullptr ? camera->GetTransform().Position() : glm::vec3(0);
}

bool GameplayCameraManager::TryGetCameraFollowOffsetX(float& x) {
    CameraFollow* follow = _currentCameraFollow.Get();
    x = follow != nullptr ? follow->followOffset.x : 0.0f;
    return follow != nullptr;
}

bool GameplayCameraManager::TrySetCameraFollowOffsetX(float x) {
    CameraFollow* follow = _currentCameraFollow.Get();
    if (follow == nullptr) {
        return false;
    }
    follow->followOffset.x = x;
    return true;
}

void GameplayCameraManager::SetCameraFOV(float fov) {
    if (VirtualCamera* camera = _currentCamera.Get()) {
        camera->SetFieldOfView(fov);
    }
}

bool GameplayCameraManager::TrySetCameraDamping(glm::vec3 damping) {
    PositionComposer* composer = _currentCameraPosComposer.Get();
    if (composer == nullptr) {
        return false;
    }
    composer->damping = damping;
    return true;
}

bool GameplayCameraManager::TryGetCameraPanTilt(float& pan) {
    PanTilt* panTilt = _currentCameraPanTilt.Get();
    pan = panTilt != nullptr ? panTilt->pan : 0.0f;
    return panTilt != nullptr;
}

bool GameplayCameraManager::TrySetCameraPanTilt(float pan) {
    PanTilt* panTilt = _currentCameraPanTilt.Get();
    if (panTilt == nullptr) {
        return false;
    }
    panTilt->pan = pan;
    return true;
}

// The mask is set on the output brain, not on a virtual camera, so switching cameras does not
// reset it.
void GameplayCameraManager::SetCullingMask(std::uint32_t mask) {
    if (CameraBrain* brain = _brain.Get()) {
        brain->SetCullingMask(mask);
    }
}

// A new shake replaces the running one outright; strengths and times are not added up. A refused
// request leaves the running shake as it was.
void GameplayCameraManager::ShakeCamera(const MPCameraShakeData& shakeData) {
    CameraNoise* noise = _currentCameraNoise.Get();
    // Written as "not above zero" so that a NaN duration or amplitude is refused too.
    if (noise == nullptr || !(shakeData.Duration > 0) || !(shakeData.Amplitude > 0)) {
        return;
    }
    _currentShakeData = shakeData;
    noise->amplitudeGain = shakeData.Amplitude;
    // Zero, negative and NaN frequencies all fail the comparison and take the default.
    noise->frequencyGain = shakeData.Frequency > 0 ? shakeData.Frequency : _defaultShakeFrequency;
    _shakeRemainingTime = shakeData.Duration;
}

// Forgets the shake as well as muting the noise; otherwise the next LateUpdate would raise the
// gain again.
void GameplayCameraManager::StopShake() {
    _currentShakeData.reset();
    _shakeRemainingTime = 0;
    if (CameraNoise* noise = _currentCameraNoise.Get()) {
        noise->amplitudeGain = 0;
    }
}

void GameplayCameraManager::HandleCameraShake(float deltaTime) {
    CameraNoise* noise = _currentCameraNoise.Get();
    // Without a noise stage the remaining time does not run down, so the shake resumes when a
    // camera that has one goes live.
    if (noise == nullptr) {
        return;
    }
    if (_shakeRemainingTime <= 0 || !_currentShakeData) {
        noise->amplitudeGain = 0;
        return;
    }
    // ShakeCamera accepts only durations above zero, so this division is sound.
    float r = _shakeRemainingTime / _currentShakeData->Duration;
    // Works out as amplitude times r squared, a fade that is quick at first and gentle at the end.
    // Amplitude 2 over 1 s gives 2 at the start, 0.5 with half the time left and 0.125 with a
    // quarter left.
    noise->amplitudeGain = _currentShakeData->Amplitude * (1.0f - std::clamp(1.0f - r * r, 0.0f, 1.0f));
    // Counted down after the gain is set, so the first frame plays at full amplitude.
    _shakeRemainingTime -= deltaTime;
}

void GameplayCameraManager::LateUpdate() { HandleCameraShake(Clock::Main().DeltaTime()); }

}  // namespace orvo
