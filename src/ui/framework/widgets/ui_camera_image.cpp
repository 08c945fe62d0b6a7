/*
 * Connects a camera to an image through a render texture that exists only while the component is
 * enabled. OnEnable creates the texture and hands it to both sides; OnDisable takes it back from
 * whichever side still holds it.
 */
#include "ui/framework/widgets/ui_camera_image.h"

#include <algorithm>

#include "engine/render/components/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(UICameraImage) {
    type.Field("camera", &UICameraImage::camera)
        .Field("textureWidth", &UICameraImage::textureWidth)
        .Field("textureHeight", &UICameraImage::textureHeight);
}

void UICameraImage::OnEnable() {
    Camera* seen = camera.Get();
    UiImage* image = GetSceneObject().GetComponent<UiImage>();
    if (seen == nullptr || image == nullptr)
        return;
    // Each side is kept within 16 to 2048 pixels: 4000 becomes 2048 and 8 becomes 16.
    if (!_texture)
        _texture = std::make_shared<RenderTexture>(std::clamp(textureWidth, 16, 2048),
                                                   std::clamp(textureHeight, 16, 2048), 16);
    seen->SetTargetTexture(_texture);
    seen->SetEnabled(true);
    image->SetTexture(_texture);
}

void UICameraImage::OnDisable() {
    // A camera that has since been given another target is left running with it.
    if (Camera* seen = camera.Get(); seen != nullptr && seen->TargetTexture() == _texture) {
        seen->SetEnabled(false);  // without its texture it would draw over the window
        seen->SetTargetTexture(nullptr);
    }
    if (UiImage* image = GetSceneObject().GetComponent<UiImage>(); image != nullptr && image->ShownTexture() == _texture)
        image->SetTexture(nullptr);
    // Released last, because both comparisons above need it.
    _texture.reset();
}

}  // namespace orvo
