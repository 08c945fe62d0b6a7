/*
 * Draws a picture in a rectangle as a plain, partly filled, rounded or sliced mesh. The setters
 * mostly record what to show; CollectDrawItems resolves a pending name or path, rebuilds the mesh,
 * lets mesh modifiers move its vertices, and fills in the material values. `_texture` and `uvRect`
 * are what gets drawn, whichever way they were set. A named sprite costs one use of the main
 * sprite source, tracked in `_heldName` and given back when the picture changes or the image is
 * destroyed.
 */
#include "engine/ui/ui_image.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {

// The fields are bound directly to the members, so filling them does not run the setters. The
// sprite name and path are therefore resolved at the next draw.
ORVO_REGISTER(UiImage) {
    type.Field("sprite", &UiImage::_sprite)
        .Field("spriteName", &UiImage::_spriteName)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("uvRect", &UiImage::uvRect)
        .Field("cornerRadius", &UiImage::cornerRadius)
        .Field("imageType", &UiImage::imageType)
        .Field("sliceBorder", &UiImage::sliceBorder)
        .Field("sliceScale", &UiImage::sliceScale)
        .Field("fillCenter", &UiImage::fillCenter);
}

UiImage::~UiImage() {
    GiveBackNamedSprite();
}

void UiImage::GiveBackNamedSprite() {
    if (_heldName.empty())
        return;
    // Taken out before the unload, so a nested call would find nothing to give back. The clear is
    // explicit because a moved-from string has no guaranteed content.
    std::string name = std::move(_heldName);
    _heldName.clear();
    ISpriteSource::Main().UnloadSprite(name);
}

void UiImage::SetSpriteName(std::string name) {
    // Setting the same name again does nothing while its use is held, but after a failure it
    // clears `_nameFailed` and so allows another try. `_sprite` stays set, so a draw falls back to
    // that path when the name is empty or fails.
    if (name == _spriteName && (!_heldName.empty() || name.empty()))
        return;
    _spriteName = std::move(name);
    _nameFailed = false;
    GiveBackNamedSprite();
    _shownSprite.reset();
    _texture.reset();
    uvRect = glm::vec4(0, 0, 1, 1);
}

void UiImage::ResolveSpriteName() {
    // After a failure nothing is retried or logged until SetSpriteName clears the flag; otherwise
    // every draw would repeat the error.
    if (_spriteName.empty() || _nameFailed || _heldName == _spriteName)
        return;
    try {
        auto load = ISpriteSource::Main().LoadSprite(_spriteName);
        if (!load.IsCompleted()) {
            _nameFailed = true;  // only sources that answer at once can be named in content
            Log::Error("ui", "{}: sprite \"{}\" does not load at once", GetSceneObject().Path(), _spriteName);
            return;
        }
        std::shared_ptr<const class Sprite> sprite = load.Result();
        // Records the use just taken, so that GiveBackNamedSprite returns it later.
        _heldName = _spriteName;
        _shownSprite = std::move(sprite);
        _texture = _shownSprite ? _shownSprite->Texture() : nullptr;
        uvRect = _shownSprite ? _shownSprite->UvRect() : glm::vec4(0, 0, 1, 1);
    } catch (const std::exception& error) {
        _nameFailed = true;
        Log::Error("ui", "{}: sprite \"{}\": {}", GetSceneObject().Path(), _spriteName, error.what());
    }
}

// Only notes the path. The file is loaded at the next draw, and clearing `_loadFailed` lets the
// new path be tried even if the old one failed.
void UiImage::SetSprite(std::string path) {
    _spriteName.clear();
    GiveBackNamedSprite();
    _sprite = std::move(path);
    _texture.reset();
    _shownSprite.reset();
    _loadFailed = false;
}

// Replaces the picture but keeps the path, the name with its held use, and `uvRect`. With a null
// texture and a path set, the next draw loads the path again.
void UiImage::SetSpriteTexture(std::shared_ptr<Texture2D> texture) {
    _texture = std::move(texture);
    _shownSprite.reset();
    _loadFailed = false;
}

void UiImage::SetTexture(std::shared_ptr<Texture> texture) {
    // Path and name are both dropped, or a later draw could resolve them and replace this texture.
    _sprite.clear();
    _spriteName.clear();
    GiveBackNamedSprite();
    _shownSprite.reset();
    _loadFailed = false;
    _texture = std::move(texture);
    uvRect = glm::vec4(0, 0, 1, 1);
}

