// The base of every ability's effect component: the host raises a networked trigger (its type and the
// simulation time), and every peer that renders plays the latest trigger it has not played yet, once.
// The activation effect under the footballer is also the local person's feedback from his own input.
#pragma once
#include <functional>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "assets/vfx/fx_key.h"
#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/networked.h"

namespace orvo {

class MPSoccerPlayer;
class StudioEventEmitter;
class Transform;
class VFXComponent;

/// A pooled effect this component keeps until it releases it. `live` says the slot is taken also where
/// no effects manager plays anything (a dedicated server, a test).
struct StoredVFX {
    Ref<VFXComponent> effect;
    bool live = false;
    explicit operator bool() const { return live; }
};

class AbilityFX : public NetworkBehaviour {
public:
    /// Every peer: plays the trigger raised since this peer last played one (only the latest).
    void Render() override;
    /// The activation effect under the footballer, unless one is live.
    virtual void PlayAbilityActivatedFX();

    /// How many triggers this peer has played; each also goes to `onTriggerPlayed` (tests and tools).
    int TriggersPlayed() const { return _triggersPlayed; }
    std::function<void(std::int32_t trigger)> onTriggerPlayed;
    /// Every effect this peer asked for, by key, also where no effects manager is present.
    std::function<void(FXKey key, glm::vec3 scale)> onEffectPlayed;
    bool HasClientInputVFX() const { return static_cast<bool>(_clientInputVFX); }

protected:
    /// Host: stamps the trigger with the simulation time (the subclass has set its type and parameters).
    void StampTrigger();
    /// Host: sets the trigger type and stamps it; nothing on other peers.
    template <typename E>
    void RaiseTrigger(Networked<E>& field, E type) {
        if (!HasStateAuthority())
            return;
        field = type;
        StampTrigger();
    }
    virtual std::int32_t TriggerValue() const = 0;
    virtual void PlayTrigger() = 0;

    /// The footballer the effect is on; null on an object without one (a tool's scene).
    MPSoccerPlayer* Player() const;
    /// The footballer's foot-level effect anchor.
    Transform* BottomAnchor() const;
    Transform* BallTransform() const;
    glm::vec3 BallPosition() const;

    /// Plays `key` parented to `parent`, scaled and turned when asked; the instance is not kept.
    Ref<VFXComponent> Play(FXKey key, Transform* parent, std::optional<glm::vec3> scale = std::nullopt,
                           std::optional<glm::quat> rotation = std::nullopt);
    Ref<VFXComponent> PlayAt(FXKey key, glm::vec3 position, std::optional<glm::quat> rotation = std::nullopt);
    /// Plays and keeps it in `slot` unless the slot is already taken.
    void Store(StoredVFX& slot, FXKey key, Transform* parent, std::optional<glm::vec3> scale = std::nullopt,
               std::optional<glm::quat> rotation = std::nullopt);
    /// Returns a kept effect to its pool and empties the slot.
    static void Release(StoredVFX& slot);
    void ReleaseClientInputVFX() { Release(_clientInputVFX); }
    static void PlaySound(const Ref<StudioEventEmitter>& emitter);
    static void StopSound(const Ref<StudioEventEmitter>& emitter);
    /// A rotation looking from the ball along the unit vector to `target`; identity when too close.
    glm::quat LookFromBallTo(glm::vec3 target) const;

    Networked<float> _triggerTimestamp;

private:
    float _lastTriggerTimestamp = 0;
    StoredVFX _clientInputVFX;
    int _triggersPlayed = 0;
    mutable MPSoccerPlayer* _player = nullptr;

    ORVO_TYPE(AbilityFX, NetworkBehaviour);
};

}  // namespace orvo
