/*
 * Turns a charge's aim, stats and progress into what is drawn on the pitch and on the bar. The
 * pass marker's setters mostly store values, which its late update applies to rotation, particles
 * and width on each frame it is visible. The shot ring and the segmented bar write straight to
 * their renderer or images when called. The drawn objects are optional: a missing one is skipped.
 */
#include "match/footballers/presentation/charge_markers.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/mesh.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/smooth_damp.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace orvo {

// Only the configurable fields are registered; aim, stat, visibility and base scale are runtime
// state set by the setters and Awake.
ORVO_REGISTER(MPPassMarkerController) {
    type.Field("_passMarkerObject", &MPPassMarkerController::_passMarkerObject)
        .Field("_passMarkerMaskingParticleSystems", &MPPassMarkerController::_passMarkerMaskingParticleSystems)
        .Field("_minMaterialMaskPower", &MPPassMarkerController::_minMaterialMaskPower)
        .Field("_maxMaterialMaskPower", &MPPassMarkerController::_maxMaterialMaskPower)
        .Field("_wallPassXScaleMultiplier", &MPPassMarkerController::_wallPassXScaleMultiplier)
        .Field("_xScaleSmoothTime", &MPPassMarkerController::_xScaleSmoothTime);
}
ORVO_REGISTER(MPShotMarkerController) {
    type.Field("_markerObject", &MPShotMarkerController::_markerObject)
        .Field("_markerRenderer", &MPShotMarkerController::_markerRenderer);
}
ORVO_REGISTER(UIChargeBar) {
    type.Field("_fill", &UIChargeBar::_fill)
        .Field("_maskRegions", &UIChargeBar::_maskRegions)
        .Field("_fillRegions", &UIChargeBar::_fillRegions)
        .Field("_totalRegionWidth", &UIChargeBar::_totalRegionWidth);
}

// ---- the pass marker

void MPPassMarkerController::Awake() {
    // Every later width is derived from this scale, so the marker object has to be assigned before
    // Awake runs; otherwise the base stays at 1 on each axis.
    if (SceneObject* marker = _passMarkerObject.Get())
        _baseLocalScale = marker->GetTransform().LocalScale();
}

void MPPassMarkerController::SetVisible(bool visible) {
    _visible = visible;
    SceneObject* marker = _passMarkerObject.Get();
    if (marker == nullptr)
        return;
    marker->SetActive(visible);
    // Hiding restores full width and stops the smoothing, so the next showing does not start
    // narrowed or still moving. It also drops the wall-pass flag, which must be set again after a
    // hide.
    if (!visible) {
        marker->GetTransform().SetLocalScale(_baseLocalScale);
        _xScaleVel = 0;
        _isWallPassValid = false;
    }
}

void MPPassMarkerController::SetDirection(glm::vec3 direction) {
    const float length = glm::length(direction);
    _direction = length > 1e-5f ? direction / length : glm::vec3(0);
}

float MPPassMarkerController::MaskPower() const {
    // The stat is stored as given and clamped only here. With the default limits, 0.5 gives 0.1 +
    // 9.9 * 0.5 = 5.05.
    return _minMaterialMaskPower +
           (_maxMaterialMaskPower - _minMaterialMaskPower) * std::clamp(_normalizedPassStat, 0.0f, 1.0f);
}

void MPPassMarkerController::LateUpdate() {
    SceneObject* marker = _passMarkerObject.Get();
    if (!_visible || marker == nullptr)
        return;
    // The stored aim is either unit length or exactly zero, so this test only separates the two.
    // Without an aim the marker follows this object's own forward, as a zero vector gives no
    // rotation.
    const glm::vec3 aim = glm::dot(_direction, _direction) < 1e-4f ? GetTransform().Forward() : _direction;
    marker->GetTransform().SetRotation(LookRotation(aim));
    // Each system's own block: the shared particle materials stay as they are.
    for (const Ref<ParticleSystem>& system : _passMarkerMaskingParticleSystems)
        if (ParticleSystem* particles = system.Get())
            particles->PropertyBlock().SetFloat(MaskPowerProperty, MaskPower());
    Transform& transform = marker->GetTransform();
    // A base width of 2 narrows to 0.4 with the default multiplier. Smoothing continues from the
    // transform's current width, with its velocity kept in `_xScaleVel` between frames.
    const float target = _baseLocalScale.x * (_isWallPassValid ? _wallPassXScaleMultiplier : 1.0f);
    const float x = SmoothDamp(transform.LocalScale().x, target, _xScaleVel, _xScaleSmoothTime, Clock::Main().DeltaTime());
    transform.SetLocalScale({x, _baseLocalScale.y, _baseLocalScale.z});
}

