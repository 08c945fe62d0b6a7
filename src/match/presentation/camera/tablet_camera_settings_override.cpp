/*
 * Checks the configuration first, then sets the lens, then the transform, and a display that is
 * not a tablet leaves all of them untouched. Without a virtual camera the object is still moved
 * and turned. The rotation offset adds to the current angles, so a second Apply would turn the
 * object again.
 */
#include "match/presentation/camera/tablet_camera_settings_override.h"

#include <cmath>

#include "engine/render/rig/virtual_camera.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(TabletCameraSettingsOverride) {
    type.Field("tabletOverrideFOV", &TabletCameraSettingsOverride::tabletOverrideFOV)
        .Field("tabletPositionOffset", &TabletCameraSettingsOverride::tabletPositionOffset)
        .Field("tabletRotationOffset", &TabletCameraSettingsOverride::tabletRotationOffset);
}

void TabletCameraSettingsOverride::Apply() {
    const CameraConfiguration& config =
        _cameraConfiguration != nullptr ? *_cameraConfiguration : CameraConfiguration::Get();
    if (!config.IsDisplayTablet()) {
        return;
    }
    camera = GetComponent<VirtualCamera>();
    if (camera != nullptr) {
        camera->SetFieldOfView(tabletOverrideFOV);
    }
    Transform& transform = GetTransform();
    transform.SetPosition(tabletPositionOffset);
    glm::vec3 euler = transform.EulerAngles() + tabletRotationOffset;
    // Brings each angle into 0 to 360 degrees: 370 becomes 10, and -30 stays -30 after fmod, then
    // becomes 330.
    for (int axis = 0; axis < 3; ++axis) {
        euler[axis] = std::fmod(euler[axis], 360.0f);
        if (euler[axis] < 0) {
            euler[axis] += 360.0f;
        }
    }
    transform.SetEulerAngles(euler);
}

}  // namespace orvo
