/*
 * Chooses what the output camera draws and how it blends between shots, passing both to the brain
 * found on the same object. Awake must run first, since it finds the brain and keeps its starting
 * blend for DisablePostMatchCamera to put back. The two Request methods obey the in-match flag;
 * the post-match and matchmaking calls set their masks regardless.
 */
#include "match/presentation/camera/camera_manager.h"

#include <algorithm>

#include "engine/render/components/camera.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(CameraManager) {
    type.Field("_metagameCullingMask", &CameraManager::_metagameCullingMask)
        .Field("_matchmakingCullingMask", &CameraManager::_matchmakingCullingMask)
        .Field("_postMatchCullingMask", &CameraManager::_postMatchCullingMask)
        .Field("_registerAsInstance", &CameraManager::_registerAsInstance);
}

void CameraManager::Awake() {
    // OnDestroy reads this flag again, so it has to be set before Awake and left alone afterwards,
    // or the two base calls no longer pair up.
    if (_registerAsInstance)
        MonoSingleton<CameraManager>::Awake();
    _brain = GetComponent<CameraBrain>();
    if (_brain != nullptr) {
        _defaultBlendDefinition = _brain->DefaultBlend();
    }
}

void CameraManager::OnDestroy() {
    if (_registerAsInstance)
        MonoSingleton<CameraManager>::OnDestroy();
}

CameraManager* CameraManager::OfFrontEnd(SceneObject* stage) {
    if (stage != nullptr)
        if (auto* own = stage->GetComponentInChildren<CameraManager>(true))
            return own;
    return Instance().Get();
}

void CameraManager::RegisterMenuTimelineCameraController(ITimelineCameraController* controller) {
    _menuTimelineCameraControllers.push_back(controller);
}

void CameraManager::UnregisterMenuTimelineCameraController(ITimelineCameraController* controller) {
    // Removes the first match only, so a controller registered twice needs two calls. An unknown
    // pointer is ignored.
    auto found = std::find(_menuTimelineCameraControllers.begin(), _menuTimelineCameraControllers.end(), controller);
    if (found != _menuTimelineCameraControllers.end()) {
        _menuTimelineCameraControllers.erase(found);
    }
}

void CameraManager::EnablePostMatchCamera() {
    // From here on the Request methods take effect again, even before OnMatchTornDown.
    _isInMatch = false;
    if (_brain != nullptr) {
        _brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
    }
    SetMask(_postMatchCullingMask);
}

void CameraManager::DisablePostMatchCamera() {
    // Only the blend goes back; the post-match mask stays until another call sets one.
    if (_brain != nullptr) {
        _brain->SetDefaultBlend(_defaultBlendDefinition);
    }
}

void CameraManager::RequestCustomMetaCameraCullingMask(std::uint32_t mask) {
    if (!_isInMatch) {
        SetMask(mask);
    }
}

void CameraManager::RequestMetagameCamera() {
    if (!_isInMatch) {
        SetMask(_metagameCullingMask);
    }
}

void CameraManager::EnableMatchMakingCamera() { SetMask(_matchmakingCullingMask); }

void CameraManager::Enable3DUICamera(bool enable) {
    if (SceneObject* camera = _3dUiCamera.Get()) {
        camera->SetActive(enable);
    }
}

void CameraManager::SetMask(std::uint32_t mask) {
    // With neither a brain nor a camera on the object, the mask is dropped.
    if (_brain != nullptr) {
        _brain->SetCullingMask(mask);
    } else if (auto* camera = GetComponent<Camera>()) {
        camera->SetCullingMask(mask);  // a camera without a rig: the stadium's
    }
}

}  // namespace orvo
