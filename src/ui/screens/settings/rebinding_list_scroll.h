// Where the rebinding page's list must scroll for a row reached by the controller to be fully seen.
#pragma once
#include <optional>

namespace orvo {

class RectTransform;
class ScrollRect;

namespace RebindingListScroll {
/// The list's vertical normalised position (clamped to 0..1) at which `target` is fully inside the
/// viewport with `padding` canvas units beyond the edge it was reached across (`up`: the top edge); none
/// when it is seen already or the list does not scroll that way.
std::optional<float> TargetPosition(const ScrollRect& list, const RectTransform& target, bool up, float padding);
}  // namespace RebindingListScroll

}  // namespace orvo
