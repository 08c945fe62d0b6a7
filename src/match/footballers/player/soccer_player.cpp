/*
 * Ties an outfield footballer's components together: its action state machine decides what it is
 * doing, and movement, animator, ability, audio and visuals are looked up on its object and used
 * when present. Initialize stores the stats before the parts that depend on them start, and later
 * events such as stuns, goals, kick-offs and finished actions become state changes through
 * SetState. Animation options travel the other way, kept in registered fields that Render copies
 * to the animator each frame. Render also starts the local person's pressed action early, without
 * changing the state machine's state itself. The queries at the end combine the footballer's state
 * with the ball and the field into facts about what it can do.
 */
#include "match/footballers/player/soccer_player.h"

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/game_mode.h"
#include "match/footballers/abilities/brute_charge.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/animation/player_animator.h"
#include "match/footballers/audio/soccer_audio_behaviour.h"
#include "match/footballers/player/character_facades.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player_look_at.h"
#include "match/footballers/player/soccer_player_movement.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo {

ORVO_REGISTER(MPSoccerPlayer) {
    type.Field("_stats", &MPSoccerPlayer::_stats).Field("_controlState", &MPSoccerPlayer::_controlState);
    // Render works out the raised-hand blend from the flag, timestamp and duration, so the blend
    // itself needs no field.
    type.Field("_inputFlags", &MPSoccerPlayer::_inputFlags)
        .Field("_isHandRaised", &MPSoccerPlayer::_isHandRaised)
        .Field("_raiseHandTimestamp", &MPSoccerPlayer::_raiseHandTimestamp)
        .Field("_raiseHandDuration", &MPSoccerPlayer::_raiseHandDuration);
    type.Field("_markingPlayer", &MPSoccerPlayer::_markingPlayer)
        .Field("_queuedReceiveBallObject", &MPSoccerPlayer::_queuedReceiveBallObject)
        .Field("_isPassingTarget", &MPSoccerPlayer::_isPassingTarget)
        .Field("_isWallReceivingTarget", &MPSoccerPlayer::_isWallReceivingTarget)
        .Field("_chargingActionName", &MPSoccerPlayer::_chargingActionName)
        .Field("_chargingTime", &MPSoccerPlayer::_chargingTime)
        .Field("_chargingVector", &MPSoccerPlayer::_chargingVector)
        .Field("_actionVector", &MPSoccerPlayer::_actionVector)
        .Field("_lookAt", &MPSoccerPlayer::_lookAt)
        .Field("_skillCooldown", &MPSoccerPlayer::_skillCooldown);
    // The values Render hands to the animator every frame. Changing one here is enough for it to
    // show on the next frame.
    type.Field("_animPlaybackSpeed", &MPSoccerPlayer::_animPlaybackSpeed)
        .Field("_animShotNoFollowThrough", &MPSoccerPlayer::_animShotNoFollowThrough)
        .Field("_animMirror", &MPSoccerPlayer::_animMirror)
        .Field("_animShotIndex", &MPSoccerPlayer::_animShotIndex)
        .Field("_animHasPossession", &MPSoccerPlayer::_animHasPossession)
        .Field("_animIsChargingKick", &MPSoccerPlayer::_animIsChargingKick);
}

// The stats come first because the skill cooldown and the ability's own cooldown are both worked
// out from them. A second call with other stats replaces the cooldown too.
void MPSoccerPlayer::Initialize(NetworkBehaviour* team, std::int32_t playerIndex,
                                const MPSoccerPlayerStats& stats, std::string_view characterId) {
    _stats = stats;
    _statsViewCurrent = false;
    SetCharacterId(characterId);
    MPBasePlayer::Initialize(team, playerIndex, stats.PlayerType);
    // The better the skill stat, the shorter the pause between skill moves.
    const SoccerPlayerGlobalStats& global = GlobalStats();
    // Runs from the maximum at skill 0 down to the minimum at skill 1. With a minimum of 2, a
    // maximum of 6 and a skill of 0.75 it is 2 + 4 * 0.25 = 3. The clamp keeps a stat outside 0 to
    // 1 from leaving that range.
    _skillCooldown = global.SkillMinCooldown + (global.SkillMaxCooldown - global.SkillMinCooldown) *
                                                   std::clamp(1.0f - stats.Skill(), 0.0f, 1.0f);
    StateMachine().Initialize();
    if (AbilityBase* ability = AbilityComponent())
        ability->Initialize();  // last: its cooldown reads the stats
}

