/*
 * Fitters that change their own object's rectangle during the layout pass, called once per axis,
 * horizontal first. One copies a size from the layout sizes of its object, the other derives a
 * side from the ratio or from the parent. The rebuilder runs them before the groups of the same
 * object, so those groups place children in the fitted size.
 */
#include "engine/ui/layout/size_fitters.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(ContentSizeFitter) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

ORVO_REGISTER(AspectRatioFitter) {
    type.Field("aspectMode", &AspectRatioFitter::aspectMode)
        .Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (!rect || fit == FitMode::Unconstrained)
        return;
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                         : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void AspectRatioFitter::SetLayout(int axis) {
    RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
    // Written as a negated comparison so that a NaN ratio is refused too; zero, negative and
    // infinite ratios also leave the rectangle alone.
    if (!rect || aspectMode == AspectMode::None || !(aspectRatio > 0) || !std::isfinite(aspectRatio))
        return;
    using A = RectTransform::Axis;
    glm::vec2 size = rect->Rect().size;
    switch (aspectMode) {
        case AspectMode::WidthControlsHeight:
            if (axis == 1)
                rect->SetSizeWithCurrentAnchors(A::Vertical, size.x / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            if (axis == 0)
                rect->SetSizeWithCurrentAnchors(A::Horizontal, size.y * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            // Both sides are set together, so this is done once, in the vertical pass.
            if (axis != 1)
                break;
            glm::vec2 parent = rect->ParentSize();
            glm::vec2 wanted(parent.y * aspectRatio, parent.y);
            bool wider = wanted.x > parent.x;
            // For a parent of 200 x 100 and ratio 1, the first try is 100 x 100, not wider than
            // the parent. FitInParent keeps it; EnvelopeParent takes the parent's width instead
            // and gets 200 x 200.
            if (wider == (aspectMode == AspectMode::FitInParent))
                wanted = glm::vec2(parent.x, parent.x / aspectRatio);
            // Centred on the parent, whatever the anchors were.
            rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
            rect->anchoredPosition = glm::vec2(0);
            rect->sizeDelta = wanted;
            break;
        }
        case AspectMode::None:
            break;
    }
}

}  // namespace orvo
