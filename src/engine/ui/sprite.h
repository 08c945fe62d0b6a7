// Sprites: a region of a texture with a pivot, addressed by name. `ISpriteSource` lends them out by name,
// one use per load; the content source reads them as pictures from the content folder.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/cancellation.h"
#include "engine/core/task.h"
#include "engine/render/texture.h"

namespace orvo {

/// Always held by a shared_ptr (FromTexture, or make_shared), so a raw pointer handed around can be shared.
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    /// `rect` is x, y, width, height in pixels from the texture's bottom left, clamped to the texture;
    /// `pivot` is a share of the rect (0.5, 0.5 is its centre).
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, glm::vec4 rect,
           glm::vec2 pivot = {0.5f, 0.5f}, glm::vec4 border = glm::vec4(0));
    /// The whole texture, pivot at its centre.
    static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture2D> texture);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    glm::vec4 Rect() const { return _rect; }
    glm::vec2 Pivot() const { return _pivot; }
    /// Pixels of each side (left, bottom, right, top) that a sliced image keeps at their size.
    glm::vec4 Border() const { return _border; }
    /// The rect as x, y, width, height in texture coordinates.
    glm::vec4 UvRect() const;

private:
    std::string _name;
    std::shared_ptr<Texture2D> _texture;
    glm::vec4 _rect;
    glm::vec2 _pivot;
    glm::vec4 _border;
};

/// Lends sprites by name. Every LoadSprite that completes with a sprite is matched by one UnloadSprite of
/// that name by the same user; the last use given back releases the sprite. A load that fails or is
/// cancelled holds no use.
class ISpriteSource {
public:
    virtual ~ISpriteSource() = default;
    /// Throws std::invalid_argument for a name that is not a sprite name, and the picture's error when it
    /// cannot be read; OperationCancelled when `token` is cancelled.
    virtual Task<std::shared_ptr<const Sprite>> LoadSprite(std::string name,
                                                           CancellationToken token = {}) = 0;
    virtual void UnloadSprite(const std::string& name) = 0;

    /// The process's source: the content source over the main content folder unless one is set.
    static ISpriteSource& Main();
    static void SetMain(ISpriteSource* source);
};

/// Sprites as "<folder>/<name>.png" below a content root, or else as a region of an atlas the content build
/// packed ("ui/atlases/<Atlas>.yaml" lists each sprite's rectangle and border in "<Atlas>.png"): a name is
/// letters, digits, '_', '-' and inner dots only (at most 128 characters), so a name from a profile or a
/// peer can never reach another file. Pictures larger than 4096 pixels a side are refused.
class ContentSpriteSource : public ISpriteSource {
public:
    static constexpr const char* DefaultFolder = "ui/sprites";
    /// `root` empty: the main content folder's root, read at each load.
    explicit ContentSpriteSource(std::filesystem::path root = {}, std::string folder = DefaultFolder);

    Task<std::shared_ptr<const Sprite>> LoadSprite(std::string name, CancellationToken token = {}) override;
    void UnloadSprite(const std::string& name) override;
    /// Uses held of `name` (tests).
    int Uses(const std::string& name) const;
    static bool IsSpriteName(const std::string& name);
    static constexpr const char* AtlasFolder = "ui/atlases";

private:
    struct AtlasEntry {
        std::string atlas;  // the picture's stem
        glm::vec4 rect{0};
        glm::vec4 border{0};
    };
    void ReadAtlases(const std::filesystem::path& root);
    std::shared_ptr<const Sprite> FromAtlas(const std::string& name, const std::filesystem::path& root);

    struct Held {
        std::shared_ptr<const Sprite> sprite;
        int uses = 0;
    };
    std::filesystem::path _root;
    std::string _folder;
    std::map<std::string, Held> _held;
    std::map<std::string, AtlasEntry> _atlasEntries;
    std::map<std::string, std::weak_ptr<Texture2D>> _atlasTextures;
    std::filesystem::path _atlasesReadFrom;
    bool _atlasesRead = false;
};

}  // namespace orvo
