// Two restyling effects that work through a graphic's material: a paint-wipe reveal, whose copy of a
// paint-wipe material the graphic draws with, and a stencil linker, which makes every graphic below its
// object draw only where the stencil holds its value (the value a masking parent's material writes).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/render/material_description.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Graphic;
class Material;

class UI_PaintWipe : public Behaviour {
public:
    /// The graphic revealed; the object's own graphic when not set.
    Ref<Graphic> targetGraphic;
    /// A material with a paint-wipe shader; none: the graphic's own, when it is one.
    std::shared_ptr<Material> baseMaterial;
    float reveal = 0;
    Color tint = Color::White();
    float softness = 0.15f;
    float noiseAmount = 0.35f;
    glm::vec2 direction{1, 0};
    bool invertDirection = false;

    /// The reveal written next frame (not clamped: a shader may overshoot on purpose).
    void SetRevealProgress(float progress) { reveal = progress; }
    /// Gives the graphic a paint-wipe copy ("<source> (Instance)") when forced or when its material
    /// cannot wipe.
    void EnsureMaterial(bool force);

    /// Whether a shader name is one that takes the wipe's values.
    static bool IsWipeShader(const std::string& shaderName);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    std::optional<MaterialDescription> _baseMaterialDescription;  // as content writes it

    ORVO_TYPE(UI_PaintWipe, Behaviour);
};

class UIStencilMaskLinker : public Behaviour {
public:
    int stencilID = 2;

    /// Gives every graphic below (inactive ones too, not those on this object) a copy of its material,
    /// "<name> (StencilLocal)", that compares the stencil "equal" to `stencilID`. Already linked ones
    /// stay as they are.
    void ApplyToChildren();

protected:
    void OnEnable() override;

    ORVO_TYPE(UIStencilMaskLinker, Behaviour);
};

}  // namespace orvo
