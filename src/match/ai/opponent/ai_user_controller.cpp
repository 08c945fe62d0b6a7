/*
 * Drives the computer side's controlled footballer by turning decisions into movement and charged
 * actions on an input accumulator, which PopulateTeamInputData then writes as team input.
 * Initialize must come first: it subscribes to the match events, fills the data shared with the
 * state machine and starts that machine in Idle. Update runs the timers, the kick-off routine and
 * then the machine, while LateUpdate moves control to the ball's owner or the receiver of a pass.
 * Possession selects between Idle, Attack and Defend, and _pauseInput holds the machine still
 * after the ball enters a goal.
 */
#include "match/ai/opponent/ai_user_controller.h"

#include "engine/core/log.h"

#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "foundation/blackboard/blackboard.h"
#include "foundation/logging/debug_switches.h"
#include "match/ai/settings/ai_user_difficulty.h"
#include "match/ai/shared/direct_input.h"
#include "match/ai/shared/soccer_ai_settings.h"

namespace orvo::ai {

namespace {

// Squared to spare the root; the switch tolerance it is compared with is in squared units as well.
float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

AIUserSoccerPlayerController::AIUserSoccerPlayerController(AIUserDifficulty& difficulty)
    : _aiUserDifficulty(difficulty) {}

// The order matters: the accumulator's events and the subscriptions go first, so that nothing the
// state machine does while stopping is forwarded and no match event calls back into a
// half-destroyed controller.
AIUserSoccerPlayerController::~AIUserSoccerPlayerController() {
    _inputAccumulator.ActionBeginCharging.Clear();
    _inputAccumulator.ActionUpdateCharging.Clear();
    _inputAccumulator.ActionExecuted.Clear();
    _listeners.clear();
    // The footballer may be gone already (the match's scene unloads with everything in it): the state
    // machine's exit steps act on no footballer, and nothing they throw leaves the destructor.
    _controlledPlayer = nullptr;
    if (_AIStateMachine != nullptr) {
        try {
            _AIStateMachine->Stop();
        } catch (const std::exception& error) {
            Log::Warning("AI", "The computer's state machine stopped with an error: {}", error.what());
        }
        _AIStateMachine.reset();
    }
}

void AIUserSoccerPlayerController::Initialize(ITeamController& teamController, const AIMatchContext& match,
                                              const AITeamData& aiTeamData) {
    // Checked before anything is stored or subscribed, so a failed call leaves the controller
    // unchanged. The locator is used without a further check below, when the opposing team is
    // looked up.
    if (match.locator == nullptr) {
        throw std::invalid_argument("The computer opponent needs the match's playing-field locator.");
    }
    _teamController = &teamController;
    _match = match;
    _listeners.push_back(teamController.ControlledPlayerChanged.Subscribe(
        [this](const IReadOnlyBasePlayer* player) { OnControlledPlayerChanged(player); }));
    // Picks up the footballer who is already controlled, without waiting for the next change
    // event.
    OnControlledPlayerChanged(teamController.ControlledPlayer());

    // A controller without a team counts as Home, which also decides the kick-off direction and
    // which team is looked up as the opponent.
    TeamSide side = teamController.Team() != nullptr ? teamController.Team()->TeamSide() : TeamSide::Home;
    _kickOffForward = side == TeamSide::Away ? glm::vec3(-1, 0, 0) : glm::vec3(1, 0, 0);
    _aiTeamData = aiTeamData;
    _aiUserDifficulty.SetDifficulty(_aiTeamData.AIDifficulty);

    const SoccerAISettings& teammateSettings = SoccerAISettings::Get();
    _heatmapMove.Initalize(match.heatmap, teammateSettings.MinRandomStopDist(), teammateSettings.MaxRandomStopDist());
    _inputAccumulator.SetFlags(_inputAccumulator.Flags() | static_cast<std::uint32_t>(PlayerInputFlags::IsSelected));

    // The shared data points at this controller, its own copy of the match context and its
    // difficulty object. The controller must therefore stay at the same address and outlive the
    // machine's use of them.
    _aiUserData = std::make_shared<LocalAIUserStateMachineData>();
    _aiUserData->TeamController = &teamController;
    _aiUserData->MyTeam = teamController.Team();
    _aiUserData->OpponentTeam = match.locator->GetOppositionTeam(side);
    _aiUserData->TeamBlackboard = teamController.GetTeamBlackboard();
    _aiUserData->AIUserController = this;
    _aiUserData->AIUserSettings = &_aiUserDifficulty;
    _aiUserData->Heatmap = match.heatmap;
    _aiUserData->Match = &_match;
    _AIStateMachine = std::make_unique<LocalAIUserStateMachine>(_aiUserData);

    // Without an events object the kick-off routine, the pause after a goal and the shutdown at
    // match end are never triggered from here.
    if (match.events != nullptr) {
        IClientGameplayEvents& events = *match.events;
        _listeners.push_back(events.ReadyForKickOffEvent.Subscribe([this](TeamSide s) { OnReadyForKickOff(s); }));
        _listeners.push_back(events.WaitForKickOffEvent.Subscribe([this](TeamSide s) { OnWaitForKickOffEvent(s); }));
        _listeners.push_back(events.BallEnteredGoalBoundsEvent.Subscribe(
            [this](TeamSide s, glm::vec3 p, const IReadOnlyBasePlayer* scorer) { OnBallEnteredGoalBounds(s, p, scorer); }));
        _listeners.push_back(events.MatchCompleteEvent.Subscribe([this] { OnMatchComplete(); }));
    }

    _AIStateMachine->Run();
    _AIStateMachine->SetState(LocalAIUserStates::Idle, true, true, true);

    // The computer's actions reach the team controller's action events as a person's would.
    ForwardActionEvents(_inputAccumulator, teamController, [this] { return _controlledPlayer; }, _listeners);
}

// Leaves the accumulator as it is; UpdateSwitchToClosestFootballer does its own reset after a
// switch. The pointer becomes null when there is no footballer to act for, and Update then skips
// the state machine.
void AIUserSoccerPlayerController::OnControlledPlayerChanged(const IReadOnlyBasePlayer* player) {
    _controlledPlayer = player != nullptr ? player->AsSoccerPlayer() : nullptr;
}

void AIUserSoccerPlayerController::Update() {
    if (!_enabled) {
        return;
    }
    float dt = Clock::Main().DeltaTime();
    if (_reactionTimer > 0) {
        _reactionTimer -= dt;
    }
    if (_switchPlayerCooldownTimer > 0) {
        _switchPlayerCooldownTimer -= dt;
    }
    // Runs ahead of the open-play and pause checks, so the kick-off pass can be made while these
    // still hold the state machine back.
    AdvanceKickOffRoutine(dt);
    // A match context without this callback counts as being in open play.
    bool openPlay = _match.isInOpenPlay ? _match.isInOpenPlay() : true;
    if (!DebugLetsThisSidePlay()) {
        ResetInput();  // switched off in the debug menu: the footballer stands
        return;
    }
    if (openPlay && !_pauseInput && _controlledPlayer != nullptr && _AIStateMachine != nullptr) {
        _AIStateMachine->Update();
    }
}

// Sides are numbered 1 for Away and 0 otherwise. Without debug switches or a team the side plays
// normally.
bool AIUserSoccerPlayerController::DebugLetsThisSidePlay() const {
    const IDebugMatchSwitches* debug = DebugSwitches::Match();
    if (debug == nullptr || _teamController == nullptr || _teamController->Team() == nullptr)
        return true;
    return debug->ComputerPlaysSide(_teamController->Team()->TeamSide() == TeamSide::Away ? 1 : 0);
}

void AIUserSoccerPlayerController::LateUpdate() {
    if (!_enabled || _teamController == nullptr || _match.locator == nullptr) {
        return;
    }
    const IReadOnlyTeam* team = _teamController->Team();
    const IReadOnlySoccerBall* ball = _match.locator->GetSoccerBall();
    if (team == nullptr || ball == nullptr) {
        return;
    }
    const IReadOnlyBasePlayer* owner = ball->Owner();
    // A teammate with the ball settles the matter, so the pass check below is reached only when
    // the ball is free or the other side has it.
    if (owner != nullptr && owner->TeamSide() == team->TeamSide()) {
        if (owner != _teamController->ControlledPlayer()) {
            _teamController->TrySetControlledPlayer(owner);
        }
        return;
    }
    const IReadOnlySoccerPlayer* receiver = ball->GetPassingTarget();
    BallState state = ball->GetState();
    // Control goes to the receiver while the ball is still travelling, so he can be steered to
    // meet it. The state check ignores a passing target in any state other than a pass or through
    // ball.
    if (receiver != nullptr && receiver->TeamSide() == team->TeamSide() &&
        (state == BallState::Pass || state == BallState::ThroughBall) && receiver != _controlledPlayer) {
        _teamController->TrySetControlledPlayer(receiver);
    }
}

void AIUserSoccerPlayerController::PopulateTeamInputData(TeamInputData& teamInputData) {
    if (_controlledPlayer == nullptr) {
        return;
    }
    WriteAndAdvance(_inputAccumulator, *_controlledPlayer, teamInputData, _match);
}

void AIUserSoccerPlayerController::InternalSetStateFromPossession(const IReadOnlyBasePlayer* owner) {
    // A game mode's override state is not left because of possession; only an explicit SetState
    // call gets past this check.
    if (_AIStateMachine == nullptr || _AIStateMachine->GetCurrentState() == LocalAIUserStates::GameModeOverride) {
        return;
    }
    // Idle covers both a free ball and a missing controlled footballer. Otherwise possession by
    // the footballer himself or a teammate means Attack, and by an opponent Defend.
    LocalAIUserStates next = LocalAIUserStates::Idle;
    if (owner != nullptr && _controlledPlayer != nullptr) {
        next = owner == _controlledPlayer || owner->TeamSide() == _controlledPlayer->TeamSide()
                   ? LocalAIUserStates::Attack
                   : LocalAIUserStates::Defend;
    }
    _AIStateMachine->SetState(next, true, true, false);
}

// Derives the state from who has the ball now, without drawing a new reaction time as
// OnPossessionChangeDefault does.
void AIUserSoccerPlayerController::SetStateFromPossession() {
    InternalSetStateFromPossession(_match.locator != nullptr ? _match.locator->GetPlayerInPossession() : nullptr);
}

// The state changes at once; the random reaction time is only stored here and counted down by
// Update.
void AIUserSoccerPlayerController::OnPossessionChangeDefault(const IReadOnlyBasePlayer*,
                                                             const IReadOnlyBasePlayer* current) {
    InternalSetStateFromPossession(current);
    _reactionTimer = Random::Main().Range(_aiUserDifficulty.GlobalPossessionChangedReactionCooldownMin(),
                                          _aiUserDifficulty.GlobalPossessionChangedReactionCooldownMax());
}

void AIUserSoccerPlayerController::SetState(LocalAIUserStates state) {
    if (_AIStateMachine != nullptr) {
        _AIStateMachine->SetState(state, true, true, false);
    }
}

void AIUserSoccerPlayerController::UpdateSwitchToClosestFootballer(glm::vec3 target) {
    if (_switchPlayerCooldownTimer > 0 || _teamController == nullptr || _teamController->Team() == nullptr) {
        return;
    }
    // An action executed since the last poll has been reported to the team controller's listeners but not
    // yet written: switching now would reset it away and the host would never see it. The switch waits for
    // the next frame, after the poll has sent the action for the footballer who made it.
    if (_inputAccumulator.ActionState() == InputActionState::Execute) {
        return;
    }
    // With nobody controlled the distance is the largest float, so a candidate at any ordinary
    // distance wins.
    float current = _controlledPlayer != nullptr ? SquaredDistance(_controlledPlayer->Position(), target)
                                                 : std::numeric_limits<float>::max();
    float candidateDistSq = std::numeric_limits<float>::max();
    const IReadOnlySoccerPlayer* candidate = _teamController->Team()->GetNearestPlayer(
        target, candidateDistSq, nullptr, ActionStateKey::Stunned, std::numeric_limits<float>::max());
    if (candidate == nullptr || candidate == _controlledPlayer) {
        return;
    }
    // Measured again in the same way as the current distance, so that the comparison below is
    // between like values.
    candidateDistSq = SquaredDistance(candidate->Position(), target);
    // The tolerance is taken off the squared distance. With a footballer 10 away and a tolerance
    // of 9, the limit is 100 - 9 = 91: a candidate 9.5 away (90.25) takes over, one 9.7 away
    // (94.09) does not. Together with the cooldown this stops control flickering between two
    // footballers at almost equal distances.
    if (candidateDistSq < current - _aiUserDifficulty.ToleranceDistanceSqrToChangeNearestFootballer()) {
        _teamController->TrySetControlledPlayer(candidate);
        _switchPlayerCooldownTimer = _aiUserDifficulty.TimeToSwitchPlayerCooldown();
        // Clears a charge or movement meant for the previous footballer, so the new one does not
        // inherit it.
        _inputAccumulator.Reset();
    }
}

void AIUserSoccerPlayerController::UpdateMovementValues(const MovementData& movement) {
    glm::vec3 vector = movement.MovementVector();
    // The movement vector carries its plane direction in x and y, not in x and z as world
    // positions do.
    _inputAccumulator.SetMovementDirection(glm::vec2(vector.x, vector.y));
    _inputAccumulator.SetMovementMagnitude(movement.MovementMultiplier());
}

void AIUserSoccerPlayerController::MoveToHeatmapLowPoint(float moveMultiplier) {
    if (_controlledPlayer == nullptr) {
        return;
    }
    UpdateMovementValues(_heatmapMove.MoveToHeatmapLowPoint(_controlledPlayer->UseLayers(),
                                                            _controlledPlayer->Position(),
                                                            _controlledPlayer->Forward(), moveMultiplier));
}

// Callers refresh the action's data first, so what is released carries the latest aim. If the
// release is refused, the action is cancelled rather than left charging.
void AIUserSoccerPlayerController::UpdateActionOrCancel(InputActionName action, bool updated) {
    (void)updated;  // a refused update leaves the running action, whose execution is then refused too
    if (!_inputAccumulator.Execute(action)) {
        _inputAccumulator.CancelAction();
    }
}

void AIUserSoccerPlayerController::StartTackleCharge() {
    if (const IDebugMatchSwitches* debug = DebugSwitches::Match(); debug != nullptr && !debug->CanAITackle())
        return;  // "Enable AI Tackling" off
    _inputAccumulator.BeginCharge(InputActionName::Tackle);
}

// The target is looked up at release, not when the charge starts, so it fits where the players are
// by then.
void AIUserSoccerPlayerController::ExecuteTackle() {
    if (const IDebugMatchSwitches* debug = DebugSwitches::Match(); debug != nullptr && !debug->CanAITackle())
        return;
    NetworkBehaviourID target =
        _controlledPlayer != nullptr && _match.locator != nullptr
            ? GetSlideTackleTarget(*_controlledPlayer, *_match.locator)
            : NetworkBehaviourID::None();
    bool updated = _inputAccumulator.UpdateActionTarget(InputActionName::Tackle, target);
    UpdateActionOrCancel(InputActionName::Tackle, updated);
}

void AIUserSoccerPlayerController::StartShootCharge(glm::vec2 direction) {
    if (const IDebugMatchSwitches* debug = DebugSwitches::Match(); debug != nullptr && !debug->CanAIShoot())
        return;  // "Enable AI Shooting" off
    if (_controlledPlayer == nullptr) {
        return;
    }
    // The charge starts with the shot target for a charge time of 0; ExecuteShoot replaces it
    // using the time actually charged.
    _inputAccumulator.BeginCharge(InputActionName::Shoot, direction, _controlledPlayer->CalculateShotTarget(direction, 0));
}

void AIUserSoccerPlayerController::ExecuteShoot(glm::vec2 direction) {
    if (const IDebugMatchSwitches* debug = DebugSwitches::Match(); debug != nullptr && !debug->CanAIShoot())
        return;
    if (_controlledPlayer == nullptr) {
        return;
    }
    // Read before the action is released, since the shot target depends on how long the charge has
    // lasted.
    float t = _inputAccumulator.TryGetActionChargeTime(InputActionName::Shoot);
    bool updated = _inputAccumulator.UpdateActionData(InputActionName::Shoot, direction,
                                                      _controlledPlayer->CalculateShotTarget(direction, t));
    UpdateActionOrCancel(InputActionName::Shoot, updated);
}

void AIUserSoccerPlayerController::ExecuteSkill(glm::vec2 direction) {
    bool updated =
        _inputAccumulator.UpdateActionData(InputActionName::Skill, direction, glm::vec3(direction.x, direction.y, 0));
    UpdateActionOrCancel(InputActionName::Skill, updated);
}

// With a target, the vector holds only a wall coordinate: an xWall goes in x, a zWall in y, and
// xWall wins if both are set. A zWall of 20 gives (0, 20, 0), and no wall gives zero. Without a
// target the vector is the direction itself and TargetId keeps its default.
InputActionData AIUserSoccerPlayerController::GetPassInputActionData(glm::vec2 direction, float chargeTime) const {
    InputActionData data;
    std::optional<float> xWall;
    std::optional<float> zWall;
    const IReadOnlySoccerPlayer* target =
        _controlledPlayer != nullptr ? _controlledPlayer->CalculatePassingTarget(direction, chargeTime, xWall, zWall)
                                     : nullptr;
    if (target != nullptr) {
        data.TargetId = target->NetworkBehaviourID();
        data.ActionVector = xWall.has_value()   ? glm::vec3(*xWall, 0, 0)
                            : zWall.has_value() ? glm::vec3(0, *zWall, 0)
                                                : glm::vec3(0);
    } else {
        data.ActionVector = glm::vec3(direction.x, direction.y, 0);
    }
    data.RawInput = direction;
    data.Time = 0;
    return data;
}

void AIUserSoccerPlayerController::ExecutePass(glm::vec2 direction) {
    // The charge time feeds the choice of receiver, so it has to be read before the pass is
    // executed.
    float t = _inputAccumulator.TryGetActionChargeTime(InputActionName::Pass);
    InputActionData data = GetPassInputActionData(direction, t);
    bool updated =
        _inputAccumulator.UpdateActionData(InputActionName::Pass, data.RawInput, data.ActionVector, data.TargetId);
    UpdateActionOrCancel(InputActionName::Pass, updated);
}

void AIUserSoccerPlayerController::ExecuteAbility(glm::vec2 direction) {
    const IReadOnlyAbility* ability = _controlledPlayer != nullptr ? _controlledPlayer->Ability() : nullptr;
    if (ability == nullptr) {
        return;
    }
    // The ability itself turns the direction into input, vector and target, so this controller
    // needs no case for each kind of ability.
    InputActionData data = ability->CalculateInputActionData(direction);
    bool updated =
        _inputAccumulator.UpdateActionData(InputActionName::Ability, data.RawInput, data.ActionVector, data.TargetId);
    UpdateActionOrCancel(InputActionName::Ability, updated);
}

void AIUserSoccerPlayerController::StartClearBallCharge(glm::vec2 direction) {
    _inputAccumulator.BeginCharge(InputActionName::Clear, direction);
}

void AIUserSoccerPlayerController::ExecuteClearBall(glm::vec2 direction) {
    bool updated =
        _inputAccumulator.UpdateActionData(InputActionName::Clear, direction, glm::vec3(direction.x, direction.y, 0));
    UpdateActionOrCancel(InputActionName::Clear, updated);
}

// Also lifts the pause set when the ball enters a goal, so a call during that pause lets the state
// machine run again if play is open.
void AIUserSoccerPlayerController::ResetInput() {
    _inputAccumulator.Reset();
    _pauseInput = false;
}

// Ignores the other side's kick-off. A repeated event for this side starts the routine over,
// dropping any wait already under way.
void AIUserSoccerPlayerController::OnReadyForKickOff(TeamSide side) {
    if (_teamController == nullptr || _teamController->Team() == nullptr ||
        side != _teamController->Team()->TeamSide()) {
        return;
    }
    _kickOffPending = true;
    _kickOffHasBall = false;
    _kickOffWait = 0;
}

// The update that first sees possession only sets the wait and returns, so its own time does not
// count. At 0.25 seconds a frame the pass comes on the fourth update after it, when the wait
// reaches exactly 0.
void AIUserSoccerPlayerController::AdvanceKickOffRoutine(float deltaTime) {
    if (!_kickOffPending) {
        return;
    }
    if (!_kickOffHasBall) {
        // Polls once a frame until the controlled footballer has the ball, then waits a second.
        if (_controlledPlayer == nullptr || !_controlledPlayer->HasPossession()) {
            return;
        }
        _kickOffHasBall = true;
        _kickOffWait = 1.0f;
        return;
    }
    _kickOffWait -= deltaTime;
    if (_kickOffWait > 0) {
        return;
    }
    // Cleared before the pass, so each ready event leads to one kick-off pass at most.
    _kickOffPending = false;
    // _kickOffForward is (1, 0, 0) or (-1, 0, 0), so the pass direction is straight along x,
    // negative for Away.
    ExecutePass(glm::vec2(_kickOffForward.x, _kickOffForward.y));
}

void AIUserSoccerPlayerController::OnWaitForKickOffEvent(TeamSide) { _pauseInput = false; }

// Applies whichever side the goal belongs to. The last movement is replaced because the paused
// machine no longer updates it, while PopulateTeamInputData goes on writing the accumulator. The
// pause ends with OnWaitForKickOffEvent or ResetInput.
void AIUserSoccerPlayerController::OnBallEnteredGoalBounds(TeamSide, glm::vec3, const IReadOnlyBasePlayer*) {
    UpdateMovementValues(MovementData());
    _pauseInput = true;
}

// PopulateTeamInputData does not look at _enabled, so the movement set here is what it keeps
// writing after the match. The machine is stopped but kept; the destructor releases it.
void AIUserSoccerPlayerController::OnMatchComplete() {
    UpdateMovementValues(MovementData());
    _pauseInput = true;
    if (_AIStateMachine != nullptr) {
        _AIStateMachine->Stop();
    }
    _enabled = false;  // the direct-controller base disables the component at match complete
    _kickOffPending = false;
}

}  // namespace orvo::ai
