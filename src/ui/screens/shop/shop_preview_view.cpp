/*
 * Makes a texture the size of a UI picture and points both a camera and that picture at it. Attach
 * begins with Detach, so one pair is linked at a time, and Detach undoes a link only while it
 * still leads to this object's own texture.
 */
#include "ui/screens/shop/shop_preview_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/components/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"

namespace orvo {

namespace {
/// The picture's size in window pixels, at least 16 a side and at most 2048.
glm::ivec2 PixelsOf(UiImage& view) {
    // Used as it stands, 256 by 256, when the picture has no RectTransform.
    glm::vec2 size(256);
    if (auto* rect = view.GetSceneObject().GetComponent<RectTransform>()) {
        size = UiGeometry::CanvasRect(*rect).size;
        if (Canvas* canvas = view.GetSceneObject().GetComponentInParent<Canvas>())
            size *= canvas->ScaleFactor();
    }
    // A 400 by 5 rectangle at scale 1.5 gives 600 by 7.5; the 7.5 rounds to 8 and is then raised
    // to 16.
    auto side = [](float pixels) { return std::clamp(static_cast<int>(std::lround(pixels)), 16, 2048); };
    return {side(size.x), side(size.y)};
}
}  // namespace

void PreviewRenderTarget::Attach(Camera& camera, UiImage& view) {
    Detach();
    const glm::ivec2 pixels = PixelsOf(view);
    _texture = std::make_shared<RenderTexture>(pixels.x, pixels.y, 24);
    _camera = Ref<Camera>(&camera);
    _view = Ref<UiImage>(&view);
    camera.SetTargetTexture(_texture);
    view.SetTexture(_texture);
}

void PreviewRenderTarget::Detach() {
    // A camera given another target since Attach keeps it. The comparison needs _texture, so that
    // is reset last.
    if (_camera && _camera->TargetTexture() == _texture)
        _camera->SetTargetTexture(nullptr);
    if (_view && _view->ShownTexture() == _texture)
        _view->SetTexture(nullptr);
    _camera = {};
    _view = {};
    _texture.reset();
}

glm::ivec2 PreviewRenderTarget::TextureSize() const {
    return _texture ? glm::ivec2(_texture->Width(), _texture->Height()) : glm::ivec2(0);
}

}  // namespace orvo
