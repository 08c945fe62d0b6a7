/*
 * Works out the colour and the material a canvas graphic draws with. The drawn colour is the
 * authored colour times a tint computed from the clock at each read, so a fade needs no per-frame
 * update. The material comes from SetMaterial, from an authored description built on first
 * request, or from DefaultMaterial. Built and shared quad materials pass through ApplyUiState and
 * AddStencilProperties; one handed to SetMaterial is used as given.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(Graphic) {
    type.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::_materialDescription);
}

RectTransform* Graphic::GetRect() const {
    return GetSceneObject().GetComponent<RectTransform>();
}

void Graphic::CrossFadeColor(Color target, float seconds) {
    // Must be read before the fade fields below are overwritten: a fade that interrupts another
    // starts from the tint on screen. White to black over 2 seconds, interrupted after 0.5, starts
    // at 0.75.
    _tintFrom = CurrentTint();
    _tintTo = target;
    _fadeStart = Clock::Main().UnscaledTime();
    // A negative, infinite or NaN duration becomes 0, which CurrentTint treats as a finished fade.
    _fadeSeconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

Color Graphic::CurrentTint() const {
    if (_fadeSeconds <= 0)
        return _tintTo;
    // The clamp keeps the target once the time is over, so nothing has to end the fade.
    float t = std::clamp(static_cast<float>((Clock::Main().UnscaledTime() - _fadeStart) / _fadeSeconds), 0.0f,
                         1.0f);
    return Color(_tintFrom.r + (_tintTo.r - _tintFrom.r) * t, _tintFrom.g + (_tintTo.g - _tintFrom.g) * t,
                 _tintFrom.b + (_tintTo.b - _tintFrom.b) * t, _tintFrom.a + (_tintTo.a - _tintFrom.a) * t);
}

Color Graphic::DrawColor() const {
    Color tint = CurrentTint();
    return Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
}

void Graphic::ApplyUiState(Material& material) {
    material.blend = BlendMode::Alpha;
    material.cull = CullMode::Off;
    material.depthWrite = false;
    material.depthTest = false;
}

void Graphic::AddStencilProperties(Material& material) {
    // Fills gaps only: a stencil value the material already has stays.
    if (!material.Has("_Stencil"))
        material.SetInt("_Stencil", 0);
    if (!material.Has("_StencilComp"))
        material.SetInt("_StencilComp", 8);  // always
    if (!material.Has("_StencilOp"))
        material.SetInt("_StencilOp", 0);  // keep
}

namespace {
/// A shared material of user-interface quads over `shader`, in the state every graphic draws with.
std::shared_ptr<Material> MakeQuadMaterial(const char* shader, const char* name) {
    auto made = Material::Create(shader, name);
    Graphic::ApplyUiState(*made);
    Graphic::AddStencilProperties(*made);
    return made;
}
}  // namespace

std::shared_ptr<Material> Graphic::QuadMaterial() {
    static const std::shared_ptr<Material> material = MakeQuadMaterial("Orvo/Unlit", "UI");
    return material;
}

std::shared_ptr<Material> Graphic::ColorQuadMaterial() {
    static const std::shared_ptr<Material> material = MakeQuadMaterial("Orvo/Color", "UI colour");
    return material;
}

std::shared_ptr<Material> Graphic::DefaultMaterial() {
    return QuadMaterial();
}

std::shared_ptr<Material> Graphic::GetMaterial() {
    // Without the failed flag a bad description would be built and logged again at each request.
    // SetMaterial clears it.
    if (!_material && _materialDescription && !_materialFailed) {
        try {
            // A copy: the shared material of the description may serve meshes in the world too.
            std::shared_ptr<Material> built = _materialDescription->Build()->Clone();
            // Read first, because ApplyUiState overwrites the blend mode.
            const bool additive = built->blend == BlendMode::Additive;
            ApplyUiState(*built);
            if (additive)
                built->blend = BlendMode::Additive;  // light laid over what is below (a glow, a video's rays)
            AddStencilProperties(*built);
            if (built->Name().empty())
                built->SetName(built->GetShader()->Name());
            _material = std::move(built);
        } catch (const std::exception& error) {
            _materialFailed = true;  // drawn with the default; said once
            Log::Error("ui", "{}: its material is not usable: {}", GetSceneObject().Path(), error.what());
        }
    }
    return _material ? _material : DefaultMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Dropping the description as well makes a null material lead to the default instead of
    // rebuilding the authored one.
    _materialDescription.reset();
    _materialFailed = false;
}

}  // namespace orvo
