// The brain on the output camera: each frame it makes the enabled virtual camera of highest priority live,
// runs that camera's stages and places the output camera (its own object's Camera) at the answered pose and
// lens. A change of live camera blends from the pose shown last to the new camera's by the default blend;
// Cut or 0 s switches within the frame. The brain owns the output camera's culling mask: what it was when
// the brain woke, changed only through SetCullingMask, and written to the camera on every update.
#pragma once
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/render/rig/camera_pose.h"
#include "engine/render/rig/virtual_camera.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Camera;

class CameraBrain : public Behaviour {
public:
    /// Late in the frame, after whatever moves the tracking targets.
    int ExecutionOrder() const override { return 10000; }

    /// The Camera on the brain's own object; null when there is none.
    Camera* OutputCamera() const;
    /// The camera shown (or blended to); null before the first update or when none is enabled.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    /// The eased share of the way from the previous camera to the live one (1 when not blending).
    float BlendWeight() const { return _blending ? _weight : 1.0f; }
    /// The pose and lens given to the output camera by the last update.
    const CameraPose& Output() const { return _output; }

    const CameraBlendDefinition& DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& blend) { _defaultBlend = blend; }

    std::uint32_t CullingMask() const { return _cullingMask; }
    /// Bit n set: objects on layer n are drawn. Written to the output camera at once.
    void SetCullingMask(std::uint32_t mask);

    /// Picks the live camera and places the output camera now, so that a switch made during this frame
    /// shows in it. Within one frame only the first update moves time on; later ones use 0 s.
    void UpdateNow();
    /// One update of `deltaTime` seconds, whatever the clock says.
    void Step(float deltaTime);

protected:
    void Awake() override;
    void LateUpdate() override { UpdateNow(); }

private:
    void Apply();

    CameraBlendDefinition _defaultBlend;
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
    Ref<VirtualCamera> _live;
    Ref<VirtualCamera> _blendFrom;  // still updated while it stays enabled
    CameraPose _blendFromPose;      // its last pose, or the blended pose a new switch interrupted
    CameraBlendDefinition _blend;
    float _blendElapsed = 0;
    float _weight = 1;
    bool _blending = false;
    CameraPose _output;
    bool _hasOutput = false;
    std::int64_t _lastFrame = -1;

    ORVO_TYPE(CameraBrain, Behaviour);
};

}  // namespace orvo
