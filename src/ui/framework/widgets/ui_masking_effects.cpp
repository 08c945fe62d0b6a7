/*
 * Restyles graphics by giving them private copies of their materials and writing values into those
 * copies. The paint wipe makes its copy in EnsureMaterial, from Awake and whenever the current
 * material does not fit, and Update writes the wipe's values into it every frame. The stencil
 * linker works once per enabling: it walks the graphics below its object and marks each copy by
 * name, so that a later pass can recognise it.
 */
#include "ui/framework/widgets/ui_masking_effects.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace orvo {

ORVO_REGISTER(UI_PaintWipe) {
    type.Field("targetGraphic", &UI_PaintWipe::targetGraphic)
        .Field("baseMaterial", &UI_PaintWipe::_baseMaterialDescription)
        .Field("reveal", &UI_PaintWipe::reveal)
        .Field("tint", &UI_PaintWipe::tint)
        .Field("softness", &UI_PaintWipe::softness)
        .Field("noiseAmount", &UI_PaintWipe::noiseAmount)
        .Field("direction", &UI_PaintWipe::direction)
        .Field("invertDirection", &UI_PaintWipe::invertDirection);
}
ORVO_REGISTER(UIStencilMaskLinker) {
    type.Field("stencilID", &UIStencilMaskLinker::stencilID);
}

namespace {

constexpr const char* kInstanceSuffix = " (Instance)";
constexpr const char* kStencilSuffix = "(StencilLocal)";

/// Whether the material draws with the user interface's default shader (or none): it cannot wipe.
bool UsesDefaultShader(Graphic& graphic, const Material& material) {
    if (!material.GetShader())
        return true;
    // Shaders are compared, not materials, so a copy of the default material counts as default
    // too.
    std::shared_ptr<Material> standard = graphic.DefaultMaterial();
    return standard && standard->GetShader() == material.GetShader();
}

std::string WithoutInstanceSuffix(std::string name) {
    const std::string suffix = kInstanceSuffix;
    // Only a suffix at the very end is cut, so "Gold (Instance)" becomes "Gold". A copy of a copy
    // is then named "Gold (Instance)" again instead of gathering suffixes.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

}  // namespace

// The paint wipe.

bool UI_PaintWipe::IsWipeShader(const std::string& shaderName) {
    return shaderName.find("ThickPaintWipe") != std::string::npos ||
           shaderName.find("PaintReveal") != std::string::npos;
}

void UI_PaintWipe::Awake() {
    if (!targetGraphic)
        targetGraphic = Ref<Graphic>(GetSceneObject().GetComponent<Graphic>());
    // A base material set from code before Awake wins over the described one. If building fails,
    // the error is logged and the base stays empty, which leaves EnsureMaterial to fall back on
    // the graphic's own or default material.
    if (!baseMaterial && _baseMaterialDescription) {
        try {
            baseMaterial = _baseMaterialDescription->Build();
        } catch (const std::exception& error) {
            Log::Error("ui", "{}: the paint wipe's base material is not usable: {}", GetSceneObject().Path(),
                       error.what());
        }
    }
    // Forced, because even a graphic that already has a wipe material needs its own copy: Update
    // writes into the material, and a shared one would change every graphic that uses it.
    EnsureMaterial(true);
}

void UI_PaintWipe::OnEnable() {
    EnsureMaterial(false);
}

void UI_PaintWipe::EnsureMaterial(bool force) {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr)
        return;
    std::shared_ptr<Material> material = graphic->GetMaterial();
    // Adopts the graphic's own wipe material as the base before anything is replaced, so a later
    // call still has a source to copy from.
    if (!baseMaterial && material && material->GetShader() &&
        material->GetShader()->Name().find("ThickPaintWipe") != std::string::npos)
        baseMaterial = material;
    // A copy is needed when there is no material, when the present one cannot wipe, or when its
    // shader differs from the base's.
    const bool needed = !material || UsesDefaultShader(*graphic, *material) ||
                        (baseMaterial && material->GetShader() != baseMaterial->GetShader());
    if (!force && !needed)
        return;
    std::shared_ptr<Material> source = baseMaterial ? baseMaterial : graphic->DefaultMaterial();
    if (!source)
        return;
    std::shared_ptr<Material> copy = source->Clone();
    Graphic::ApplyUiState(*copy);
    copy->SetName(WithoutInstanceSuffix(source->Name()) + kInstanceSuffix);
    graphic->SetMaterial(std::move(copy));
}

void UI_PaintWipe::Update() {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr)
        return;
    std::shared_ptr<Material> material = graphic->GetMaterial();
    if (!material)
        return;
    if (UsesDefaultShader(*graphic, *material)) {
        if (!baseMaterial)
            return;  // nothing to wipe with: copying the default again every frame would change nothing
        // Something has put a default material back on the graphic. A fresh copy replaces it, and
        // the pointer must be read again because the old one is no longer what the graphic draws
        // with.
        EnsureMaterial(true);
        material = graphic->GetMaterial();
        if (!material || UsesDefaultShader(*graphic, *material))
            return;
    }
    // The shader is known to exist here, since a material without one counts as default and has
    // returned above.
    if (!IsWipeShader(material->GetShader()->Name()))
        return;
    material->SetFloat("_Progress", reveal);
    material->SetFloat("_Softness", softness);
    material->SetFloat("_NoiseAmount", noiseAmount);
    material->SetVector("_Direction", glm::vec4(direction, 0, 0));
    material->SetColor("_Color", tint);
    material->SetFloat("_Invert", invertDirection ? 1.0f : 0.0f);
}

// The stencil linker.

void UIStencilMaskLinker::OnEnable() {
    ApplyToChildren();
}

void UIStencilMaskLinker::ApplyToChildren() {
    SceneObject& self = GetSceneObject();
    for (Graphic* graphic : self.GetComponentsInChildren<Graphic>(true)) {
        if (&graphic->GetSceneObject() == &self)
            continue;
        std::shared_ptr<Material> material = graphic->GetMaterial();
        // The mark in the name stops a second enabling from copying the copy. It also means that a
        // later change of stencilID does not reach graphics already linked.
        if (!material || material->Name().find(kStencilSuffix) != std::string::npos)
            continue;
        // Cloned so that graphics outside this object which share the material keep drawing as
        // before. A material without the stencil properties is still copied and marked, and so is
        // skipped next time.
        std::shared_ptr<Material> linked = material->Clone();
        linked->SetName(material->Name() + " " + kStencilSuffix);
        if (linked->Has("_Stencil"))
            linked->SetInt("_Stencil", stencilID);
        if (linked->Has("_StencilComp"))
            linked->SetInt("_StencilComp", 3);  // equal
        graphic->SetMaterial(std::move(linked));
    }
}

}  // namespace orvo
