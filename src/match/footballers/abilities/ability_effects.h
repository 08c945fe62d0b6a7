// Each ability's effect component: the triggers its ability raises on the host and what every peer
// shows for them, each ability in its own colour and shape (the effect templates carry those).
#pragma once
#include "engine/net/network_id.h"
#include "foundation/audio/studio_event_emitter.h"
#include "match/core/shared/network_input.h"
#include "match/footballers/abilities/ability_fx.h"

namespace orvo {

// Forward declarations are enough here, as these types appear only behind pointers and Ref.
class LineRenderer;
class MPSoccerPlayerVisuals;
class NetworkObject;

// Shows a charge from start to finish. Activated sets the look and start sound, then PlayTrigger
// itself moves the trigger to Looping, during which FixedUpdateNetwork switches the loop sound;
// Deactivated undoes all of it.
class BruteChargeFX : public AbilityFX {
public:
    // Looping has no On... method of its own: it is entered from PlayTrigger once Activated has
    // been played.
    enum class BruteChargeFXTriggerType : std::uint8_t {
        None = 0,
        Activated = 1,
        Looping = 2,
        Deactivated = 3,
        Cancelled = 4
    };
    ORVO_NESTED_ENUM(BruteChargeFXTriggerType, None, Activated, Looping, Deactivated, Cancelled)

    void OnBruteChargeStart() { Raise(BruteChargeFXTriggerType::Activated); }
    void OnBruteChargeComplete() { Raise(BruteChargeFXTriggerType::Deactivated); }
    void OnActionCancelled() { Raise(BruteChargeFXTriggerType::Cancelled); }
    /// The loop sound follows the charger's speed while the trigger reads Looping.
    void FixedUpdateNetwork() override;
    BruteChargeFXTriggerType TriggerType() const { return _triggerType; }

protected:
    // Widens the enum to one integer type, so the base class can handle triggers without knowing
    // each effect's own enum.
    std::int32_t TriggerValue() const override { return static_cast<std::int32_t>(_triggerType.Get()); }
    void PlayTrigger() override;

private:
    // Ties the raise to this component's own networked trigger; the public On... methods go
    // through it.
    void Raise(BruteChargeFXTriggerType type) { RaiseTrigger(_triggerType, type); }
    MPSoccerPlayerVisuals* Visuals() const;

    Networked<BruteChargeFXTriggerType> _triggerType;
    float _bruteChargeLoopMovementThreshold = 1;  // metres per second
    Ref<StudioEventEmitter> _bruteChargeStartAudio;
    Ref<StudioEventEmitter> _bruteChargeLoopAudio;
    // Local to each peer and not networked, since it mirrors the state of this peer's emitter.
    bool _loopPlaying = false;

    ORVO_TYPE(BruteChargeFX, AbilityFX);
};

// Shows the magnet in two stages: an area effect while it waits, then a trail on the ball once the
// pull begins. Deactivated ends a wait, while MagnetCompleted ends a pull and clears both effects.
class MagnetizerFX : public AbilityFX {
public:
    enum class MagnetizerTriggerType : std::uint8_t {
        None = 0,
        Activated = 1,
        Deactivated = 2,
        MagnetStarted = 3,
        MagnetCompleted = 4,
        Cancelled = 5
    };
    ORVO_NESTED_ENUM(MagnetizerTriggerType, None, Activated, Deactivated, MagnetStarted, MagnetCompleted,
                     Cancelled)

    void OnAbilityActivated(float radius);
    // Releases the area effect but not the ball trail, which MagnetCompleted clears.
    void OnAbilityDeactived() { Raise(MagnetizerTriggerType::Deactivated); }
    void OnMagnetStarted() { Raise(MagnetizerTriggerType::MagnetStarted); }
    void OnMagnetCompleted() { Raise(MagnetizerTriggerType::MagnetCompleted); }
    void OnActionCancelled() { Raise(MagnetizerTriggerType::Cancelled); }
    /// Local feedback: an execute shows the activation effect when none is live.
    void OnClientInput(const PlayerInputData& input);
    MagnetizerTriggerType TriggerType() const { return _triggerType; }