AbilityBase* MPSoccerPlayer::AbilityComponent() const {
    return GetSceneObject().GetComponent<AbilityBase>();
}

const IReadOnlyAbility* MPSoccerPlayer::Ability() const {
    return AbilityComponent();
}

// A component whose type is NoAbility counts as having none, although Ability() still returns it.
bool MPSoccerPlayer::HasAbility() const {
    AbilityBase* ability = AbilityComponent();
    return ability != nullptr && ability->AbilityType() != AbilityEnum::NoAbility;
}

// Remembers the component it finds, and throws when there is none, so callers get a reference they
// need not check. A failed search leaves the pointer null.
MPSoccerPlayerActionStateMachine& MPSoccerPlayer::FindStateMachine() const {
    _stateMachine = GetSceneObject().GetComponent<MPSoccerPlayerActionStateMachine>();
    if (_stateMachine == nullptr)
        throw InvalidOperationError("An outfield footballer needs an MPSoccerPlayerActionStateMachine.");
    return *_stateMachine;
}

// Unlike the state machine this one is optional: the result may be null and callers check it. A
// miss is not remembered, so a component added later is still found.
MPSoccerPlayerMovement* MPSoccerPlayer::Movement() const {
    if (_movement == nullptr)
        _movement = GetSceneObject().GetComponent<MPSoccerPlayerMovement>();
    return _movement;
}

MPSoccerPlayerActionStateBehaviour* MPSoccerPlayer::CurrentState() const {
    return StateMachine().CurrentState();
}

ActionStateKey MPSoccerPlayer::GetCurrentActionStateKey() const {
    const auto* state = StateMachine().CurrentState();
    return state != nullptr ? state->ActionStateKey() : ActionStateKey::None;
}

bool MPSoccerPlayer::SetState(ActionStateKey key, const ActionStateData* data, bool force) {
    return StateMachine().SetState(key, data, force);
}

// Returns false for a key the state machine has no state for, without trying the change. Otherwise
// the answer is that of an unforced SetState, which the current situation can still refuse.
bool MPSoccerPlayer::RequestState(ActionStateKey key, const ActionStateData& data) {
    MPActionStateBehaviour* state = nullptr;
    return StateMachine().TryGetState(key, state) && SetState(key, &data, false);
}

const SoccerPlayerGlobalStats& MPSoccerPlayer::GlobalStats() const {
    // The match's shared stats win whenever a locator exists, even after the defaults were loaded.
    // The defaults are loaded only on the first call without one, then kept, so the returned
    // reference stays usable after the call.
    if (auto* locator = GameplayMatchSystems::PlayingFieldLocator)
        return locator->SoccerPlayerGlobalStats();
    if (_globalStats == nullptr)
        const_cast<MPSoccerPlayer*>(this)->_globalStats = SoccerPlayerGlobalStats::LoadDefault();
    return *_globalStats;
}

// The running action is cancelled on every change of control, whichever way it goes, so a charge
// begun by one controller does not carry over to the next. Only the host reports the change to the
// tracker.
void MPSoccerPlayer::OnControlStateChanged() {
    CancelAction();
    if (MPGameMode* mode = MPGameMode::Of(Runner()); mode != nullptr && HasStateAuthority())
        mode->Tracker().OnControlledPlayerChanged(*this);  // the steered time of the side's footballers
    // A footballer a person has just taken over says so, to that person only.
    IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    // The sound is left out outside open play, and when the footballer has the ball or is about to
    // get it.
    const bool openPlay = field != nullptr && field->IsInOpenPlay();
    if (!openPlay || _controlState.Get() != ControlState::Player || IsReceivingBall() || HasPossession())
        return;
    if (auto* audio = GetSceneObject().GetComponent<MPSoccerPlayerAudioBehaviour>())
        audio->PlayAudio(SoccerPlayerAudioName::Switch, InputAuthority());
}

