// Masks limit what their children show and where pointers reach them. A rectangle mask clips its
// children to its rectangle (less its padding); a stencil mask clips them to the shape of the graphic on
// its own object (a rounded frame, a circle), drawn or not. Both nest.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

class RectMask : public Behaviour {
public:
    /// Canvas units kept free inside each side: left, bottom, right, top.
    glm::vec4 padding{0};

    /// The clipping rectangle in canvas units.
    UiRect ClipRect() const;

    ORVO_TYPE(RectMask, Behaviour);
};

class Mask : public Behaviour {
public:
    /// Draws the masking graphic itself as well as clipping by it.
    bool showMaskGraphic = true;

    ORVO_TYPE(Mask, Behaviour);
};

namespace UiMasks {

/// Whether a canvas point lies inside every mask over `object` (its own masks clip only its children). The
/// masks above a canvas that draws on its own (an opened dropdown's list) do not clip it, as it is drawn.
bool PassesMasks(const SceneObject& object, glm::vec2 canvasPoint);
/// `a` and `b` overlapped; a size of zero when they do not.
UiRect Intersect(const UiRect& a, const UiRect& b);

}  // namespace UiMasks
}  // namespace orvo