    // Multiplying by this turns a radius into a scale: radius 6 gives 1, radius 3 gives 0.5.
    static constexpr float _baseRadiusFactor = 1.0f / 6.0f;  // the area effect is authored for radius 6

protected:
    std::int32_t TriggerValue() const override { return static_cast<std::int32_t>(_triggerType.Get()); }
    void PlayTrigger() override;

private:
    void Raise(MagnetizerTriggerType type) { RaiseTrigger(_triggerType, type); }
    void PlayActivated();
    // Scales all three axes alike, so the effect grows in height as well as in width.
    glm::vec3 RadiusScale() const { return glm::vec3(_radius.Get() * _baseRadiusFactor); }

    Networked<MagnetizerTriggerType> _triggerType;
    // Networked so that a peer playing the trigger can size the area without access to the call's
    // argument.
    Networked<float> _radius;
    Ref<StudioEventEmitter> _magnetizerStartAudio, _magnetizerLoopAudio, _magnetizerCollectAudio,
        _magnetizerEndAudio;
    // An empty _abilityAOE is how PlayTrigger recognises, at MagnetStarted, that the activation
    // was not shown on this peer.
    StoredVFX _ballPathVFX, _abilityAOE;

    ORVO_TYPE(MagnetizerFX, AbilityFX);
};

// Covers aiming, activation and the shot itself. Aiming is driven by local input through
// OnClientInput, while the kick, the ball trail and their end come from the networked trigger.
class MeteorShotFX : public AbilityFX {
public:
    enum class MeteorShotTriggerType : std::uint8_t {
        None = 0,
        AbilityActivated = 1,
        MeteorShotStart = 2,
        MeteorShotComplete = 3,
        Cancelled = 4
    };
    ORVO_NESTED_ENUM(MeteorShotTriggerType, None, AbilityActivated, MeteorShotStart, MeteorShotComplete,
                     Cancelled)

    void OnAbilityActivated() { Raise(MeteorShotTriggerType::AbilityActivated); }
    // Ignored without state authority; otherwise stores the destination first and then raises
    // MeteorShotStart.
    void OnMeteorShotStart(glm::vec3 destination);
    // This is the trigger that releases the ball trail; Cancelled clears only the activation
    // effect and the marker.
    void OnMeteorShotComplete() { Raise(MeteorShotTriggerType::MeteorShotComplete); }
    void OnAbilityCancelled() { Raise(MeteorShotTriggerType::Cancelled); }
    /// Also hides the footballer's shooting-target marker.
    void PlayAbilityActivatedFX() override;
    /// Local: the aiming marker follows a charging input; an execute shows the activation effect.
    void OnClientInput(const PlayerInputData& input);
    MeteorShotTriggerType TriggerType() const { return _triggerType; }
    /// The footballer's shooting-target marker as this peer shows it.
    bool IsShootingTargetVisible() const;
    glm::vec3 ShootingTargetPosition() const;

protected:
    std::int32_t TriggerValue() const override { return static_cast<std::int32_t>(_triggerType.Get()); }
    void PlayTrigger() override;

private:
    void Raise(MeteorShotTriggerType type) { RaiseTrigger(_triggerType, type); }
    void SetShootingTargetVisibility(bool visible);
    void SetShootingTargetPosition(glm::vec3 position);

    Networked<MeteorShotTriggerType> _triggerType;
    // Read when MeteorShotStart is played, to work out the facing from the ball towards the
    // target.
    Networked<glm::vec3> _shotDestination;
    Ref<StudioEventEmitter> _meteorShotAudio;
    // Holds the trail between two separate triggers, so it must outlive the PlayTrigger call that
    // created it.
    StoredVFX _ballTrailVFX;

    ORVO_TYPE(MeteorShotFX, AbilityFX);
};

// Shows a charged pass: a marker with a line while charging, then a trail on the kicked ball. The
// target and destination are networked beside the trigger, so they can change while the trigger
// value stays the same.
class ThroughBallFX : public AbilityFX {
public:
    enum class ThroughBallTriggerType : std::uint8_t {
        None = 0,
        ChargeStarted = 1,
        ChargeCancelled = 2,
        BallKicked = 3,
        ThroughBallComplete = 4
    };
    ORVO_NESTED_ENUM(ThroughBallTriggerType, None, ChargeStarted, ChargeCancelled, BallKicked,
                     ThroughBallComplete)

