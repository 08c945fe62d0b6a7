// Something a canvas draws in a rectangle, and that pointers can hit: the base of images and labels.
// Plain data: meshes and materials are built without a GL context and uploaded when drawn.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_item.h"
#include "engine/render/material_description.h"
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

    /// The material this graphic draws with: its own when one is set, else its kind's default (shared by
    /// every graphic of that kind, so that they batch). May be null for a label with nothing laid out yet.
    std::shared_ptr<Material> GetMaterial();
    /// Gives the graphic a material of its own (an effect's copy); null goes back to the default.
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return _material != nullptr || _materialDescription.has_value(); }
    /// The default material of this kind of graphic.
    virtual std::shared_ptr<Material> DefaultMaterial();
    /// What is drawn: the material as set, or the default (null when neither exists).
    Material* MaterialForRendering() { return GetMaterial().get(); }

    /// The user-interface state every graphic's material draws with: alpha blended, no culling, no depth.
    /// An authored material may ask for additive blending instead.
    static void ApplyUiState(Material& material);
    /// The stencil properties of the user-interface shaders with their defaults: reference 0, compared
    /// "always", kept. Masking effects override them on a copy.
    static void AddStencilProperties(Material& material);

    /// The shared material of user-interface quads: unlit, alpha blended, no depth.
    static std::shared_ptr<Material> QuadMaterial();
    /// The same state for quads of a plain colour (the quad material over a white texture): drawn without
    /// a texture fetch. Canvases draw the quad material's untextured runs with it.
    static std::shared_ptr<Material> ColorQuadMaterial();

private:
    /// An own material as content writes it; built once, on first use.
    std::optional<MaterialDescription> _materialDescription;
    std::shared_ptr<Material> _material;
    bool _materialFailed = false;

    Color _tintFrom = Color::White(), _tintTo = Color::White();
    double _fadeStart = 0;
    float _fadeSeconds = 0;

    ORVO_TYPE(Graphic, Behaviour);
};

}  // namespace orvo
