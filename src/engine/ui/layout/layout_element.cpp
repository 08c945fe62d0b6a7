/*
 * Answers how much room a rectangle asks for along an axis. LayoutElement reports its authored
 * numbers, and the LayoutUtility functions merge the answers of the components on one object,
 * settling minimum, preferred and flexible size separately. Layout groups answer from stored
 * sizes, so their input has to be calculated before these functions are called.
 */
#include "engine/ui/layout/layout_element.h"

#include <algorithm>
#include <limits>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(LayoutElement) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

LayoutSizes LayoutElement::GetLayoutSizes(int axis) const {
    if (axis == 0)
        return {minWidth, preferredWidth, flexibleWidth};
    return {minHeight, preferredHeight, flexibleHeight};
}

namespace LayoutUtility {
namespace {

template <typename Pick>
float Property(const RectTransform& rect, int axis, float fallback, Pick pick) {
    float value = fallback;
    int priority = std::numeric_limits<int>::min();
    for (const auto& component : rect.GetSceneObject().Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element || component->IsDestroyed())
            continue;
        // A disabled behaviour has no say.
        if (auto* behaviour = component->AsBehaviour(); behaviour && !behaviour->IsActiveAndEnabled())
            continue;
        float candidate = pick(element->GetLayoutSizes(axis));
        // Skipped before priorities are compared, so an element that sets only a minimum does not
        // hide a lower priority's preferred size.
        if (candidate < 0)
            continue;
        int p = element->LayoutPriority();
        // Priority beats size: answers of 80 and 120 at priority 0 give 120, but a 50 at priority
        // 1 replaces both.
        if (p > priority) {
            priority = p;
            value = candidate;
        } else if (p == priority && candidate > value) {
            value = candidate;
        }
    }
    return value;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return Property(rect, axis, 0.0f, [](const LayoutSizes& s) { return s.min; });
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred =
        Property(rect, axis, 0.0f, [](const LayoutSizes& s) { return std::max(s.min, s.preferred); });
    // The two may come from different components: a preferred 40 at priority 1 beside a minimum of
    // 60 at priority 0 gives 60.
    return std::max(preferred, GetMinSize(rect, axis));
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, axis, 0.0f, [](const LayoutSizes& s) { return s.flexible; });
}

bool IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* element = rect.GetSceneObject().GetComponent<LayoutElement>();
    return element && element->IsActiveAndEnabled() && element->ignoreLayout;
}

}  // namespace LayoutUtility
}  // namespace orvo