    void OnChargeStarted(glm::vec3 targetPosition, glm::vec3 destination);
    /// The positions follow without a new trigger.
    void OnChargeUpdate(glm::vec3 targetPosition, glm::vec3 destination);
    void OnChargeCancelled() { Raise(ThroughBallTriggerType::ChargeCancelled); }
    void OnBallKicked(glm::vec3 targetPosition, glm::vec3 destination);
    void OnThroughBallComplete() { Raise(ThroughBallTriggerType::ThroughBallComplete); }
    /// After the trigger: the marker sits on the destination, its line runs to the receiver.
    void Render() override;
    ThroughBallTriggerType TriggerType() const { return _triggerType; }
    // Reads the effect handle and not the trigger, so it reports what this peer is really showing.
    bool IsChargingMarkerShown() const { return static_cast<bool>(_chargingVFX); }
    /// The line as this peer draws it: destination first, then the receiver.
    const std::vector<glm::vec3>& LinePoints() const { return _linePoints; }

protected:
    std::int32_t TriggerValue() const override { return static_cast<std::int32_t>(_triggerType.Get()); }
    void PlayTrigger() override;

private:
    void Raise(ThroughBallTriggerType type) { RaiseTrigger(_triggerType, type); }

    Networked<ThroughBallTriggerType> _triggerType;
    // The receiver's end of the line; _passDestination is the end where the marker sits.
    Networked<glm::vec3> _passTargetPosition;
    Networked<glm::vec3> _passDestination;
    Ref<StudioEventEmitter> _throughballAudio;
    StoredVFX _chargingVFX, _ballTrailVFX;
    Ref<LineRenderer> _chargingLine;
    // A per-peer copy of the drawn line, kept out of the networked state because it can be rebuilt
    // from the two positions.
    std::vector<glm::vec3> _linePoints;

    ORVO_TYPE(ThroughBallFX, AbilityFX);
};

// Pairs a networked tornado object with the local effects drawn for it. The radii and the object's
// id are shared through networked fields, while the capture and activity flags stay with each
// peer.
class TornadoRouletteFX : public AbilityFX {
public:
    // Already 32 bits wide, unlike the byte-sized trigger enums above, so the cast in TriggerValue
    // keeps the same width.
    enum class TornadoRouletteTriggerType : std::int32_t {
        None = 0,
        Activated = 1,
        Deactivated = 2,
        Cancelled = 3
    };
    ORVO_NESTED_ENUM(TornadoRouletteTriggerType, None, Activated, Deactivated, Cancelled)

    void OnTornadoActivated(float stunRadius, float collectionRadius);
    void OnTornadoDeactivated() { Raise(TornadoRouletteTriggerType::Deactivated); }
    void OnActionCancelled() { Raise(TornadoRouletteTriggerType::Cancelled); }
    /// Host: spawns the tornado's networked object (no input authority) and keeps it; null without a
    /// template.
    NetworkObject* SpawnTornadoObject(const std::string& prefabKey);
    NetworkObject* TornadoObject() const;
    /// After the trigger: the ball's capture and the indicator that follows its height.
    void Render() override;
    TornadoRouletteTriggerType TriggerType() const { return _triggerType; }
    bool IsBallCollectedShown() const { return _ballCollected; }

    static constexpr float _tornadoBaseRadius = 1.5f;
    static constexpr float _indicatorToTornadoRatio = 0.7f;
    static constexpr float _groundAreaBaseRadius = 4.0f;

protected:
    std::int32_t TriggerValue() const override { return static_cast<std::int32_t>(_triggerType.Get()); }
    void PlayTrigger() override;

private:
    void Raise(TornadoRouletteTriggerType type) { RaiseTrigger(_triggerType, type); }
    void PlayBallCollected();
    Transform* TornadoTransform() const;
    // A ratio to the authored radius: a stun radius of 1.5 gives scale 1, and 3 gives 2.
    float TornadoScale() const { return _stunRadius.Get() / _tornadoBaseRadius; }

    Networked<TornadoRouletteTriggerType> _triggerType;
    Networked<float> _stunRadius;
    Networked<float> _collectionRadius;
    // An id and not a pointer, because an address in one peer's memory means nothing to another.
    Networked<NetworkId> _tornadoObject;
    Ref<StudioEventEmitter> _tornadoAudioStart, _tornadoAudioBallCollect, _tornadoAudioEnd;
    StoredVFX _tornadoVFX, _groundAreaVFX, _ballTrail, _indicatorVFX;
    // Not networked, so IsBallCollectedShown answers for this peer's display and may differ
    // between peers.
    bool _ballCollected = false;
    bool _isActive = false;

    ORVO_TYPE(TornadoRouletteFX, AbilityFX);
};

}  // namespace orvo
