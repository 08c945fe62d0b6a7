/*
 * Animates graphics through a runtime copy of their material that lasts from enabling to
 * disabling. The base class owns that cycle: BeginDriving swaps the copy in, CachedRenderMaterial
 * finds the material actually drawn with, and EndDriving puts the earlier state back. The hover
 * and the glint each call BeginDriving first, then write all their fields into the render material
 * at once and again on every Update, so a changed field shows without any notification.
 */
#include "ui/framework/widgets/ui_material_drivers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(UIRuntimeMaterialDriver) {
    type.Field("showDebugLogs", &UIRuntimeMaterialDriver::showDebugLogs);
}
ORVO_REGISTER(UI_CharacterHover) {
    type.Field("offsetAlpha", &UI_CharacterHover::offsetAlpha)
        .Field("offsetUV", &UI_CharacterHover::offsetUV)
        .Field("enableStroke1", &UI_CharacterHover::enableStroke1)
        .Field("enableStroke2", &UI_CharacterHover::enableStroke2)
        .Field("enableBob", &UI_CharacterHover::enableBob)
        .Field("bobSpeed", &UI_CharacterHover::bobSpeed)
        .Field("bobDistance", &UI_CharacterHover::bobDistance)
        .Field("bobFadeTime", &UI_CharacterHover::bobFadeTime)
        .Field("bobBlend", &UI_CharacterHover::bobBlend);
}
ORVO_REGISTER(UI_GlintController) {
    type.Field("progressProperty", &UI_GlintController::progressProperty)
        .Field("autoTriggerProperty", &UI_GlintController::autoTriggerProperty)
        .Field("progress", &UI_GlintController::progress)
        .Field("autoTrigger", &UI_GlintController::autoTrigger)
        .Field("angle", &UI_GlintController::angle)
        .Field("thickness", &UI_GlintController::thickness)
        .Field("edgeSoftness", &UI_GlintController::edgeSoftness)
        .Field("edgeMargin", &UI_GlintController::edgeMargin)
        .Field("startOffset", &UI_GlintController::startOffset)
        .Field("endOffset", &UI_GlintController::endOffset)
        .Field("triggerInterval", &UI_GlintController::triggerInterval)
        .Field("triggerDelay", &UI_GlintController::triggerDelay)
        .Field("wipeSpeed", &UI_GlintController::wipeSpeed)
        .Field("useGlow", &UI_GlintController::useGlow)
        .Field("glowIntensity", &UI_GlintController::glowIntensity)
        .Field("glintColor", &UI_GlintController::glintColor)
        .Field("glowColor", &UI_GlintController::glowColor);
}

// The shared life cycle.

bool UIRuntimeMaterialDriver::BeginDriving(Graphic* graphic, const char* suffix, const char* createdText) {
    // The result tells whether there is a graphic to drive, not whether a copy was made: a graphic
    // without a source material still gives true. On false the stored reference is empty, which
    // makes the drivers' Update return early.
    _graphic = Ref<Graphic>(graphic);
    _renderMaterial = nullptr;
    if (graphic == nullptr)
        return false;
    std::shared_ptr<Material> source = graphic->GetMaterial();
    if (source) {
        // Null records that the graphic had no material of its own. EndDriving hands that null
        // back, so the graphic returns to having none instead of being left with a fixed one.
        _ownMaterial = graphic->HasOwnMaterial() ? source : nullptr;
        // Values are written every frame, and writing them into the source would alter every other
        // graphic that shares it.
        _runtimeMaterial = source->Clone();
        _runtimeMaterial->SetName(source->Name() + suffix);
        graphic->SetMaterial(_runtimeMaterial);
        if (showDebugLogs)
            Log::Info("ui", "{}{}'", createdText, GetSceneObject().GetName());
    }
    return true;
}

void UIRuntimeMaterialDriver::EndDriving(const char* restoredText) {
    Graphic* graphic = _graphic.Get();
    if (graphic != nullptr && _runtimeMaterial) {
        // Only our copy is taken off: a material someone else set since stays.
        if (graphic->HasOwnMaterial() && graphic->GetMaterial() == _runtimeMaterial)
            graphic->SetMaterial(_ownMaterial);
        if (showDebugLogs)
            Log::Info("ui", "{}{}'", restoredText, GetSceneObject().GetName());
    }
    // Cleared only after the comparison above has used the copy. The cached render material is a
    // plain pointer that does not keep its target alive, so it is dropped together with the copy.
    _runtimeMaterial.reset();
    _ownMaterial.reset();
    _renderMaterial = nullptr;
}

Material* UIRuntimeMaterialDriver::CachedRenderMaterial() {
    // The graphic is asked once per enabling rather than on each frame. A null answer is not
    // remembered, so the next call asks again.
    if (_renderMaterial == nullptr) {
        if (Graphic* graphic = _graphic.Get())
            _renderMaterial = graphic->MaterialForRendering();
    }
    return _renderMaterial;
}

