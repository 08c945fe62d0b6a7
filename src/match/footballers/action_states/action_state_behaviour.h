// The base of every footballer and goalkeeper action state: a state component of the networked
// state-machine add-on with the networked timestamps, duration, cooldown, physics layer and enter
// animation of the state, the automatic end of a timed state, and client effects that may start before
// the host confirms the state.
#pragma once
#include "engine/core/ref.h"
#include "engine/net/state_machine/network_state_machine.h"
#include "foundation/audio/studio_event_emitter.h"
#include "match/core/shared/read_only_views.h"
#include "match/footballers/action_states/action_state_data.h"

namespace orvo {

class MPBasePlayer;
class MPSoccerPlayer;

class IMPActionState : public IActionState {
public:
    /// True replaces, for this tick, the velocity the movement would take from the input.
    virtual bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) = 0;
};

/// The animation a state plays when its entry is shown: 8 bytes of networked state.
struct MPActionStateEnterAnim {
    bool IsSet = false;
    std::int32_t AnimationState = 0;

    MPActionStateEnterAnim() = default;
    explicit MPActionStateEnterAnim(std::int32_t animationState)
        : IsSet(true), AnimationState(animationState) {}
    template <typename T>
    T GetAnimationState() const {
        return static_cast<T>(AnimationState);
    }
    ORVO_STRUCT(MPActionStateEnterAnim);
};

class MPActionStateBehaviourBase : public NetworkStateBehaviour, public IMPActionState {
public:
    virtual void Initialize() = 0;
    /// The entry rule of an unforced request, given the state the footballer is in.
    virtual bool CanEnter(orvo::ActionStateKey fromState) = 0;
    /// The entry step: the state takes its values from the record and the stats.
    virtual void OnPreEnterState(const ActionStateData& actionStateData) = 0;

    ORVO_TYPE(MPActionStateBehaviourBase, NetworkStateBehaviour);
};

class MPActionStateBehaviour : public MPActionStateBehaviourBase {
public:
    MPActionStateBehaviour();

    // The add-on's hooks
    bool CanEnterState() final { return true; }
    bool CanExitState() final { return true; }
    void OnEnterState() override;
    void OnFixedUpdate() override;
    void OnExitState() override;
    void OnEnterStateRender() override;
    void OnExitStateRender() override;
    void OnAfterRender() final;

    // The common state's defaults
    void Initialize() override;
    bool CanMove() const override { return true; }
    bool CanRotate() const override { return true; }
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    /// The cooldown rule.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    void OnPreEnterState(const ActionStateData& actionStateData) override {}
    virtual bool CanExit() { return true; }

    /// Starts the client effects on a viewing peer, once per entry, whether a prediction or the host's
    /// entry comes first.
    void OnClientStateEnter();

    /// The cooldown rule, strictly: (simulation time - finished) < Cooldown.
    bool IsStateInCooldown() const;
    /// Negative once the cooldown is over.
    float GetCooldownRemainingDuration() const;
    /// 0..1; 1 once the cooldown is over, also for a cooldown of 0 (never 0/0).
    float GetCooldownRatio() const;

    MPBasePlayer& BasePlayer() const;
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    float Duration() const { return _duration; }
    float Cooldown() const { return _cooldown; }
    float ActionStartedTimestamp() const { return _actionStartedTimestamp; }
    float ActionFinishedTimestamp() const { return _actionFinishedTimestamp; }
    bool ClientHasEnteredState() const { return _clientHasEnteredState; }
    bool ServerHasEnteredState() const { return _serverHasEnteredState; }
    /// How often this peer has shown the state's entry and exit.
    int RenderEnterCount() const { return _renderEnters; }
    int RenderExitCount() const { return _renderExits; }
    /// The state's sounds this peer asked the audio layer for, and the latest one (tools and tests watch
    /// them); a peer without a local player asks for none.
    int SoundPlays() const { return _soundPlays; }
    int SoundStops() const { return _soundStops; }
    const StudioEventEmitter* LastSoundPlayed() const { return _lastSoundPlayed; }

    /// How long a client effect started ahead of the host waits for the host's entry.
    static constexpr double kPredictionTimeoutSeconds = 1.0;

protected:
    /// Plays `animation` (the owning player's animation enumeration) on the player.
    virtual void PlayAnimation(std::int32_t animation) = 0;
    virtual void OnStartClientFX() {}
    virtual void OnStopClientFX() {}
    virtual void OnClientAfterRender() {}

    void SetEnterStateAnim(std::int32_t animation) { _stateEnterAnim = MPActionStateEnterAnim(animation); }
    void ClearEnterStateAnim() { _stateEnterAnim = MPActionStateEnterAnim(); }
    MPActionStateEnterAnim StateEnterAnim() const { return _stateEnterAnim; }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetCooldown(float seconds) { _cooldown = seconds; }
    float SimulationTime() const;
    /// The runner has a local player: a client, a hosting client or single player, not a dedicated server.
    bool HasLocalPlayer() const;
    /// Plays or stops one of the state's sounds where the runner has a local player, through the audio
    /// layer's safe play: an emitter left unset or an event that fails is swallowed.
    void PlayStateSound(const Ref<StudioEventEmitter>& emitter);
    void StopStateSound(const Ref<StudioEventEmitter>& emitter);
    /// The emitter is set and its sound is running.
    static bool IsSoundPlaying(const Ref<StudioEventEmitter>& emitter);

    /// The record as its typed form, or null when it is another record.
    template <typename TStateData>
    static const TStateData* As(const ActionStateData& data) {
        return dynamic_cast<const TStateData*>(&data);
    }

private:
    Networked<float> _actionStartedTimestamp;
    Networked<float> _actionFinishedTimestamp;
    Networked<MPActionStateEnterAnim> _stateEnterAnim;
    Networked<std::int32_t> _layer;
    Networked<float> _duration{-1.0f};
    Networked<float> _cooldown{0.0f};

    mutable MPBasePlayer* _player = nullptr;
    bool _clientHasEnteredState = false;
    bool _serverHasEnteredState = false;
    double _clientEnteredTime = 0;
    int _renderEnters = 0;
    int _renderExits = 0;
    int _soundPlays = 0;
    int _soundStops = 0;
    const StudioEventEmitter* _lastSoundPlayed = nullptr;

    ORVO_TYPE(MPActionStateBehaviour, MPActionStateBehaviourBase);
};

/// The outfield footballer's states.
class MPSoccerPlayerActionStateBehaviour : public MPActionStateBehaviour {
public:
    MPSoccerPlayer& Player() const;
    void PlayAnimation(PlayerAnimationStates animation) {
        PlayAnimation(static_cast<std::int32_t>(animation));
    }

protected:
    void PlayAnimation(std::int32_t animation) override;
    void SetEnterStateAnim(PlayerAnimationStates animation) {
        MPActionStateBehaviour::SetEnterStateAnim(static_cast<std::int32_t>(animation));
    }
    PlayerAnimationStates StateEnterAnimation() const {
        return StateEnterAnim().GetAnimationState<PlayerAnimationStates>();
    }

    ORVO_TYPE(MPSoccerPlayerActionStateBehaviour, MPActionStateBehaviour);
};

}  // namespace orvo
