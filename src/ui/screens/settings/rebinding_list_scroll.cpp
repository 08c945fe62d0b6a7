/*
 * Converts the viewport and the target row from canvas space into the viewport's units, then lets
 * ScrollRectExtensions work out the scroll position. Only the vertical result is returned; the
 * horizontal one is discarded.
 */
#include "ui/screens/settings/rebinding_list_scroll.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "foundation/utils/small_utilities.h"

namespace orvo::RebindingListScroll {

std::optional<float> TargetPosition(const ScrollRect& list, const RectTransform& target, bool up, float padding) {
    const RectTransform* viewport =
        list.viewport ? list.viewport.Get() : list.GetSceneObject().GetComponent<RectTransform>();
    if (viewport == nullptr)
        return std::nullopt;
    // Both components are divisors below, so a viewport scaled to zero gives no answer.
    const glm::vec2 scale = UiGeometry::CanvasSpace(*viewport).scale;
    if (scale.x == 0 || scale.y == 0)
        return std::nullopt;
    const UiRect view = UiGeometry::CanvasRect(*viewport);
    const UiRect item = UiGeometry::CanvasRect(target);
    // In the viewport's own units, y up with its top edge at 0.
    const glm::vec2 viewTopLeft(view.position.x, view.position.y + view.size.y);
    // With the viewport's top left at (100, 500), a scale of 2 and a 200 by 100 row at (100, 300),
    // the centre is ((200, 350) - (100, 500)) / 2 = (50, -75) and the extents are (50, 25).
    // Negative y lies below the top edge.
    const glm::vec2 centre = (item.position + item.size * 0.5f - viewTopLeft) / scale;
    const glm::vec2 extents = item.size * 0.5f / scale;
    ScrollViewGeometry geometry;
    geometry.horizontal = list.horizontal;
    geometry.vertical = list.vertical;
    geometry.normalizedPosition = list.NormalizedPosition();
    geometry.viewportSize = list.ViewSize();
    geometry.contentSize = list.ContentBounds().size;
    const MoveDirection direction = up ? MoveDirection::Up : MoveDirection::Down;
    float horizontal = 0, vertical = 0;
    if (!ScrollRectExtensions::TryGetNormalizedPositionsToNavigatedTarget(geometry, centre, extents,
                                                                          static_cast<int>(direction),
                                                                          glm::vec2(0, padding), horizontal, vertical))
        return std::nullopt;
    // Padding beyond the first or last row can ask for more than the list can scroll, so a result
    // such as 1.04 becomes 1.
    return std::clamp(vertical, 0.0f, 1.0f);
}

}  // namespace orvo::RebindingListScroll