// ---- the shot marker

void MPShotMarkerController::StartShotCharge(float normalizedShotStat) {
    // The band is set before the ring is activated, so it never appears with the previous charge's
    // radii.
    SetNormalizedFootballerShotStat(normalizedShotStat);
    if (SceneObject* marker = _markerObject.Get())
        marker->SetActive(true);
}

void MPShotMarkerController::StopShotCharge() {
    if (SceneObject* marker = _markerObject.Get())
        marker->SetActive(false);
}

bool MPShotMarkerController::IsVisible() const {
    const SceneObject* marker = _markerObject.Get();
    // An inactive parent also makes this false, even after a charge has started.
    return marker != nullptr && marker->IsActiveInHierarchy();
}

void MPShotMarkerController::SetNormalizedFootballerShotStat(float stat) {
    Renderer* renderer = _markerRenderer.Get();
    if (renderer == nullptr)
        return;
    stat = std::clamp(stat, 0.0f, 1.0f);
    // A stat of 0.5 gives 0.45 + 0.12 * 0.5 = 0.51. The shader's radii are both scaled by `K`,
    // here to 0.32 and about 0.777, which keeps the band's proportions.
    const float outer = SweetSpotOuterRadiusLowest + (SweetSpotOuterRadiusHighest - SweetSpotOuterRadiusLowest) * stat;
    renderer->PropertyBlock().SetFloat("_InnerRadius", ShaderInner);
    renderer->PropertyBlock().SetFloat("_OuterRadius", outer * K);
    // A ring drawn as a mesh takes the band itself: once a charge, the sweet spot's radii.
    if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer))
        mesh->SetMesh(Meshes::Ring(SweetSpotInnerRadius, outer));
}

float ShotLineFadePoint(float minRatio, float maxRatio, float shootingStat) {
    // Clamping keeps the result between the two ratios: 0.4 and 0.8 with a stat of 0.5 give 0.6.
    return minRatio + (maxRatio - minRatio) * std::clamp(shootingStat, 0.0f, 1.0f);
}

// ---- the segmented bar

void UIChargeBar::SetNormalizedProgress(float progress) {
    _normalizedProgress = std::clamp(progress, 0.0f, 1.0f);
    if (UiImage* fill = _fill.Get())
        fill->fillAmount = _normalizedProgress;
}

void UIChargeBar::Initialize(const std::vector<float>& normalizedRegionValues) {
    // Checked before any region is moved, so a throw leaves the layout as it was. Regions beyond
    // the number of values keep their earlier place and size.
    if (normalizedRegionValues.size() > _fillRegions.size() || normalizedRegionValues.size() > _maskRegions.size())
        throw std::invalid_argument(fmt::format("UIChargeBar: {} regions asked for, {} fill and {} mask regions held",
                                                normalizedRegionValues.size(), _fillRegions.size(), _maskRegions.size()));
    float x = 0;
    for (std::size_t i = 0; i < normalizedRegionValues.size(); ++i) {
        // Values of 0.5 and 0.25 over 270 units give widths of 135 and 67.5, placed at 0 and 135.
        // The values are not rescaled, so a sum above 1 runs past the total width.
        const float width = normalizedRegionValues[i] * _totalRegionWidth;
        for (UiImage* region : {_fillRegions[i].Get(), _maskRegions[i].Get()}) {
            if (region == nullptr)
                continue;
            auto* rect = region->GetSceneObject().GetComponent<RectTransform>();
            if (rect == nullptr)
                continue;
            rect->anchoredPosition = {x, 0};
            rect->sizeDelta.x = width;
        }
        // Advances even when a region's image or rect is missing, so the ones after it keep their
        // places.
        x += width;
    }
    SetNormalizedProgress(0);
}

}  // namespace orvo
