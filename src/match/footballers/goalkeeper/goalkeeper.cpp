/*
 * Runs a goalkeeper on the host and shows him on the other peers. Each tick, FixedUpdateNetwork
 * takes the input record, starts, charges, executes or cancels the named action, handles animation
 * events and then reacts to the ball by releasing it, tackling or diving. Actions are states of a
 * state machine. A dive leaves its recovery time in a field that OnActionComplete reads when the
 * dive ends, and PerformDive also stores the outcome that PerformSave applies. Gaining possession
 * sets the deadline after which the ball is released for him, and Render copies the animation
 * fields into the animator.
 */
#include "match/footballers/goalkeeper/goalkeeper.h"

#include <limits>

#include "engine/net/network_runner.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/team.h"
#include "match/footballers/animation/player_animator.h"
#include "match/footballers/audio/soccer_audio_behaviour.h"
#include "match/footballers/goalkeeper/goalkeeper_movement.h"
#include "match/footballers/goalkeeper/goalkeeper_passing.h"
#include "match/footballers/player/character_facades.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/match_ball.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo {

ORVO_REGISTER(MPGameGoalkeeperStats) {
    type.Field("HandlingBase", &MPGameGoalkeeperStats::HandlingBase)
        .Field("DivingBase", &MPGameGoalkeeperStats::DivingBase)
        .Field("RecoveryBase", &MPGameGoalkeeperStats::RecoveryBase)
        .Field("PassingBase", &MPGameGoalkeeperStats::PassingBase)
        .Field("HealthBase", &MPGameGoalkeeperStats::HealthBase);
}

ORVO_REGISTER(MPGoalkeeper) {
    type.Field("_stats", &MPGoalkeeper::_stats)
        .Field("_inputFlags", &MPGoalkeeper::_inputFlags)
        .Field("_chargingActionName", &MPGoalkeeper::_chargingActionName)
        .Field("_chargingTime", &MPGoalkeeper::_chargingTime)
        .Field("_chargingVector", &MPGoalkeeper::_chargingVector)
        .Field("_animHasPossession", &MPGoalkeeper::_animHasPossession)
        .Field("_animPlaybackSpeed", &MPGoalkeeper::_animPlaybackSpeed)
        .Field("_saveOutcome", &MPGoalkeeper::_saveOutcome)
        .Field("_diveDamage", &MPGoalkeeper::_diveDamage)
        .Field("_recoveryTime", &MPGoalkeeper::_recoveryTime);
}

namespace {

// Every bit of the mask has to be set, not just one of them: flags 6 contain bits 2, but not bits
// 3, because 6 & 3 is only 2.
bool HasBits(std::int32_t flags, GoalkeeperEventFlags bits) {
    const auto mask = static_cast<std::int32_t>(bits);
    return (flags & mask) == mask;
}

}  // namespace

// ---- identity, components and tuning ----

void MPGoalkeeper::Initialize(NetworkBehaviour* team, const GameGoalkeeperData& goalkeeperData) {
    GetSceneObject().SetName(goalkeeperData.Character.CharacterId);
    const GameGoalkeeperStats& line = goalkeeperData.Stats;
    MPGameGoalkeeperStats stats;
    stats.HandlingBase = line.HandlingBase;
    stats.DivingBase = line.DivingBase;
    stats.RecoveryBase = line.RecoveryBase;
    stats.PassingBase = line.PassingBase;
    stats.HealthBase = line.HealthBase;
    _stats = stats;
    SetCharacterId(goalkeeperData.Character.CharacterId);
    MPBasePlayer::Initialize(team, -1, GameplayPlayerType::GoalKeeper);
    // The state machine comes last, when the stats, the character id and the base player are
    // already in place for its states to read.
    StateMachine().Initialize();
}

const MPGoalkeeperGlobalStats& MPGoalkeeper::GlobalStats() const {
    // Loaded on the first call and kept for later ones. The pointer is dereferenced right after,
    // so LoadDefault has to deliver an object.
    if (_globalStats == nullptr)
        const_cast<MPGoalkeeper*>(this)->_globalStats = MPGoalkeeperGlobalStats::LoadDefault();
    return *_globalStats;
}

