// The optional stages of a virtual camera: components on the camera's own object, run by the camera in the
// order pan-tilt (rotation), then position composer or follow (position), then noise (on the answered pose
// only, never written to the transform). A camera without a stage keeps what its transform says.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace orvo {

/// Places the camera `cameraDistance` behind the tracking target plus `targetOffset` (world units), along
/// the camera's own forward. Damping is seconds per camera-local axis (x right, y up, z forward).
class PositionComposer final : public Component {
public:
    glm::vec3 targetOffset{0.0f};
    float cameraDistance = 10.0f;
    glm::vec3 damping{1.0f};

    ORVO_TYPE(PositionComposer, Component);
};

/// Keeps the camera at the tracking target plus `followOffset` (world units), damped per world axis.
class CameraFollow final : public Component {
public:
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
    glm::vec3 damping{1.0f};

    ORVO_TYPE(CameraFollow, Component);
};

/// Turns the camera to `pan` degrees about the world's up axis and `tilt` degrees about its own right axis.
class PanTilt final : public Component {
public:
    float pan = 0.0f;
    float tilt = 0.0f;

    ORVO_TYPE(PanTilt, Component);
};

/// The shape of a camera's shake: the largest offsets along the camera's own axes and the speed of change.
struct NoiseProfile {
    glm::vec3 positionAmplitude{0.0f};           // world units
    glm::vec3 rotationAmplitude{0.5f, 0.5f, 0};  // degrees about x, y, z
    float frequency = 1.0f;                      // cycles per second

    ORVO_STRUCT(NoiseProfile)
};

/// Smooth seeded noise on the answered pose: the profile scaled by `amplitudeGain`, its time run at
/// `frequencyGain` times the profile's frequency. A gain of 0 leaves the pose alone.
class CameraNoise final : public Component {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    NoiseProfile profile;
    int seed = 0;

    /// The pose's offsets at the noise's own time: position along and rotation about the camera's axes.
    void Sample(glm::vec3& position, glm::vec3& eulerDegrees) const;
    /// Moves the noise's time on by `deltaTime` at the current frequency.
    void Advance(float deltaTime);
    double NoiseTime() const { return _time; }

private:
    double _time = 0;

    ORVO_TYPE(CameraNoise, Component);
};

}  // namespace orvo
