#include "engine/ui/canvas_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/graphics_device.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_batching.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/masks.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_geometry.h"

namespace orvo::CanvasDrawing {
namespace {

/// What the masks over a branch leave of it.
struct Clip {
    std::optional<UiRect> rect;  // canvas units
    std::uint8_t stencilDepth = 0;
};

struct Collector {
    const Canvas& canvas;
    std::vector<DrawItem>& items;
    int order = 0;
    // The stencil use of the material read last: most graphics share one, read by name only once.
    struct StencilUse {
        int op = 0, compare = 8;
        std::uint8_t value = 0;
    };
    const Material* readMaterial = nullptr;
    StencilUse readUse;

    const StencilUse& StencilOf(const Material& material) {
        if (&material != readMaterial) {
            readMaterial = &material;
            readUse.op = static_cast<int>(material.GetFloat("_StencilOp", 0));
            readUse.compare = static_cast<int>(material.GetFloat("_StencilComp", 8));
            readUse.value =
                static_cast<std::uint8_t>(std::clamp(material.GetFloat("_Stencil", 0), 0.0f, 255.0f));
        }
        return readUse;
    }
    /// Set to fold a backdrop into the pass's clear (see CollectPass).
    std::optional<Color>* backdrop = nullptr;

    glm::ivec4 Pixels(const std::optional<UiRect>& rect) const {
        if (!rect)
            return {0, 0, -1, -1};
        float scale = canvas.ScaleFactor();
        glm::vec2 low = glm::floor(rect->position * scale),
                  high = glm::ceil((rect->position + rect->size) * scale);
        return {static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x),
                static_cast<int>(high.y - low.y)};
    }

    /// Appends `graphic`'s items, marked with the clip; returns where they start. An item whose material
    /// writes a stencil value ("_StencilOp" 2, replace, with "_Stencil") is noted in `writers`; one that
    /// compares "equal" ("_StencilComp" 3) draws only where the stencil holds its "_Stencil", unless a
    /// mask above already limits it.
    std::size_t Add(Graphic& graphic, float alpha, const Clip& clip, std::vector<DrawItem>& writers,
                    const glm::mat4* turn = nullptr) {
        std::size_t first = items.size();
        graphic.CollectDrawItems(UiDrawContext{alpha, order++}, items);
        for (std::size_t i = first; i < items.size(); ++i) {
            DrawItem& item = items[i];
            if (turn != nullptr)
                item.objectToWorld = *turn * item.objectToWorld;
            item.clip = Pixels(clip.rect);
            if (clip.stencilDepth > 0) {
                item.stencil = StencilMode::Equal;
                item.stencilRef = clip.stencilDepth;
            }
            if (!item.material)
                continue;
            const auto [op, compare, value] = StencilOf(*item.material);
            if (op == kStencilReplace && clip.stencilDepth == 0) {
                item.stencil = StencilMode::Replace;
                item.stencilRef = value;
                item.stencilShow = alpha > 0;
                writers.push_back(item);
            } else if (compare == kStencilEqual && clip.stencilDepth == 0) {
                item.stencil = StencilMode::Equal;
                item.stencilRef = value;
            }
        }
        return first;
    }

    /// A plain opaque colour of the standard material over the whole canvas, unclipped, unmasked, drawn as
    /// the one quad just added.
    bool IsBackdrop(Graphic& graphic, float alpha, const Clip& clip) const {
        auto* image = dynamic_cast<UiImage*>(&graphic);
        if (image == nullptr || image->HasOwnMaterial() || image->ShownTexture() || !image->Sprite().empty() ||
            !image->SpriteName().empty() || image->fillMethod != ImageFill::None || image->cornerRadius > 0 ||
            clip.rect || clip.stencilDepth > 0 || items.size() != 1 || alpha < 1 || image->DrawColor().a < 1)
            return false;
        for (Behaviour* behaviour : image->GetSceneObject().GetComponents<Behaviour>())
            if (dynamic_cast<IMeshModifier*>(behaviour) != nullptr && behaviour->IsActiveAndEnabled())
                return false;  // a skewed or bent shape
        const DrawItem& item = items.front();
        if (item.stencil != StencilMode::Off || item.mesh == nullptr)
            return false;
        const Bounds bounds = item.mesh->GetBounds();
        const glm::vec2 size = canvas.Size();
        auto near = [](float a, float b) { return std::abs(a - b) < 0.5f; };
        return near(bounds.min.x, 0) && near(bounds.min.y, 0) && near(bounds.max.x, size.x) &&
               near(bounds.max.y, size.y) && item.objectToWorld == glm::mat4(1);
    }

