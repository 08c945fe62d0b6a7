// The footballer's input actions on the host: each tick's input starts, charges, executes or cancels the
// one held action (tackle, clear, pass, shoot, skill, ability).
#include "engine/net/network_runner.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/abilities/ability_base.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/animation/player_animator.h"
#include "match/footballers/passing/queued_receive_ball_handler.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo {

// Turns each tick's input record into at most one held action, on the peer with state authority
// only. HandleInput first copies look-at, flags and control state and refreshes the marking, then
// routes the action by its stage to StartAction, UpdateAction, ExecuteAction or CancelAction.
// These share the held action's name, start time and vectors, where the name None means that
// nothing is held. The previous tick's input is kept as well, so a hold whose release never
// arrived can still be carried out.
void MPSoccerPlayer::FixedUpdateNetwork() {
    if (!HasStateAuthority())
        return;
    // Read in place: only the input component's own tick fetches a new record, never the handling. The
    // host reads its own input component's record (what ReadableInputData gives it).
    static const PlayerInputData kNoInput{};
    const MPPlayerInput* source = PlayerInput();
    HandleInput(source != nullptr ? source->InputData() : kNoInput);
}

void MPSoccerPlayer::HandleInput(const PlayerInputData& input) {
    _lookAt = input.LookAt;
    // The host knows which footballer a person steers only by the IsSelected bit of its input.
    const orvo::ControlState before = _controlState;
    _inputFlags = input.Flags;
    _controlState = input.HasFlag(PlayerInputFlags::IsSelected) ? ControlState::Player : ControlState::AI;
    // Compared with the value saved before the write, so the handler runs on a change and not on
    // every tick; the new flags and control state are already in place when it runs.
    if (_controlState.Get() != before)
        OnControlStateChanged();
    UpdateRaisedHand(_isPassingTarget.Get() || input.HasFlag(PlayerInputFlags::RaiseHand));
    UpdateMarking(input);

    const bool held = _chargingActionName.Get() != InputActionName::None;
    if (input.ActionName != InputActionName::None) {
        switch (input.ActionState) {
            case InputActionState::StartCharge:
                StartAction(input);
                break;
            case InputActionState::Charging:
                UpdateAction(input);
                break;
            case InputActionState::Execute:
                ExecuteAction(input);
                break;
            default:
                CancelAction();
                ClearChargingData();
                break;
        }
    } else if (held) {
        // A release that fell between two ticks: the action goes off with the last input that held it.
        const InputActionState previous = _serverCachedInput.ActionState;
        // The cached input is still the previous tick's here. For example, Charging Pass followed
        // by a tick with no action executes that pass with its last stick, vector and time.
        if (previous == InputActionState::StartCharge || previous == InputActionState::Charging)
            ExecuteAction(_serverCachedInput);
        else
            CancelAction();
    }

    if (SoccerPlayerAnimator* animator = Animator()) {
        if (animator->GetEventFlags() == SoccerPlayerAnimationEventFlags::BallKicked) {
            if (MPSoccerPlayerShoot* shooting = Shooting())
                shooting->OnBallKicked();
        }
        // Cleared once read, so a kick event raised once is not passed to the shooting component
        // again on the next tick.
        animator->ResetEventFlags();
    }
    // Must stay last: the release handling above needs the input of the tick before.
    _serverCachedInput = input;
}

