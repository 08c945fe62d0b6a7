/*
 * Turns a move target into smoothed stick input for one footballer. The behaviour graph sets the
 * target through SetTargetPosition or MoveToSoccerBall; Think steers toward it by a directed
 * search through the heat map, or else drifts to a low-heat point, and GetSoccerPlayerInputData
 * copies the result into the input record. A new target can wait out a random delay, so the
 * transform may lag behind the last request. Match events switch the agent, and with it the
 * movement update, on and off.
 */
#include "match/ai/teammates/teammate_controller.h"

#include "engine/core/log.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/behaviour/behaviour_graph_agent.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/transform.h"
#include "match/ai/opponent/ai_user_state_attack.h"
#include "match/ai/shared/soccer_ai_settings.h"
#include "match/footballers/shared/soccer_player_global_stats.h"

namespace orvo::ai {

namespace {

float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

constexpr float kPathHeatMultiplier = 2.0f;

}  // namespace

// The subscriptions capture `this`, so their handles must not outlive the controller.
// InitBehaviourTree calls back into SoccerPlayer() during construction, which works because
// `_soccerPlayer` is bound by then. Without `match.events` the controller still steers but hears
// of no kick-off, goal or match end.
TeamMateSoccerPlayerAIController::TeamMateSoccerPlayerAIController(const IReadOnlySoccerPlayer& footballer,
                                                                   IHeatmap* heatmap, HeatmapLayer targetLayer,
                                                                   Transform& target, ITeamController& teamController,
                                                                   BehaviourGraphAgent* agent,
                                                                   const AIMatchContext& match)
    : _heatmap(heatmap),
      _soccerAISettings(SoccerAISettings::Get()),
      _aiAgent(agent),
      _soccerPlayer(footballer),
      _targetLayer(targetLayer),
      _target(target),
      _teamController(teamController),
      _match(match) {
    _heatmapMove.Initalize(heatmap, _soccerAISettings.MinRandomStopDist(), _soccerAISettings.MaxRandomStopDist());
    if (match.events != nullptr) {
        _listeners.push_back(match.events->WaitForKickOffEvent.Subscribe([this](TeamSide) { OnWaitForKickOff(); }));
        _listeners.push_back(match.events->BallEnteredGoalBoundsEvent.Subscribe(
            [this](TeamSide, glm::vec3, const IReadOnlyBasePlayer*) { OnBallEnteredGoalBounds(); }));
        _listeners.push_back(match.events->MatchCompleteEvent.Subscribe([this] { OnMatchComplete(); }));
    }
    _matchComplete = false;
    InitBehaviourTree(heatmap, teamController);
}

void TeamMateSoccerPlayerAIController::InitBehaviourTree(IHeatmap* heatmap, ITeamController& teamController) {
    _aiBehaviorTreeData = std::make_shared<TeamMateBehaviorTreeData>();
    _aiBehaviorTreeData->Init(this, heatmap, &teamController);
    if (_match.events != nullptr) {
        _listeners.push_back(_match.events->PossessionChangedEvent.Subscribe(
            [this](const IReadOnlyBasePlayer* previous, const IReadOnlyBasePlayer* current) {
                OnBTPossessionChange(previous, current);
            }));
    }
}

// Stops the state machine while the agent and listeners are still in place, then drops the
// subscriptions whose callbacks hold `this`, and finally disables the agent.
TeamMateSoccerPlayerAIController::~TeamMateSoccerPlayerAIController() {
    if (_AIStateMachine != nullptr) {
        // The footballer may be gone already (the match's scene unloads with everything in it): nothing the
        // exit steps throw leaves the destructor.
        try {
            _AIStateMachine->Stop();
        } catch (const std::exception& error) {
            Log::Warning("AI", "A teammate's state machine stopped with an error: {}", error.what());
        }
    }
    _listeners.clear();
    if (BehaviourGraphAgent* agent = _aiAgent.Get()) {
        agent->SetEnabled(false);
    }
}

BehaviourGraphAgent* TeamMateSoccerPlayerAIController::Agent() const { return _aiAgent.Get(); }

bool TeamMateSoccerPlayerAIController::IsAgentEnabled() const {
    BehaviourGraphAgent* agent = _aiAgent.Get();
    return agent != nullptr && agent->IsEnabled();
}

// Noise keeps rotating while the agent is off, but movement is not updated then, so stick values
// set or cleared elsewhere stay. The minimum-distance override lasts for one movement update: a
// node that needs it must set it again each tick.
void TeamMateSoccerPlayerAIController::Think() {
    const Clock& clock = Clock::Main();
    UpdateNoise(clock.DeltaTime());
    if (IsAgentEnabled()) {
        UpdateMovement(clock.DeltaTime(), clock.FrameCount());
        _hasMinMoveDistOverride = false;
    }
}

void TeamMateSoccerPlayerAIController::UpdateNoise(float dt) {
    if (_noiseLayerIndex < 0) {
        return;
    }
    // The timer starts at 0, so the first tick with a positive `dt` already draws an interval and
    // moves the index from 0 to 1. It then goes on to 2 and back to 0, which GetHeatmapLowPoint
    // treats as no noise.
    _changeNoiseTimer -= dt;
    if (_changeNoiseTimer < 0) {
        _changeNoiseTimer =
            Random::Main().Range(_soccerAISettings.MinChangeNoiseTimer(), _soccerAISettings.MaxChangeNoiseTimer());
        _noiseLayerIndex = (_noiseLayerIndex + 1) % 3;
    }
}

glm::vec3 TeamMateSoccerPlayerAIController::TargetPosition() const { return _target.Position(); }

void TeamMateSoccerPlayerAIController::UpdateMovement(float dt, std::int64_t frame) {
    if (_randomMoveDelayTimer > 0) {
        _randomMoveDelayTimer -= dt;
        if (_randomMoveDelayTimer <= 0) {
            _target.SetPosition(_newTarget);
        }
    }
    HeatmapLayer layers = _soccerPlayer.UseLayers();
    glm::vec3 position = _soccerPlayer.Position();
    glm::vec3 target = _target.Position();
    float distanceSq = SquaredDistance(position, target);
    float minMove = _hasMinMoveDistOverride ? _overrideTargetMinMoveDist : _soccerAISettings.MinMoveDist();
    float minMoveSq = minMove * minMove;
    // A directed search needs a heat map and either a zero minimum distance, as MoveToSoccerBall
    // sets, or `_directedMove` with the target layer among the footballer's layers. Otherwise
    // `_directedMove` falls until SetTargetPosition raises it again. With a minimum of 2, a target
    // 1.5 away gives 2.25 against 4 and ends the directed move.
    if (distanceSq > minMoveSq &&
        (minMoveSq == 0 || (HasAnyFlag(layers, _targetLayer) && _directedMove)) && _heatmap != nullptr) {
        _targetMoveData = DirectedMovementTo(frame, position, layers, target);
    } else {
        _directedMove = false;
        _targetMoveData = GetHeatmapLowPoint(layers, position, 1.0f);
    }
    // Speed 5 and `dt` 0.02 give 0.1, so a tenth of the remaining gap closes this tick. The clamp
    // to 1 keeps a long frame from overshooting.
    float t = std::clamp(_soccerAISettings.MoveInputLerpSpeed() * dt, 0.0f, 1.0f);
    _moveData._movementVector += (_targetMoveData._movementVector - _moveData._movementVector) * t;
    _moveData._movementMultiplier += (_targetMoveData._movementMultiplier - _moveData._movementMultiplier) * t;
    _moveStickData = glm::vec2(_moveData._movementVector.x, _moveData._movementVector.y);
    _moveMultiplierData = _moveData._movementMultiplier;
}

MovementData TeamMateSoccerPlayerAIController::DirectedMovementTo(std::int64_t frame, glm::vec3 position,
                                                                  HeatmapLayer layers, glm::vec3 target) {
    DirectedMove& last = _lastDirectedMove;
    if (last.frame == frame && last.heatmap == _heatmap && last.from == position && last.layers == layers &&
        last.to == target) {
        return last.move;  // the same search over the same heat: the same path
    }
    last = DirectedMove{frame, _heatmap, position, layers, target,
                        LocalSoccerAIStateUtils::DirectedMovement(_soccerPlayer, *_heatmap, target,
                                                                  kPathHeatMultiplier, 1.0f)};
    return last.move;
}

MovementData TeamMateSoccerPlayerAIController::GetHeatmapLowPoint(HeatmapLayer layers, glm::vec3 position,
                                                                  float moveMultiplier) {
    HeatmapLayer noise = _noiseLayerIndex == 1   ? HeatmapLayer::Noise1
                         : _noiseLayerIndex == 2 ? HeatmapLayer::Noise2
                                                 : HeatmapLayer::None;
    return _heatmapMove.MoveToHeatmapLowPoint(layers | noise, position, _soccerPlayer.Forward(), moveMultiplier);
}

void TeamMateSoccerPlayerAIController::SetOverrideMinMoveDist(float metres) {
    _overrideTargetMinMoveDist = metres;
    _hasMinMoveDistOverride = true;
}

// The controlled footballer's target moves at once; for others a change waits out a random delay
// unless forced. While a delay runs, a newer target replaces `_newTarget` without restarting the
// timer: if 0.3 s was drawn and another target arrives after 0.1 s, the later one is applied at
// 0.3 s.
void TeamMateSoccerPlayerAIController::SetTargetPosition(glm::vec3 newTarget, bool force) {
    if (_teamController.ControlledPlayer() == &_soccerPlayer) {
        _target.SetPosition(newTarget);
        return;
    }
    glm::vec3 current = _target.Position();
    float switchDist = _soccerAISettings.SwitchTargetDist();
    float catchup = _soccerAISettings.TargetCatchupDist();
    // True for a small shift of a target that is still far from the footballer. With a switch
    // distance of 5 and a catch-up of 2, a shift of 3 (9 < 25) seen from 4 away (16 > 4)
    // qualifies; a shift of 6 does not. It is worked out before the early return, so repeating the
    // same target can turn the directed move on.
    _directedMove = SquaredDistance(newTarget, current) < switchDist * switchDist &&
                    SquaredDistance(_soccerPlayer.Position(), newTarget) > catchup * catchup;
    if (SquaredDistance(current, newTarget) < 9.999999e-11f) {
        return;
    }
    if (_randomMoveDelayTimer <= 0) {
        _randomMoveDelayTimer =
            Random::Main().Range(_soccerAISettings.MinMoveStartDelay(), _soccerAISettings.MaxMoveStartDelay());
    }
    if (force) {
        _randomMoveDelayTimer = 0;
        _target.SetPosition(newTarget);
        _directedMove = true;
    }
    _newTarget = newTarget;
}

void TeamMateSoccerPlayerAIController::SetTargetHintPosition(glm::vec3 position) {
    double now = Clock::Main().RealTime();
    // Hints that come too early are dropped, not queued. With an update time of 0.5, one taken at
    // 10.0 blocks another at 10.3, while one at 10.6 gets through.
    if (now > _targetChangeTimestamp + _soccerAISettings.TargetUpdateTime()) {
        _targetHint = position;
        _targetChangeTimestamp = now;
    }
}

// Writes the transform directly, without the start delay. The zero override lets UpdateMovement
// search toward the ball whatever `_directedMove` says; Think clears it, so the call must be
// repeated each tick to keep that effect. The search made here is reused there if ball and
// footballer have not moved within the frame.
void TeamMateSoccerPlayerAIController::MoveToSoccerBall() {
    const IReadOnlySoccerBall* ball = _match.locator != nullptr ? _match.locator->GetSoccerBall() : nullptr;
    if (ball == nullptr) {
        return;
    }
    _target.SetPosition(ball->Position());
    SetTargetHintPosition(ball->Position());
    if (_heatmap != nullptr) {
        _targetMoveData = DirectedMovementTo(Clock::Main().FrameCount(), _soccerPlayer.Position(),
                                             _soccerPlayer.UseLayers(), ball->Position());
    }
    SetOverrideMinMoveDist(0);
}

void TeamMateSoccerPlayerAIController::SetMovementValues(const MovementData& movement) {
    _moveStickData = glm::vec2(movement.MovementVector().x, movement.MovementVector().y);
    _moveMultiplierData = movement.MovementMultiplier();
}

void TeamMateSoccerPlayerAIController::ClearMovementValues() {
    _moveStickData = glm::vec2(0.0f);
    _moveMultiplierData = 0;
}

// An inactive controller yields a default record that can still carry the hand and strafe flags.
// Receiving a lob pass takes precedence over both the graph's movement and the mark target.
void TeamMateSoccerPlayerAIController::GetSoccerPlayerInputData(PlayerInputData& input) const {
    input = PlayerInputData{};
    std::uint32_t flags = 0;
    if (_isActive) {
        if (_soccerPlayer.IsLobPassTargetPlayer() && _soccerPlayer.CanReceivePass()) {
            auto [direction, distance] = _soccerPlayer.GetLobPassDestinationInput();
            const SoccerPlayerGlobalStats& stats = _soccerPlayer.GlobalStats();
            // No movement inside the arrival radius; beyond it speed grows with distance. With
            // limits 0.4 and 1.0 and a maximum distance of 20, a destination 5 away gives 0.4 +
            // 0.6 * 0.25 = 0.55, and from 20 on it stays at 1.0.
            input.MovementMagnitude =
                distance <= stats.PassTargetArrivalRadius
                    ? 0.0f
                    : stats.MoveToPassTargetSpeedMin + (stats.MoveToPassTargetSpeedMax - stats.MoveToPassTargetSpeedMin) *
                                                           std::clamp(distance / stats.PassTargetMaxDistance, 0.0f, 1.0f);
            input.MovementDirection = direction;
        } else {
            input.MovementDirection = _moveStickData;
            input.MovementMagnitude = _moveMultiplierData;
            if (_markTarget != nullptr) {
                flags = static_cast<std::uint32_t>(PlayerInputFlags::HasMarkTarget);
                input.SoccerPlayerMarkTargetIndex = static_cast<std::uint8_t>(_markTarget->PlayerIndex());
            }
        }
        input.LookAt = _lookAt == TeamMateAILookAt::SoccerBall ? SoccerPlayerLookAt::SoccerBall : SoccerPlayerLookAt::Direction;
    }
    if (_raiseHand) {
        flags |= static_cast<std::uint32_t>(PlayerInputFlags::RaiseHand);
    }
    flags = (flags & 6u) |
            (_faceDirection == TeamMateAIFaceDirection::SoccerBall ? static_cast<std::uint32_t>(PlayerInputFlags::AIStrafe) : 0u);
    input.Flags = flags;
}

void TeamMateSoccerPlayerAIController::SetIsClosestToStrayBall(bool isClosest) {
    if (BehaviourGraphAgent* agent = _aiAgent.Get()) {
        agent->SetVariable("IsClosest", isClosest);
    }
}

void TeamMateSoccerPlayerAIController::SetBehaviorTreeGraph(const std::shared_ptr<BehaviourGraph>& graph) {
    if (graph == _curGraph) {
        return;  // asked every tick: most ticks keep the role
    }
    BehaviourGraphAgent* agent = _aiAgent.Get();
    // `_curGraph` is left unchanged here, so the check above does not mistake the next request for
    // a repeat.
    if (agent == nullptr) {
        return;
    }
    agent->SetGraph(graph);
    agent->SetVariable("AI Data", _aiBehaviorTreeData);
    _curGraph = graph;
    ++_graphChanges;
}

// Once the match is complete, a request to enable acts as one to disable, so a later kick-off
// event can't restart the graph. The counter moves only when the flag really changes.
void TeamMateSoccerPlayerAIController::EnableBehaviorTree(bool enable) {
    if (BehaviourGraphAgent* agent = _aiAgent.Get()) {
        bool on = enable && !_matchComplete;
        if (agent->IsEnabled() != on) {
            agent->SetEnabled(on);
            ++_graphChanges;
        }
    }
}

// A null `current` means a stray ball. For a home footballer the own layers are the home set
// without himself and the opposing ones the away set; for an away footballer the sets swap. The
// mask includes the target layer because UpdateMovement requires it for an ordinary directed move;
// noise is added per query in GetHeatmapLowPoint.
void TeamMateSoccerPlayerAIController::OnBTPossessionChange(const IReadOnlyBasePlayer*, const IReadOnlyBasePlayer* current) {
    if (BehaviourGraphAgent* agent = _aiAgent.Get()) {
        agent->SetVariable("IsBallStray", current == nullptr);
    }
    HeatmapLayer self = _soccerPlayer.SelfHeatLayer();
    bool home = _soccerPlayer.TeamSide() == TeamSide::Home;
    _ownTeamLayer = PlayerLayersWithout(home ? kHomePlayerLayers : kAwayPlayerLayers, self);
    _oppTeamLayer = PlayerLayersWithout(home ? kAwayPlayerLayers : kHomePlayerLayers, self);
    _noLaneLayers = _oppTeamLayer | _targetLayer | _ownTeamLayer | HeatmapLayer::Border;
    SetUseLayers(_soccerPlayer, _noLaneLayers);
}

void TeamMateSoccerPlayerAIController::SetStateFromPossession() {
    if (_AIStateMachine != nullptr) {
        _AIStateMachine->SetState(LocalSoccerAIStates::ArchetypeFollow, true, true);
    }
}

void TeamMateSoccerPlayerAIController::InitStatemachine(ITeamController& teamController, Blackboard* teamBlackboard) {
    _AIData = std::make_shared<LocalSoccerAIData>();
    _AIData->ControlledPlayer = &_soccerPlayer;
    _AIData->TeamController = &teamController;
    _AIData->AIController = this;
    _AIData->Heatmap = _heatmap;
    _AIData->Target = &_target;
    _AIData->TeamBlackboard = teamBlackboard;
    _AIData->Match = &_match;
    _AIStateMachine = std::make_unique<LocalSoccerAIStateMachine>(_AIData);
    _AIStateMachine->Run();
    if (!_AIStateMachine->IsPlayerControlled()) {
        _AIStateMachine->SetState(LocalSoccerAIStates::ArchetypeFollow, true, true);
    }
}

void TeamMateSoccerPlayerAIController::OnWaitForKickOff() { EnableBehaviorTree(true); }

// The zeroed stick is not overwritten by Think while the agent is disabled; OnWaitForKickOff
// enables it again.
void TeamMateSoccerPlayerAIController::OnBallEnteredGoalBounds() {
    ClearMovementValues();
    EnableBehaviorTree(false);
}

void TeamMateSoccerPlayerAIController::OnMatchComplete() {
    ClearMovementValues();
    EnableBehaviorTree(false);
    _matchComplete = true;
}

}  // namespace orvo::ai