    static constexpr int kStencilReplace = 2;
    static constexpr int kStencilEqual = 3;

    /// The turn of a branch: an object rotated about z turns its graphics and its children's about its
    /// pivot (the layout, pointers and rectangular clips stay upright; stencil masks turn with it).
    static glm::mat4 Turned(SceneObject& object, const glm::mat4& parent) {
        const glm::quat& rotation = object.GetTransform().LocalRotation();
        if (std::abs(rotation.w) >= 1.0f - 1e-7f)
            return parent;  // upright (a whole turn included)
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr)
            return parent;
        const glm::vec3 pivot(UiGeometry::PivotPosition(*rect), 0);
        return parent * glm::translate(glm::mat4(1), pivot) * glm::mat4_cast(rotation) *
               glm::translate(glm::mat4(1), -pivot);
    }

    /// `parentAlpha`: the groups' alpha over the parent (none for the root, whose groups above are asked).
    /// `parentTurn`: the rotation of the branches above.
    void Collect(SceneObject& object, Clip clip, bool root, float parentAlpha = 1,
                 const glm::mat4& parentTurn = glm::mat4(1)) {
        if (!object.IsActiveSelf())
            return;
        const glm::mat4 turn = Turned(object, parentTurn);
        const bool turned = turn != glm::mat4(1);
        if (!root) {
            if (Canvas* nested = object.GetComponent<Canvas>();
                nested && nested->IsActiveAndEnabled() && nested->overrideSorting)
                return;  // drawn on its own, at its own order
        }
        // A group multiplies what is over it, unless it ignores its parents' groups.
        float alpha = parentAlpha;
        if (root)
            alpha = CanvasGroup::EffectiveAlpha(object);
        else if (const CanvasGroup* group = object.GetComponent<CanvasGroup>())
            alpha = std::clamp(group->alpha, 0.0f, 1.0f) * (group->ignoreParentGroups ? 1.0f : parentAlpha);
        Mask* mask = object.GetComponent<Mask>();
        if (mask && !mask->IsActiveAndEnabled())
            mask = nullptr;
        std::size_t maskFirst = items.size(), maskEnd = items.size();
        std::vector<DrawItem> writers;
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || graphic->IsDestroyed() || !graphic->IsActiveAndEnabled())
                continue;
            if (alpha <= 0 && !mask)
                continue;
            // An image of the standard material whose colour is wholly transparent is only there to be hit
            // (a screen-wide tap area): it would blend nothing over every pixel it covers. A mask's shape
            // still draws, for the stencil it opens.
            if (auto* image = dynamic_cast<UiImage*>(graphic);
                image && !mask && !image->HasOwnMaterial() && image->DrawColor().a <= 0)
                continue;
            std::size_t first = Add(*graphic, alpha, clip, writers, turned ? &turn : nullptr);
            if (backdrop && first == 0 && !mask && IsBackdrop(*graphic, alpha, clip)) {
                items.clear();
                const Color drawn = graphic->DrawColor();
                *backdrop = Color(drawn.r, drawn.g, drawn.b, 1);
                continue;
            }
            if (mask && maskFirst == maskEnd) {
                // The first graphic is the mask's shape: it opens one stencil level where it covers.
                maskFirst = first;
                maskEnd = items.size();
                for (std::size_t i = first; i < maskEnd; ++i) {
                    items[i].stencil = StencilMode::Increment;
                    items[i].stencilRef = clip.stencilDepth;
                    items[i].stencilShow = mask->showMaskGraphic && alpha > 0;
                }
            }
        }
        Clip inner = clip;
        if (RectMask* rectMask = object.GetComponent<RectMask>();
            rectMask && rectMask->IsActiveAndEnabled()) {
            UiRect area = rectMask->ClipRect();
            inner.rect = clip.rect ? UiMasks::Intersect(*clip.rect, area) : area;
        }
        bool opened = maskEnd > maskFirst && clip.stencilDepth < 255;
        if (opened)
            inner.stencilDepth = static_cast<std::uint8_t>(clip.stencilDepth + 1);
        for (const auto& child : object.Children())
            Collect(*child, inner, false, alpha, turn);
        if (opened) {
            // The shape again, lowering the level back: the masks after this one start from a clean stencil.
            for (std::size_t i = maskFirst; i < maskEnd; ++i) {
                DrawItem close = items[i];
                close.stencil = StencilMode::Decrement;
                close.stencilRef = inner.stencilDepth;
                close.sortingOrder = order;
                items.push_back(close);
            }
            ++order;
        }
        if (!writers.empty()) {
            // The written shape again with 0: the value lasts only while this branch draws.
            for (DrawItem close : writers) {
                close.stencilRef = 0;
                close.stencilShow = false;
                close.sortingOrder = order;
                items.push_back(close);
            }
            ++order;
        }
    }
};

}  // namespace