void MPSoccerPlayer::UpdateRaisedHand(bool raise) {
    if (_isHandRaised.Get() == raise)
        return;  // only a change restarts the blend
    // The flag and the time are set together: Render measures the blend from this moment, in
    // simulation time, whether the hand goes up or down.
    _isHandRaised = raise;
    _raiseHandTimestamp = Runner() != nullptr ? Runner()->SimulationTime() : 0.0f;
}

// Which pause applies follows the control state, so taking over a footballer can pause or free its
// input without any pause flag changing.
bool MPSoccerPlayer::IsInputPaused() const {
    return IsInputPausedFor(_controlState.Get() == ControlState::Player ? InputPauseFlag::ControlledPlayer
                                                                        : InputPauseFlag::TeamMate);
}

// Hands the model's parts to the components that use them. A model without the facade changes
// nothing, and a part the facade leaves empty keeps the one set before, except for the control
// points.
void MPSoccerPlayer::DistributeInfoFromFrontEndFacade(SceneObject& model) {
    auto* facade = model.GetComponent<SoccerPlayerCharacterFrontEndFacade>();
    if (facade == nullptr)
        return;
    // Taken before the components below are served, because movement and look-at are both given
    // _animator.
    if (facade->SoccerPlayerAnimator)
        _animator = facade->SoccerPlayerAnimator.Get();
    if (facade->BallTargetTransform)
        SetBallTargetTransform(facade->BallTargetTransform.Get());
    // The head- and chest-height points the kicks compare the ball's height with.
    SceneObject* high = model.FindChild("ControlHigh");
    SceneObject* medium = model.FindChild("ControlMedium");
    // Both points are passed even when the model lacks them, so a new model without them clears
    // those of the old one.
    SetControlTransforms(high != nullptr ? &high->GetTransform() : nullptr,
                         medium != nullptr ? &medium->GetTransform() : nullptr);
    if (MPSoccerPlayerMovement* movement = Movement()) {
        movement->SetAnimator(_animator);
        if (facade->RigTransform)
            movement->SetVisuals(facade->RigTransform.Get());
    }
    if (auto* lookAt = GetSceneObject().GetComponent<MPSoccerPlayerLookAt>()) {
        lookAt->SetAnimator(_animator);
        if (facade->HeadBoneTransform)
            lookAt->SetHeadBone(facade->HeadBoneTransform.Get());
    }
    if (auto* visuals = GetSceneObject().GetComponent<MPSoccerPlayerVisuals>())
        visuals->SetCharacterMeshes(facade->MeshRenderers);
    HandNameToCanvas(*facade);
}

void MPSoccerPlayer::SetSkinnedMeshRendererLayer(int renderLayer) {
    if (auto* visuals = GetSceneObject().GetComponent<MPSoccerPlayerVisuals>())
        visuals->SetCharacterMeshRendererLayer(renderLayer);
}

void MPSoccerPlayer::ResetPlayer() {
    StopMoving();
    // Forced, so the reset gets through from any state, a stun included. OnKickOff asks for the
    // same state without force.
    SetState(ActionStateKey::Move, nullptr, true);
    _inputFlags = 0;
}

// Chooses what follows a finished action. A stun leads to Recover, and when Recover finishes it
// comes back here and leads to Move, so a stunned footballer passes through both before it plays
// on.
void MPSoccerPlayer::OnActionComplete(ActionStateKey key) {
    if (key == ActionStateKey::BruteChargeHit) {
        // The run resumes, without its animation, while the charge has time left.
        auto* charge = dynamic_cast<BruteCharge*>(AbilityComponent());
        // Without a BruteCharge ability the remaining time is zero, which leads to Move below. The
        // cast also yields null when there is no ability at all.
        BruteChargeActionStateData rest = charge != nullptr
                                              ? charge->DetermineBruteChargeActionStateData()
                                              : BruteChargeActionStateData(CurrentState(), 0, 0);
        if (rest.Duration > 0) {
            SetState(ActionStateKey::BruteCharge, &rest, false);
        } else {
            const ActionStateData data(CurrentState());
            SetState(ActionStateKey::Move, &data, false);
        }
        return;
    }
    if (key == ActionStateKey::Stunned)
        SetState(ActionStateKey::Recover, nullptr, true);
    else
        SetState(ActionStateKey::Move, nullptr, true);
}

