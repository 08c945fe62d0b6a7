// A user-interface rectangle laid out by anchors inside its parent's rectangle (or the canvas's, at the
// root), in canvas units.
#pragma once
#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace orvo {

/// A rectangle in its parent's space: x, y of the lower-left corner, then width and height.
struct UiRect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    float Width() const { return size.x; }
    float Height() const { return size.y; }
};

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    /// Anchors as fractions of the parent rectangle; equal anchors pin a point, apart they stretch.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    /// The point of this rectangle that sits on the anchored position, as a fraction of its size.
    glm::vec2 pivot{0.5f};
    /// The pivot's offset from the anchors' reference point.
    glm::vec2 anchoredPosition{0.0f};
    /// The size beyond the distance between the anchors.
    glm::vec2 sizeDelta{100.0f};

    /// The rectangle in the parent's space.
    UiRect Rect() const;
    /// The parent's rectangle size: the parent RectTransform's, or the canvas's at the root.
    glm::vec2 ParentSize() const;

    /// The size of the root canvas in canvas units; screens are laid out at 1280 x 720.
    static glm::vec2 CanvasSize();
    static void SetCanvasSize(glm::vec2 size);
    /// Makes the rectangle `size` long along `axis` without moving its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    ORVO_TYPE(RectTransform, Component);
};

}  // namespace orvo