std::vector<DrawItem> CollectDrawItems(Canvas& canvas) {
    std::vector<DrawItem> items;
    LayoutRebuilder::Rebuild(canvas.GetSceneObject());
    Collector{canvas, items}.Collect(canvas.GetSceneObject(), Clip{}, true);
    return items;
}

Pass CollectPass(Canvas& canvas) {
    Pass pass;
    LayoutRebuilder::Rebuild(canvas.GetSceneObject());
    Collector collector{canvas, pass.items};
    collector.backdrop = &pass.clear;
    collector.Collect(canvas.GetSceneObject(), Clip{}, true);
    return pass;
}

namespace {

/// Lays the canvas out at the device's size and collects what it draws, its backdrop apart.
void CollectForDrawing(Canvas& canvas, GraphicsDevice& device, std::vector<DrawItem>& collected,
                       std::optional<Color>& backdrop) {
    canvas.SetScreenSize(device.ScreenSize());
    LayoutRebuilder::Rebuild(canvas.GetSceneObject());
    collected.clear();
    backdrop.reset();
    Collector collector{canvas, collected};
    collector.backdrop = &backdrop;
    collector.Collect(canvas.GetSceneObject(), Clip{}, true);
}

void DrawCollected(Canvas& canvas, GraphicsDevice& device, const std::vector<DrawItem>& collected,
                   const std::optional<Color>& backdrop) {
    static std::vector<DrawItem> items;  // kept between frames, so that drawing allocates little
    static CanvasBatcher batcher;
    batcher.Merge(collected, items);
    if (backdrop) {
        // A full-window clear to the backdrop's colour costs a rasteriser far less than blending it.
        CameraView camera = canvas.MakeCamera(ClearMode::SolidColor);
        camera.background = *backdrop;
        device.Render(camera, items, RenderSettings{}, nullptr);
        return;
    }
    if (items.empty())
        return;
    // The scene's depth is cleared only for graphics that use depth: a full-screen clear is a large part
    // of a frame on a software rasteriser, and the standard graphics neither test nor write depth.
    bool usesDepth = std::any_of(items.begin(), items.end(), [](const DrawItem& item) {
        return item.material && (item.material->depthTest || item.material->depthWrite);
    });
    device.Render(canvas.MakeCamera(usesDepth ? ClearMode::DepthOnly : ClearMode::Nothing), items,
                  RenderSettings{}, nullptr);
}

}  // namespace

void Draw(Canvas& canvas, GraphicsDevice& device) {
    static std::vector<DrawItem> collected;
    std::optional<Color> backdrop;
    CollectForDrawing(canvas, device, collected, backdrop);
    DrawCollected(canvas, device, collected, backdrop);
}

FrameDrawn DrawFrame(GraphicsDevice& device) {
    const std::vector<Canvas*> canvases = Canvas::Active();
    // Kept between frames, one list a canvas: every canvas is collected before anything is drawn, so that
    // the one whose backdrop covers the window is known first.
    static std::vector<std::vector<DrawItem>> collected;
    static std::vector<std::optional<Color>> backdrops;
    if (collected.size() < canvases.size()) {
        collected.resize(canvases.size());
        backdrops.resize(canvases.size());
    }
    std::size_t first = 0;
    FrameDrawn drawn;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        CollectForDrawing(*canvases[i], device, collected[i], backdrops[i]);
        if (backdrops[i]) {
            first = i;  // it clears the window: the scene and the canvases before it would be painted over
            drawn.windowCovered = true;
        }
    }
    drawn.cameras = RenderScene(device, drawn.windowCovered);
    for (std::size_t i = first; i < canvases.size(); ++i)
        DrawCollected(*canvases[i], device, collected[i], backdrops[i]);
    return drawn;
}

}  // namespace orvo::CanvasDrawing
