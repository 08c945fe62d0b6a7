// Something a canvas draws in a rectangle, and that pointers can hit: the base of images and labels.
// Plain data: meshes and materials are built without a GL context and uploaded when drawn.
#pragma once
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_item.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

struct UiDrawContext {
    float alpha = 1;  // the canvas groups' product
    int order = 0;    // draw position within the canvas
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// Whether pointers can hit it.
    bool raycastTarget = true;

    RectTransform* GetRect() const;
    /// Fades the tint that multiplies `color` to `target` over `seconds` of unscaled time (0: at once).
    /// Widgets' visual states tint their graphics this way, leaving the authored colour alone.
    void CrossFadeColor(Color target, float seconds);
    /// The tint now, part way through a fade.
    Color CurrentTint() const;
    /// `color` times the tint: what is drawn, before the canvas groups' alpha.
    Color DrawColor() const;
    /// Appends what to draw this frame; the items point into this graphic.
    virtual void CollectDrawItems(const UiDrawContext& context, std::vector<DrawItem>& items) = 0;

protected:
    /// The shared material of user-interface quads: unlit, alpha blended, no depth.
    static std::shared_ptr<Material> QuadMaterial();

private:
    Color _tintFrom = Color::White(), _tintTo = Color::White();
    double _fadeStart = 0;
    float _fadeSeconds = 0;

    ORVO_TYPE(Graphic, Behaviour);
};

}  // namespace orvo
