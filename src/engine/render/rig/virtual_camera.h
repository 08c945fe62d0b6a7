// A virtual camera: a candidate view that the brain on the output camera may make live. It has a priority, a
// lens, a tracking target and optional stages (camera_stages.h) on its own object. The brain runs the live
// camera's stages each frame; they write the camera's transform, and noise shakes only the answered pose.
//
// Operations on a stage begin with Try: they answer false and change nothing when the camera has no such
// stage, and a TryGet that fails leaves its output zero.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/rig/camera_pose.h"
#include "engine/render/rig/camera_stages.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace orvo {

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees

    ORVO_STRUCT(LensSettings)
};

class VirtualCamera : public Behaviour {
public:
    /// Enabled virtual cameras (active in their hierarchy), in the order they were enabled.
    static std::vector<VirtualCamera*> AllEnabled();
    /// The enabled camera of the highest priority; among equals the one enabled or prioritised last. Null
    /// when none is enabled.
    static VirtualCamera* Highest();

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    /// Makes this camera the first among those of equal priority.
    void Prioritize();

    float FieldOfView() const { return _lens.fieldOfView; }
    void SetFieldOfView(float degrees) { _lens.fieldOfView = degrees; }

    Transform* TrackingTarget() const { return _trackingTarget.Get(); }
    void SetTrackingTarget(Transform* target) { _trackingTarget = target; }

    template <typename Stage>
    bool TryGetStage(Stage*& stage) const {
        stage = GetComponent<Stage>();
        return stage != nullptr;
    }

    // Position composer
    bool TrySetCameraDistance(float distance);
    bool TryGetCameraDistance(float& distance) const;
    bool TrySetTargetOffset(const glm::vec3& offset);
    bool TryGetTargetOffset(glm::vec3& offset) const;
    bool TrySetDamping(const glm::vec3& damping);
    bool TryGetDamping(glm::vec3& damping) const;
    // Noise
    bool TrySetNoiseGains(float amplitudeGain, float frequencyGain);
    bool TrySetNoiseAmplitudeGain(float amplitudeGain);
    bool TryGetNoiseGains(float& amplitudeGain, float& frequencyGain) const;
    // Pan-tilt
    bool TrySetPan(float degrees);
    bool TryGetPan(float& degrees) const;
    // Follow
    bool TrySetFollowOffset(const glm::vec3& offset);
    bool TryGetFollowOffset(glm::vec3& offset) const;

    /// Runs the stages over `deltaTime` seconds (negative: place the camera at once, undamped, as when it
    /// has just gone live) and answers the pose the output camera should show.
    const CameraPose& UpdateState(float deltaTime);
    /// The pose answered by the last UpdateState (the transform's pose before the first).
    CameraPose State() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceBody(Transform& transform, const glm::vec3& target, float deltaTime);

    int _priority = 0;
    LensSettings _lens;
    Ref<Transform> _trackingTarget;
    std::uint64_t _activation = 0;  // larger: enabled or prioritised later
    CameraPose _state;
    bool _hasState = false;

    ORVO_TYPE(VirtualCamera, Behaviour);
};

}  // namespace orvo
