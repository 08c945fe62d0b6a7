// What a camera draws from: its pose, projection, clearing, culling mask and target. Plain data; the Camera
// component fills one from its transform each frame. Left-handed: the camera looks along its local +z.
#pragma once
#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace orvo {

enum class Projection { Perspective, Orthographic };
ORVO_ENUM(Projection, Perspective, Orthographic)
enum class ClearMode { SolidColor, DepthOnly, Nothing };
ORVO_ENUM(ClearMode, SolidColor, DepthOnly, Nothing)

struct CameraView {
    /// Position and rotation of the camera; scale is ignored.
    glm::mat4 cameraToWorld{1};
    Projection projection = Projection::Perspective;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view's height, world units
    float nearClip = 0.3f;
    float farClip = 1000;
    ClearMode clear = ClearMode::SolidColor;
    Color background = Color::Hex(0x314D79);
    /// Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// Bit n set: renderers on rendering layer n are drawn.
    std::uint32_t renderingLayerMask = 0xFFFFFFFFu;
    /// Null draws to the window (or the default framebuffer).
    std::shared_ptr<RenderTexture> target;
    /// x, y, width, height as shares of the target.
    glm::vec4 viewport{0, 0, 1, 1};

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// The pixel rectangle of the viewport on a target of `targetSize`.
    glm::ivec4 PixelRect(glm::ivec2 targetSize) const;

    /// x, y in pixels from the bottom left of the viewport; z the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::ivec2 targetSize) const;
    /// The inverse of WorldToScreenPoint.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen, glm::ivec2 targetSize) const;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

}  // namespace orvo