// Refused through the whole stun and the recovery after it. CanReceivePass applies the same two
// states and also requires the footballer to be active.
bool MPSoccerPlayer::CanTakePossession(IPossessableBall& ball) {
    ActionStateKey key = GetCurrentActionStateKey();
    return key != ActionStateKey::Stunned && key != ActionStateKey::Recover;
}

// Both ends are scaled by m: with on-ball speeds of 2 to 6 and an m of 0.5, the range is 1 to 3.
// The overload without arguments is unscaled and starts at 0 instead of the minimum speed.
Range MPSoccerPlayer::CalculateSpeedRange(float m, const SoccerPlayerGlobalStats& stats) const {
    if (HasPossession())
        return {stats.OnBallMinSpeed * m, stats.OnBallMaxSpeed * m};
    return {stats.OffBallMinSpeed * m, stats.OffBallMaxSpeed * m};
}

Range MPSoccerPlayer::CalculateSpeedRange() const {
    const SoccerPlayerGlobalStats& stats = GlobalStats();
    return {0, HasPossession() ? stats.OnBallMaxSpeed : stats.OffBallMaxSpeed};
}

// Moves the speed one frame closer to a target that the speed stat picks within the range. With a
// range of 2 to 6 and a stat of 0.5 the target is 4; from 3, with an AccelerationBase of 5 and a
// frame of 0.02 s, the result is 3 + 1 * 5 * 0.02 = 3.1. A speed below the range jumps straight to
// its minimum.
float MPSoccerPlayer::CalculateSpeed(float currentSpeed, Range range,
                                     const SoccerPlayerGlobalStats& tuning) const {
    if (currentSpeed < range.Min)
        return range.Min;
    const float target = range.Min + std::clamp(Stats().Speed(), 0.0f, 1.0f) * (range.Max - range.Min);
    // The frame's time, not the tick's: the approach runs at the rendered frame rate, as designed.
    const float frameTime = Clock::Main().DeltaTime();
    const float speed = currentSpeed + (target - currentSpeed) * tuning.AccelerationBase * frameTime;
    // A long frame can make the step overshoot the target, and a footballer who has just won the
    // ball may be faster than the on-ball maximum; both end up inside the range.
    return std::clamp(speed, range.Min, range.Max);
}

glm::vec3 MPSoccerPlayer::GetVelocity() const {
    MPSoccerPlayerMovement* movement = Movement();
    return movement != nullptr ? movement->GetVelocity() : glm::vec3(0);
}

void MPSoccerPlayer::StopMoving() {
    if (MPSoccerPlayerMovement* movement = Movement())
        movement->StopMoving();
}

void MPSoccerPlayer::ReceiveStun(const TackleStunData& stun) {
    // Built before the change, while CurrentState() is still the state being interrupted.
    StunnedActionStateData data(CurrentState(), stun);
    if (!SetState(ActionStateKey::Stunned, &data, false))
        return;  // a stun its state refuses now does not affect it
    // Cancelled only once the stun has taken hold, so a refused one leaves the running action
    // alone.
    CancelAction();
    if (stun.AudioToPlay == SoccerPlayerAudioName::None)
        return;
    if (auto* audio = GetSceneObject().GetComponent<MPSoccerPlayerAudioBehaviour>())
        audio->PlayAudio(stun.AudioToPlay);  // for everyone
}

void MPSoccerPlayer::NotifyGoalScored(orvo::TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    GoalScoredActionStateData data(CurrentState(), scoringSide, scorer);
    SetState(ActionStateKey::GoalScored, &data, false);
}

// The state change is not forced and its result is not looked at: the footballer is stopped even
// if it stays in its state.
void MPSoccerPlayer::OnKickOff() {
    SetState(ActionStateKey::Move, nullptr, false);
    StopMoving();
}

SoccerPlayerAnimator* MPSoccerPlayer::Animator() const {
    // Used until a model supplies its animator through the facade, or when the facade has none.
    // The search runs again on each call until it finds one.
    if (_animator == nullptr)
        _animator = GetSceneObject().GetComponentInChildren<SoccerPlayerAnimator>(true);
    return _animator;
}

