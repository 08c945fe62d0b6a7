#include "match/footballers/presentation/shot_charge_effects.h"

#include <algorithm>
#include <cmath>

#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/render/particles/particle_system.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/archetype_stats.h"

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
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

// ---------------------------------------------------------------------------------------------- the curve

ShotChargeData::ShotChargeData(const MPSoccerPlayer& player) : SoccerPlayer(&player) {
    const ArchetypeStats& archetype = player.ArchetypeStats();
    TotalChargeTime = archetype.ShootTotalChargeTime;
    ChargeCurve = archetype.ShootChargeCurve;
}

float ShotChargeData::NormalizedProgress(float chargeTime) const {
    return NormalizedChargeProgress(ChargeCurve, chargeTime, TotalChargeTime);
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
    const MPSoccerPlayer* shooter = _shotChargeData.SoccerPlayer;
    const float common = shooter != nullptr ? shooter->GetCommonShotMaxTiming() : 0.0f;
    const float awesome = shooter != nullptr ? shooter->GetAwesomeShotMaxTiming() : 0.0f;
    const ShotRingScales scales{_maxScale, _missBoundaryScale, _awesomeScaleMaxLowestStat,
                                _awesomeScaleMaxHighestStat};
    _scale = ShotRingScale(scales, _shotStat, common, awesome, normalizedProgress);
    if (Transform* ring = _circleRendererObject.Get()) {
        const glm::vec3 current = ring->LocalScale();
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

void VFXShotChargeComponent::SetScale(glm::vec3 scale) {
    for (const Ref<SceneObject>& child : _greenChildObjects)
        if (SceneObject* object = child.Get())
            object->GetTransform().SetLocalScale(scale);
}

// ---------------------------------------------------------------------------------------------- controller

FXShotInitialController* VFXShotChargeController::Ring() const {
    return _shotChargeInitialController.Get();
}

float VFXShotChargeController::SimulationTime() const {
    const MPSoccerPlayer* player = _soccerPlayer.Get();
    const NetworkRunner* runner = player != nullptr ? player->Runner() : nullptr;
    return runner != nullptr ? runner->SimulationTime() : 0.0f;
}

void VFXShotChargeController::StartChargeVFX(MPSoccerPlayer& player) {
    RemoveRing();  // a start over a start that never stopped keeps no second ring
    _soccerPlayer = Ref<MPSoccerPlayer>(&player);
    _shotChargeData = ShotChargeData(player);
    _visuals = nullptr;
    _isLocalPlayer = false;
    if (MPSoccerPlayerVisuals* visuals = player.GetSceneObject().GetComponent<MPSoccerPlayerVisuals>();
        visuals != nullptr && player.Runner() != nullptr) {
        _isLocalPlayer = player.IsOnLocalHumanTeam();
        _visuals = Ref<MPSoccerPlayerVisuals>(visuals);
    }
    ClearOverlay();
    if (FXManager* effects = FXManager::Instance().Get()) {
        effects->SetVfxBlackboardParameters(FXKey::GameplayShootInitial,
                                            {{kParticleLifetimeParameter, _shotChargeData.TotalChargeTime}});
    }
    if (player.Runner() != nullptr && player.IsOnLocalHumanTeam())
        PlayRing(player);
    _receivingPassMode = false;
    ResetPassTiming();
}

void VFXShotChargeController::PlayRing(MPSoccerPlayer& player) {
    FXManager* effects = FXManager::Instance().Get();
    if (effects == nullptr || !effects->IsLoaded(FXKey::GameplayShootInitial))
        return;  // a peer without its effects shows the charge on the overlay alone
    // Under his feet: the container the template names, or the footballer himself without one.
    Transform* anchor = player.BottomVFXContainer();
    if (anchor == nullptr) {
        SceneObject* container = player.GetSceneObject().FindChild("BottomVFXContainer");
        anchor = container != nullptr ? &container->GetTransform() : &player.GetTransform();
    }
    VFXComponent& ring = effects->PlayVfx(FXKey::GameplayShootInitial, anchor);
    _shotChargeInitialVFX = Ref<VFXComponent>(&ring);
    _ringGeneration = ring.SpawnGeneration();
    FXShotInitialController* scaler = ring.GetSceneObject().GetComponent<FXShotInitialController>();
    _shotChargeInitialController = Ref<FXShotInitialController>(scaler);
    if (scaler != nullptr) {
        scaler->InitializeShot(_shotChargeData, player.Stats().Shot());
        scaler->UpdateChargeNormalized(scaler->GetNormalizedProgress(0));
    }
}

void VFXShotChargeController::StartRecevingPassChargeVFX(MPSoccerPlayer* player, const IReadOnlySoccerBall* ball) {
    if (player == nullptr || ball == nullptr)
        return;
    StartChargeVFX(*player);
    AllowOverlay(false);
    ClearOverlay();
    _receivingPassMode = true;
    _receiveStartSimTime = SimulationTime();
    const MPPassData& pass = ball->PassData();
    _totalPassTime = _receiveDurationFallback = pass.TotalPassTime;
    _passStartedTimestamp = pass.PassStartedTimestamp;
    // The local owner sees the ball arrive half a round trip late: his ring closes that much early, but
    // never before half the flight.
    if (const NetworkRunner* runner = player->Runner(); runner != nullptr && player->IsOwnedByLocalUser()) {
        const float rtt = static_cast<float>(runner->GetPlayerRtt(runner->LocalPlayer()));
        _totalPassTime = _receiveDurationFallback = CompensatedPassTime(_totalPassTime, rtt, true,
                                                                      _maxLatencyCompensationFraction);
    }
    if (_shotChargeInitialVFX.Get() == nullptr && player->Runner() != nullptr && player->IsOnLocalHumanTeam()) {
        PlayRing(*player);
    } else if (FXShotInitialController* ring = Ring()) {
        ring->UpdateChargeNormalized(0);
    }
}

float VFXShotChargeController::ReceiveProgress() const {
    if (_soccerPlayer.Get() == nullptr)
        return 0;
    const float now = SimulationTime();
    if (_totalPassTime > 0 && _passStartedTimestamp > 0)
        return Clamp01((now - _passStartedTimestamp) / _totalPassTime);
    const float duration = _receiveDurationFallback > 0 ? _receiveDurationFallback : 0.001f;
    return Clamp01((now - _receiveStartSimTime) / duration);
}

void VFXShotChargeController::OnRenderUpdate() {
    MPSoccerPlayer* player = _soccerPlayer.Get();
    if (player == nullptr)
        return;
    if (_receivingPassMode) {
        AllowOverlay(false);
        if (FXShotInitialController* ring = Ring())
            ring->UpdateChargeNormalized(ReceiveProgress());
        ClearOverlay();
        return;
    }
    if (!player->CanShoot() || player->ChargingActionName() != InputActionName::Shoot)
        return StopVFX();
    AllowOverlay(true);
    float chargeTime = player->ChargingTime();
    // The shooter's own client reads its charge from the input it sends, not the host's echo of it.
    const NetworkRunner* runner = player->Runner();
    if (runner != nullptr && !runner->LocalPlayer().IsNone() && player->IsOwnedByLocalUser()) {
        if (const PlayerInputData* input = player->ReadableInputData()) {
            if (input->ActionName != InputActionName::Shoot ||
                (input->ActionState != InputActionState::StartCharge &&
                 input->ActionState != InputActionState::Charging))
                return StopVFX();
            chargeTime = input->ActionData.Time;
        }
    }
    const float progress = _shotChargeData.NormalizedProgress(chargeTime);
    if (FXShotInitialController* ring = Ring())
        ring->UpdateCharge(chargeTime);
    UpdateOverlay(progress);
}

void VFXShotChargeController::UpdateOverlay(float progress) {
    const MPSoccerPlayer* player = _soccerPlayer.Get();
    if (_visuals.Get() == nullptr || player == nullptr)
        return;
    const bool before = progress < player->GetCommonShotMaxTiming();
    const bool after = progress > player->GetAwesomeShotMaxTiming();
    OverlayColor colour = OverlayColor::None;
    if (_isLocalPlayer)
        colour = before ? OverlayColor::None : after ? OverlayColor::Red : OverlayColor::Blue;
    else
        colour = !before && !after ? OverlayColor::Red : OverlayColor::None;
    if (colour == _currentOverlay)
        return;
    if (_isLocalPlayer && colour == OverlayColor::Red)
        RemoveRing();  // overcharged: the ring has nothing left to time
    _visuals->SetOverlay(colour);
    _currentOverlay = colour;
}

void VFXShotChargeController::AllowOverlay(bool allow) {
    if (MPSoccerPlayerVisuals* visuals = _visuals.Get())
        visuals->SetAllowShotChargeOverlay(allow);
}

void VFXShotChargeController::ClearOverlay() {
    if (MPSoccerPlayerVisuals* visuals = _visuals.Get(); visuals != nullptr && _currentOverlay != OverlayColor::None)
        visuals->SetOverlay(OverlayColor::None);
    _currentOverlay = OverlayColor::None;
}

void VFXShotChargeController::RemoveRing() {
    VFXComponent* ring = _shotChargeInitialVFX.Get();
    const std::uint64_t generation = _ringGeneration;
    _shotChargeInitialVFX = nullptr;
    _shotChargeInitialController = nullptr;
    _ringGeneration = 0;
    if (ring == nullptr || ring->SpawnGeneration() != generation)
        return;  // gone, or already handed to another footballer by the pool
    FXManager* effects = FXManager::Instance().Get();
    if (effects != nullptr) {
        const std::vector<VFXComponent*> live = effects->InUse(FXKey::GameplayShootInitial);
        if (std::find(live.begin(), live.end(), ring) == live.end())
            return;  // its particles ran out and the pool took it back
    }
    ring->GetSceneObject().SetActive(false);
    ring->GetTransform().SetLocalScale(glm::vec3(1));
    if (effects != nullptr)
        effects->ReleaseVFXComponent(ring);
}

void VFXShotChargeController::ResetPassTiming() {
    _passStartedTimestamp = 0;
    _totalPassTime = 0;
    _receiveStartSimTime = 0;
    _receiveDurationFallback = 0;
}

void VFXShotChargeController::OnShotFired() {
    AllowOverlay(false);
    ClearOverlay();
    RemoveRing();
    _receivingPassMode = false;
    ResetPassTiming();
}

void VFXShotChargeController::StopVFX() {
    OnShotFired();
    _soccerPlayer = nullptr;
    _visuals = nullptr;
    _shotChargeData = ShotChargeData();
}

}  // namespace orvo