// The state machine is mandatory, so a missing one throws here. Movement, passing and audio are
// optional: their getters return null and the callers check for it.
MPGoalkeeperActionStateMachine& MPGoalkeeper::FindStateMachine() const {
    _stateMachine = GetSceneObject().GetComponent<MPGoalkeeperActionStateMachine>();
    if (_stateMachine == nullptr)
        throw InvalidOperationError("A goalkeeper needs an MPGoalkeeperActionStateMachine.");
    return *_stateMachine;
}

MPGoalkeeperMovement* MPGoalkeeper::Movement() const {
    // Only a found component is remembered. While there is none, each call searches again, so one
    // added later is still picked up.
    if (_movement == nullptr)
        _movement = GetSceneObject().GetComponent<MPGoalkeeperMovement>();
    return _movement;
}

MPGoalkeeperPassing* MPGoalkeeper::Passing() const {
    if (_passing == nullptr)
        _passing = GetSceneObject().GetComponent<MPGoalkeeperPassing>();
    return _passing;
}

MPGoalkeeperAudio* MPGoalkeeper::Audio() const {
    if (_audio == nullptr)
        _audio = GetSceneObject().GetComponent<MPGoalkeeperAudio>();
    return _audio;
}

void MPGoalkeeper::PlaySound(GoalkeeperAudioName sound) const {
    // Without an audio component the sound is skipped. No target player is given, so the command
    // is addressed to every peer.
    if (MPGoalkeeperAudio* audio = Audio())
        audio->PlayAudio(sound);
}

MPGoalkeeperShotCounter& MPGoalkeeper::ShotCounter() const {
    // Created on first use rather than with the goalkeeper, because it needs the global stats,
    // which are loaded on demand as well.
    if (_shotCounter == nullptr)
        _shotCounter = std::make_unique<MPGoalkeeperShotCounter>(GlobalStats());
    return *_shotCounter;
}

bool MPGoalkeeper::SetState(ActionStateKey key, const ActionStateData* data, bool force) {
    return StateMachine().SetState(key, data, force);
}

float MPGoalkeeper::SimulationTime() const {
    return Runner() != nullptr ? Runner()->SimulationTime() : 0.0f;
}

orvo::ControlState MPGoalkeeper::ControlState() const {
    // Read from the flags that the host stored in its last tick, not from the input component, so
    // the answer changes only when a tick has run.
    return (_inputFlags.Get() & static_cast<std::uint32_t>(PlayerInputFlags::IsSelected)) != 0
               ? orvo::ControlState::Player
               : orvo::ControlState::AI;
}

ActionStateKey MPGoalkeeper::GetCurrentActionStateKey() const {
    const auto* state = StateMachine().CurrentState();
    return state != nullptr ? state->ActionStateKey() : ActionStateKey::None;
}

bool MPGoalkeeper::IsInputPaused() const {
    return IsInputPausedFor(InputPauseFlag::GoalKeeper);
}

bool MPGoalkeeper::IsInOpenPlay() const {
    const IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    // Without a playing field the match counts as being in open play, so the checks built on this
    // do not block him.
    return field == nullptr || field->IsInOpenPlay();
}

void MPGoalkeeper::ResetPlayer() {
    // Back to his side's goalkeeper spot, where the team stands him for each kick-off (he is made elsewhere).
    if (const auto* team = dynamic_cast<const MPTeam*>(Team())) {
        const PlayerSpawnPoint& spot = team->GoalKeeperSpawnPoint();
        GetTransform().SetPositionAndRotation(spot.Position, spot.Rotation);
    }
    SetState(ActionStateKey::Move, nullptr, true);
}

void MPGoalkeeper::DistributeInfoFromFrontEndFacade(SceneObject& model) {
    auto* facade = model.GetComponent<GoalkeeperCharacterFrontEndFacade>();
    if (facade == nullptr)
        return;
    // The animator belongs to the model, so it can be null until a model with this facade has been
    // handed over. Code that uses it has to check first.
    _animator = facade->GoalkeeperAnimator.Get();
    if (Transform* ballTarget = facade->BallTargetTransform.Get())
        SetBallTargetTransform(ballTarget);
    if (auto* visuals = GetSceneObject().GetComponent<MPGoalkeeperVisuals>())
        visuals->SetCharacterMeshes(facade->MeshRenderers);
    HandNameToCanvas(*facade);
}

