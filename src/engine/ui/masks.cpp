/*
 * Works out clipping rectangles and decides whether a canvas point gets through the masks above an
 * object. PassesMasks walks from the object's parent towards the root and fails at the first
 * active mask that excludes the point. It compares the point with canvas rectangles, so every mask
 * is tested in the same space.
 */
#include "engine/ui/masks.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {

ORVO_REGISTER(RectMask) {
    type.Field("padding", &RectMask::padding);
}
ORVO_REGISTER(Mask) {
    type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

UiRect RectMask::ClipRect() const {
    const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
    if (!rect)
        return UiRect{};
    UiRect area = UiGeometry::CanvasRect(*rect);
    area.position += glm::vec2(padding.x, padding.y);
    // Padding on both sides comes off the size: 100 x 50 with padding 10, 5, 20, 5 leaves 70 x 40.
    // Padding larger than the rectangle gives zero, not a negative size.
    area.size = glm::max(area.size - glm::vec2(padding.x + padding.z, padding.y + padding.w), glm::vec2(0));
    return area;
}

namespace UiMasks {

namespace {
/// A canvas that draws on its own (an opened dropdown's list): the masks above it do not clip it.
bool DrawsApart(const SceneObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->overrideSorting;
}
}  // namespace

bool PassesMasks(const SceneObject& object, glm::vec2 point) {
    if (DrawsApart(object))
        return true;
    for (const SceneObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
        if (const RectMask* mask = at->GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
            if (!UiGeometry::Contains(mask->ClipRect(), point))
                return false;
        }
        if (const Mask* mask = at->GetComponent<Mask>(); mask && mask->IsActiveAndEnabled()) {
            const RectTransform* rect = at->GetComponent<RectTransform>();
            if (rect && !UiGeometry::Contains(UiGeometry::CanvasRect(*rect), point))
                return false;
        }
        // Checked after this ancestor's own masks, which therefore still clip what is under it;
        // only masks further up are passed over.
        if (DrawsApart(*at))
            break;
    }
    return true;
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
    // On one axis, 0..10 and 6..20 give 6..10, size 4. For 0..4 and 6..9 the difference is -2,
    // which the clamp turns into 0.
    glm::vec2 low = glm::max(a.position, b.position);
    glm::vec2 high = glm::min(a.position + a.size, b.position + b.size);
    return UiRect{low, glm::max(high - low, glm::vec2(0))};
}

}  // namespace UiMasks
}  // namespace orvo
