// A camera on a scene object: draws the listed renderers its culling mask lets through, to the window or
// to its target texture. Enabled cameras draw every frame in ascending depth; a disabled one draws only
// when Render() is called.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Camera : public Behaviour {
public:
    /// The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* Main();
    /// Enabled cameras by ascending depth, stable in enable order.
    static std::vector<Camera*> AllEnabled();

    /// The view this frame: the transform's pose with the camera's settings.
    CameraView View() const;

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool IsOrthographic() const { return _projection == Projection::Orthographic; }
    void SetOrthographic(bool orthographic) {
        _projection = orthographic ? Projection::Orthographic : Projection::Perspective;
    }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    void SetClipPlanes(float nearClip, float farClip);
    ClearMode Clear() const { return _clear; }
    void SetClear(ClearMode mode) { _clear = mode; }
    Color Background() const { return _background; }
    void SetBackground(Color color) { _background = color; }
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    std::uint32_t RenderingLayerMask() const { return _renderingLayerMask; }
    void SetRenderingLayerMask(std::uint32_t mask) { _renderingLayerMask = mask; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }

    /// Pixels of the target, or of the current graphics device's screen (1280x720 without one).
    glm::ivec2 PixelSize() const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

    /// Draws the scene through this camera now, enabled or not; nothing without a graphics device.
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Projection _projection = Projection::Perspective;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _nearClip = 0.3f;
    float _farClip = 1000;
    ClearMode _clear = ClearMode::SolidColor;
    Color _background = Color::Hex(0x314D79);
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
    std::uint32_t _renderingLayerMask = 0xFFFFFFFFu;
    float _depth = 0;
    glm::vec4 _viewport{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> _target;

    ORVO_TYPE(Camera, Behaviour);
};

}  // namespace orvo