// The animation is recorded and counted even when there is no animator to play it, and a repeat of
// the same animation counts again.
void MPSoccerPlayer::PlayAnimation(PlayerAnimationStates animation) {
    _lastAnimation = animation;
    ++_animationsPlayed;
    if (SoccerPlayerAnimator* animator = Animator())
        animator->PlayAnimation(animation, 0);
}

// The shorter the time to contact, the faster the playback: 0.5 s gives a speed of 2, and 2 s
// gives 0.5. Render passes the speed on.
void MPSoccerPlayer::PlayBuildUpAnimation(PlayerAnimationStates animation, float contactTime) {
    PlayAnimation(animation);
    // A contact time of zero or less leaves the speed alone rather than making it infinite.
    if (contactTime > 0)
        _animPlaybackSpeed = 1.0f / contactTime;
}

void MPSoccerPlayer::PlayShotAnimation(bool hasFollowThrough, bool isRightFoot, ShotAnimation animation) {
    if (HasStateAuthority()) {  // the options are networked: the host's reach the others
        SetAnimationShotFollowThrough(hasFollowThrough);
        SetAnimationShotRightFoot(isRightFoot);
        SetAnimationShotType(animation);
    }
    PlayAnimation(PlayerAnimationStates::KickR);  // its blend reads the shot's index, foot and follow-through
}

// The name and the player's own display are updated even without an animator. Everything after
// that needs one, including the early start of a local action.
void MPSoccerPlayer::Render() {
    UpdateNameVisibility();
    RenderOwnDisplay();
    SoccerPlayerAnimator* animator = Animator();
    if (animator == nullptr)
        return;
    const float since = (Runner() != nullptr ? Runner()->SimulationTime() : 0.0f) - _raiseHandTimestamp.Get();
    // The share of the blend done so far: 0.2 s into a duration of 0.5 s it is 0.4, so a rising
    // hand has weight 0.4 and a falling one 0.6. A duration of zero or less switches at once
    // instead of dividing by it.
    const float blend = _raiseHandDuration > 0 ? std::clamp(since / _raiseHandDuration, 0.0f, 1.0f) : 1.0f;
    animator->SetLayerWeight(SoccerPlayerAnimationLayer::RaisedHand,
                             _isHandRaised.Get() ? blend : 1.0f - blend);
    if (!HasStateAuthority())
        animator->ResetEventFlags();  // the host clears them in its tick
    SoccerPlayerAnimator::Values values(*animator);
    values.SetFloat(SoccerPlayerAnimationFloat::PlaybackSpeed, _animPlaybackSpeed);
    values.SetBool(SoccerPlayerAnimationBool::ShotNoFollowThrough, _animShotNoFollowThrough);
    values.SetBool(SoccerPlayerAnimationBool::MirrorAnimation, _animMirror);
    values.SetInteger(SoccerPlayerAnimationInteger::ShotTypeIndex, _animShotIndex);
    values.SetBool(SoccerPlayerAnimationBool::HasPosession, _animHasPossession);
    values.SetBool(SoccerPlayerAnimationBool::KickBuildUp, _animIsChargingKick);
    AnticipateLocalAction();
}

void MPSoccerPlayer::AnticipateLocalAction() {
    // A press on the local person's team shows its build-up before the host's state arrives. The input
    // first, read in place: most frames hold no press, and the team lookup costs more.
    const PlayerInputData* readable = ReadableInputData();
    if (readable == nullptr || readable->ActionState == InputActionState::None || !IsOnLocalHumanTeam())
        return;
    const PlayerInputData& input = *readable;
    const bool executing = input.ActionState == InputActionState::Execute;
    // Tackle and shot start their build-up while the press is not yet at Execute, whereas a skill
    // has no build-up and starts on Execute. At most one action starts per frame.
    if (input.ActionName == InputActionName::Tackle && !executing && CanSlideTackle())
        TryClientActionStateEnter(ActionStateKey::TackleBuildUp);
    else if (input.ActionName == InputActionName::Skill && executing && CanSkill())
        TryClientActionStateEnter(ActionStateKey::Skill);
    else if (input.ActionName == InputActionName::Shoot && !executing && CanShoot())
        TryClientActionStateEnter(ActionStateKey::ShotBuildUp);
}

