// The ring a charging shot shows under the shooter (the GameplayShootInitial effect): the charge curve's
// progress, the ring's scale through the shooter's windows and the scene component that scales it, and the
// green and yellow variants of a charge effect.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/curve.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class SceneObject;

/// clamp01(curve(chargeTime / totalChargeTime)); 0 when the total charge time is not above 0 (or not a
/// number), never a division by zero.
float NormalizedChargeProgress(const AnimationCurve& curve, float chargeTime, float totalChargeTime);

struct ShotRingScales {
    float maxScale = 1.0f;           // at progress 0
    float missBoundaryScale = 0.32f;  // at the end of the awesome window and beyond
    float awesomeScaleMaxLowestStat = 0.45f;
    float awesomeScaleMaxHighestStat = 0.57f;
};

/// The ring's scale at `progress` for a shooter of `shootingStat` (0..1) whose common window ends at
/// `commonMax` and awesome window at `awesomeMax`.
float ShotRingScale(const ShotRingScales& scales, float shootingStat, float commonMax, float awesomeMax,
                    float progress);

/// The ends of a shooter's windows, in normalised charge.
class IShotChargeShooter {
public:
    virtual ~IShotChargeShooter() = default;
    virtual float GetCommonShotMaxTiming() const = 0;
    virtual float GetAwesomeShotMaxTiming() const = 0;
};

/// The charge curve of one shooter.
struct ShotChargeData {
    const IShotChargeShooter* SoccerPlayer = nullptr;
    float TotalChargeTime = 0;  // seconds
    AnimationCurve ChargeCurve;

    /// clamp01(ChargeCurve(chargeTime / TotalChargeTime)); 0 for a total charge time not above 0.
    float NormalizedProgress(float chargeTime) const {
        return NormalizedChargeProgress(ChargeCurve, chargeTime, TotalChargeTime);
    }
};

/// Scales the ring of the GameplayShootInitial effect through the shooter's windows.
class FXShotInitialController : public Behaviour {
public:
    void InitializeShot(const ShotChargeData& data, float shotStatPercentage);
    float GetNormalizedProgress(float chargeTime) const { return _shotChargeData.NormalizedProgress(chargeTime); }
    void UpdateCharge(float chargeTime) { UpdateChargeNormalized(GetNormalizedProgress(chargeTime)); }
    void UpdateChargeNormalized(float normalizedProgress);
    /// The x and z scale the ring was last given.
    float Scale() const { return _scale; }
    float AwesomeScaleMax() const { return _awesomeScaleMax; }

    Ref<Transform> _circleRendererObject;
    float _maxScale = 1.0f;
    float _missBoundaryScale = 0.32f;
    float _awesomeScaleMaxLowestStat = 0.45f;
    float _awesomeScaleMaxHighestStat = 0.57f;

private:
    ShotChargeData _shotChargeData;
    float _awesomeScaleMax = 0.45f;
    float _shotStat = 0;
    float _scale = 1;

    ORVO_TYPE(FXShotInitialController, Behaviour);
};

/// The green and yellow variants of a charge effect, for the effect's own set-up.
class VFXShotChargeComponent : public Behaviour {
public:
    void EnableChargingGreenFX(bool enable);
    bool IsInGreenState() const;
    void SetScale(glm::vec3 scale);

    Ref<SceneObject> _greenFXContainer;
    Ref<SceneObject> _yellowFXContainer;
    std::vector<Ref<SceneObject>> _greenChildObjects;

protected:
    void OnDisable() override { SetScale(glm::vec3(1)); }

    ORVO_TYPE(VFXShotChargeComponent, Behaviour);
};

}  // namespace orvo
