#include "engine/ui/sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/content/content.h"

namespace orvo {

namespace {
constexpr std::size_t kLongestName = 128;
constexpr int kLargestSide = 4096;
ISpriteSource* g_main = nullptr;

float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}
}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, glm::vec4 rect, glm::vec2 pivot)
    : _name(std::move(name)), _texture(std::move(texture)), _pivot(Finite(pivot.x), Finite(pivot.y)) {
    if (!_texture)
        throw std::invalid_argument(fmt::format("Sprite \"{}\" has no texture", _name));
    float width = static_cast<float>(_texture->Width()), height = static_cast<float>(_texture->Height());
    float x = std::clamp(Finite(rect.x), 0.0f, width), y = std::clamp(Finite(rect.y), 0.0f, height);
    _rect = {x, y, std::clamp(Finite(rect.z), 0.0f, width - x), std::clamp(Finite(rect.w), 0.0f, height - y)};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, std::shared_ptr<Texture2D> texture) {
    glm::vec4 whole(0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0);
    return std::make_shared<Sprite>(std::move(name), std::move(texture), whole);
}

glm::vec4 Sprite::UvRect() const {
    float width = std::max(1, _texture->Width()), height = std::max(1, _texture->Height());
    return {_rect.x / width, _rect.y / height, _rect.z / width, _rect.w / height};
}

ISpriteSource& ISpriteSource::Main() {
    static ContentSpriteSource content;
    return g_main != nullptr ? *g_main : content;
}

void ISpriteSource::SetMain(ISpriteSource* source) {
    g_main = source;
}

ContentSpriteSource::ContentSpriteSource(std::filesystem::path root, std::string folder)
    : _root(std::move(root)), _folder(std::move(folder)) {}

bool ContentSpriteSource::IsSpriteName(const std::string& name) {
    if (name.empty() || name.size() > kLongestName || name.front() == '.' || name.back() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

Task<std::shared_ptr<const Sprite>> ContentSpriteSource::LoadSprite(std::string name, CancellationToken token) {
    token.ThrowIfCancelled();
    if (!IsSpriteName(name))
        throw std::invalid_argument(fmt::format("\"{}\" is not a sprite name", name));
    auto it = _held.find(name);
    if (it == _held.end()) {
        std::filesystem::path root = _root.empty() ? Content::Main().Root() : _root;
        std::shared_ptr<Texture2D> texture = Texture2D::Load(root / _folder / (name + ".png"));
        if (texture->Width() > kLargestSide || texture->Height() > kLargestSide) {
            throw std::invalid_argument(fmt::format("Sprite \"{}\" is {}x{} pixels, larger than {} a side", name,
                                                    texture->Width(), texture->Height(), kLargestSide));
        }
        texture->SetName(name);
        it = _held.emplace(name, Held{Sprite::FromTexture(name, std::move(texture)), 0}).first;
    }
    ++it->second.uses;
    co_return it->second.sprite;
}

void ContentSpriteSource::UnloadSprite(const std::string& name) {
    auto it = _held.find(name);
    if (it == _held.end())
        return;
    if (--it->second.uses <= 0)
        _held.erase(it);
}

int ContentSpriteSource::Uses(const std::string& name) const {
    auto it = _held.find(name);
    return it == _held.end() ? 0 : it->second.uses;
}

}  // namespace orvo
