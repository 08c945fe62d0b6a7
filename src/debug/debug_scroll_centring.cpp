/*
 * Scrolls a view vertically until a chosen rectangle sits in its middle. ScrollToCentre maps the
 * target into the viewport's space with TransformBoundsTo, measures how far its centre lies from
 * the viewport's, and has NormalizeScrollDistance turn that into a share of the scrollable range.
 * The bounds code uses one shared corner buffer, so calls must not overlap on different threads.
 */
#include "debug/debug_scroll_centring.h"

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace orvo::UIExtensions {

namespace {

// The corners of the latest bounds computation, kept to spare an allocation a frame.
std::array<glm::vec2, 4> g_corners;

// Without a viewport set, the scroll view's own rectangle serves as one; the result can still be
// null.
const RectTransform* ViewportOf(const ScrollRect& scroll) {
    if (const RectTransform* view = scroll.viewport.Get())
        return view;
    return scroll.GetSceneObject().GetComponent<RectTransform>();
}

}  // namespace

bool IsTransformADescendentOf(const SceneObject& object, const SceneObject* potentialAncestor) {
    if (!potentialAncestor)
        return false;
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent == potentialAncestor)
            return true;
    }
    return false;
}

// Goes through canvas space. A 40 by 20 source at (100, 50) with scale 1, seen from a target at
// (60, 30) with scale 2, has corners from (20, 10) to (40, 20), so the centre is (30, 15) and the
// extents are (10, 5).
Bounds TransformBoundsTo(const RectTransform* source, const RectTransform& target) {
    if (!source)
        return Bounds{};
    const UiGeometry::Space from = UiGeometry::CanvasSpace(*source);
    const UiGeometry::Space to = UiGeometry::CanvasSpace(target);
    const glm::vec2 size = source->Rect().size;
    glm::vec2 scale = to.scale;
    for (int axis = 0; axis < 2; ++axis) {  // a rectangle squashed flat keeps a usable space
        if (std::abs(scale[axis]) < 1e-6f)
            scale[axis] = 1e-6f;
    }
    g_corners = {glm::vec2(0, 0), glm::vec2(0, size.y), size, glm::vec2(size.x, 0)};
    glm::vec2 min(0), max(0);
    for (size_t i = 0; i < g_corners.size(); ++i) {
        const glm::vec2 local = (from.origin + from.scale * g_corners[i] - to.origin) / scale;
        // The first corner starts the box; starting from zero would stretch it to take in the
        // origin.
        min = i == 0 ? local : glm::min(min, local);
        max = i == 0 ? local : glm::max(max, local);
    }
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

float NormalizeScrollDistance(const ScrollRect& scroll, int axis, float distance) {
    const RectTransform* view = ViewportOf(scroll);
    if (!view || axis < 0 || axis > 1)  // a flat interface has no depth to scroll through
        return 0;
    const Bounds content = TransformBoundsTo(scroll.content.Get(), *view);
    // Content 1,000 high in a viewport of 400 has a range of 600, so a distance of 150 gives 0.25.
    // Absent content has size 0 and ends at the test below.
    const float range = content.Size()[axis] - view->Rect().size[axis];
    if (range <= 1e-4f)  // content no taller than its viewport does not scroll
        return 0;
    return distance / range;
}

void ScrollToCentre(ScrollRect& scroll, const RectTransform& target) {
    const RectTransform* view = ViewportOf(scroll);
    if (!view)
        return;
    const Bounds box = TransformBoundsTo(&target, *view);
    const float viewHeight = view->Rect().size.y;
    const float distance = viewHeight * 0.5f - box.centre.y;  // the viewport's own space starts at its bottom
    const float step = NormalizeScrollDistance(scroll, 1, distance);
    // Zero means either already centred or nothing to scroll; the position is left untouched.
    if (step == 0)
        return;
    // Position 1 is the top, hence the minus. With a viewport of 400 and a range of 600, a target
    // centred at 350 gives distance -150 and step -0.25, so the view moves up by 0.25.
    scroll.SetVerticalNormalizedPosition(std::clamp(scroll.VerticalNormalizedPosition() - step, 0.0f, 1.0f));
}

}  // namespace orvo::UIExtensions
