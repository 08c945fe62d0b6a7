// The computer side's goalkeeper controller: the goalkeeper becomes the controlled player when it holds the
// ball; this controller then waits a random time, holds back while the other side's computer-run footballers
// are still in its half, charges a pass toward the best placed teammate for a fixed time and releases it.
// Written through its own input accumulator, so the host sees ordinary input.
//
// The team controller calls Initialize once, Update every frame, LateUpdate after all updates and
// PopulateTeamInputData while the goalkeeper is controlled. LateUpdate stands in for the direct goalkeeper
// base's switch to a goalkeeper holding the ball until team control supplies it.
#pragma once
#include <vector>

#include "engine/core/disposable.h"
#include "match/ai/shared/ai_match_services.h"
#include "match/core/shared/input_accumulator.h"

namespace orvo::ai {

class AIUserGoalkeepeerController {
public:
    AIUserGoalkeepeerController() = default;
    AIUserGoalkeepeerController(const AIUserGoalkeepeerController&) = delete;
    AIUserGoalkeepeerController& operator=(const AIUserGoalkeepeerController&) = delete;
    ~AIUserGoalkeepeerController();

    void Initialize(ITeamController& teamController, const AIMatchContext& match);
    void Update();
    void LateUpdate();
    void PopulateTeamInputData(TeamInputData& teamInputData);
    void OnControlledPlayerChanged(const IReadOnlyBasePlayer* player);
    /// Stops the per-frame update and removes the accumulator subscriptions (also at match complete).
    void OnDisable();

    const IReadOnlyGoalKeeper* ControlledGoalkeeper() const { return _controlledGoalkeeper; }
    const InputAccumulator& Accumulator() const { return _inputAccumulator; }
    float Timer() const { return timer; }
    bool HasPassed() const { return _hasPassed; }
    bool IsEnabled() const { return _enabled; }

    float _minWaitTime = 0.7f;
    float _maxWaitTime = 1.5f;
    float _throwCharge = 0.3f;
    float _waitForAIRetreatDist = 6;

    bool HasAIRetreated() const;
    bool TryGetPassInputActionData(InputActionData& data) const;

private:
    InputAccumulator _inputAccumulator;
    float timer = 0;
    bool _hasPassed = false;

    ITeamController* _teamController = nullptr;
    AIMatchContext _match;
    const IReadOnlyGoalKeeper* _controlledGoalkeeper = nullptr;
    bool _enabled = true;
    std::vector<Disposable> _listeners;
    std::vector<Disposable> _accumulatorListeners;
};

}  // namespace orvo::ai