void MPGoalkeeper::SetSkinnedMeshRendererLayer(int renderLayer) {
    if (auto* visuals = GetSceneObject().GetComponent<MPGoalkeeperVisuals>())
        visuals->SetCharacterMeshRendererLayer(renderLayer);
}

void MPGoalkeeper::OnKickOff() {
    // The data is built before the switch, so it describes the state he is leaving.
    const ActionStateData data(CurrentState());
    SetState(ActionStateKey::Move, &data, true);
}

void MPGoalkeeper::OnGoalScored(orvo::TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    const GoalScoredActionStateData data(CurrentState(), scoringSide, scorer);
    // This change is not forced, unlike the one at kick-off. The shot counter is told about the
    // goal whatever SetState returns.
    SetState(ActionStateKey::GoalScored, &data);
    ShotCounter().OnGoalScored(scoringSide, TeamSide());
}

orvo::NetworkBehaviourID MPGoalkeeper::GetPassingTargetId() const {
    const MPSoccerPlayer* target = PassingTarget();
    return target != nullptr ? target->NetworkBehaviourID() : orvo::NetworkBehaviourID::None();
}

glm::vec3 MPGoalkeeper::DetermineGoalkeeperTargetPosition() const {
    MPGoalkeeperMovement* movement = Movement();
    // Without a movement component his target is where he already stands.
    return movement != nullptr ? movement->DetermineGoalkeeperTargetPosition() : Position();
}

bool MPGoalkeeper::CanPass() const {
    MPGoalkeeperPassing* passing = Passing();
    return passing != nullptr && passing->CanPass();
}

bool MPGoalkeeper::CanClearBall() const {
    // Requiring the Move state keeps a clearance from starting while he is still passing, diving
    // or recovering, even if he holds the ball.
    return IsInOpenPlay() && HasPossession() && GetCurrentActionStateKey() == ActionStateKey::Move;
}

const IReadOnlySoccerPlayer* MPGoalkeeper::CalculatePassingTarget(glm::vec2 direction) const {
    MPGoalkeeperPassing* passing = Passing();
    return passing != nullptr ? passing->CalculatePassingTarget(direction) : nullptr;
}

// ---- the host's tick ----

void MPGoalkeeper::FixedUpdateNetwork() {
    // Everything below changes networked state or the match itself, so it runs only on the peer
    // with state authority.
    if (!HasStateAuthority())
        return;
    // Read in place: only the input component's own tick fetches a new record.
    static const PlayerInputData kNoInput{};
    const MPPlayerInput* playerInput = PlayerInput();
    const PlayerInputData& input = playerInput != nullptr ? playerInput->InputData() : kNoInput;
    _inputFlags = input.Flags;
    // Let go of a charged action: the input names none any more, so the previous tick's decides, and the
    // ball is released with that input (this tick's is empty and would throw it at zero speed).
    if (input.ActionName == InputActionName::None && _chargingActionName.Get() != InputActionName::None) {
        // Only a charge that was still running is carried out. If the previous tick was charging a
        // pass and this one names no action, the pass goes out with the previous tick's record; in
        // other cases the action is cancelled.
        if (_previousInput.ActionState == InputActionState::StartCharge ||
            _previousInput.ActionState == InputActionState::Charging)
            ExecuteAction(_previousInput);
        else
            CancelAction(_chargingActionName);
    }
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
            // The switch also runs in the tick of a release, so this branch cancels only when a
            // charging action is still recorded at this point.
            if (_chargingActionName.Get() != InputActionName::None)
                CancelAction(_chargingActionName);
            ClearChargingData();
            break;
    }
    // Copied only now, because the release check above needs the record of the tick before. It has
    // to be a copy: the input is a reference to a record that the input component replaces on its
    // next fetch.
    _previousInput = input;
    HandleAnimationEvents();
    ReactToBall(input);
    // Cleared after HandleAnimationEvents has read them, so that one throw or kick event does not
    // act again in the next tick.
    if (_animator != nullptr)
        _animator->ResetEventFlags();
}

