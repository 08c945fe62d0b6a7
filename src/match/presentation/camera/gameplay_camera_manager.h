// Every low-level change the match camera makes: which virtual camera is live, where its tracking target
// stands, its framing (target offset, distance, damping), lens, pan, follow offset, the output camera's
// culling mask, and the shake played on the live camera's noise stage. Operations beginning with Try answer
// false and change nothing when the live camera lacks the stage; a failed TryGet leaves its output zero.
#pragma once
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/render/rig/camera_brain.h"
#include "engine/render/rig/virtual_camera.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_records.h"

namespace orvo {

/// What the match camera controller asks of the rig; the scene's GameplayCameraManager answers it.
class IGameplayCameraManager {
public:
    virtual ~IGameplayCameraManager() = default;
    virtual void Initialize() = 0;
    virtual bool TrySwitchCamera(VirtualCamera* target) = 0;
    virtual void SetCameraFocusPosition(glm::vec3 position) = 0;
    virtual bool TrySetCameraDistance(float distance) = 0;
    virtual bool TrySetCameraTargetOffset(glm::vec3 offset) = 0;
    virtual bool TrySetCameraTargetZOffset(float zOffset) = 0;
    virtual bool TryGetCameraTargetOffset(glm::vec3& offset) = 0;
    virtual glm::vec3 GetCameraForward() const = 0;
    virtual glm::vec3 GetCameraPosition() const = 0;
    virtual bool TryGetCameraFollowOffsetX(float& x) = 0;
    virtual bool TrySetCameraFollowOffsetX(float x) = 0;
    virtual void SetCameraFOV(float fov) = 0;
    virtual bool TrySetCameraDamping(glm::vec3 damping) = 0;
    virtual bool TryGetCameraPanTilt(float& pan) = 0;
    virtual bool TrySetCameraPanTilt(float pan) = 0;
    virtual void SetCullingMask(std::uint32_t mask) = 0;
    virtual void ShakeCamera(const MPCameraShakeData& shakeData) = 0;
    virtual void StopShake() = 0;
};

class GameplayCameraManager : public Behaviour, public IGameplayCameraManager {
public:
    static constexpr float _defaultShakeAmplitude = 0.5f;
    static constexpr float _defaultShakeDuration = 0.2f;
    static constexpr float _defaultShakeFrequency = 1.0f;

    /// Takes the brain from the output camera's manager; `brain` instead when given (a scene without one).
    void Initialize() override;
    void Initialize(CameraBrain* brain);

    bool TrySwitchCamera(VirtualCamera* target) override;
    void SetCameraFocusPosition(glm::vec3 position) override;
    void SetCameraFocusTransform(Transform* transform) { _currentTrackingTarget = transform; }
    bool TrySetCameraDistance(float distance) override;
    bool TrySetCameraTargetOffset(glm::vec3 offset) override;
    bool TrySetCameraTargetZOffset(float zOffset) override;
    bool TryGetCameraTargetOffset(glm::vec3& offset) override;
    glm::vec3 GetCameraForward() const override;
    glm::vec3 GetCameraPosition() const override;
    bool TryGetCameraFollowOffsetX(float& x) override;
    bool TrySetCameraFollowOffsetX(float x) override;
    void SetCameraFOV(float fov) override;
    bool TrySetCameraDamping(glm::vec3 damping) override;
    bool TryGetCameraPanTilt(float& pan) override;
    bool TrySetCameraPanTilt(float pan) override;
    void SetCullingMask(std::uint32_t mask) override;
    void ShakeCamera(const MPCameraShakeData& shakeData) override;
    void StopShake() override;

    /// Plays the current shake for one frame of `deltaTime` seconds (the per-frame update does it).
    void HandleCameraShake(float deltaTime);

    VirtualCamera* CurrentCamera() const { return _currentCamera.Get(); }
    float ShakeRemainingTime() const { return _shakeRemainingTime; }
    CameraBrain* Brain() const { return _brain.Get(); }

protected:
    /// Before the brain (execution order 10000) so that the frame's noise gain is shown in the same frame.
    int ExecutionOrder() const override { return 9000; }
    void LateUpdate() override;

private:
    Ref<CameraBrain> _brain;
    Ref<VirtualCamera> _currentCamera;
    Ref<Transform> _currentTrackingTarget;
    Ref<PositionComposer> _currentCameraPosComposer;
    Ref<CameraNoise> _currentCameraNoise;
    Ref<PanTilt> _currentCameraPanTilt;
    Ref<CameraFollow> _currentCameraFollow;
    std::optional<MPCameraShakeData> _currentShakeData;
    float _shakeRemainingTime = 0;

    ORVO_TYPE(GameplayCameraManager, Behaviour);
};

}  // namespace orvo
