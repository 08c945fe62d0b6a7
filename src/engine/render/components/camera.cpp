/*
 * Keeps a process-wide list of enabled cameras and turns a camera's settings and pose into the
 * CameraView used for point conversion. OnEnable and OnDisable maintain the list, Main() searches
 * it in enable order, and AllEnabled() hands out a copy sorted by depth. Render() bypasses the
 * list, so a disabled camera can still draw.
 */
#include "engine/render/components/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/graphics_device.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(Camera) {
    type.Field("projection", &Camera::_projection)
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("orthographicSize", &Camera::_orthographicSize)
        .Field("nearClip", &Camera::_nearClip)
        .Field("farClip", &Camera::_farClip)
        .Field("clear", &Camera::_clear)
        .Field("background", &Camera::_background)
        .Field("cullingMask", &Camera::_cullingMask)
        .Field("renderingLayerMask", &Camera::_renderingLayerMask)
        .Field("depth", &Camera::_depth)
        .Field("viewport", &Camera::_viewport);
}

namespace {
// The pointers don't own their cameras, so OnDisable must run before a camera is destroyed.
std::vector<Camera*>& Enabled() {
    // Never destroyed: objects a static owns may leave their scenes during exit() after it.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : Enabled()) {
        if (camera->GetSceneObject().CompareTag("MainCamera"))
            return camera;
    }
    return Enabled().empty() ? nullptr : Enabled().front();
}

// Sorts a copy because Main() relies on the shared list staying in enable order. Cameras enabled
// with depths 1, 0, 1 come back as second, first, third.
std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> cameras = Enabled();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->_depth < b->_depth; });
    return cameras;
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

// The comparisons are negated so that NaN fails them too. Both values are checked before either is
// stored, so a throw leaves the previous planes in place.
void Camera::SetClipPlanes(float nearClip, float farClip) {
    if (!(nearClip > 0) || !(farClip > nearClip)) {
        throw std::invalid_argument(
            fmt::format("Camera clip planes {} to {}: need 0 < near < far", nearClip, farClip));
    }
    _nearClip = nearClip;
    _farClip = farClip;
}

CameraView Camera::View() const {
    CameraView view;
    const Transform& transform = GetTransform();
    // Built from position and rotation, leaving out scale, so a scaled object doesn't stretch the
    // view. The rotation applies first, then the translation.
    view.cameraToWorld =
        glm::translate(glm::mat4(1), transform.Position()) * glm::mat4_cast(transform.Rotation());
    view.projection = _projection;
    view.fieldOfView = _fieldOfView;
    view.orthographicSize = _orthographicSize;
    view.nearClip = _nearClip;
    view.farClip = _farClip;
    view.clear = _clear;
    view.background = _background;
    view.cullingMask = _cullingMask;
    view.renderingLayerMask = _renderingLayerMask;
    view.viewport = _viewport;
    view.target = _target;
    return view;
}

// The target's size wins over the screen's because screen points are measured in the pixels being
// drawn to. The fixed size lets point conversion work with no graphics device.
glm::ivec2 Camera::PixelSize() const {
    if (_target)
        return {_target->Width(), _target->Height()};
    if (GraphicsDevice* device = GraphicsDevice::Current())
        return device->ScreenSize();
    return {1280, 720};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return View().WorldToScreenPoint(world, PixelSize());
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return View().ScreenToWorldPoint(screen, PixelSize());
}

void Camera::Render() {
    if (GraphicsDevice* device = GraphicsDevice::Current())
        RenderCamera(*device, *this);
}

}  // namespace orvo