void MPGoalkeeper::HandleAnimationEvents() {
    if (_animator == nullptr)
        return;
    const std::int32_t flags = _animator->EventFlags;
    // The flags are tested independently of one another, so a throw and its sound may both be
    // handled in the same tick.
    if (HasBits(flags, GoalkeeperEventFlags::Throw)) {
        if (MPGoalkeeperPassing* passing = Passing())
            passing->OnBallThrown();
    }
    if (HasBits(flags, GoalkeeperEventFlags::Kick))
        OnBallKicked();
    if (HasBits(flags, GoalkeeperEventFlags::ThrowSFX))
        PlaySound(GoalkeeperAudioName::Pass);
}

void MPGoalkeeper::ReactToBall(const PlayerInputData& input) {
    IMatchBall* ball = IMatchBall::Current();
    // Paused input stops these automatic reactions as well, not just the player's own actions.
    if (ball == nullptr || IsInputPaused())
        return;
    const IReadOnlySoccerBall& view = ball->View();
    const BallState state = view.GetState();
    if (state == BallState::Possessed) {
        const IReadOnlyBasePlayer* owner = view.Owner();
        if (owner == nullptr)
            return;
        if (owner->NetworkBehaviourID() == NetworkBehaviourID()) {
            const ActionStateKey current = GetCurrentActionStateKey();
            const bool distributing = current == ActionStateKey::Pass || current == ActionStateKey::KickClear;
            // Once the deadline has passed he must let go, unless he is already passing or
            // clearing. Without that exception a new release would start on each tick in which the
            // running one still has the ball in his hands.
            if (SimulationTime() > _forceThrowTime && !distributing) {
                ReleaseHeldBall(input);
                return;
            }
            // While he may keep the ball, he goes for the nearest opponent who steps into his goal
            // area.
            MPSoccerPlayer* opponent = NearestOpponent();
            if (opponent != nullptr && IsInMyGoalArea(opponent->Position()))
                TryTackleTarget(*opponent);
        } else if (owner->TeamSide() != TeamSide() && IsInMyGoalArea(view.Position())) {
            // The owner may not resolve to a footballer on this peer, in which case there is
            // nobody to tackle.
            if (MPSoccerPlayer* holder = Footballer(owner))
                TryTackleTarget(*holder);
        }
        return;
    }
    if (state != BallState::Idle)
        return;
    const IReadOnlyBasePlayer* previous = view.PreviousOwner();
    if (previous != nullptr && previous->NetworkBehaviourID() == NetworkBehaviourID())
        return;  // he let it go himself
    // He only goes for a loose ball from the Move state, so a dive or recovery in progress is not
    // started over on each tick.
    if (!IsInMyGoalArea(view.Position()) || GetCurrentActionStateKey() != ActionStateKey::Move)
        return;
    const MPGoalkeeperGlobalStats& tuning = GlobalStats();
    glm::vec3 point(0);
    float time = 0;
    // On success the ball fills in where and when he can reach it, and these become the
    // destination and duration of the dive.
    if (!ball->TryGoalkeeperCollectIdleBall(*this, tuning.IdleBallDiveTime, tuning.MaxCollectionTime, point,
                                            time))
        return;
    // Kept in the field as well as in the save data, because OnActionComplete reads the field once
    // the dive is over.
    _recoveryTime = GetBasicRecoveryTime();
    GoalkeeperSaveData save;
    save.DiveDestination = point;
    save.DiveTime = time;
    save.RecoveryTime = _recoveryTime;
    save.SaveOutcome = SaveOutcome::Catch;
    save.DamageTaken = 0;
    const GKDiveActionStateData data(CurrentState(), save);
    SetState(ActionStateKey::Dive, &data);
}

void MPGoalkeeper::ReleaseHeldBall(const PlayerInputData& input) {
    // An input that names a clearance is honoured even when the release is forced; otherwise the
    // ball goes out as a pass.
    if (input.ActionName == InputActionName::Clear) {
        ClearBall(input);
        return;
    }
    MPGoalkeeperPassing* passing = Passing();
    if (passing == nullptr)
        return;
    MPSoccerPlayer* target = ForcedPassTarget();
    // With no target found the pass still starts, with an empty id, so he does not hold on to the
    // ball for want of a teammate.
    passing->StartPass(target != nullptr ? target->NetworkBehaviourID() : orvo::NetworkBehaviourID::None());
}

