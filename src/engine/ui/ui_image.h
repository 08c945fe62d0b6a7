// A coloured rectangle, optionally textured with a sprite, optionally filled only in part (bars, the radial
// sweep of a cooldown).
#pragma once
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace orvo {

enum class ImageFill { None, Horizontal, Vertical, Radial360 };
ORVO_ENUM(ImageFill, None, Horizontal, Vertical, Radial360)

/// Simple stretches the sprite over the rectangle; Sliced keeps its borders (rounded corners, a frame's
/// edge and shadow) at their size and stretches only the middle: a 9-slice.
enum class ImageType { Simple, Sliced };
ORVO_ENUM(ImageType, Simple, Sliced)

class UiImage : public Graphic {
public:
    /// A picture in the content folder ("ui/stick_base.png"); empty draws plain colour.
    void SetSprite(std::string path);
    const std::string& Sprite() const { return _sprite; }
    void SetSpriteTexture(std::shared_ptr<Texture2D> texture);
    /// Shows a whole texture of any kind (a render texture a camera draws into); none shows plain colour.
    void SetTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& ShownTexture() const { return _texture; }
    /// Shows a sprite's region of its texture (`uvRect` becomes the sprite's); none shows plain colour.
    void ShowSprite(std::shared_ptr<const class Sprite> sprite);
    void ShowSprite(const class Sprite* sprite);
    /// Shows the sprite of that name from the sprite source (an atlas's region, a frame of the theme),
    /// holding one use of it until another is shown or the image goes; empty shows none.
    void SetSpriteName(std::string name);
    const std::string& SpriteName() const { return _spriteName; }
    /// The sprite shown through ShowSprite, if any.
    const std::shared_ptr<const class Sprite>& CurrentSprite() const { return _shownSprite; }

    ImageFill fillMethod = ImageFill::None;
    /// 0..1 of the rectangle (or of the turn) that shows.
    float fillAmount = 1;
    /// Radial: the fill starts at the top and runs clockwise when set.
    bool fillClockwise = true;
    /// The part of the sprite shown: x, y, width, height in texture coordinates.
    glm::vec4 uvRect{0, 0, 1, 1};
    /// Rounds the corners, in canvas units; half the shorter side or more makes a circle or a capsule.
    float cornerRadius = 0;
    ImageType imageType = ImageType::Simple;
    /// Sliced: the sprite's fixed borders in its pixels (left, bottom, right, top), and canvas units per
    /// pixel they take on screen; a rectangle too small for both borders shrinks them evenly.
    glm::vec4 sliceBorder{0};
    float sliceScale = 1;
    /// Sliced: whether the middle is drawn (a frame without it is an outline).
    bool fillCenter = true;

    void CollectDrawItems(const UiDrawContext& context, std::vector<DrawItem>& items) override;
    ~UiImage() override;
    /// The mesh as last built, in canvas units (tests).
    const Mesh& GetMesh() const { return _mesh; }

private:
    void BuildMesh(const struct UiRect& rect);
    void BuildSlicedMesh(const struct UiRect& rect);
    /// Runs the mesh modifiers on the object (skews) over the mesh just built.
    void ApplyMeshModifiers(const struct UiRect& rect, glm::vec2 pivot);

    void ResolveSpriteName();
    void GiveBackNamedSprite();

    std::string _sprite;
    std::string _spriteName;
    std::string _heldName;  // the sprite name whose use the image holds
    bool _nameFailed = false;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<const class Sprite> _shownSprite;
    bool _loadFailed = false;
    Mesh _mesh{"Image"};
    MaterialPropertyBlock _block;

    ORVO_TYPE(UiImage, Graphic);
};

}  // namespace orvo
