// Shows what a camera sees in the user interface: while this image is shown, its camera draws into a
// texture of `textureSize` pixels that the image shows (a screen's 3D decoration drawn in the screen's own
// order, among its other graphics). Hidden, the camera stops drawing altogether; it never draws to the
// window in the image's stead.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Camera;
class RenderTexture;
class UiImage;

class UICameraImage : public Behaviour {
public:
    Ref<Camera> camera;
    std::int32_t textureWidth = 256, textureHeight = 256;

    /// The texture the camera draws into while shown; none while hidden.
    const std::shared_ptr<RenderTexture>& Texture() const { return _texture; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<RenderTexture> _texture;
    ORVO_TYPE(UICameraImage, Behaviour);
};

}  // namespace orvo