bool MPGoalkeeper::IsInMyGoalArea(glm::vec3 position) const {
    return FieldBoundaries::Get().IsWithinGoalArea(position, TeamSide());
}

// Goes from a read-only view to the footballer object through its network id. The result is null
// for a null view, without a runner, or when the lookup finds no such footballer, so callers can
// pass on a search result unchecked.
MPSoccerPlayer* MPGoalkeeper::Footballer(const IReadOnlyBasePlayer* view) const {
    MPSoccerPlayer* footballer = nullptr;
    if (view == nullptr || Runner() == nullptr ||
        !Runner()->TryFindBehaviour(view->NetworkBehaviourID(), footballer))
        return nullptr;
    return footballer;
}

namespace {

/// The nearest footballer of `team` to `position` that is not stunned.
const IReadOnlySoccerPlayer* NearestUnstunned(const IReadOnlyTeam* team, glm::vec3 position) {
    if (team == nullptr)
        return nullptr;
    const IReadOnlySoccerPlayer* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (std::int32_t i = 0; i < 4; ++i) {
        const IReadOnlySoccerPlayer* player = nullptr;
        // Empty slots and stunned players are passed over; if that leaves nobody, the result is
        // null.
        if (!team->TryGetSoccerPlayer(i, player) || player == nullptr ||
            player->GetCurrentActionStateKey() == ActionStateKey::Stunned)
            continue;
        const float distance = glm::length(player->Position() - position);
        // The strict comparison lets the lower slot win a tie: distances of 5, 3 and 3 pick slot
        // 1.
        if (distance < best) {
            best = distance;
            nearest = player;
        }
    }
    return nearest;
}

}  // namespace

MPSoccerPlayer* MPGoalkeeper::NearestOpponent() const {
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    return locator != nullptr
               ? Footballer(NearestUnstunned(locator->GetOppositionTeam(TeamSide()), Position()))
               : nullptr;
}

MPSoccerPlayer* MPGoalkeeper::ForcedPassTarget() const {
    if (const MPGameMode* mode = MPGameMode::Of(Runner())) {
        const IReadOnlySoccerPlayer* target = nullptr;
        // A target named by the game mode takes precedence. Once the mode has answered, the
        // nearest teammate is not considered, even if the named one cannot be resolved.
        if (mode->TryGetGoalkeeperPassTarget(*this, target))
            return Footballer(target);
    }
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    return locator != nullptr ? Footballer(NearestUnstunned(locator->GetTeam(TeamSide()), Position()))
                              : nullptr;
}

// ---- shots ----

void MPGoalkeeper::PerformDive(const GoalkeeperSaveData& saveData) {
    // A miss causes no dive and leaves the values of the previous one untouched.
    if (saveData.SaveOutcome == SaveOutcome::Miss)
        return;
    _diveDamage = saveData.DamageTaken;
    // Stored now and applied later: PerformSave reads this outcome to decide between a parry and a
    // catch.
    _saveOutcome = saveData.SaveOutcome;
    _recoveryTime = saveData.RecoveryTime;
    const GKDiveActionStateData data(CurrentState(), saveData);
    SetState(ActionStateKey::Dive, &data);
}

void MPGoalkeeper::PerformSave(IMatchBall& ball) {
    const SaveOutcome outcome = _saveOutcome;
    ShotCounter().OnSave(outcome, SimulationTime());
    // Read before the ball is kicked or taken, since either may change who counts as its previous
    // owner, and the save is reported with the shooter.
    const IReadOnlyBasePlayer* shooter = ball.View().PreviousOwner();
    if (outcome == SaveOutcome::Parry) {
        const glm::vec3 v = ball.View().GetVelocity();
        PlaySound(GoalkeeperAudioName::Parry);
        const float d = GlobalStats().ParrySpeedDampenMult;
        // Only x is reversed, and all three parts are scaled. A ball arriving at (20, 4, 6) with a
        // multiplier of 0.5 leaves at (-10, 2, 3), so it comes back out but keeps its sideways and
        // vertical direction.
        ball.ReceivePhysicsKick(*this, glm::vec3(-v.x * d, v.y * d, v.z * d));
    } else if (outcome == SaveOutcome::Catch) {
        TakePossession(ball.Possessable());
        PlaySound(GoalkeeperAudioName::Catch);
    } else {
        // Any other outcome has reached the shot counter but makes no sound and is not reported as
        // a saved shot.
        return;
    }
    if (MPGameMode* mode = MPGameMode::Of(Runner());
        mode != nullptr && mode->GameplayServerEvents() != nullptr)
        mode->GameplayServerEvents()->NotifyShotSaved(*this, shooter);
}