// The character card's hover.

void UI_CharacterHover::OnEnable() {
    auto* image = GetSceneObject().GetComponent<UiImage>();
    if (!BeginDriving(image, " (Runtime Hover)", "[UI_CharacterHover] Created runtime material for '"))
        return;
    CacheIDs();
    ApplyAll();
}

void UI_CharacterHover::Update() {
    if (!_graphic)
        return;
    const float target = std::clamp(enableBob, 0.0f, 1.0f);
    // Within 0.001 of the target the blend is left alone, which ends an approach that would
    // otherwise go on in ever smaller steps.
    if (std::abs(target - bobBlend) > 0.001f) {
        const float step = static_cast<float>(Clock::Main().DeltaTime());
        // Each frame covers a share of the remaining distance. With a fade time of 0.2 and a frame
        // of 0.05 the share is 0.25, so a blend going from 0 to 1 reads 0.25 and then 0.4375. The
        // fade time thus sets the pace, not the total length. At 0.001 or less the blend jumps
        // straight to the target, which also avoids dividing by zero.
        const float share = bobFadeTime <= 0.001f ? 1.0f : std::clamp(step / bobFadeTime, 0.0f, 1.0f);
        bobBlend += (target - bobBlend) * share;
    }
    ApplyAll();
}

void UI_CharacterHover::ApplyAll() {
    Material* material = CachedRenderMaterial();
    if (material == nullptr)
        return;
    material->SetFloat("_OffsetTexAlpha", offsetAlpha);
    material->SetVector("_OffsetTexOffset", glm::vec4(offsetUV, 0, 0));
    // Receives the smoothed blend and not enableBob itself, so switching the bob on or off fades
    // it.
    material->SetFloat("_EnableBob", bobBlend);
    material->SetFloat("_BobSpeed", bobSpeed);
    material->SetFloat("_BobDistance", bobDistance);
    material->SetFloat("_EnableStroke1", enableStroke1);
    material->SetFloat("_EnableStroke2", enableStroke2);
    material->SetFloat("_UiTime", static_cast<float>(Clock::Main().UnscaledTime()));  // the bob's clock
}

void UI_CharacterHover::OnDisable() {
    EndDriving("[UI_CharacterHover] Restored original material for '");
}

// The glint.

void UI_GlintController::OnEnable() {
    auto* graphic = GetSceneObject().GetComponent<Graphic>();
    if (!BeginDriving(graphic, " (Runtime Glint)", "[UI_GlintController] Runtime material created for '"))
        return;
    // Starts equal to the present setting, so the first Update sees no switching off and keeps the
    // authored progress.
    lastAutoTrigger = autoTrigger;
    // The names must be copied before ApplyAll, which reads only the copies.
    CacheIDs();
    ApplyAll();
}

void UI_GlintController::CacheIDs() {
    // Taken when the component is enabled; a property name changed afterwards has no effect until
    // this runs again.
    _progressId = progressProperty;
    _autoTriggerId = autoTriggerProperty;
}

void UI_GlintController::Update() {
    if (!_graphic)
        return;
    // Reacts only to the change from on to off. While the automatic sweep stays off, progress
    // belongs to whoever sets it and is not reset again.
    if (lastAutoTrigger && !autoTrigger)
        progress = 0;  // switched off: the sweep starts from its beginning next time
    lastAutoTrigger = autoTrigger;
    ApplyAll();
}

void UI_GlintController::ApplyAll() {
    Material* material = CachedRenderMaterial();
    if (material == nullptr)
        return;
    // An empty name skips its write, so a material without such a property can still be driven by
    // the remaining values.
    if (!_progressId.empty())
        material->SetFloat(_progressId, progress);
    if (!_autoTriggerId.empty())
        material->SetFloat(_autoTriggerId, autoTrigger ? 1.0f : 0.0f);
    material->SetFloat("_Angle", angle);
    material->SetFloat("_Thickness", thickness);
    material->SetFloat("_EdgeSoftness", edgeSoftness);
    material->SetFloat("_EdgeMargin", edgeMargin);
    material->SetFloat("_GlintStartOffset", startOffset);
    material->SetFloat("_GlintEndOffset", endOffset);
    material->SetFloat("_TriggerInterval", triggerInterval);
    material->SetFloat("_TriggerDelay", triggerDelay);
    material->SetFloat("_WipeSpeed", wipeSpeed);
    material->SetFloat("_UseGlow", useGlow ? 1.0f : 0.0f);
    material->SetFloat("_GlowIntensity", glowIntensity);
    material->SetColor("_GlintColor", glintColor);
    material->SetColor("_GlowColor", glowColor);
    // The automatic sweep's clock: the shaders have no time of their own.
    material->SetFloat("_UiTime", static_cast<float>(Clock::Main().UnscaledTime()));
}

void UI_GlintController::OnDisable() {
    EndDriving("[UI_GlintController] Runtime material restored for '");
}

}  // namespace orvo
