/*
 * Turns charge time into a ring size that moves through a shooter's two timing windows, and
 * switches a charge effect between its green and yellow variants. InitializeShot has to come
 * first, because it stores the shooter, curve and stat that later updates read. An update runs the
 * charge time through the curve, maps the progress to a scale and writes that to the ring. The
 * shooter is held by plain pointer and must outlive its use here.
 */
#include "assets/vfx/shot_charge_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(FXShotInitialController) {
    type.Field("_circleRendererObject", &FXShotInitialController::_circleRendererObject)
        .Field("_maxScale", &FXShotInitialController::_maxScale)
        .Field("_missBoundaryScale", &FXShotInitialController::_missBoundaryScale)
        .Field("_awesomeScaleMaxLowestStat", &FXShotInitialController::_awesomeScaleMaxLowestStat)
        .Field("_awesomeScaleMaxHighestStat", &FXShotInitialController::_awesomeScaleMaxHighestStat);
}

ORVO_REGISTER(VFXShotChargeComponent) {
    type.Field("_greenFXContainer", &VFXShotChargeComponent::_greenFXContainer)
        .Field("_yellowFXContainer", &VFXShotChargeComponent::_yellowFXContainer)
        .Field("_greenChildObjects", &VFXShotChargeComponent::_greenChildObjects);
}

namespace {
// std::clamp would pass NaN through, so non-finite values are caught first; infinity therefore
// gives 0, not 1.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

float NormalizedChargeProgress(const AnimationCurve& curve, float chargeTime, float totalChargeTime) {
    // The negated comparison also catches NaN, for which a plain "<= 0" test would be false.
    if (!(totalChargeTime > 0))
        return 0;
    const float value = curve.Evaluate(chargeTime / totalChargeTime);
    return std::isfinite(value) ? Clamp01(value) : 0.0f;
}

// With the default scales, stat 0.5 and windows ending at 0.6 and 0.8, the awesome scale is 0.45 +
// 0.12 * 0.5 = 0.51. Progress 0.3 then gives 0.755, 0.7 gives 0.415, and 0.9 gives 0.32.
float ShotRingScale(const ShotRingScales& scales, float shootingStat, float commonMax, float awesomeMax,
                    float progress) {
    const float miss = std::min(scales.missBoundaryScale, scales.maxScale);
    const float awesome =
        std::max(scales.awesomeScaleMaxLowestStat +
                     (scales.awesomeScaleMaxHighestStat - scales.awesomeScaleMaxLowestStat) * Clamp01(shootingStat),
                 miss);
    if (progress < commonMax)
        return scales.maxScale + (awesome - scales.maxScale) * (commonMax != 0 ? Clamp01(progress / commonMax) : 0);
    // Progress exactly at commonMax lands here and yields the awesome scale, where the first
    // stretch ends, so the ring does not jump between windows.
    if (progress <= awesomeMax)
        return awesome + (miss - awesome) * (awesomeMax != commonMax ? Clamp01((progress - commonMax) / (awesomeMax - commonMax)) : 0);
    // NaN progress fails both comparisons and also ends at the miss scale.
    return miss;
}

// ---------------------------------------------------------------------------------------------- the ring

void FXShotInitialController::InitializeShot(const ShotChargeData& data, float shotStatPercentage) {
    _shotChargeData = data;
    _shotStat = Clamp01(shotStatPercentage);
    // The authored miss scale never lies above the full ring, and a better shooter starts the awesome
    // window on a larger ring, never one below the miss scale.
    _missBoundaryScale = std::min(_missBoundaryScale, _maxScale);
    _awesomeScaleMax = std::max(
        _awesomeScaleMaxLowestStat + (_awesomeScaleMaxHighestStat - _awesomeScaleMaxLowestStat) * _shotStat,
        _missBoundaryScale);
}

void FXShotInitialController::UpdateChargeNormalized(float normalizedProgress) {
    // Without a shooter both windows end at 0: progress 0 gives the awesome scale and anything
    // above it the miss scale.
    const IShotChargeShooter* shooter = _shotChargeData.SoccerPlayer;
    const float common = shooter != nullptr ? shooter->GetCommonShotMaxTiming() : 0.0f;
    const float awesome = shooter != nullptr ? shooter->GetAwesomeShotMaxTiming() : 0.0f;
    const ShotRingScales scales{_maxScale, _missBoundaryScale, _awesomeScaleMaxLowestStat,
                                _awesomeScaleMaxHighestStat};
    _scale = ShotRingScale(scales, _shotStat, common, awesome, normalizedProgress);
    if (Transform* ring = _circleRendererObject.Get()) {
        const glm::vec3 current = ring->LocalScale();
        // Only x and z follow the charge; the ring keeps its own y scale.
        ring->SetLocalScale({_scale, current.y, _scale});
    }
}

// ---------------------------------------------------------------------------------------------- variants

void VFXShotChargeComponent::EnableChargingGreenFX(bool enable) {
    if (SceneObject* green = _greenFXContainer.Get())
        green->SetActive(enable);
    if (SceneObject* yellow = _yellowFXContainer.Get())
        yellow->SetActive(!enable);
}

bool VFXShotChargeComponent::IsInGreenState() const {
    const SceneObject* green = _greenFXContainer.Get();
    return green != nullptr && green->IsActiveSelf();
}

// OnDisable calls this with 1, so a scale set during one charge does not carry over to the next
// activation.
void VFXShotChargeComponent::SetScale(glm::vec3 scale) {
    for (const Ref<SceneObject>& child : _greenChildObjects)
        if (SceneObject* object = child.Get())
            object->GetTransform().SetLocalScale(scale);
}

}  // namespace orvo
