// The output camera's manager: it sits with the rig's brain on the camera whose picture the player sees.
// Screens ask it for the culling mask they need; while a match runs those requests are ignored (the match
// camera sets its own masks through the brain); the post-match screen switches the brain to hard cuts;
// the matchmaking screen switches the camera for 3D user-interface content.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/rig/camera_brain.h"
#include "foundation/singletons/mono_singleton.h"
#include "foundation/singletons/timeline_camera_controller.h"

namespace orvo {


class CameraManager : public MonoSingleton<CameraManager> {
public:
    Ref<SceneObject> _3dUiCamera;  // set by the scene
    std::uint32_t _metagameCullingMask = 0xFFFFFFFFu;
    std::uint32_t _matchmakingCullingMask = 0xFFFFFFFFu;
    std::uint32_t _postMatchCullingMask = 0xFFFFFFFFu;
    /// Off for the front-end stadium's own camera: it is found through its stage and never takes the
    /// output camera's place as the instance (the match's camera keeps it while a match plays).
    bool _registerAsInstance = true;

    /// The camera manager of the front-end stadium `stage`, else the instance; null when there is neither.
    static CameraManager* OfFrontEnd(SceneObject* stage);

    CameraBrain* Brain() const { return _brain.Get(); }
    bool IsInMatch() const { return _isInMatch; }
    const std::vector<ITimelineCameraController*>& MenuTimelineCameraControllers() const {
        return _menuTimelineCameraControllers;
    }

    void RegisterMenuTimelineCameraController(ITimelineCameraController* controller);
    void UnregisterMenuTimelineCameraController(ITimelineCameraController* controller);
    void OnMatchStarted() { _isInMatch = true; }
    /// The match scene is going away, however the match ended: screens may set the mask again.
    void OnMatchTornDown() { _isInMatch = false; }
    void EnablePostMatchCamera();
    void DisablePostMatchCamera();
    void RequestCustomMetaCameraCullingMask(std::uint32_t mask);
    void RequestMetagameCamera();
    void EnableMatchMakingCamera();
    void Enable3DUICamera(bool enable);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetMask(std::uint32_t mask);

    Ref<CameraBrain> _brain;
    std::vector<ITimelineCameraController*> _menuTimelineCameraControllers;
    bool _isInMatch = false;
    CameraBlendDefinition _defaultBlendDefinition;

    ORVO_TYPE(CameraManager, MonoSingleton<CameraManager>);
};

}  // namespace orvo