// Rebuilds the marking from nothing each tick. The link has two ends, _markedPlayer here and
// _markingPlayer on the opponent, so the old opponent's end is cleared before a new one is chosen,
// and each early return leaves this footballer marking nobody.
void MPSoccerPlayer::UpdateMarking(const PlayerInputData& input) {
    if (_markedPlayer != nullptr)
        _markedPlayer->_markingPlayer = orvo::NetworkBehaviourID::None();
    _markedPlayer = nullptr;
    if (!input.HasFlag(PlayerInputFlags::HasMarkTarget))
        return;
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlyTeam* opposition = locator != nullptr ? locator->GetOppositionTeam(TeamSide()) : nullptr;
    const IReadOnlySoccerPlayer* view = nullptr;
    // The index comes from the peer: an index the opposition does not fill marks nobody.
    if (opposition == nullptr || !opposition->TryGetSoccerPlayer(input.SoccerPlayerMarkTargetIndex, view))
        return;
    _markedPlayer = FindFootballer(view->NetworkBehaviourID());
    if (_markedPlayer != nullptr)
        _markedPlayer->_markingPlayer = Id();
}

void MPSoccerPlayer::SetChargingVectors(const PlayerInputData& input) {
    _chargingVector = glm::vec3(input.ActionData.RawInput.x, input.ActionData.RawInput.y, 0);
    _actionVector = input.ActionData.ActionVector;
}

// A start while something is held cancels that first, even if it is the same action. When the
// rules refuse the start, nothing becomes held, so a following Charging input comes back here
// through UpdateAction and tries again.
void MPSoccerPlayer::StartAction(const PlayerInputData& input) {
    if (_chargingActionName.Get() != InputActionName::None)
        CancelAction();
    const InputActionName action = input.ActionName;
    if (!CanStartAction(action))
        return;
    if (action == InputActionName::Shoot) {
        if (MPSoccerPlayerShoot* shooting = Shooting())
            shooting->DetermineShotTimings();
        // Built before the request, while CurrentState() is still the state being left.
        const ActionStateData data(CurrentState());
        RequestState(ActionStateKey::ShotBuildUp, data);
    } else if (action == InputActionName::Tackle) {
        const ActionStateData data(CurrentState());
        RequestState(ActionStateKey::TackleBuildUp, data);
    } else if (action == InputActionName::Ability && CanPerformAbility()) {
        AbilityComponent()->OnAbilityInputStart(input);
    }
    const float tick = Runner()->DeltaTime();
    _chargingActionName = action;
    // The first tick counts for at most one tick of charge, whatever time the peer reports. With a
    // tick of 0.02 s, a reported 0.05 s and the clock at 10.00, the charge is 0.02 s and the start
    // time 9.98.
    _chargingTime = std::min(input.ActionData.Time, tick);
    _inputActionStartTime = Runner()->SimulationTime() - _chargingTime;
    SetChargingVectors(input);
}

void MPSoccerPlayer::UpdateAction(const PlayerInputData& input) {
    // Also true when nothing is held, after a refused or missed start. CancelAction then still
    // withdraws a queued first-time kick before the start is tried.
    if (_chargingActionName.Get() != input.ActionName) {
        CancelAction();
        StartAction(input);
        return;
    }
    // Asked again on each charging tick, so a hold ends as soon as its action stops being allowed.
    if (!CanUseAction(input.ActionName)) {
        CancelAction();
        return;
    }
    // Measured from the host's own start time, not taken from the input: started at 9.98, the
    // charge is 0.04 s at 10.02.
    _chargingTime = Runner()->SimulationTime() - _inputActionStartTime;
    SetChargingVectors(input);
    if (input.ActionName == InputActionName::Ability && CanPerformAbility())
        AbilityComponent()->OnAbilityInputUpdate(input);
    if (input.ActionName == InputActionName::Shoot && HasPossession()) {
        // Held to the automatic timing, the shot goes off by itself; the input stays held.
        MPSoccerPlayerShoot* shooting = Shooting();
        // No Execute input has supplied an aimed point yet, so the target is worked out from the
        // current stick and the charge time.
        if (shooting != nullptr && CalculateShotCharge(_chargingTime) >= shooting->AutoShotTiming())
            shooting->StartShot(CalculateShotTarget(input.ActionData.RawInput, _chargingTime), _chargingTime);
    }
}

