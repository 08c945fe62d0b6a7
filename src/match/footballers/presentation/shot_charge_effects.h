// What a charging shot looks like on each client: the shrinking ring under a footballer of the local
// person's team (the GameplayShootInitial effect), which also times a first-time shot while a pass comes
// in, and the colour over the footballer's body while his charge is in (or past) the awesome window.
// Pure presentation: nothing here changes the match.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/curve.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/footballers/presentation/shot_charge_timing.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo {

class IReadOnlySoccerBall;
class MPSoccerPlayer;
class SceneObject;
class VFXComponent;

/// The charge curve of one shooter.
struct ShotChargeData {
    const MPSoccerPlayer* SoccerPlayer = nullptr;
    float TotalChargeTime = 0;  // seconds
    AnimationCurve ChargeCurve;

    ShotChargeData() = default;
    explicit ShotChargeData(const MPSoccerPlayer& player);
    /// clamp01(ChargeCurve(chargeTime / TotalChargeTime)); 0 for a total charge time not above 0.
    float NormalizedProgress(float chargeTime) const;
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

/// Runs both effects for one footballer; the shot build-up state and the receiving-pass state each own one.
class VFXShotChargeController {
public:
    VFXShotChargeController() = default;
    VFXShotChargeController(const VFXShotChargeController&) = delete;
    VFXShotChargeController& operator=(const VFXShotChargeController&) = delete;
    ~VFXShotChargeController() { RemoveRing(); }

    void StartChargeVFX(MPSoccerPlayer& player);
    void StartRecevingPassChargeVFX(MPSoccerPlayer* player, const IReadOnlySoccerBall* ball);
    void OnRenderUpdate();
    void OnShotFired();
    void StopVFX();
    void ResetPassTiming();

    bool IsRunning() const { return _soccerPlayer.Get() != nullptr; }
    bool IsReceivingPass() const { return _receivingPassMode; }
    OverlayColor CurrentOverlay() const { return _currentOverlay; }
    /// The ring's scaler while a ring plays, else null.
    FXShotInitialController* Ring() const;
    /// The pass duration the ring follows (shortened for the local owner's round trip).
    float TotalPassTime() const { return _totalPassTime; }
    /// 0..1 through the incoming pass, as the ring shows it.
    float ReceiveProgress() const;

    /// The largest share of the pass's flight the round trip takes off.
    static constexpr float _maxLatencyCompensationFraction = 0.5f;

private:
    void PlayRing(MPSoccerPlayer& player);
    void RemoveRing();
    void ClearOverlay();
    void UpdateOverlay(float progress);
    void AllowOverlay(bool allow);
    float SimulationTime() const;

    Ref<MPSoccerPlayer> _soccerPlayer;
    ShotChargeData _shotChargeData;
    bool _isLocalPlayer = false;
    Ref<MPSoccerPlayerVisuals> _visuals;
    OverlayColor _currentOverlay = OverlayColor::None;
    Ref<VFXComponent> _shotChargeInitialVFX;
    std::uint64_t _ringGeneration = 0;  // the ring's spawn: the pool may have handed it on since
    Ref<FXShotInitialController> _shotChargeInitialController;
    bool _receivingPassMode = false;
    float _passStartedTimestamp = 0;
    float _totalPassTime = 0;
    float _receiveStartSimTime = 0;
    float _receiveDurationFallback = 0;
};

}  // namespace orvo
