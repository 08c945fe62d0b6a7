// What a charging shot looks like on each client: the shrinking ring under a footballer of the local
// person's team (the GameplayShootInitial effect), which also times a first-time shot while a pass comes
// in, and the colour over the footballer's body while his charge is in (or past) the awesome window.
// Pure presentation: nothing here changes the match.
#pragma once
#include <cstdint>

#include "engine/core/ref.h"
#include "match/footballers/presentation/shot_charge_timing.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo {

class IReadOnlySoccerBall;
class MPSoccerPlayer;
class VFXComponent;

/// The charge curve of `player`'s archetype, his windows read from him while `windows` lives.
ShotChargeData MakeShotChargeData(const MPSoccerPlayer& player, const IShotChargeShooter* windows);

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

    /// The shown footballer's windows, as the ring reads them.
    struct Windows final : IShotChargeShooter {
        Ref<MPSoccerPlayer> player;
        float GetCommonShotMaxTiming() const override;
        float GetAwesomeShotMaxTiming() const override;
    };

    Ref<MPSoccerPlayer> _soccerPlayer;
    Windows _windows;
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
