/*
 * Drives a pooled ring effect and a body overlay from a footballer's charge time, or the ring
 * alone from the progress of an incoming pass. A start method binds the player, his timing windows
 * and the charge data, then OnRenderUpdate is called each frame to move the effects on. It stops
 * everything itself once the player no longer charges a shot, but the receiving mode runs until
 * OnShotFired, StopVFX or a new start ends it. The ring belongs to a pool that can reclaim it at
 * any time, so it is tracked by reference and spawn generation together.
 */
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

namespace {
float Clamp01(float v) {
    // std::clamp would pass a NaN through, so a value that is not finite becomes 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

ShotChargeData MakeShotChargeData(const MPSoccerPlayer& player, const IShotChargeShooter* windows) {
    const ArchetypeStats& archetype = player.ArchetypeStats();
    ShotChargeData data;
    data.SoccerPlayer = windows;
    data.TotalChargeTime = archetype.ShootTotalChargeTime;
    data.ChargeCurve = archetype.ShootChargeCurve;
    return data;
}

// Reads through the reference on each call, so once the player is cleared or gone the window is 0
// instead of a stale value.
float VFXShotChargeController::Windows::GetCommonShotMaxTiming() const {
    const MPSoccerPlayer* shooter = player.Get();
    return shooter != nullptr ? shooter->GetCommonShotMaxTiming() : 0.0f;
}

float VFXShotChargeController::Windows::GetAwesomeShotMaxTiming() const {
    const MPSoccerPlayer* shooter = player.Get();
    return shooter != nullptr ? shooter->GetAwesomeShotMaxTiming() : 0.0f;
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
    _windows.player = _soccerPlayer;
    // The charge data receives the address of _windows, which reads its player on demand, so
    // _windows.player is set first.
    _shotChargeData = MakeShotChargeData(player, &_windows);
    _visuals = nullptr;
    _isLocalPlayer = false;
    // Without a runner _visuals stays null, which turns every overlay call below into a no-op.
    if (MPSoccerPlayerVisuals* visuals = player.GetSceneObject().GetComponent<MPSoccerPlayerVisuals>();
        visuals != nullptr && player.Runner() != nullptr) {
        _isLocalPlayer = player.IsOnLocalHumanTeam();
        _visuals = Ref<MPSoccerPlayerVisuals>(visuals);
    }
    ClearOverlay();
    if (FXManager* effects = FXManager::Instance().Get()) {
        // The lifetime is set for the effect key, not for one instance, so it has to be in place
        // before PlayRing spawns the ring.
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
    // The reference alone cannot tell this spawn from a later reuse of the same component;
    // RemoveRing compares this number before touching the ring.
    _ringGeneration = ring.SpawnGeneration();
    FXShotInitialController* scaler = ring.GetSceneObject().GetComponent<FXShotInitialController>();
    _shotChargeInitialController = Ref<FXShotInitialController>(scaler);
    // An effect without the scaler component still plays, just without being resized. With one,
    // the scale for zero charge is applied at once instead of at the next OnRenderUpdate.
    if (scaler != nullptr) {
        scaler->InitializeShot(_shotChargeData, player.Stats().Shot());
        scaler->UpdateChargeNormalized(scaler->GetNormalizedProgress(0));
    }
}

void VFXShotChargeController::StartRecevingPassChargeVFX(MPSoccerPlayer* player, const IReadOnlySoccerBall* ball) {
    if (player == nullptr || ball == nullptr)
        return;
    // Must come first: it clears the receiving mode and the pass times that are filled in below.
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
        // A 1 second pass with a 0.2 second round trip becomes 0.9 seconds; with a 1.6 second
        // round trip the cut of 0.8 is capped at half, leaving 0.5.
        _totalPassTime = _receiveDurationFallback = CompensatedPassTime(_totalPassTime, rtt, true,
                                                                      _maxLatencyCompensationFraction);
    }
    // StartChargeVFX has normally played the ring already, so this is a second attempt only when
    // none exists. Otherwise the existing ring is set back to the start of the pass.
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
    // With a start time of 10, a duration of 0.8 and a current time of 10.2 the progress is 0.25.
    // If the pass carries no usable start or duration, progress is measured from when receiving
    // began here.
    if (_totalPassTime > 0 && _passStartedTimestamp > 0)
        return Clamp01((now - _passStartedTimestamp) / _totalPassTime);
    // The tiny duration avoids dividing by zero and closes the ring almost at once.
    const float duration = _receiveDurationFallback > 0 ? _receiveDurationFallback : 0.001f;
    return Clamp01((now - _receiveStartSimTime) / duration);
}

void VFXShotChargeController::OnRenderUpdate() {
    MPSoccerPlayer* player = _soccerPlayer.Get();
    if (player == nullptr)
        return;
    // This branch returns before the shooting checks, because a footballer waiting for a pass is
    // not charging a shot and would be stopped by them.
    if (_receivingPassMode) {
        AllowOverlay(false);
        if (FXShotInitialController* ring = Ring())
            ring->UpdateChargeNormalized(ReceiveProgress());
        ClearOverlay();
        return;
    }
    // StopVFX drops the player, so later frames return at the top until a start method is called
    // again.
    if (!player->CanShoot() || player->ChargingActionName() != InputActionName::Shoot)
        return StopVFX();
    AllowOverlay(true);
    float chargeTime = player->ChargingTime();
    // The shooter's own client reads its charge from the input it sends, not the host's echo of it.
    const NetworkRunner* runner = player->Runner();
    // If no input can be read, the charge time taken above stays in use.
    if (runner != nullptr && !runner->LocalPlayer().IsNone() && player->IsOwnedByLocalUser()) {
        if (const PlayerInputData* input = player->ReadableInputData()) {
            if (input->ActionName != InputActionName::Shoot ||
                (input->ActionState != InputActionState::StartCharge &&
                 input->ActionState != InputActionState::Charging))
                return StopVFX();
            chargeTime = input->ActionData.Time;
        }
    }
    // The overlay compares normalized progress with the windows, while the ring is given the raw
    // charge time.
    const float progress = _shotChargeData.NormalizedProgress(chargeTime);
    if (FXShotInitialController* ring = Ring())
        ring->UpdateCharge(chargeTime);
    UpdateOverlay(progress);
}

void VFXShotChargeController::UpdateOverlay(float progress) {
    const MPSoccerPlayer* player = _soccerPlayer.Get();
    if (_visuals.Get() == nullptr || player == nullptr)
        return;
    // Both limits count as inside the window. With limits of 0.6 and 0.8, progress 0.7 gives blue
    // on the local team and red on any other footballer; 0.9 gives red on the local team and
    // nothing on the others.
    const bool before = progress < player->GetCommonShotMaxTiming();
    const bool after = progress > player->GetAwesomeShotMaxTiming();
    OverlayColor colour = OverlayColor::None;
    if (_isLocalPlayer)
        colour = before ? OverlayColor::None : after ? OverlayColor::Red : OverlayColor::Blue;
    else
        colour = !before && !after ? OverlayColor::Red : OverlayColor::None;
    // Past this point the colour has changed, so the overlay is set and an overcharged ring
    // removed only on the transition, not every frame.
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
    // Reset even when the visuals are gone, so the next UpdateOverlay does not take an old colour
    // for the current one.
    _currentOverlay = OverlayColor::None;
}

void VFXShotChargeController::RemoveRing() {
    VFXComponent* ring = _shotChargeInitialVFX.Get();
    const std::uint64_t generation = _ringGeneration;
    // The fields are cleared before the early returns, so every path leaves the controller without
    // a ring and a second call does nothing.
    _shotChargeInitialVFX = nullptr;
    _shotChargeInitialController = nullptr;
    _ringGeneration = 0;
    if (ring == nullptr || ring->SpawnGeneration() != generation)
        return;  // gone, or already handed to another footballer by the pool
    FXManager* effects = FXManager::Instance().Get();
    if (effects != nullptr) {
        // The generation can still match after the pool has taken the ring back, so the list of
        // effects in use is checked as well; releasing it again would return it twice.
        const std::vector<VFXComponent*> live = effects->InUse(FXKey::GameplayShootInitial);
        if (std::find(live.begin(), live.end(), ring) == live.end())
            return;  // its particles ran out and the pool took it back
    }
    // The ring is switched off and its scale restored before release, so its next user does not
    // inherit the shrunken size.
    ring->GetSceneObject().SetActive(false);
    ring->GetTransform().SetLocalScale(glm::vec3(1));
    if (effects != nullptr)
        effects->ReleaseVFXComponent(ring);
}

// Zeros also matter to ReceiveProgress, which uses the pass's own times only when both are above
// 0.
void VFXShotChargeController::ResetPassTiming() {
    _passStartedTimestamp = 0;
    _totalPassTime = 0;
    _receiveStartSimTime = 0;
    _receiveDurationFallback = 0;
}

// Keeps the player bound, so IsRunning stays true and the next OnRenderUpdate decides whether to
// stop.
void VFXShotChargeController::OnShotFired() {
    AllowOverlay(false);
    ClearOverlay();
    RemoveRing();
    _receivingPassMode = false;
    ResetPassTiming();
}

void VFXShotChargeController::StopVFX() {
    // Has to run before the references are dropped, since clearing the overlay needs _visuals.
    OnShotFired();
    _soccerPlayer = nullptr;
    _visuals = nullptr;
    _windows.player = nullptr;
    _shotChargeData = ShotChargeData();
}

}  // namespace orvo
