#include "engine/ui/ui_image.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {

ORVO_REGISTER(UiImage) {
    type.Field("sprite", &UiImage::_sprite)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("uvRect", &UiImage::uvRect);
}

void UiImage::SetSprite(std::string path) {
    _sprite = std::move(path);
    _texture.reset();
    _loadFailed = false;
}

void UiImage::SetSpriteTexture(std::shared_ptr<Texture2D> texture) {
    _texture = std::move(texture);
    _loadFailed = false;
}

namespace {

/// Where a ray from the centre at `angle` (radians, 0 = up, growing clockwise) leaves a unit square
/// centred on the origin, as a fraction of the half size.
glm::vec2 SquareEdge(float angle) {
    glm::vec2 direction(std::sin(angle), std::cos(angle));
    float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return direction / reach;
}

}  // namespace

void UiImage::BuildMesh(const UiRect& rect) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    float fill = std::clamp(std::isfinite(fillAmount) ? fillAmount : 0.0f, 0.0f, 1.0f);
    auto add = [&](glm::vec2 share) {  // share: 0..1 across the rectangle
        positions.emplace_back(rect.position + rect.size * share, 0.0f);
        uvs.emplace_back(uvRect.x + uvRect.z * share.x, uvRect.y + uvRect.w * share.y);
        return static_cast<std::uint32_t>(positions.size() - 1);
    };
    if (fillMethod == ImageFill::Radial360) {
        if (fill > 0) {
            std::uint32_t centre = add({0.5f, 0.5f});
            int steps = std::max(1, static_cast<int>(std::ceil(fill * 64)));
            float turn = fill * glm::two_pi<float>() * (fillClockwise ? 1.0f : -1.0f);
            std::uint32_t previous = add(glm::vec2(0.5f) + SquareEdge(0) * 0.5f);
            for (int i = 1; i <= steps; ++i) {
                std::uint32_t next = add(glm::vec2(0.5f) + SquareEdge(turn * i / steps) * 0.5f);
                indices.insert(indices.end(), {centre, previous, next});
                previous = next;
            }
        }
    } else {
        glm::vec2 high(1);
        if (fillMethod == ImageFill::Horizontal)
            high.x = fill;
        else if (fillMethod == ImageFill::Vertical)
            high.y = fill;
        if (high.x > 0 && high.y > 0) {
            std::uint32_t a = add({0, 0}), b = add({high.x, 0}), c = add(high), d = add({0, high.y});
            indices = {a, b, c, a, c, d};
        }
    }
    _mesh.Clear();
    _mesh.SetPositions(std::move(positions));
    _mesh.SetUvs(std::move(uvs));
    _mesh.SetIndices(std::move(indices));
}

void UiImage::CollectDrawItems(const UiDrawContext& context, std::vector<DrawItem>& items) {
    RectTransform* rect = GetRect();
    if (!rect)
        return;
    if (!_texture && !_sprite.empty() && !_loadFailed) {
        try {
            _texture = Texture2D::Load(Content::Main().Root() / _sprite);
        } catch (const std::exception& error) {
            Log::Error("ui", "{}: sprite \"{}\": {}", GetSceneObject().Path(), _sprite, error.what());
            _loadFailed = true;
        }
    }
    BuildMesh(UiGeometry::CanvasRect(*rect));
    if (_mesh.TriangleCount() == 0)
        return;
    Color tint = color;
    tint.a *= context.alpha;
    _block.SetColor("_Color", tint);
    _block.SetTexture("_MainTex", _texture ? std::static_pointer_cast<Texture>(_texture)
                                           : std::static_pointer_cast<Texture>(Texture2D::White()));
    DrawItem item;
    item.mesh = &_mesh;
    item.material = QuadMaterial().get();
    item.block = &_block;
    item.sortingOrder = context.order;
    items.push_back(item);
}

}  // namespace orvo
