/*
 * Runs the scripted opponent one drill at a time: the state machine owns a drill for each state
 * and passes Update on to the current one. The drills share one data struct by reference, so what
 * a step writes there before a switch is what OnEnter picks up. Update is held back until both
 * Controller and Match are set, which is why the drills use them unchecked. A drill reads
 * possession and positions from the match and acts through the controller.
 */
#include "match/tutorial/tutorial_opponent.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"

namespace orvo::ftue {

AIState_FTUE_SubStateMachine::AIState_FTUE_SubStateMachine(FTUELocalAIUserStateMachineData& data)
    : _data(data) {
    // State() uses the enum's numeric value as an index into this list, so the order of these
    // pushes has to follow the order of FTUEAIUserStates.
    _states.push_back(std::make_unique<FTUEDrill>());  // Idle: the last input stays until a step resets it
    _states.push_back(std::make_unique<AIState_FTUETackleBallOwnerBehavior>(data));
    _states.push_back(std::make_unique<AIState_FTUETacklingTutorialBehavior>(data));
    _states.push_back(std::make_unique<AIState_FTUETacklingTutorialShootingBehavior>(data));
}

AIState_FTUE_SubStateMachine::~AIState_FTUE_SubStateMachine() = default;

void AIState_FTUE_SubStateMachine::Run() {
    _running = true;
    _current = FTUEAIUserStates::Idle;
    State(_current).OnEnter();
}

void AIState_FTUE_SubStateMachine::ForceSwitch(FTUEAIUserStates state) {
    // Before the first run no state has been entered, so there is nothing to exit. A switch also
    // starts the machine, so Run need not come first.
    if (_running)
        State(_current).OnExit();
    _running = true;
    _current = state;
    State(_current).OnEnter();
}

void AIState_FTUE_SubStateMachine::Update(float deltaTime) {
    if (_running && _data.Controller != nullptr && _data.Match != nullptr)
        State(_current).Update(deltaTime);
}

namespace {

bool IsOutfield(FootballerId player) {
    return player.IsValid() && !player.IsGoalkeeper();
}

}  // namespace

void AIState_FTUETackleBallOwnerBehavior::OnEnter() {
    _target = FootballerId::None();
    if (_data.Match != nullptr && IsOutfield(_data.Match->BallOwner()))
        _target = _data.Match->BallOwner();
    // Ends the pause left from a tackle in an earlier run of the drill, so a fresh start can act
    // at once.
    _tacklePerformed = false;
}

void AIState_FTUETackleBallOwnerBehavior::Update(float deltaTime) {
    IFTUEOpponentController& controller = *_data.Controller;
    const ITutorialMatch& match = *_data.Match;
    const FootballerId holder = match.BallOwner();
    // With nobody on the ball the opponent stops. The timers below are not counted down meanwhile,
    // so a pause after a tackle resumes where it was.
    if (!holder.IsValid()) {
        controller.UpdateMovementValues(glm::vec3(0), 0);
        return;
    }
    if (_tacklePerformed) {
        _stateTimer -= deltaTime;
        if (_stateTimer > 0) {
            controller.UpdateMovementValues(glm::vec3(0), 0);
            return;
        }
        _tacklePerformed = false;
    }
    // Lets the charge build for 0.3 s without new input. Once the time is spent, the range check
    // below either releases the tackle or drops the charge.
    if (controller.IsInTackleBuildUp() && _tackleChargedTimer > 0) {
        _tackleChargedTimer -= deltaTime;
        return;
    }
    // When following, the target changes with the holder, and a goalkeeper on the ball clears it.
    // Otherwise the first outfield holder is kept: if A passes to B, the target stays A.
    if (_data.FTUEFollowBallOwner ? holder != _target : !_target.IsValid())
        _target = IsOutfield(holder) ? holder : (_data.FTUEFollowBallOwner ? FootballerId::None() : _target);
    if (!_target.IsValid())
        return;
    const FootballerId self = controller.ControlledPlayer();
    const glm::vec3 selfPosition = match.Position(self);
    const glm::vec3 targetPosition = match.Position(_target);
    const bool ready = !controller.IsSlideTackleCoolingDown() && !controller.IsSkillInCooldown(_target);
    if (ready && glm::distance(selfPosition, targetPosition) <= 2.0f) {
        // A tackle takes at least two updates: one within 2 units starts the charge, and a later
        // one still in range and off cooldown executes it and sets the 1.5 s pause.
        if (controller.IsInTackleBuildUp()) {
            controller.ExecuteTackle();
            _tacklePerformed = true;
            _stateTimer = 1.5f;
        } else {
            controller.StartTackleCharge();
            _tackleChargedTimer = _tackleChargeDelay;
        }
        return;
    }
    // A charge begun for a tackle the drill no longer makes (the holder got out of reach, or a cooldown
    // began) is let go: held on, it would keep the footballer charging on the spot for good.
    if (controller.IsInTackleBuildUp()) {
        controller.ResetInput();
        return;
    }
    if (ready) {
        controller.MoveTowards(targetPosition);
        return;
    }
    // During a cooldown the opponent heads for a spot 2.5 units from the target on its own side:
    // target at x = 0 and self at x = 4 give x = 2.5. The spot is held for 2 s, or until the
    // opponent is over 5 units from it.
    _positionTargetRefreshTimer -= deltaTime;
    if (_positionTargetRefreshTimer <= 0 ||
        glm::distance(selfPosition, _currentCooldownPositionTarget) > _distanceThresholdToRefresh) {
        _positionTargetRefreshTimer = _targetPositionRefreshTime;
        const glm::vec3 away = selfPosition - targetPosition;
        const float length = glm::length(away);
        // Standing exactly on the target gives no direction to normalise; the zero vector avoids a
        // division by zero and makes the spot the target's own position.
        const glm::vec3 unit = length < 0.00001f ? glm::vec3(0) : away / length;
        _currentCooldownPositionTarget = targetPosition + _distanceAwayFromTarget * unit;
    }
    if (glm::distance(selfPosition, _currentCooldownPositionTarget) <= 0.5f)
        controller.UpdateMovementValues(glm::vec3(0), 0);
    else
        controller.MoveTowards(_currentCooldownPositionTarget);
}

void AIState_FTUETacklingTutorialBehavior::OnEnter() {
    _targetIndex = 0;
    // Works on a copy, so new markers in the shared data take effect at the next OnEnter.
    _markers = _data.FTUETacklingMarkers;
}

void AIState_FTUETacklingTutorialBehavior::Update(float) {
    // A circuit with no marker has nowhere to run: stand still instead of stepping round an empty loop.
    if (_markers.empty()) {
        _data.Controller->UpdateMovementValues(glm::vec3(0), 0);
        return;
    }
    const glm::vec3 self = _data.Match->Position(_data.Controller->ControlledPlayer());
    // The index moves on before steering, so the same update already heads for the next marker;
    // with three markers, index 2 wraps to 0.
    if (glm::distance(self, _markers[_targetIndex].Position) < 0.1f)
        _targetIndex = (_targetIndex + 1) % _markers.size();
    const glm::vec3 marker = _markers[_targetIndex].Position;
    // The pitch plane is x and z, while the movement input takes its two axes in x and y.
    _data.Controller->UpdateMovementValues(glm::vec3(marker.x - self.x, marker.z - self.z, 0), 1.0f);
}

void AIState_FTUETacklingTutorialShootingBehavior::OnEnter() {
    _shootingPosition = _data.FTUEShootingMarker.Position;
    _reachedTarget = false;
    _hasShot = false;
    _shootChargeTime = 0;
}

void AIState_FTUETacklingTutorialShootingBehavior::Update(float deltaTime) {
    const FootballerId self = _data.Controller->ControlledPlayer();
    // Losing the ball freezes the charge countdown, and after one shot the drill does nothing
    // until it is entered again.
    if (_data.Match->BallOwner() != self || _hasShot)
        return;
    if (_reachedTarget) {
        _shootChargeTime -= deltaTime;
        if (_shootChargeTime <= 0) {
            _hasShot = true;
            _data.Controller->ExecuteShoot(_shootDirection);
        }
        return;
    }
    if (glm::distance(_data.Match->Position(self), _shootingPosition) >= 0.2f) {
        _data.Controller->MoveTowards(_shootingPosition);
        _shootChargeTime = 0;
        return;
    }
    _reachedTarget = true;
    _data.Controller->UpdateMovementValues(glm::vec3(0), 0);
    BeginShootCharge();
}

void AIState_FTUETacklingTutorialShootingBehavior::BeginShootCharge() {
    _hasShot = false;
    Random& random = Random::Main();
    // The countdown starts on the next Update, so even a draw of 0 does not shoot in the update
    // that began the charge.
    _shootChargeTime = random.Range(0.0f, _data.Controller->AwesomeShotMaxTiming());
    _shootDirection = glm::vec2(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    // The draw covers a square, whose corners lie outside the unit circle: (0.8, 0.8) has length
    // 1.13 and becomes about (0.71, 0.71). Shorter vectors keep their length.
    if (glm::length(_shootDirection) > 1.0f)
        _shootDirection = glm::normalize(_shootDirection);
    _data.Controller->StartShootCharge(_shootDirection);
}

}  // namespace orvo::ftue