// Takes no use from a sprite source: the shared_ptr keeps the sprite alive, and a caller that
// loaded it by name still has to unload it. The parameter also protects the sprite if giving back
// the old name releases that same one.
void UiImage::ShowSprite(std::shared_ptr<const class Sprite> sprite) {
    _sprite.clear();
    _spriteName.clear();
    GiveBackNamedSprite();
    _loadFailed = false;
    _shownSprite = std::move(sprite);
    _texture = _shownSprite ? _shownSprite->Texture() : nullptr;
    uvRect = _shownSprite ? _shownSprite->UvRect() : glm::vec4(0, 0, 1, 1);
}

void UiImage::ShowSprite(const class Sprite* sprite) {
    // The sprite already shown is left alone. This includes null when no sprite is shown, so a
    // texture set another way stays. Any other sprite must be owned by a shared_ptr, as
    // shared_from_this requires.
    if (sprite != _shownSprite.get())
        ShowSprite(sprite != nullptr ? sprite->shared_from_this() : nullptr);
}

namespace {

constexpr int kCornerSegments = 8;
constexpr int kRadialSteps = 64;  // over a whole turn

/// The outline of a rectangle of `size` with rounded corners, counter-clockwise from the bottom left, in
/// units from its lower left corner. A radius of half the shorter side makes a capsule or a circle.
std::vector<glm::vec2> Outline(glm::vec2 size, float radius) {
    // Limits the radius so that opposite corners cannot overlap: 30 on a 100x40 rectangle becomes
    // 20. The size must not be negative, because clamp needs an upper bound of at least zero;
    // CanvasRect provides that.
    radius = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(size.x, size.y) * 0.5f);
    if (radius <= 0)
        return {{0, 0}, {size.x, 0}, size, {0, size.y}};
    const glm::vec2 centres[] = {
        {size.x - radius, radius}, size - radius, {radius, size.y - radius}, glm::vec2(radius)};
    std::vector<glm::vec2> outline;
    for (int corner = 0; corner < 4; ++corner) {
        float from = glm::half_pi<float>() * (corner - 1);  // the bottom right corner starts pointing down
        // Both ends are included, giving 9 points a corner and 36 in all. The straight sides come
        // from joining one corner's last point to the next corner's first.
        for (int i = 0; i <= kCornerSegments; ++i) {
            float angle = from + glm::half_pi<float>() * i / kCornerSegments;
            outline.push_back(centres[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return outline;
}

/// The part of a convex outline with coordinate `axis` at most `limit`.
std::vector<glm::vec2> ClipBelow(const std::vector<glm::vec2>& outline, int axis, float limit) {
    std::vector<glm::vec2> kept;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // Walks the edges in order, keeping inside points and adding a point where an edge crosses
        // the limit. The result keeps its winding and stays convex.
        glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        bool aIn = a[axis] <= limit, bIn = b[axis] <= limit;
        if (aIn)
            kept.push_back(a);
        // The ends lie on different sides of the limit, so the divisor is not zero. From 0 to 100
        // with limit 30, the new point is 0.3 of the way along.
        if (aIn != bIn)
            kept.push_back(a + (b - a) * ((limit - a[axis]) / (b[axis] - a[axis])));
    }
    return kept;
}

/// Where a ray from `centre` at `angle` (radians, 0 = up, growing clockwise) leaves the convex outline.
glm::vec2 RayExit(const std::vector<glm::vec2>& outline, glm::vec2 centre, float angle) {
    glm::vec2 direction(std::sin(angle), std::cos(angle));
    // If no edge is hit, the result is the centre itself.
    float best = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 a = outline[i] - centre, edge = outline[(i + 1) % outline.size()] - outline[i];
        float denominator = direction.x * edge.y - direction.y * edge.x;
        if (std::abs(denominator) < 1e-9f)
            continue;
        // Solves direction * t = a + edge * u by cross products: `t` is the distance along the
        // ray, `u` the share along the edge. The small tolerance on `u` keeps a ray through a
        // corner from slipping between two edges through rounding.
        float t = (a.x * edge.y - a.y * edge.x) / denominator;
        float u = (a.x * direction.y - a.y * direction.x) / denominator;
        if (t > best && u >= -1e-5f && u <= 1 + 1e-5f)
            best = t;
    }
    return centre + direction * best;
}

}  // namespace

void UiImage::ApplyMeshModifiers(const UiRect& rect, glm::vec2 pivot) {
    std::vector<IMeshModifier*> modifiers;
    for (Behaviour* behaviour : GetSceneObject().GetComponents<Behaviour>()) {
        if (auto* modifier = dynamic_cast<IMeshModifier*>(behaviour); modifier && behaviour->IsActiveAndEnabled())
            modifiers.push_back(modifier);
    }
    // Leaves the mesh as built and saves copying the positions.
    if (modifiers.empty())
        return;
    std::vector<glm::vec3> positions = _mesh.Positions();
    // Each modifier works on the result of the one before. Only positions are written back, so the
    // number and order of vertices must stay as the texture coordinates and indices expect.
    for (IMeshModifier* modifier : modifiers)
        modifier->ModifyMesh(positions, rect, pivot);
    _mesh.SetPositions(std::move(positions));
}

void UiImage::BuildMesh(const UiRect& rect) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    float fill = std::clamp(std::isfinite(fillAmount) ? fillAmount : 0.0f, 0.0f, 1.0f);
    auto add = [&](glm::vec2 local) {  // units from the rectangle's lower left corner
        // The lower bound avoids dividing by zero in an empty rectangle. With `uvRect` x 0.5 and
        // width 0.25, a point halfway across samples at 0.625.
        glm::vec2 share = local / glm::max(rect.size, glm::vec2(1e-6f));
        positions.emplace_back(rect.position + local, 0.0f);
        uvs.emplace_back(uvRect.x + uvRect.z * share.x, uvRect.y + uvRect.w * share.y);
        return static_cast<std::uint32_t>(positions.size() - 1);
    };
    auto fan = [&](glm::vec2 centre, const std::vector<glm::vec2>& rim, bool closed) {
        std::uint32_t hub = add(centre);
        std::uint32_t first = static_cast<std::uint32_t>(positions.size());
        for (glm::vec2 point : rim)
            add(point);
        std::uint32_t count = static_cast<std::uint32_t>(rim.size());
        // Four rim points give four triangles when closed and three when open; the modulo joins
        // the last point to the first. Writing `i + 1` on the left avoids unsigned wrap-around for
        // an empty rim.
        for (std::uint32_t i = 0; i + 1 < count + (closed ? 1 : 0); ++i)
            indices.insert(indices.end(), {hub, first + i, first + (i + 1) % count});
    };
    std::vector<glm::vec2> outline = Outline(rect.size, cornerRadius);
    if (fillMethod == ImageFill::Radial360) {
        if (fill > 0) {
            glm::vec2 centre = rect.size * 0.5f;
            // A fill of 0.25 takes 16 steps and 17 rim points. At least one step is made, so the
            // division by `steps` holds and a tiny fill still has a triangle.
            int steps = std::max(1, static_cast<int>(std::ceil(fill * kRadialSteps)));
            float turn = fill * glm::two_pi<float>() * (fillClockwise ? 1.0f : -1.0f);
            std::vector<glm::vec2> rim;
            for (int i = 0; i <= steps; ++i)
                rim.push_back(RayExit(outline, centre, turn * i / steps));
            // Left open, because the gap between the last and the first ray is the unfilled part.
            fan(centre, rim, false);
        }
    } else {
        if (fillMethod == ImageFill::Horizontal)
            outline = ClipBelow(outline, 0, rect.size.x * fill);
        else if (fillMethod == ImageFill::Vertical)
            outline = ClipBelow(outline, 1, rect.size.y * fill);
        // Clipping at a limit of 0 can keep points lying on the edge, so the fill is tested too. A
        // fill of 0 draws nothing, even without a fill direction.
        if (outline.size() >= 3 && fill > 0) {
            glm::vec2 centre(0);
            for (glm::vec2 point : outline)
                centre += point;
            // The average of a convex outline's points lies inside it, so the triangles around it
            // do not overlap.
            fan(centre / static_cast<float>(outline.size()), outline, true);
        }
    }
    _mesh.Clear();
    _mesh.SetPositions(std::move(positions));
    _mesh.SetUvs(std::move(uvs));
    _mesh.SetIndices(std::move(indices));
}

