/*
 * Gives an action state its timing, entry rule and presentation. The simulation hooks stamp entry
 * and exit times, and the fixed update, on the state authority alone, reports a timed state as
 * complete once its duration has passed. The cooldown queries all measure from the exit stamp. The
 * render hooks show the result on each peer, and two flags, one for client effects started and one
 * for the host's entry shown, let effects begin early and be withdrawn if no entry follows.
 */
#include "match/footballers/action_states/action_state_behaviour.h"

#include <algorithm>

#include "engine/net/network_runner.h"
#include "engine/scene/layer_names.h"
#include "foundation/audio/studio_event_emitter_extensions.h"
#include "match/footballers/player/base_player.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shared/footballer_layers.h"

namespace orvo {

ORVO_REGISTER(MPActionStateEnterAnim) {
    type.Field("IsSet", &MPActionStateEnterAnim::IsSet)
        .Field("AnimationState", &MPActionStateEnterAnim::AnimationState);
}

ORVO_REGISTER(MPActionStateBehaviourBase) {}

ORVO_REGISTER(MPActionStateBehaviour) {
    type.Field("ActionStartedTimestamp", &MPActionStateBehaviour::_actionStartedTimestamp)
        .Field("ActionFinishedTimestamp", &MPActionStateBehaviour::_actionFinishedTimestamp)
        .Field("_stateEnterAnim", &MPActionStateBehaviour::_stateEnterAnim)
        .Field("Layer", &MPActionStateBehaviour::_layer)
        .Field("Duration", &MPActionStateBehaviour::_duration)
        .Field("Cooldown", &MPActionStateBehaviour::_cooldown);
}

ORVO_REGISTER(MPSoccerPlayerActionStateBehaviour) {}

MPActionStateBehaviour::MPActionStateBehaviour() {
    SetAfterRenderWanted(false);  // its after-render has work only while the client has entered it
}

// Looks the player up on first use and keeps the pointer, so later calls skip the search. A
// missing player throws, which lets callers use the reference without a null check.
MPBasePlayer& MPActionStateBehaviour::BasePlayer() const {
    if (_player == nullptr) {
        _player = GetSceneObject().GetComponentInParent<MPBasePlayer>(true);
        if (_player == nullptr) {
            throw InvalidOperationError(
                fmt::format("The action state {} is not on a player's object.", GetType().Name()));
        }
    }
    return *_player;
}

// Without a runner the time reads 0, so the timing queries can still be called.
float MPActionStateBehaviour::SimulationTime() const {
    return Runner() != nullptr ? Runner()->SimulationTime() : 0.0f;
}

bool MPActionStateBehaviour::HasLocalPlayer() const {
    return Runner() != nullptr && Runner()->IsPlayer();
}

void MPActionStateBehaviour::PlayStateSound(const Ref<StudioEventEmitter>& emitter) {
    if (!HasLocalPlayer())
        return;
    // Counted before the play is attempted, so the counter records requests and not sounds that
    // really started.
    ++_soundPlays;
    _lastSoundPlayed = emitter.Get();
    StudioEventEmitterExtensions::TryPlay(emitter);
}

void MPActionStateBehaviour::StopStateSound(const Ref<StudioEventEmitter>& emitter) {
    if (!HasLocalPlayer())
        return;
    ++_soundStops;
    StudioEventEmitterExtensions::TryStop(emitter);
}

bool MPActionStateBehaviour::IsSoundPlaying(const Ref<StudioEventEmitter>& emitter) {
    return emitter && emitter->IsPlaying();
}

void MPActionStateBehaviour::Initialize() {
    _layer = Layers::GameplayFootballer();
}

void MPActionStateBehaviour::OnEnterState() {
    _actionStartedTimestamp = SimulationTime();
}

// This stamp starts the cooldown, so time spent inside the state doesn't count towards it.
void MPActionStateBehaviour::OnExitState() {
    _actionFinishedTimestamp = SimulationTime();
}

void MPActionStateBehaviour::OnFixedUpdate() {
    if (!HasStateAuthority())
        return;
    // With a duration of 0.8 and a start at 12.0, the state is still running at 12.8 and completes
    // on the first tick after that.
    const float duration = _duration;
    // Strictly past the duration; a duration of 0 or less never ends by itself.
    if (duration > 0 && duration < SimulationTime() - _actionStartedTimestamp.Get())
        BasePlayer().OnActionComplete(ActionStateKey());
}

bool MPActionStateBehaviour::TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection,
                                                    glm::vec3& velocity) {
    velocity = glm::vec3(0);
    return false;
}

