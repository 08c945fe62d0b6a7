// The brute charge's, the magnet's and the meteor shot's effects.
#include "match/footballers/abilities/ability_effects.h"

#include "engine/scene/scene_object.h"
#include "foundation/audio/studio_event_emitter.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo {

// _loopPlaying is left out of the registered fields because it records what this peer's own
// emitter is doing.
ORVO_REGISTER(BruteChargeFX) {
    type.Field("_triggerType", &BruteChargeFX::_triggerType)
        .Field("_bruteChargeLoopMovementThreshold", &BruteChargeFX::_bruteChargeLoopMovementThreshold)
        .Field("_bruteChargeStartAudio", &BruteChargeFX::_bruteChargeStartAudio)
        .Field("_bruteChargeLoopAudio", &BruteChargeFX::_bruteChargeLoopAudio);
}

// Looked up on each call and not cached; the result can be null, so PlayTrigger tests it before
// every use.
MPSoccerPlayerVisuals* BruteChargeFX::Visuals() const {
    return GetSceneObject().GetComponent<MPSoccerPlayerVisuals>();
}

void BruteChargeFX::PlayTrigger() {
    MPSoccerPlayerVisuals* visuals = Visuals();
    switch (_triggerType.Get()) {
        case BruteChargeFXTriggerType::Activated:
            if (visuals != nullptr)
                visuals->SetPlayerVisualState(PlayerVisualState::BruteCharge);
            PlaySound(_bruteChargeStartAudio);
            // Moving on to Looping is what lets FixedUpdateNetwork run the loop sound; while the
            // value stays Activated that method returns at once.
            _triggerType =
                BruteChargeFXTriggerType::Looping;  // a client's write: the host's next state replaces it
            PlayAbilityActivatedFX();
            break;
        case BruteChargeFXTriggerType::Deactivated:
            ReleaseClientInputVFX();
            // Only the charge's own look is undone. If something else has changed the visual state
            // in the meantime, that newer state stays.
            if (visuals != nullptr && visuals->CurrentVisualState() == PlayerVisualState::BruteCharge)
                visuals->SetPlayerVisualState(PlayerVisualState::Default);
            StopSound(_bruteChargeLoopAudio);
            StopSound(_bruteChargeStartAudio);
            // Has to be cleared here: once the trigger has left Looping, FixedUpdateNetwork
            // returns before its stop branch, and a stale true would keep the next charge's loop
            // sound from starting.
            _loopPlaying = false;
            break;
        // A cancelled input drops just the local activation effect; visual state and sounds belong
        // to a charge that has started and are left alone.
        case BruteChargeFXTriggerType::Cancelled:
            ReleaseClientInputVFX();
            break;
        default:
            break;
    }
}

void BruteChargeFX::FixedUpdateNetwork() {
    if (_triggerType.Get() != BruteChargeFXTriggerType::Looping)
        return;
    MPSoccerPlayer* player = Player();
    // The comparison is strict and uses the full 3D speed: with the default threshold 1, a speed
    // of exactly 1 counts as standing still. A missing footballer also counts as still, which
    // stops a running loop.
    const bool moving =
        player != nullptr && glm::length(player->GetVelocity()) > _bruteChargeLoopMovementThreshold;
    // Acts on changes only, so the emitter is started once per stretch of movement and not again
    // on every tick.
    if (moving && !_loopPlaying) {
        PlaySound(_bruteChargeLoopAudio);
        _loopPlaying = true;
    } else if (!moving && _loopPlaying) {
        StopSound(_bruteChargeLoopAudio);
        _loopPlaying = false;
    }
}

// ---------------------------------------------------------------------------------------------- magnet

ORVO_REGISTER(MagnetizerFX) {
    type.Field("_triggerType", &MagnetizerFX::_triggerType)
        .Field("_radius", &MagnetizerFX::_radius)
        .Field("_magnetizerStartAudio", &MagnetizerFX::_magnetizerStartAudio)
        .Field("_magnetizerLoopAudio", &MagnetizerFX::_magnetizerLoopAudio)
        .Field("_magnetizerCollectAudio", &MagnetizerFX::_magnetizerCollectAudio)
        .Field("_magnetizerEndAudio", &MagnetizerFX::_magnetizerEndAudio);
}

void MagnetizerFX::OnAbilityActivated(float radius) {
    if (!HasStateAuthority())
        return;
    // Written before the trigger is raised, because PlayActivated scales the area effect from this
    // value when the trigger is played.
    _radius = radius;
    Raise(MagnetizerTriggerType::Activated);
}

void MagnetizerFX::OnClientInput(const PlayerInputData& input) {
    // The HasClientInputVFX test keeps a repeated Execute from starting a second activation effect
    // while one is live.
    if (input.ActionState == InputActionState::Execute && !HasClientInputVFX())
        PlayAbilityActivatedFX();
}

void MagnetizerFX::PlayActivated() {
    // Stored and not merely played, since the area must last until Deactivated or MagnetCompleted
    // releases it. A radius of 7 gives a scale of 7/6, about 1.17.
    Store(_abilityAOE, FXKey::Magnetizer_Main, BottomAnchor(), RadiusScale());
    PlaySound(_magnetizerStartAudio);
    PlaySound(_magnetizerLoopAudio);
    PlayAbilityActivatedFX();
}