// Carries out an action whether or not its start was seen. HandleInput also calls it with the
// cached input when a release was missed.
void MPSoccerPlayer::ExecuteAction(const PlayerInputData& input) {
    const InputActionName action = input.ActionName;
    if (_chargingActionName.Get() != InputActionName::None && _chargingActionName.Get() != action)
        CancelAction();
    if (!CanUseAction(action)) {
        CancelAction();
        return;
    }
    const float now = Runner()->SimulationTime();
    const float tick = Runner()->DeltaTime();
    if (_chargingActionName.Get() == InputActionName::None)
        _inputActionStartTime = now - tick;  // a tap
    // The peer's reported time counts only up to what the host measured, including the current
    // tick. A tap is backdated by one tick, so with 0.02 s ticks its limit is 0.04 s: a reported
    // 0.03 s stays, 0.50 s becomes 0.04 s.
    _chargingTime = std::min(now + tick - _inputActionStartTime, input.ActionData.Time);
    switch (action) {
        case InputActionName::Tackle:
            if (CanSlideTackle())
                SlideTackle(input.ActionData.TargetId);
            break;
        case InputActionName::Clear:
            ClearBall(input);
            break;
        case InputActionName::Pass:
            Pass(input, false);
            break;
        case InputActionName::Shoot:
            if (MPSoccerPlayerShoot* shooting = Shooting(); shooting != nullptr && CanShoot())
                shooting->StartShot(input.ActionData.ActionVector, _chargingTime);
            break;
        case InputActionName::Skill:
            StartSkill(glm::vec2(input.ActionData.ActionVector.x, input.ActionData.ActionVector.y));
            break;
        case InputActionName::Ability:
            if (CanPerformAbility())
                AbilityComponent()->OnAbilityInputEnd(input);
            break;
        default:
            break;
    }
    // Clears only the charge. Going through CancelAction instead would also withdraw a first-time
    // pass or shot that is waiting for the ball.
    ClearChargingData();
}

// Undoes what the held action set up, then drops the charge. With nothing held the switch does
// nothing, but a queued first-time kick is still withdrawn.
void MPSoccerPlayer::CancelAction() {
    const ActionStateKey current = GetCurrentActionStateKey();
    switch (_chargingActionName.Get()) {
        case InputActionName::Tackle:
        case InputActionName::Shoot: {
            const ActionStateKey buildUp = _chargingActionName.Get() == InputActionName::Tackle
                                               ? ActionStateKey::TackleBuildUp
                                               : ActionStateKey::ShotBuildUp;
            // Only a build-up that is still running goes back to Move; if another state has taken
            // over since, it is left alone.
            if (current == buildUp) {
                const ActionStateData data(CurrentState());
                RequestState(ActionStateKey::Move, data);
            }
            break;
        }
        case InputActionName::Pass:
            MarkPassingTarget(orvo::NetworkBehaviourID::None(), false);
            break;
        case InputActionName::Ability:
            if (AbilityBase* ability = AbilityComponent())
                ability->CancelAbility();
            break;
        default:
            break;
    }
    // Whatever was held: a first-time pass or shot waiting for the ball is withdrawn.
    if (IQueuedReceiveBallHandler* handler = QueuedReceiveBallHandler()) {
        // Emptied before the handler is told, so anything its callback might queue is not wiped
        // afterwards.
        _queuedReceiveBallObject = orvo::NetworkBehaviourID::None();
        handler->OnQueuedReceiveBallActionCancelled();
    }
    ClearChargingData();
}

// Resets the held action without touching the action state, the passing target or the queued
// handler. Without a runner there is no clock to read, so the start time becomes 0.
void MPSoccerPlayer::ClearChargingData() {
    _inputActionStartTime = Runner() != nullptr ? Runner()->SimulationTime() : 0.0f;
    _chargingActionName = InputActionName::None;
    _chargingTime = 0;
    _chargingVector = glm::vec3(0);
    _actionVector = glm::vec3(0);
}

}  // namespace orvo
