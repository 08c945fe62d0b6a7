// The through ball's and the tornado's effects: both follow positions the host moves every tick.
#include "assets/vfx/vfx_component.h"
#include "engine/net/network_runner.h"
#include "engine/render/components/line_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/abilities/ability_effects.h"

namespace orvo {

// Plays the visuals and sounds of two abilities from networked state. The authority writes
// positions, radii or an object id, then raises a trigger; on each rendering peer
// AbilityFX::Render calls PlayTrigger, which starts or releases the effects for that trigger. Each
// class then goes on in its own Render, moving what is still live towards the current networked or
// ball positions. Parameters have to be written before the trigger is raised, because PlayTrigger
// reads them when it runs.
ORVO_REGISTER(ThroughBallFX) {
    type.Field("_triggerType", &ThroughBallFX::_triggerType)
        .Field("_passTargetPosition", &ThroughBallFX::_passTargetPosition)
        .Field("_passDestination", &ThroughBallFX::_passDestination)
        .Field("_throughballAudio", &ThroughBallFX::_throughballAudio);
}

// Raises no trigger, so it can be called repeatedly during a charge: Render picks up the new
// positions and nothing is played again.
void ThroughBallFX::OnChargeUpdate(glm::vec3 targetPosition, glm::vec3 destination) {
    if (!HasStateAuthority())
        return;
    _passTargetPosition = targetPosition;
    _passDestination = destination;
}

void ThroughBallFX::OnChargeStarted(glm::vec3 targetPosition, glm::vec3 destination) {
    OnChargeUpdate(targetPosition, destination);
    Raise(ThroughBallTriggerType::ChargeStarted);
}

void ThroughBallFX::OnBallKicked(glm::vec3 targetPosition, glm::vec3 destination) {
    OnChargeUpdate(targetPosition, destination);
    Raise(ThroughBallTriggerType::BallKicked);
}

// A peer plays only the latest trigger, so it may see BallKicked without ever having played
// ChargeStarted. Each case therefore has to cope with slots that were never filled.
void ThroughBallFX::PlayTrigger() {
    switch (_triggerType.Get()) {
        case ThroughBallTriggerType::ChargeStarted:
            // The slot is filled by hand because Store takes a parent transform, while this marker
            // stands at a world position. The check keeps a second ChargeStarted from overwriting
            // a live marker, which could then no longer be released.
            if (!_chargingVFX) {
                _chargingVFX.effect = PlayAt(FXKey::Throughball_EndPointGreenMarker, _passDestination.Get());
                _chargingVFX.live = true;
                _chargingLine =
                    _chargingVFX.effect
                        ? Ref<LineRenderer>(
                              _chargingVFX.effect->GetSceneObject().GetComponentInChildren<LineRenderer>())
                        : Ref<LineRenderer>();
            }
            PlayAbilityActivatedFX();
            break;
        case ThroughBallTriggerType::ChargeCancelled:
            // The line reference can stay as it is: Render returns early while the slot is empty,
            // and the next marker assigns it anew.
            Release(_chargingVFX);
            _linePoints.clear();
            ReleaseClientInputVFX();
            break;
        case ThroughBallTriggerType::BallKicked: {
            // Taken once at the kick and shared by the impact and the trail. The charging marker
            // is not released here, so it stays at the destination during the flight.
            const glm::quat facing = LookFromBallTo(_passDestination.Get());
            PlayAt(FXKey::Throughball_KickImpact, BallPosition(), facing);
            Store(_ballTrailVFX, FXKey::Throughball_BallTrail, BallTransform(), std::nullopt, facing);
            PlaySound(_throughballAudio);
            break;
        }
        case ThroughBallTriggerType::ThroughBallComplete:
            // A kicked pass goes through no cancel, so the marker, its line and the activation
            // effect are released here as well.
            Release(_chargingVFX);
            _linePoints.clear();
            ReleaseClientInputVFX();
            PlayAt(FXKey::Throughball_EndImpact, BallPosition());
            Release(_ballTrailVFX);
            StopSound(_throughballAudio);
            break;
        default:
            break;
    }
}

void ThroughBallFX::Render() {
    // Runs first so that a ChargeStarted played in this call has already filled the slot, and the
    // marker and line are placed in the same frame.
    AbilityFX::Render();
    if (!_chargingVFX)
        return;
    // The marker and its line follow what the host updates while the input is held, and during the flight.
    _linePoints = {_passDestination.Get(), _passTargetPosition.Get()};
    if (_chargingVFX.effect)
        _chargingVFX.effect->GetTransform().SetPosition(_passDestination.Get());
    if (_chargingLine)
        _chargingLine->SetPositions(_linePoints);
}

// ---------------------------------------------------------------------------------------------- tornado

ORVO_REGISTER(TornadoRouletteFX) {
    type.Field("_triggerType", &TornadoRouletteFX::_triggerType)
        .Field("_stunRadius", &TornadoRouletteFX::_stunRadius)
        .Field("_collectionRadius", &TornadoRouletteFX::_collectionRadius)
        .Field("_tornadoObject", &TornadoRouletteFX::_tornadoObject)
        .Field("_tornadoAudioStart", &TornadoRouletteFX::_tornadoAudioStart)
        .Field("_tornadoAudioBallCollect", &TornadoRouletteFX::_tornadoAudioBallCollect)
        .Field("_tornadoAudioEnd", &TornadoRouletteFX::_tornadoAudioEnd);
}

void TornadoRouletteFX::OnTornadoActivated(float stunRadius, float collectionRadius) {
    if (!HasStateAuthority())
        return;
    _stunRadius = stunRadius;
    _collectionRadius = collectionRadius;
    Raise(TornadoRouletteTriggerType::Activated);
}

// The id is networked so that other peers can find the same object through TornadoObject. A failed
// spawn stores an invalid id, while an empty key returns early and leaves the earlier id in place.
NetworkObject* TornadoRouletteFX::SpawnTornadoObject(const std::string& prefabKey) {
    if (!HasStateAuthority() || prefabKey.empty())
        return nullptr;
    NetworkObject* object = Runner()->Spawn(NetworkPrefabRef::FromKey(prefabKey));
    _tornadoObject = object != nullptr ? object->Id() : NetworkId{};
    return object;
}

// Looks the object up by id on each call instead of keeping a pointer, so callers must be ready
// for null.
NetworkObject* TornadoRouletteFX::TornadoObject() const {
    const NetworkId id = _tornadoObject.Get();
    return id.IsValid() && Runner() != nullptr ? Runner()->FindObject(id) : nullptr;
}

// Falls back to this component's own transform, so the result is never null and Render can
// dereference it directly.
Transform* TornadoRouletteFX::TornadoTransform() const {
    NetworkObject* object = TornadoObject();
    return object != nullptr ? &object->GetTransform() : &GetTransform();
}

// Reached from PlayTrigger when the ball is already caught at activation, and otherwise from
// Render. Setting _ballCollected stops Render from calling it again, so the sound plays once per
// tornado.
void TornadoRouletteFX::PlayBallCollected() {
    Store(_ballTrail, FXKey::TornadoRoulette_BallTrail, BallTransform());
    const float indicator = TornadoScale() * _indicatorToTornadoRatio;
    Store(_indicatorVFX, FXKey::TornadoRoulette_Indicator, TornadoTransform(),
          glm::vec3(indicator, 1, indicator));
    _ballCollected = true;
    PlaySound(_tornadoAudioBallCollect);
}

void TornadoRouletteFX::PlayTrigger() {
    const float s = TornadoScale();
    switch (_triggerType.Get()) {
        case TornadoRouletteTriggerType::Activated: {
            _isActive = true;
            PlaySound(_tornadoAudioStart);
            Store(_tornadoVFX, FXKey::TornadoRoulette_Main, TornadoTransform(), glm::vec3(s, 1, s));
            // Scales the ground effect across x and z only: a collection radius twice the base
            // radius gives 2, so the scale is (2, 1, 2).
            const float area = _collectionRadius.Get() / _groundAreaBaseRadius;
            Store(_groundAreaVFX, FXKey::TornadoRoulette_GroundArea, TornadoTransform(),
                  glm::vec3(area, 1, area));
            // The ball may already be in the tornado when this peer plays the activation.
            // Otherwise the flag must be reset, since a true left from an earlier tornado would
            // keep Render from noticing the new collection. A missing ball counts as Idle.
            MPSoccerBall* ball = MPSoccerBall::Of(Runner());
            const BallState state = ball != nullptr ? ball->GetState() : BallState::Idle;
            if (state == BallState::TornadoCollect || state == BallState::TornadoSpin)
                PlayBallCollected();
            else
                _ballCollected = false;
            PlayAbilityActivatedFX();
            break;
        }
        case TornadoRouletteTriggerType::Deactivated:
            _isActive = false;
            // Played without a slot, since nothing has to release it later, and at the same scale
            // as the main effect it replaces.
            Play(FXKey::TornadoRoulette_Dissolve, TornadoTransform(), glm::vec3(s, 1, s));
            StopSound(_tornadoAudioStart);
            PlaySound(_tornadoAudioEnd);
            Release(_tornadoVFX);
            Release(_groundAreaVFX);
            // This slot and the indicator's are empty if the ball was never collected; Release
            // accepts that.
            Release(_ballTrail);
            Release(_indicatorVFX);
            ReleaseClientInputVFX();
            break;
        case TornadoRouletteTriggerType::Cancelled:
            ReleaseClientInputVFX();
            break;
        default:
            break;
    }
}

void TornadoRouletteFX::Render() {
    AbilityFX::Render();
    if (!_isActive)
        return;
    MPSoccerBall* ball = MPSoccerBall::Of(Runner());
    if (ball == nullptr)
        return;
    const BallState state = ball->GetState();
    // Collection has no trigger of its own, so it is detected by polling the ball's state while
    // the tornado is active.
    if (!_ballCollected && (state == BallState::TornadoCollect || state == BallState::TornadoSpin))
        PlayBallCollected();
    if (_ballCollected && _indicatorVFX.effect) {
        const glm::vec3 tornado = TornadoTransform()->Position();
        // Stays centred on the tornado but rises with the ball: a tornado at (4, 0, 7) and a ball
        // at height 1.5 give (4, 1.5, 7).
        _indicatorVFX.effect->GetTransform().SetPosition({tornado.x, ball->Position().y, tornado.z});
    }
}

}  // namespace orvo
