/*
 * Records shot starts and ends on the host and turns the records a peer picks up into visuals.
 * FixedUpdateNetwork compares the ball's state with a flag and calls Trigger, which writes the
 * networked type and time; Render takes a new stamp once and runs the start or the completion
 * effect. The start step stores the shot's quality, destination and side, and the completion step
 * relies on that stored quality to choose the impact.
 */
#include "match/ball/presentation/ball_shot_fx.h"

#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/net/network_runner.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/scene/transform.h"
#include "match/ball/presentation/effect_trigger.h"
#include "match/core/shared/match_records.h"

namespace orvo {

ORVO_REGISTER(ShotQualityToTrailWidthConfig) {
    type.Field("ShotQuality", &ShotQualityToTrailWidthConfig::ShotQuality)
        .Field("TrailWidth", &ShotQualityToTrailWidthConfig::TrailWidth);
}

ORVO_REGISTER(BallShotFX) {
    type.Field("_triggerTimestamp", &BallShotFX::_triggerTimestamp)
        .Field("_triggerType", &BallShotFX::_triggerType)
        .Field("ShotQualityToTrailWidthConfigs", &BallShotFX::ShotQualityToTrailWidthConfigs);
}

std::optional<FXKey> BallShotFX::TrailFor(ShotTimingQuality quality, bool localTeam) {
    if (quality != ShotTimingQuality::Awesome)
        return std::nullopt;
    return localTeam ? FXKey::ShotVariation_Blue : FXKey::ShotVariation_Red;
}

FXKey BallShotFX::DamageFor(ShotTimingQuality quality) {
    switch (quality) {
        case ShotTimingQuality::Common:
            return FXKey::ShotDamage_Medium;
        case ShotTimingQuality::Awesome:
            return FXKey::ShotDamage_Strong;
        default:
            return FXKey::ShotDamage_Weak;
    }
}

// The first matching entry wins, so a duplicate quality further down the list has no effect;
// without a match the multiplier is 1.
float BallShotFX::GetTrailWidthMultiplierFromShotQuality() const {
    for (const ShotQualityToTrailWidthConfig& config : ShotQualityToTrailWidthConfigs)
        if (config.ShotQuality == _shotQuality)
            return config.TrailWidth;
    return 1;
}

bool BallShotFX::ShouldPlayShotDamageVFX() const {
    if (_shotQuality == ShotTimingQuality::Miss || _ball == nullptr)
        return false;
    // The state is read when the effect plays, not when the record was made: Idle or Possessed
    // counts as a stopped shot, and any other state shows no impact.
    BallState state = _ball->GetState();
    return state == BallState::Idle || state == BallState::Possessed;
}

void BallShotFX::Trigger(ShotTriggerType type) {
    _triggerType = type;
    _triggerTimestamp = Runner()->SimulationTime();
}

void BallShotFX::OnShotStarted() {
    Trigger(ShotTriggerType::ShotStart);
    _isShotActive = true;
}

void BallShotFX::OnShotComplete() {
    Trigger(ShotTriggerType::ShotComplete);
}

void BallShotFX::FixedUpdateNetwork() {
    if (!HasStateAuthority() || _ball == nullptr)
        return;
    bool inShot = _ball->GetState() == BallState::Shot;
    // At most one record is written per tick: a start when the ball is in Shot and none is active,
    // an end when one is active and the ball has left Shot.
    if (!_isShotActive) {
        if (inShot)
            OnShotStarted();
        return;
    }
    if (!inShot) {
        OnShotComplete();
        _isShotActive = false;
    }
}

void BallShotFX::Render() {
    if (!TakeNewTrigger(Runner(), _triggerTimestamp.Get(), _lastTriggerTimestamp))
        return;
    ShotTriggerType type = _triggerType.Get();
    if (type == ShotTriggerType::ShotStart)
        ShotStartFX();
    else if (type == ShotTriggerType::ShotComplete)
        ShotCompleteFX();
}

void BallShotFX::ShotStartFX() {
    ShotData shot;
    if (_ball != nullptr && _ball->TryGetShotInfo(shot)) {
        if (!shot.UseDefaultShotFX) {
            _isShotActive = false;
            return;
        }
        _shotDestination = shot.shotDestination;
        _shotQuality = shot.ShotQuality;
        _shotIsOnLocalTeam = shot.Player != nullptr && isOnLocalTeam && isOnLocalTeam(*shot.Player);
    }
    // A second start record before a completion must not put another trail on top of the first.
    if (_trailShown)
        return;
    std::optional<FXKey> key = GetTrailVFXFromShotQuality();
    if (!key)
        return;
    _trailShown = true;
    ++_trailsShown;
    Ref<FXManager> effects = FXManager::Instance();
    if (!effects)
        return;
    VFXComponent& trail = effects->PlayVfx(*key, &GetSceneObject().GetTransform());
    glm::vec3 towards = _shotDestination - GetSceneObject().GetTransform().Position();
    // LookRotation needs a direction, so with the ball already at the destination no override is
    // set.
    if (glm::length(towards) > 1e-5f)
        trail.SetGlobalRotationOverride(LookRotation(towards));
    trail.SetTrailRendererWidthMultiplier(GetTrailWidthMultiplierFromShotQuality());
    _ballTrailVFX = &trail;
}

void BallShotFX::ShotCompleteFX() {
    Ref<FXManager> effects = FXManager::Instance();
    // The trail goes before the impact test, so a shot that earns no impact loses its trail as
    // well; clearing both fields lets the next shot draw a new one.
    if (effects && _ballTrailVFX != nullptr)
        effects->ReleaseVFXComponent(_ballTrailVFX);
    _ballTrailVFX = nullptr;
    _trailShown = false;
    if (!ShouldPlayShotDamageVFX())
        return;
    FXKey key = GetShotDamageVFXFromShotQuality();
    ++_impactsShown;
    _lastImpact = key;
    if (effects)
        effects->PlayVfx(key, _ball->Position());
}

}  // namespace orvo
