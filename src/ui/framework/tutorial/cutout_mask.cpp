/*
 * Turns tutorial targets into canvas rectangles and builds a mesh that covers everything but them.
 * The update methods clear the slots, measure their targets with FindBounds, pad the result and
 * pass it to Store, which also places the highlight frame of the same index. CollectDrawItems
 * later reads the slots and their count to cut the mesh. A rectangle is held as min x, min y, max
 * x, max y, not as position and size. A null single target or an empty list changes nothing, so
 * the earlier openings stay.
 */
#include "ui/framework/tutorial/cutout_mask.h"

#include <algorithm>
#include <limits>

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {

ORVO_REGISTER(MetaFTUECutoutMarker) {
    type.Field("targetRects", &MetaFTUECutoutMarker::_targetRects)
        .Field("tag", &MetaFTUECutoutMarker::_tag)
        .Field("padding", &MetaFTUECutoutMarker::_padding)
        .Field("includeChildren", &MetaFTUECutoutMarker::_includeChildren)
        .Field("rectMode", &MetaFTUECutoutMarker::_rectMode);
}
ORVO_REGISTER(UICutoutMask) {
    type.Field("highlightFrames", &UICutoutMask::_highlightFrames)
        .Field("highlightScale", &UICutoutMask::_highlightScale);
}

// Starts inside out, so the first rectangle measured replaces all four values: for an element from
// x 10 to 50, min(big, 10) gives 10 and max(-big, 50) gives 50.
glm::vec4 UICutoutMask::EmptyBounds() {
    constexpr float big = std::numeric_limits<float>::max();
    return {big, big, -big, -big};
}

// The bounds only ever grow, so one value can be passed through several calls to enclose several
// elements. With children included, the walk goes down the whole active subtree, but a child
// without a RectTransform is skipped together with everything below it.
void UICutoutMask::FindBounds(const RectTransform& element, bool includeChildren, glm::vec4& bounds) {
    const SceneObject& object = element.GetSceneObject();
    if (object.IsActiveInHierarchy()) {
        const UiRect rect = UiGeometry::CanvasRect(element);
        bounds.x = std::min(bounds.x, rect.position.x);
        bounds.y = std::min(bounds.y, rect.position.y);
        bounds.z = std::max(bounds.z, rect.position.x + rect.size.x);
        bounds.w = std::max(bounds.w, rect.position.y + rect.size.y);
        if (!includeChildren)
            return;
    }
    for (const std::shared_ptr<SceneObject>& child : object.Children()) {
        const RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect != nullptr && child->IsActiveInHierarchy())
            FindBounds(*rect, includeChildren, bounds);
    }
}

// Pushes each edge outwards: 10, 20, 50, 40 with a padding of 5 becomes 5, 15, 55, 45.
glm::vec4 UICutoutMask::Padded(glm::vec4 rect, float padding) {
    return {rect.x - padding, rect.y - padding, rect.z + padding, rect.w + padding};
}

void UICutoutMask::ClearSlots() {
    _cutoutRects.fill(glm::vec4(0));
    _cutoutCount = 0;
}

// The index is not checked here: callers must keep it from 0 to MAX_CUTOUTS - 1. The frame has its
// own check, because there may be fewer frames than slots.
void UICutoutMask::Store(int index, glm::vec4 rect) {
    _cutoutRects[static_cast<std::size_t>(index)] = rect;
    UpdateHighlightFrame(index, rect);
}

void UICutoutMask::UpdateHighlight(const RectTransform* target, bool includeChildren, float padding) {
    if (target == nullptr)
        return;
    ClearSlots();
    glm::vec4 bounds = EmptyBounds();
    FindBounds(*target, includeChildren, bounds);
    Store(0, Padded(bounds, padding));
    _cutoutCount = 1;
}

void UICutoutMask::UpdateHighlightBoundingRectList(const std::vector<const RectTransform*>& targets,
                                                   bool includeChildren, float padding) {
    if (targets.empty())
        return;
    ClearSlots();
    glm::vec4 bounds = EmptyBounds();
    // One rectangle encloses all targets, including the space between them: elements from x 0 to
    // 10 and from 30 to 40 give a single opening from 0 to 40.
    for (const RectTransform* target : targets)
        if (target != nullptr)
            FindBounds(*target, includeChildren, bounds);
    Store(0, Padded(bounds, padding));
    _cutoutCount = 1;
}

void UICutoutMask::UpdateHighlightForList(const std::vector<const RectTransform*>& targets, bool includeChildren,
                                          float padding) {
    if (targets.empty())
        return;
    ClearSlots();
    // Every slot takes a rectangle: up to MAX_CUTOUTS elements open, the rest are left out.
    int stored = 0;
    for (const RectTransform* target : targets) {
        if (stored >= MAX_CUTOUTS)
            break;
        // A null target takes no slot, so the stored rectangles stay contiguous and the count
        // matches them.
        if (target == nullptr)
            continue;
        glm::vec4 bounds = EmptyBounds();
        FindBounds(*target, includeChildren, bounds);
        Store(stored++, Padded(bounds, padding));
    }
    _cutoutCount = stored;
}

