// The layout helpers the debug menu's gamepad support uses to keep the selected row in the middle of its
// panel's scroll view. The user interface is flat and unrotated, so a rectangle's space is its canvas
// placement (origin at its lower left corner) and its scale.
#pragma once
#include <glm/vec2.hpp>

namespace orvo {

class RectTransform;
class SceneObject;
class ScrollRect;

namespace UIExtensions {

/// An axis-aligned box in some rectangle's own space.
struct Bounds {
    glm::vec2 centre{0};
    glm::vec2 extents{0};

    glm::vec2 Min() const { return centre - extents; }
    glm::vec2 Max() const { return centre + extents; }
    glm::vec2 Size() const { return extents * 2.0f; }
};

/// True when one of the object's parents (not the object itself) is `potentialAncestor`.
bool IsTransformADescendentOf(const SceneObject& object, const SceneObject* potentialAncestor);
/// The source rectangle's corners mapped into the target's own space, as the box around them; an absent
/// source gives an empty box at the origin.
Bounds TransformBoundsTo(const RectTransform* source, const RectTransform& target);
/// `distance` canvas units along `axis` (0 x, 1 y) as a share of the scroll view's scrollable range (the
/// content's size less the viewport's); 0 where nothing scrolls, and along the depth axis (2) of a flat
/// interface.
float NormalizeScrollDistance(const ScrollRect& scroll, int axis, float distance);
/// Scrolls vertically so that the target's middle sits at the viewport's middle, within the ends.
void ScrollToCentre(ScrollRect& scroll, const RectTransform& target);

}  // namespace UIExtensions
}  // namespace orvo