// Strict comparison: with a cooldown of 0 a state that has just finished can't be entered again at
// the same simulation time. With a cooldown of 3 and an exit at 10, entry is refused at 13.0 and
// allowed just after.
bool MPActionStateBehaviour::CanEnter(orvo::ActionStateKey fromState) {
    return _cooldown.Get() < SimulationTime() - _actionFinishedTimestamp.Get();
}

bool MPActionStateBehaviour::IsStateInCooldown() const {
    return SimulationTime() - _actionFinishedTimestamp.Get() < _cooldown.Get();
}

float MPActionStateBehaviour::GetCooldownRemainingDuration() const {
    return _cooldown.Get() - (SimulationTime() - _actionFinishedTimestamp.Get());
}

// With a cooldown of 3 and an exit at 10, time 11.5 gives 1.5 / 3 = 0.5.
float MPActionStateBehaviour::GetCooldownRatio() const {
    const float elapsed = SimulationTime() - _actionFinishedTimestamp.Get();
    const float cooldown = _cooldown;
    if (!(cooldown > 0))
        return elapsed > 0 ? 1.0f : 0.0f;  // no cooldown: over once any time has passed
    return std::clamp(elapsed / cooldown, 0.0f, 1.0f);
}

void MPActionStateBehaviour::OnEnterStateRender() {
    ++_renderEnters;
    if (HasLocalPlayer()) {
        // Does nothing when a prediction has already started the effects, so they aren't started
        // twice. The flag set next stops the timeout in OnAfterRender from withdrawing them.
        OnClientStateEnter();
        _serverHasEnteredState = true;
    }
    const MPActionStateEnterAnim enterAnim = _stateEnterAnim;
    if (enterAnim.IsSet)
        PlayAnimation(enterAnim.AnimationState);
    const int layer = _layer;
    MPBasePlayer& player = BasePlayer();
    if (layer < 0 || layer >= LayerNames::kCount)
        return;  // the host sent no layer there is: the object keeps the one it has
    player.GetSceneObject().SetLayer(layer);
    if (layer == Layers::GameplayFootballer())
        player.SetSkinnedMeshRendererLayer(Layers::GameplayFootballer());
}

void MPActionStateBehaviour::OnExitStateRender() {
    ++_renderExits;
    // Effects that already timed out cleared this flag, so they aren't stopped a second time.
    if (_clientHasEnteredState)
        OnStopClientFX();
    _clientHasEnteredState = false;
    SetAfterRenderWanted(false);
    _serverHasEnteredState = false;
}

void MPActionStateBehaviour::OnClientStateEnter() {
    if (_clientHasEnteredState || Runner() == nullptr)
        return;
    OnStartClientFX();
    _clientHasEnteredState = true;
    SetAfterRenderWanted(true);
    _clientEnteredTime = Runner()->LocalRenderTime();
}

void MPActionStateBehaviour::OnAfterRender() {
    if (!_clientHasEnteredState || Runner() == nullptr)
        return;
    // Runs before the timeout check, so the frame that times out still gets one last update before
    // its effects stop.
    OnClientAfterRender();
    if (!_serverHasEnteredState &&
        Runner()->LocalRenderTime() >= _clientEnteredTime + kPredictionTimeoutSeconds) {
        OnStopClientFX();  // the host never confirmed the predicted state
        _clientHasEnteredState = false;
        SetAfterRenderWanted(false);
    }
}

MPSoccerPlayer& MPSoccerPlayerActionStateBehaviour::Player() const {
    // The cast is repeated on each call; only the base player pointer is cached.
    auto* player = dynamic_cast<MPSoccerPlayer*>(&BasePlayer());
    if (player == nullptr) {
        throw InvalidOperationError(
            fmt::format("The footballer state {} is not on an outfield footballer.", GetType().Name()));
    }
    return *player;
}

void MPSoccerPlayerActionStateBehaviour::PlayAnimation(std::int32_t animation) {
    Player().PlayAnimation(static_cast<PlayerAnimationStates>(animation));
}

}  // namespace orvo
