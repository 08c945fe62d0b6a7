// A camera drawn into a picture on the canvas: the shop preview's goal explosion (its own camera on the
// front end's explosion stage) and its celebration (the lighting scene's camera on the preview footballer).
// The texture matches the picture's size in window pixels; detaching gives the camera back to the window.
#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/render/components/camera.h"
#include "engine/ui/ui_image.h"

namespace orvo {

class RenderTexture;

class PreviewRenderTarget {
public:
    PreviewRenderTarget() = default;
    ~PreviewRenderTarget() { Detach(); }
    PreviewRenderTarget(const PreviewRenderTarget&) = delete;
    PreviewRenderTarget& operator=(const PreviewRenderTarget&) = delete;

    /// `camera` draws into a texture that `view` shows; another camera attached before is detached.
    void Attach(Camera& camera, UiImage& view);
    void Detach();
    Camera* AttachedCamera() const { return _camera.Get(); }
    /// Window pixels of the texture; zero when none.
    glm::ivec2 TextureSize() const;

private:
    Ref<Camera> _camera;
    Ref<UiImage> _view;
    std::shared_ptr<RenderTexture> _texture;
};

}  // namespace orvo