void MagnetizerFX::PlayTrigger() {
    switch (_triggerType.Get()) {
        case MagnetizerTriggerType::Activated:
            PlayActivated();
            break;
        case MagnetizerTriggerType::Deactivated:
            Release(_abilityAOE);
            StopSound(_magnetizerLoopAudio);
            PlaySound(_magnetizerEndAudio);
            break;
        case MagnetizerTriggerType::MagnetStarted:
            Store(_ballPathVFX, FXKey::Magnetizer_BallTrail, BallTransform());
            if (!_abilityAOE)
                PlayActivated();  // a peer that missed the activation still shows the area
            PlaySound(_magnetizerCollectAudio);
            break;
        case MagnetizerTriggerType::MagnetCompleted:
            // The dissolve is a one-shot at the same anchor and scale as the area effect, so it
            // takes over in place as the area is released below.
            Play(FXKey::Magnetizer_Dissolve, BottomAnchor(), RadiusScale());
            Release(_ballPathVFX);
            Release(_abilityAOE);
            ReleaseClientInputVFX();
            StopSound(_magnetizerLoopAudio);
            PlaySound(_magnetizerEndAudio);
            break;
        // Leaves the area effect and the loop sound running, as they follow the activation and not
        // the input.
        case MagnetizerTriggerType::Cancelled:
            ReleaseClientInputVFX();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------- meteor shot

ORVO_REGISTER(MeteorShotFX) {
    type.Field("_triggerType", &MeteorShotFX::_triggerType)
        .Field("_shotDestination", &MeteorShotFX::_shotDestination)
        .Field("_meteorShotAudio", &MeteorShotFX::_meteorShotAudio);
}

void MeteorShotFX::OnMeteorShotStart(glm::vec3 destination) {
    if (!HasStateAuthority())
        return;
    // Set ahead of the trigger, because PlayTrigger turns the kick and the trail towards this
    // point.
    _shotDestination = destination;
    Raise(MeteorShotTriggerType::MeteorShotStart);
}

// The aiming marker is the footballer's own shooting-target marker; without a footballer nothing shows.
void MeteorShotFX::SetShootingTargetVisibility(bool visible) {
    if (MPSoccerPlayer* player = Player())
        player->SetShootingTargetVisibility(visible);
}

void MeteorShotFX::SetShootingTargetPosition(glm::vec3 position) {
    if (MPSoccerPlayer* player = Player())
        player->SetShootingTargetPosition(position);
}

bool MeteorShotFX::IsShootingTargetVisible() const {
    MPSoccerPlayer* player = Player();
    return player != nullptr && player->IsShootingTargetVisible();
}

glm::vec3 MeteorShotFX::ShootingTargetPosition() const {
    MPSoccerPlayer* player = Player();
    // The zero vector stands for "no footballer" but is also an ordinary position, so check
    // IsShootingTargetVisible before relying on it.
    return player != nullptr ? player->ShootingTargetPosition() : glm::vec3(0);
}

void MeteorShotFX::PlayAbilityActivatedFX() {
    AbilityFX::PlayAbilityActivatedFX();
    // Activation ends the aiming, so the marker goes whether this was reached from the local
    // Execute input or from the AbilityActivated trigger.
    SetShootingTargetVisibility(false);
}

void MeteorShotFX::OnClientInput(const PlayerInputData& input) {
    switch (input.ActionState) {
        case InputActionState::Execute:
            PlayAbilityActivatedFX();
            break;
        case InputActionState::StartCharge:
            SetShootingTargetVisibility(true);
            SetShootingTargetPosition(input.ActionData.ActionVector);
            break;
        // Moves the marker without showing it; visibility comes from StartCharge alone, so a
        // charge whose start was not handled here stays unmarked.
        case InputActionState::Charging:
            SetShootingTargetPosition(input.ActionData.ActionVector);
            break;
        default:
            break;
    }
}

void MeteorShotFX::PlayTrigger() {
    switch (_triggerType.Get()) {
        case MeteorShotTriggerType::AbilityActivated:
            PlayAbilityActivatedFX();
            break;
        // The braces give facing its own scope; without them the later case labels would jump past
        // its initialisation, which C++ rejects.
        case MeteorShotTriggerType::MeteorShotStart: {
            const glm::quat facing = LookFromBallTo(_shotDestination.Get());
            PlayAt(FXKey::MeteorShotKick, BallPosition(), facing);
            // The trail is tied to the ball's transform and kept in a handle until
            // MeteorShotComplete, unlike the kick, which plays once where the ball is now. It
            // reuses facing so that both point the same way.
            Store(_ballTrailVFX, FXKey::MeteorShotBall, BallTransform(), std::nullopt, facing);
            PlaySound(_meteorShotAudio);
            break;
        }
        case MeteorShotTriggerType::MeteorShotComplete:
            Release(_ballTrailVFX);
            ReleaseClientInputVFX();
            break;
        // The marker is hidden explicitly because a cancelled charge never reaches
        // PlayAbilityActivatedFX, the other place that hides it.
        case MeteorShotTriggerType::Cancelled:
            ReleaseClientInputVFX();
            SetShootingTargetVisibility(false);
            break;
        default:
            break;
    }
}

}  // namespace orvo
