// The tutorial opponent: a small state machine of scripted drills the steps choose from, run by the
// computer opponent's game-mode override state: stand still, chase and tackle the ball holder, run a
// circuit of markers, or walk to a marker and shoot.
#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "match/tutorial/tutorial_match.h"

namespace orvo::ftue {

/// The computer opponent's controller as the drills steer it.
class IFTUEOpponentController {
public:
    virtual ~IFTUEOpponentController() = default;
    virtual FootballerId ControlledPlayer() const = 0;
    virtual void UpdateMovementValues(glm::vec3 vector, float multiplier) = 0;
    /// A move toward `target` over the opponent's heat map.
    virtual void MoveTowards(glm::vec3 target) = 0;
    virtual void StartTackleCharge() = 0;
    virtual void ExecuteTackle() = 0;
    virtual void StartShootCharge(glm::vec2 direction) = 0;
    virtual void ExecuteShoot(glm::vec2 direction) = 0;
    virtual void ResetInput() = 0;
    virtual bool IsInTackleBuildUp() const = 0;
    virtual bool IsSlideTackleCoolingDown() const = 0;
    virtual bool IsSkillInCooldown(FootballerId player) const = 0;
    virtual float AwesomeShotMaxTiming() const = 0;
};

struct FTUELocalAIUserStateMachineData {
    IFTUEOpponentController* Controller = nullptr;
    const ITutorialMatch* Match = nullptr;
    std::vector<Marker> FTUETacklingMarkers;
    Marker FTUEShootingMarker;
    bool FTUEFollowBallOwner = false;
};

class FTUEDrill {
public:
    virtual ~FTUEDrill() = default;
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void Update(float deltaTime) {}
};

class AIState_FTUE_SubStateMachine {
public:
    explicit AIState_FTUE_SubStateMachine(FTUELocalAIUserStateMachineData& data);
    ~AIState_FTUE_SubStateMachine();
    /// Enters the first state, Idle.
    void Run();
    /// Exit of the current state and enter of `state`, also when it does not change.
    void ForceSwitch(FTUEAIUserStates state);
    void Update(float deltaTime);
    FTUEAIUserStates Current() const { return _current; }
    FTUEDrill& State(FTUEAIUserStates state) { return *_states[static_cast<std::size_t>(state)]; }

private:
    FTUELocalAIUserStateMachineData& _data;
    std::vector<std::unique_ptr<FTUEDrill>> _states;
    FTUEAIUserStates _current = FTUEAIUserStates::Idle;
    bool _running = false;
};

/// Chases the ball holder and tackles it when the holder's skill is ready; keeps its distance otherwise.
class AIState_FTUETackleBallOwnerBehavior final : public FTUEDrill {
public:
    explicit AIState_FTUETackleBallOwnerBehavior(FTUELocalAIUserStateMachineData& data) : _data(data) {}
    void OnEnter() override;
    void Update(float deltaTime) override;
    FootballerId Target() const { return _target; }

    static constexpr float _targetPositionRefreshTime = 2.0f;
    static constexpr float _distanceAwayFromTarget = 2.5f;
    static constexpr float _distanceThresholdToRefresh = 5.0f;
    static constexpr float _tackleChargeDelay = 0.3f;

private:
    FTUELocalAIUserStateMachineData& _data;
    bool _tacklePerformed = false;
    float _stateTimer = 0.5f;
    FootballerId _target;
    glm::vec3 _currentCooldownPositionTarget{0};
    float _positionTargetRefreshTimer = 1.0f;
    float _tackleChargedTimer = 0;
};

/// Runs the markers in a loop; with no marker it stands still.
class AIState_FTUETacklingTutorialBehavior final : public FTUEDrill {
public:
    explicit AIState_FTUETacklingTutorialBehavior(FTUELocalAIUserStateMachineData& data) : _data(data) {}
    void OnEnter() override;
    void Update(float deltaTime) override;
    std::size_t TargetIndex() const { return _targetIndex; }

private:
    FTUELocalAIUserStateMachineData& _data;
    std::vector<Marker> _markers;
    std::size_t _targetIndex = 0;
};

/// Walks to the shooting marker with the ball, charges for a random time and shoots once.
class AIState_FTUETacklingTutorialShootingBehavior final : public FTUEDrill {
public:
    explicit AIState_FTUETacklingTutorialShootingBehavior(FTUELocalAIUserStateMachineData& data)
        : _data(data) {}
    void OnEnter() override;
    void Update(float deltaTime) override;
    bool HasShot() const { return _hasShot; }

private:
    void BeginShootCharge();
    FTUELocalAIUserStateMachineData& _data;
    glm::vec3 _shootingPosition{0};
    bool _reachedTarget = false;
    bool _hasShot = false;
    float _shootChargeTime = 0;
    glm::vec2 _shootDirection{0};
};

}  // namespace orvo::ftue