// Runs only the state's client-side entry. The state machine is not told to change, so the current
// key stays as it is until the real state arrives; from then on the first check stops the entry
// from running again.
bool MPSoccerPlayer::TryClientActionStateEnter(ActionStateKey key) {
    const ActionStateKey current = GetCurrentActionStateKey();
    MPActionStateBehaviour* state = nullptr;
    if (key == current || !StateMachine().TryGetState(key, state) || !state->CanEnter(current))
        return false;
    state->OnClientStateEnter();
    return true;
}

}  // namespace orvo

namespace orvo {

bool MPSoccerPlayer::IsActive() const {
    return GetSceneObject().IsActiveInHierarchy();
}

// The footballer's state and the ball must agree: it is in ReceivingPass, the ball is travelling
// as one of the three kinds of pass, and that pass is aimed at this footballer. Once the ball is
// in any other state the answer is false, even if the footballer has not left ReceivingPass yet.
bool MPSoccerPlayer::IsReceivingBall() const {
    if (GetCurrentActionStateKey() != ActionStateKey::ReceivingPass)
        return false;
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    if (ball == nullptr)
        return false;
    const BallState state = ball->GetState();
    const bool passing =
        state == BallState::Pass || state == BallState::ThroughBall || state == BallState::MagnetPass;
    const IReadOnlySoccerPlayer* target = ball->GetPassingTarget();
    return passing && target != nullptr && target->NetworkBehaviourID() == NetworkBehaviourID();
}

namespace {

/// Home's half is x < 0, Away's x > 0.
bool IsWithinTeamHalf(glm::vec3 position, TeamSide side) {
    // A position exactly on x = 0 is in neither half, and a side other than Home or Away has no
    // half at all.
    return side == TeamSide::Home ? position.x < 0 : side == TeamSide::Away && position.x > 0;
}

}  // namespace

// Gathers the facts in one go. Without a playing field openPlay is false, while the others are
// still worked out.
CapabilityFacts MPSoccerPlayer::Capabilities() const {
    CapabilityFacts facts;
    IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    facts.openPlay = field != nullptr && field->IsInOpenPlay();
    facts.holdsBall = HasPossession();
    facts.receiving = IsReceivingBall();
    facts.active = IsActive();
    facts.inOwnHalf = IsWithinTeamHalf(Position(), TeamSide());
    if (facts.receiving) {
        // Needs no null checks: IsReceivingBall is true only after it has found both the locator
        // and the ball.
        const IReadOnlySoccerBall* ball = GameplayMatchSystems::PlayingFieldLocator->GetSoccerBall();
        facts.passDestinationInOwnHalf = IsWithinTeamHalf(ball->GetPassDestination(), TeamSide());
    }
    facts.hasAbility = HasAbility();
    return facts;
}

bool MPSoccerPlayer::CanReceivePass() const {
    const ActionStateKey key = GetCurrentActionStateKey();
    return IsActive() && key != ActionStateKey::Stunned && key != ActionStateKey::Recover;
}

// Reads the cooldown of Tackle, the slide itself, not of TackleBuildUp, the state a press enters
// first.
float MPSoccerPlayer::GetSlideTackleCooldownRemainingDuration() const {
    return CooldownOf(ActionStateKey::Tackle, &MPActionStateBehaviour::GetCooldownRemainingDuration, 0.0f);
}

float MPSoccerPlayer::GetSlideTackleCooldownRatio() const {
    return CooldownOf(ActionStateKey::Tackle, &MPActionStateBehaviour::GetCooldownRatio, 1.0f);
}

float MPSoccerPlayer::GetSkillCooldownRemainingDuration() const {
    return CooldownOf(ActionStateKey::Skill, &MPActionStateBehaviour::GetCooldownRemainingDuration, 0.0f);
}

float MPSoccerPlayer::GetSkillCooldownRatio() const {
    return CooldownOf(ActionStateKey::Skill, &MPActionStateBehaviour::GetCooldownRatio, 1.0f);
}

}  // namespace orvo