void MPGoalkeeper::PerformSave(MPSoccerBall& ball) {
    IMatchBall* current = IMatchBall::Current();
    // Both sides are compared as the same read-only base, so the addresses match only if this is
    // the current match ball. Any other ball is ignored.
    if (current != nullptr && &current->View() == static_cast<const IReadOnlySoccerBall*>(&ball))
        PerformSave(*current);
}

void MPGoalkeeper::OnActionComplete(ActionStateKey key) {
    const ActionStateKey current = GetCurrentActionStateKey();
    // A dive or tackle leads to Recover, which lasts for the stored recovery time. When Recover
    // completes in turn, this test fails and he returns to Move.
    if (current == ActionStateKey::Dive || current == ActionStateKey::Tackle) {
        const GKRecoverActionStateData data(CurrentState(), _recoveryTime);
        SetState(ActionStateKey::Recover, &data, true);
        return;
    }
    SetState(ActionStateKey::Move, nullptr, true);
}

// ---- possession and presentation ----

void MPGoalkeeper::OnGainedPossession() {
    _animHasPossession = true;
    if (_animator != nullptr)
        _animator->SetBool(GoalkeeperAnimationBool::HasBall, true);
    // The game mode may replace the usual limit. Starting at 40 seconds with a limit of 6, the
    // deadline is 46, and ReactToBall releases the ball in the first tick after it.
    float limit = GlobalStats().PossessionTimeLimit;
    if (const MPGameMode* mode = MPGameMode::Of(Runner())) {
        float forced = 0;
        if (mode->TryGetGoalkeeperForceThrowTimeOverride(forced))
            limit = forced;  // the tutorial's scripted keeper
    }
    _forceThrowTime = SimulationTime() + limit;
}

void MPGoalkeeper::OnLostPossession() {
    _animHasPossession = false;
    if (_animator != nullptr)
        _animator->SetBool(GoalkeeperAnimationBool::HasBall, false);
}

void MPGoalkeeper::PlayAnimation(GoalkeeperAnimationState state) {
    _lastAnimation = state;
    if (_animator != nullptr)
        _animator->PlayAnimation(state);
}

void MPGoalkeeper::SetAnimationPlaybackSpeed(float animationTime) {
    // The speed is the inverse of the wanted time: 0.5 seconds gives 2, and 2 seconds gives 0.5.
    // Zero or a negative time gives normal speed instead of a division by zero.
    const float speed = animationTime > 0 ? 1.0f / animationTime : 1.0f;
    _animPlaybackSpeed = speed;
    if (_animator != nullptr)
        _animator->SetFloat(GoalkeeperAnimationFloat::PlaybackSpeed, speed);
}

void MPGoalkeeper::Render() {
    // The name and the charge display do not depend on the animator, so they are updated before
    // the null check.
    UpdateNameVisibility();
    RenderChargeDisplay();
    if (_animator == nullptr)
        return;
    // On the host the flags must survive until the next tick, which reads and then clears them;
    // clearing them here would lose a throw or kick between two ticks.
    if (!HasStateAuthority())
        _animator->ResetEventFlags();  // only the host acts on the throw and kick
    GoalkeeperAnimator::Values values(*_animator);
    // Written from the networked fields on each render, so peers that never ran OnGainedPossession
    // or SetAnimationPlaybackSpeed still show the right pose and speed.
    values.SetBool(GoalkeeperAnimationBool::HasBall, _animHasPossession);
    values.SetFloat(GoalkeeperAnimationFloat::PlaybackSpeed, _animPlaybackSpeed);
}

}  // namespace orvo