// Builds a grid of nine cells whose corners keep their size while the rest stretches. Fill
// settings and `cornerRadius` play no part here.
void UiImage::BuildSlicedMesh(const UiRect& rect) {
    glm::vec2 texels = _texture ? glm::vec2(_texture->Width(), _texture->Height()) : glm::vec2(1);
    // The sprite's own size in pixels: a `uvRect` width of 0.25 in a 256-pixel texture gives 64.
    // Borders are limited to this, not to the whole texture.
    glm::vec2 spritePixels = glm::max(glm::vec2(uvRect.z, uvRect.w) * texels, glm::vec2(1));
    // A `sliceBorder` that is not all zero overrides the border that comes with the sprite.
    glm::vec4 authored = sliceBorder == glm::vec4(0) && _shownSprite ? _shownSprite->Border() : sliceBorder;
    glm::vec4 border = glm::clamp(authored, glm::vec4(0), glm::vec4(spritePixels, spritePixels));
    float scale = std::isfinite(sliceScale) && sliceScale > 0 ? sliceScale : 1.0f;
    // Canvas units of the borders, shrunk together when the rectangle cannot hold both.
    glm::vec2 low(border.x * scale, border.y * scale), high(border.z * scale, border.w * scale);
    for (int axis = 0; axis < 2; ++axis) {
        float both = low[axis] + high[axis];
        if (both > rect.size[axis] && both > 0) {
            // Borders of 30 and 30 in a width of 40 are multiplied by 2/3 and become 20 each,
            // meeting without crossing.
            float shrink = rect.size[axis] / both;
            low[axis] *= shrink;
            high[axis] *= shrink;
        }
    }
    const float xs[] = {0, low.x, rect.size.x - high.x, rect.size.x};
    const float ys[] = {0, low.y, rect.size.y - high.y, rect.size.y};
    // Uses the unshrunk, unscaled border, so a squeezed corner still shows its whole piece of the
    // picture, only smaller.
    const float us[] = {uvRect.x, uvRect.x + border.x / texels.x, uvRect.x + uvRect.z - border.z / texels.x,
                        uvRect.x + uvRect.z};
    const float vs[] = {uvRect.y, uvRect.y + border.y / texels.y, uvRect.y + uvRect.w - border.w / texels.y,
                        uvRect.y + uvRect.w};
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // Sixteen vertices, row by row from the bottom left, which is what the `r * 4 + c`
            // index below relies on.
            positions.emplace_back(rect.position + glm::vec2(xs[column], ys[row]), 0.0f);
            uvs.emplace_back(us[column], vs[row]);
        }
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1)
                continue;
            // A border of zero leaves a cell without area, so it gets no triangles.
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0)
                continue;
            auto at = [](int r, int c) { return static_cast<std::uint32_t>(r * 4 + c); };
            indices.insert(indices.end(), {at(row, column), at(row, column + 1), at(row + 1, column + 1),
                                           at(row, column), at(row + 1, column + 1), at(row + 1, column)});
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
    // Must come before the path check: a resolved name sets `_texture`, and the path is loaded
    // only when there is none.
    ResolveSpriteName();
    if (!_texture && !_sprite.empty() && !_loadFailed) {
        try {
            _texture = Texture2D::Load(Content::Main().Root() / _sprite);
        } catch (const std::exception& error) {
            Log::Error("ui", "{}: sprite \"{}\": {}", GetSceneObject().Path(), _sprite, error.what());
            // Stops the load from being repeated and logged at every draw; setting a new picture
            // clears it.
            _loadFailed = true;
        }
    }
    const UiRect area = UiGeometry::CanvasRect(*rect);  // walks up to the canvas: once a draw
    // Without a texture there is nothing to slice, so even a sliced image is drawn as a plain
    // shape, rounded corners included.
    if (imageType == ImageType::Sliced && _texture)
        BuildSlicedMesh(area);
    else
        BuildMesh(area);
    if (_mesh.TriangleCount() == 0)
        return;
    // Runs on freshly built positions each time, so a modifier's changes do not pile up from draw
    // to draw.
    ApplyMeshModifiers(area, rect->pivot);
    Material* material = MaterialForRendering();
    // An own material's colour (an effect's tint) multiplies the graphic's; the default has none.
    const Color base = material != nullptr ? material->GetColor("_Color", Color::White()) : Color::White();
    const Color drawn = DrawColor();
    Color tint(drawn.r * base.r, drawn.g * base.g, drawn.b * base.b, drawn.a * base.a);
    // Only alpha takes the context's fade: a drawn alpha of 0.8, a material alpha of 1 and a
    // context alpha of 0.5 give 0.4.
    tint.a *= context.alpha;
    _block.SetColor("_Color", tint);
    // With no texture, white leaves the tint as the visible colour.
    _block.SetTexture("_MainTex", _texture ? _texture : std::static_pointer_cast<Texture>(Texture2D::White()));
    // An own material's shader may work in the sprite's own coordinates (a sweep across it): it is told
    // where the sprite sits in its texture. The shared default is told nothing, so that its draws merge.
    if (HasOwnMaterial())
        _block.SetVector("_UvRect", uvRect);
    else
        _block.Remove("_UvRect");
    DrawItem item;
    // The item points into this image, so the image must live, and not rebuild its mesh or block,
    // until the item has been drawn.
    item.mesh = &_mesh;
    item.material = material;
    item.block = &_block;
    item.sortingOrder = context.order;
    items.push_back(item);
}

}  // namespace orvo
