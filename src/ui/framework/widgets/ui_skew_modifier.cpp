/*
 * Shears a mesh's vertices in place about an anchor in the graphic's rectangle, unless the
 * modifier is off.
 */
#include "ui/framework/widgets/ui_skew_modifier.h"

#include <glm/common.hpp>

namespace orvo {

ORVO_REGISTER(UISkewModifier) {
    type.Field("skewX", &UISkewModifier::skewX)
        .Field("skewY", &UISkewModifier::skewY)
        .Field("usePivotAsAnchor", &UISkewModifier::usePivotAsAnchor);
}

void UISkewModifier::ModifyMesh(std::vector<glm::vec3>& positions, const UiRect& rect, glm::vec2 pivot) {
    if (!IsActiveAndEnabled() || positions.empty())
        return;
    const glm::vec2 share =
        usePivotAsAnchor ? glm::clamp(pivot, glm::vec2(0), glm::vec2(1)) : glm::vec2(0.5f);
    const glm::vec2 anchor = rect.position + rect.size * share;
    for (glm::vec3& vertex : positions) {
        // The old x is kept for the y step: with both skews 0.5, a vertex 10 right of and 20 above
        // the anchor gains 10 in x and 5 in y.
        const float x = vertex.x;
        vertex.x += (vertex.y - anchor.y) * skewX;
        vertex.y += (x - anchor.x) * skewY;
    }
}

}  // namespace orvo
