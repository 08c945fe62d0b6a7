/*
 * Turns a networked timestamp into effects played once on each rendering peer, and gives the
 * ability effects shared helpers for playing, keeping and releasing them. StampTrigger writes the
 * time on the authority, and Render compares it with the last one played here before handing over
 * to the subclass's PlayTrigger. Kept effects live in StoredVFX slots, which Store fills only when
 * empty and Release empties again.
 */
#include "match/footballers/abilities/ability_fx.h"

#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/net/network_runner.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/studio_event_emitter_extensions.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(AbilityFX) {
    type.Field("_triggerTimestamp", &AbilityFX::_triggerTimestamp);
}

// A failed lookup is not remembered, so it is tried again on the next call.
MPSoccerPlayer* AbilityFX::Player() const {
    if (_player == nullptr)
        _player = GetSceneObject().GetComponent<MPSoccerPlayer>();
    return _player;
}

// The time is what makes a trigger new, so raising the same type again later plays it again, while
// two triggers stamped with the same time count as one.
void AbilityFX::StampTrigger() {
    if (!HasStateAuthority())
        return;
    _triggerTimestamp = Runner()->SimulationTime();
}

void AbilityFX::Render() {
    NetworkRunner* runner = Runner();
    // Only forward steps play, and only a trigger newer than the last one this peer played.
    if (runner == nullptr || !runner->IsForward() || !(_lastTriggerTimestamp < _triggerTimestamp.Get()))
        return;
    // With triggers stamped 3.0 and 3.2 between two renders, only the one at 3.2 plays and the
    // count rises by one.
    _lastTriggerTimestamp = _triggerTimestamp.Get();
    ++_triggersPlayed;
    PlayTrigger();
    if (onTriggerPlayed)
        onTriggerPlayed(TriggerValue());
}

// The local input and the networked trigger both end up at this one slot, so the peer that already
// showed the effect on input does not start a second one.
void AbilityFX::PlayAbilityActivatedFX() {
    Store(_clientInputVFX, FXKey::BruteCharge_Activated, BottomAnchor());
}

Transform* AbilityFX::BottomAnchor() const {
    SceneObject& object = GetSceneObject();
    if (SceneObject* anchor = object.FindChild("BottomVFXContainer"))
        return &anchor->GetTransform();
    return &object.GetTransform();
}

Transform* AbilityFX::BallTransform() const {
    MPSoccerBall* ball = MPSoccerBall::Of(Runner());
    return ball != nullptr ? &ball->GetTransform() : nullptr;
}

// Without a ball this is the world origin, so effects placed with it appear there.
glm::vec3 AbilityFX::BallPosition() const {
    MPSoccerBall* ball = MPSoccerBall::Of(Runner());
    return ball != nullptr ? ball->Position() : glm::vec3(0);
}

glm::quat AbilityFX::LookFromBallTo(glm::vec3 target) const {
    const glm::vec3 offset = target - BallPosition();
    const float length = glm::length(offset);
    // The length is checked before dividing: an offset of (3, 0, 4) has length 5 and gives the
    // direction (0.6, 0, 0.8), while a near-zero one would divide by almost nothing.
    return length > 0.00001f ? LookRotation(offset / length) : glm::quat(1, 0, 0, 0);
}

Ref<VFXComponent> AbilityFX::Play(FXKey key, Transform* parent, std::optional<glm::vec3> scale,
                                  std::optional<glm::quat> rotation) {
    // Has to stay ahead of the manager check, or observers would hear nothing where no effect is
    // drawn.
    if (onEffectPlayed)
        onEffectPlayed(key, scale.value_or(glm::vec3(1)));
    Ref<FXManager> effects = FXManager::Instance();
    if (!effects || !effects->IsLoaded(key))
        return {};  // nothing is drawn here (a dedicated server, a tool)
    // A null parent, such as BallTransform without a ball, attaches the effect to this component's
    // object.
    VFXComponent& effect = effects->PlayVfx(key, parent != nullptr ? parent : &GetTransform());
    if (scale)
        effect.GetTransform().SetLocalScale(*scale);
    if (rotation)
        effect.SetGlobalRotationOverride(*rotation);
    return Ref<VFXComponent>(&effect);
}

Ref<VFXComponent> AbilityFX::PlayAt(FXKey key, glm::vec3 position, std::optional<glm::quat> rotation) {
    if (onEffectPlayed)
        onEffectPlayed(key, glm::vec3(1));
    Ref<FXManager> effects = FXManager::Instance();
    if (!effects || !effects->IsLoaded(key))
        return {};
    VFXComponent& effect =
        rotation ? effects->PlayVfx(key, position, *rotation) : effects->PlayVfx(key, position);
    return Ref<VFXComponent>(&effect);
}

void AbilityFX::Store(StoredVFX& slot, FXKey key, Transform* parent, std::optional<glm::vec3> scale,
                      std::optional<glm::quat> rotation) {
    // A taken slot ignores the new key, parent, scale and rotation; to change them, release the
    // slot first.
    if (slot)
        return;
    slot.effect = Play(key, parent, scale, rotation);
    slot.live = true;
}

void AbilityFX::Release(StoredVFX& slot) {
    if (slot.effect) {
        if (Ref<FXManager> effects = FXManager::Instance())
            effects->ReleaseVFXComponent(slot.effect.Get());
    }
    // Clears `live` too, even when there was no effect or no manager, so the next Store can play
    // again.
    slot = StoredVFX{};
}

void AbilityFX::PlaySound(const Ref<StudioEventEmitter>& emitter) {
    if (emitter)
        StudioEventEmitterExtensions::TryPlay(emitter);
}

void AbilityFX::StopSound(const Ref<StudioEventEmitter>& emitter) {
    if (emitter)
        StudioEventEmitterExtensions::TryStop(emitter);
}

}  // namespace orvo