void UICutoutMask::UpdateHighlightForList(const std::vector<const MetaFTUECutoutMarker*>& markers, float) {
    if (markers.empty())
        return;
    ClearSlots();
    int stored = 0;
    for (const MetaFTUECutoutMarker* marker : markers) {
        if (stored >= MAX_CUTOUTS)
            break;
        const RectTransform* rect = marker != nullptr ? marker->GetSceneObject().GetComponent<RectTransform>() : nullptr;
        if (rect == nullptr)
            continue;
        // Padding and the handling of children come from each marker, and the opening is measured
        // on the marker's own object.
        glm::vec4 bounds = EmptyBounds();
        FindBounds(*rect, marker->IncludeChildren(), bounds);
        Store(stored++, Padded(bounds, marker->Padding()));
    }
    _cutoutCount = stored;
}

void UICutoutMask::HideHighlight() {
    ClearSlots();
    for (const Ref<RectTransform>& frame : _highlightFrames) {
        if (RectTransform* found = frame.Get()) {
            found->sizeDelta = glm::vec2(0);
            found->GetSceneObject().SetActive(false);
        }
    }
}

void UICutoutMask::UpdateHighlightFrame(int index, glm::vec4 rect) {
    if (index < 0 || static_cast<std::size_t>(index) >= _highlightFrames.size())
        return;
    RectTransform* frame = _highlightFrames[static_cast<std::size_t>(index)].Get();
    if (frame == nullptr)
        return;
    frame->GetSceneObject().SetActive(true);
    // Scaling works around the middle, so the frame grows evenly on both sides: at 1.01 an opening
    // 200 wide gets a frame 202 wide, 1 unit over on each side.
    const glm::vec2 size = (glm::vec2(rect.z, rect.w) - glm::vec2(rect.x, rect.y)) * _highlightScale;
    const glm::vec2 middle = (glm::vec2(rect.x, rect.y) + glm::vec2(rect.z, rect.w)) * 0.5f;
    frame->sizeDelta = size;
    // The middle is converted into the frame's own space, which makes it an offset from where the
    // frame is now; hence it is added, not assigned.
    frame->anchoredPosition += UiGeometry::CanvasPointToLocalPoint(*frame, middle);
}

void UICutoutMask::CollectDrawItems(const UiDrawContext& context, std::vector<DrawItem>& items) {
    RectTransform* rect = GetRect();
    if (rect == nullptr)
        return;
    _block.SetInt("_CutoutCount", _cutoutCount);
    // All slots are sent, not just the used ones, so cleared slots overwrite the values of an
    // earlier, longer list.
    for (int i = 0; i < MAX_CUTOUTS; ++i)
        _block.SetVector("_CutoutRects" + std::to_string(i), _cutoutRects[static_cast<std::size_t>(i)]);
    // The mask's rectangle is split along every opening's edges; the cells inside an opening are left out.
    const UiRect own = UiGeometry::CanvasRect(*rect);
    std::vector<float> xs{own.position.x, own.position.x + own.size.x};
    std::vector<float> ys{own.position.y, own.position.y + own.size.y};
    for (int i = 0; i < _cutoutCount; ++i) {
        const glm::vec4 cut = _cutoutRects[static_cast<std::size_t>(i)];
        // The first two entries stay the mask's own edges until the sort, so xs.front() and xs[1]
        // are valid limits while cuts are appended. A mask from 0 to 100 with an opening from 20
        // to 60 collects 0, 100, 20, 60 and sorts to 0, 20, 60, 100. Edges on or beyond the border
        // add no cut.
        for (float x : {cut.x, cut.z})
            if (x > xs.front() && x < xs[1])
                xs.push_back(x);
        for (float y : {cut.y, cut.w})
            if (y > ys.front() && y < ys[1])
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
        for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
            const glm::vec2 low(xs[column], ys[row]), high(xs[column + 1], ys[row + 1]);
            // Openings that share an edge put the same value in twice, which yields a cell without
            // area.
            if (high.x - low.x <= 0 || high.y - low.y <= 0)
                continue;
            // As the cuts follow every opening's edges, a cell lies wholly inside or wholly
            // outside each opening, and testing its middle is enough. Overlapping openings simply
            // merge, and an inside-out rectangle contains no point and opens nothing.
            const glm::vec2 middle = (low + high) * 0.5f;
            bool open = false;
            for (int i = 0; i < _cutoutCount && !open; ++i) {
                const glm::vec4 cut = _cutoutRects[static_cast<std::size_t>(i)];
                open = middle.x > cut.x && middle.x < cut.z && middle.y > cut.y && middle.y < cut.w;
            }
            if (open)
                continue;
            const auto first = static_cast<std::uint32_t>(positions.size());
            for (glm::vec2 corner : {low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)}) {
                positions.emplace_back(corner, 0.0f);
                uvs.emplace_back(0.5f, 0.5f);
            }
            // Each cell has four corners of its own, in order around it, and two triangles sharing
            // the diagonal from low to high. One opening well inside the mask makes 3 by 3 cells,
            // of which 8 are drawn with 16 triangles.
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    _mesh.Clear();
    _mesh.SetPositions(std::move(positions));
    _mesh.SetUvs(std::move(uvs));
    _mesh.SetIndices(std::move(indices));
    // Openings that cover the whole mask leave no cells, and then nothing is drawn.
    if (_mesh.TriangleCount() == 0)
        return;
    Color tint = DrawColor();
    tint.a *= context.alpha;
    _block.SetColor("_Color", tint);
    _block.SetTexture("_MainTex", std::static_pointer_cast<Texture>(Texture2D::White()));
    DrawItem item;
    // The item points at this mask's own mesh and block, so the mask has to outlive the item, and
    // the next call changes what it refers to.
    item.mesh = &_mesh;
    item.material = QuadMaterial().get();
    item.block = &_block;
    item.sortingOrder = context.order;
    items.push_back(item);
}

}  // namespace orvo
