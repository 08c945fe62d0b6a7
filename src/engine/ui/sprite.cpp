/*
 * Turns a sprite name into a shared, use-counted Sprite. LoadSprite checks the name, then looks
 * among the sprites already held. If it is not there, it takes a loose picture first and an atlas
 * region second, and the result stays in `_held` until UnloadSprite has been called as often as
 * LoadSprite succeeded. Atlas indices are read on the first lookup that needs them, and sprites
 * cut from one atlas share its texture. Nothing here locks, so calls on one source must not
 * overlap between threads.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/content/yaml_file.h"
#include "engine/content/yaml_node.h"

namespace orvo {

using content_detail::LoadYamlFile;
using content_detail::YamlNode;

namespace {
constexpr std::size_t kLongestName = 128;
constexpr int kLargestSide = 4096;
ISpriteSource* g_main = nullptr;

// NaN passes through std::clamp unchanged, so values go through here before they are clamped.
float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}
}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, glm::vec4 rect, glm::vec2 pivot,
               glm::vec4 border)
    : _name(std::move(name)),
      _texture(std::move(texture)),
      _pivot(Finite(pivot.x), Finite(pivot.y)),
      _border(std::max(0.0f, Finite(border.x)), std::max(0.0f, Finite(border.y)),
              std::max(0.0f, Finite(border.z)), std::max(0.0f, Finite(border.w))) {
    if (!_texture)
        throw std::invalid_argument(fmt::format("Sprite \"{}\" has no texture", _name));
    float width = static_cast<float>(_texture->Width()), height = static_cast<float>(_texture->Height());
    float x = std::clamp(Finite(rect.x), 0.0f, width), y = std::clamp(Finite(rect.y), 0.0f, height);
    // The size is limited to what is left after the corner: on a texture 64 wide, x 50 and width
    // 30 give width 14. The region can be empty but never reaches outside the texture.
    _rect = {x, y, std::clamp(Finite(rect.z), 0.0f, width - x), std::clamp(Finite(rect.w), 0.0f, height - y)};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, std::shared_ptr<Texture2D> texture) {
    // Measured before the texture is moved away. A null texture gives zeros here, and the
    // constructor then throws.
    glm::vec4 whole(0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0);
    return std::make_shared<Sprite>(std::move(name), std::move(texture), whole);
}

glm::vec4 Sprite::UvRect() const {
    // At least 1, so an empty texture does not divide by zero. In a 128x64 texture the rect 32, 0,
    // 32, 64 becomes 0.25, 0, 0.25, 1.
    float width = std::max(1, _texture->Width()), height = std::max(1, _texture->Height());
    return {_rect.x / width, _rect.y / height, _rect.z / width, _rect.w / height};
}

namespace {

std::shared_ptr<Texture2D> LoadPicture(const std::filesystem::path& file, const std::string& name) {
    std::shared_ptr<Texture2D> texture = Texture2D::Load(file);
    if (texture->Width() > kLargestSide || texture->Height() > kLargestSide) {
        throw std::invalid_argument(fmt::format("Sprite \"{}\" is {}x{} pixels, larger than {} a side", name,
                                                texture->Width(), texture->Height(), kLargestSide));
    }
    texture->SetName(name);
    return texture;
}

glm::vec4 ReadFour(const YamlNode& node, const std::string& where) {
    // An absent key counts as four zeros, so an index may leave out `border`.
    if (!node)
        return glm::vec4(0);
    if (!node.IsSequence() || node.size() != 4)
        throw std::invalid_argument(fmt::format("{}: expected four numbers", where));
    glm::vec4 value;
    for (int i = 0; i < 4; ++i) {
        const std::string& text = node[static_cast<std::size_t>(i)].Scalar();
        char* end = nullptr;
        value[i] = std::strtof(text.c_str(), &end);
        // strtof stops at the first character it cannot use, so "12px" is caught by the end check.
        // It also accepts "inf" and "nan", which the last check refuses.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value[i]))
            throw std::invalid_argument(fmt::format("{}: \"{}\" is not a number", where, text));
    }
    return value;
}

}  // namespace

void ContentSpriteSource::ReadAtlases(const std::filesystem::path& root) {
    // The flag is needed beside the path because an empty root would equal the initial
    // `_atlasesReadFrom` before anything was read.
    if (_atlasesRead && _atlasesReadFrom == root)
        return;
    _atlasesRead = true;
    _atlasesReadFrom = root;
    _atlasEntries.clear();
    std::error_code error;
    std::filesystem::path folder = root / AtlasFolder;
    // With the error code a missing folder is simply false, so content without atlases is no
    // failure.
    if (!std::filesystem::is_directory(folder, error))
        return;
    std::vector<std::filesystem::path> indices;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".yaml")
            indices.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes which atlas wins when two list the same
    // sprite: emplace below keeps the first, so A.yaml goes before B.yaml.
    std::sort(indices.begin(), indices.end());
    for (const auto& index : indices) {
        std::string atlas = index.stem().string();
        // The stem later becomes a picture's file name, so it must pass the same test as a sprite
        // name. Such an index is skipped, while a bad name inside an index throws.
        if (!IsSpriteName(atlas))
            continue;
        YamlNode document =
            LoadYamlFile(index, (std::filesystem::path(AtlasFolder) / index.filename()).string());
        for (const auto& entry : document["sprites"].MapEntries()) {
            const std::string& name = entry.first.Scalar();
            const YamlNode& value = entry.second;
            std::string where = fmt::format("{}/{}.yaml: {}", AtlasFolder, atlas, name);
            if (!IsSpriteName(name))
                throw std::invalid_argument(fmt::format("{}: not a sprite name", where));
            _atlasEntries.emplace(name, AtlasEntry{atlas, ReadFour(value["rect"], where + " rect"),
                                                   ReadFour(value["border"], where + " border")});
        }
    }
}

std::shared_ptr<const Sprite> ContentSpriteSource::FromAtlas(const std::string& name,
                                                             const std::filesystem::path& root) {
    ReadAtlases(root);
    auto entry = _atlasEntries.find(name);
    if (entry == _atlasEntries.end())
        return nullptr;
    // The map holds weak references, so an atlas texture lives only as long as something else,
    // such as one of its sprites, keeps it. For a first request operator[] adds an empty
    // reference, and lock() then gives null.
    std::shared_ptr<Texture2D> texture = _atlasTextures[entry->second.atlas].lock();
    if (!texture) {
        texture = LoadPicture(root / AtlasFolder / (entry->second.atlas + ".png"), entry->second.atlas);
        _atlasTextures[entry->second.atlas] = texture;
    }
    return std::make_shared<Sprite>(name, std::move(texture), entry->second.rect, glm::vec2(0.5f),
                                    entry->second.border);
}

ISpriteSource& ISpriteSource::Main() {
    static ContentSpriteSource content;
    return g_main != nullptr ? *g_main : content;
}

// Only the pointer is kept: the source must outlive its time as main, and null brings the content
// source back. Uses already taken from the previous source are not carried over.
void ISpriteSource::SetMain(ISpriteSource* source) {
    g_main = source;
}

ContentSpriteSource::ContentSpriteSource(std::filesystem::path root, std::string folder)
    : _root(std::move(root)), _folder(std::move(folder)) {}

bool ContentSpriteSource::IsSpriteName(const std::string& name) {
    // With no separators allowed and no dot at either end, "icon.v2" passes while "..", ".icon"
    // and "a/b" do not.
    if (name.empty() || name.size() > kLongestName || name.front() == '.' || name.back() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

Task<std::shared_ptr<const Sprite>> ContentSpriteSource::LoadSprite(std::string name,
                                                                    CancellationToken token) {
    token.ThrowIfCancelled();
    if (!IsSpriteName(name))
        throw std::invalid_argument(fmt::format("\"{}\" is not a sprite name", name));
    auto it = _held.find(name);
    if (it == _held.end()) {
        std::filesystem::path root = _root.empty() ? Content::Main().Root() : _root;
        std::filesystem::path file = root / _folder / (name + ".png");
        std::shared_ptr<const Sprite> sprite;
        // A loose picture wins over an atlas entry of the same name; the atlases are consulted
        // only when the file is absent.
        if (!std::filesystem::exists(file))
            sprite = FromAtlas(name, root);
        // When no atlas lists the name either, the loose file is loaded anyway, so the caller gets
        // that load's error.
        if (!sprite) {
            std::shared_ptr<Texture2D> texture = LoadPicture(file, name);
            sprite = Sprite::FromTexture(name, std::move(texture));
        }
        // Stored only after the load succeeded, with no uses yet; the increment below counts this
        // caller. A load that throws therefore leaves no entry behind.
        it = _held.emplace(name, Held{std::move(sprite), 0}).first;
    }
    ++it->second.uses;
    co_return it->second.sprite;
}

void ContentSpriteSource::UnloadSprite(const std::string& name) {
    auto it = _held.find(name);
    if (it == _held.end())
        return;
    // After two loads the first unload leaves 1 and the second erases the entry. Anyone still
    // holding the shared_ptr keeps the sprite alive, but the next load builds a new one.
    if (--it->second.uses <= 0)
        _held.erase(it);
}

int ContentSpriteSource::Uses(const std::string& name) const {
    auto it = _held.find(name);
    return it == _held.end() ? 0 : it->second.uses;
}

}  // namespace orvo
