/*
 * Turns a camera's plain settings into view and projection matrices and a pixel rectangle, from
 * which the two point conversions are built. Both conversions take the rectangle and aspect from
 * PixelRect, so that one can undo the other.
 */
#include "engine/render/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace orvo {

glm::mat4 CameraView::ViewMatrix() const {
    glm::mat4 pose = cameraToWorld;
    // Strips the scale from the pose; an axis of zero length is left alone to avoid dividing by
    // zero.
    for (int axis = 0; axis < 3; ++axis) {
        float length = glm::length(glm::vec3(pose[axis]));
        if (length > 0)
            pose[axis] /= length;
    }
    return glm::inverse(pose);
}

glm::mat4 CameraView::ProjectionMatrix(float aspect) const {
    if (projection == Projection::Orthographic) {
        float h = orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// Rounds to the nearest pixel: half of 1281 gives 641. Width and height are at least 1, which
// keeps the callers' aspect division valid.
glm::ivec4 CameraView::PixelRect(glm::ivec2 targetSize) const {
    int x = static_cast<int>(viewport.x * targetSize.x + 0.5f);
    int y = static_cast<int>(viewport.y * targetSize.y + 0.5f);
    int w = std::max(1, static_cast<int>(viewport.z * targetSize.x + 0.5f));
    int h = std::max(1, static_cast<int>(viewport.w * targetSize.y + 0.5f));
    return {x, y, w, h};
}

glm::vec3 CameraView::WorldToScreenPoint(glm::vec3 world, glm::ivec2 targetSize) const {
    glm::ivec4 rect = PixelRect(targetSize);
    glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = ProjectionMatrix(static_cast<float>(rect.z) / rect.w) * eye;
    // A point level with a perspective camera has clip.w 0, so the division is skipped.
    glm::vec3 ndc = clip.w != 0 ? glm::vec3(clip) / clip.w : glm::vec3(clip);
    return {rect.x + (ndc.x * 0.5f + 0.5f) * rect.z, rect.y + (ndc.y * 0.5f + 0.5f) * rect.w, eye.z};
}

glm::vec3 CameraView::ScreenToWorldPoint(glm::vec3 screen, glm::ivec2 targetSize) const {
    glm::ivec4 rect = PixelRect(targetSize);
    glm::vec2 ndc((screen.x - rect.x) / rect.z * 2 - 1, (screen.y - rect.y) / rect.w * 2 - 1);
    float aspect = static_cast<float>(rect.z) / rect.w;
    glm::vec3 eye;
    if (projection == Projection::Orthographic) {
        eye = {ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, screen.z};
    } else {
        // Half the view's height at that depth: 60 degrees at depth 10 gives tan(30 degrees) * 10,
        // about 5.77.
        float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
        eye = {ndc.x * halfHeight * aspect, ndc.y * halfHeight, screen.z};
    }
    return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(eye, 1));
}

}  // namespace orvo
