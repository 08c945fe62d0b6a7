// On a tablet-shaped display, replaces the field of view, position and rotation of the virtual camera on
// its own object once, when it wakes. A later change of the display's shape has no effect.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"
#include "match/presentation/camera/camera_configuration.h"

namespace orvo {

class VirtualCamera;

class TabletCameraSettingsOverride : public Behaviour {
public:
    const CameraConfiguration* _cameraConfiguration = nullptr;  // the settings asset's when none is set
    float tabletOverrideFOV = 80;
    glm::vec3 tabletPositionOffset{0};  // the camera's world position on a tablet (replaces, does not add)
    glm::vec3 tabletRotationOffset{0};  // Euler degrees added to the camera's own

    /// Applies the override when the display is a tablet; the wake-up does it.
    void Apply();

protected:
    void Awake() override { Apply(); }

private:
    VirtualCamera* camera = nullptr;

    ORVO_TYPE(TabletCameraSettingsOverride, Behaviour);
};

}  // namespace orvo
