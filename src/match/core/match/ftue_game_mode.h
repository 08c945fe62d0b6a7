// The tutorial's game mode: the match follows the tutorial's script (every shot that is not a miss goes
// in, accidental goals do not count, the goalkeeper releases the ball after the tutorial's time) and the
// tutorial's sequence of steps runs it; FTUEComplete is raised when that sequence has ended.
#pragma once
#include <functional>

#include "engine/core/event.h"
#include "match/core/match/game_mode.h"

namespace orvo {

/// The tutorial's sequence of steps as the game mode drives it; `onComplete` is called once when it ends,
/// on its own or after EarlyEnd.
class ITutorialSequence {
public:
    virtual ~ITutorialSequence() = default;
    virtual void Begin(std::function<void()> onComplete) = 0;
    virtual void EarlyEnd() = 0;
};

class MPFTUEGameMode : public MPGameMode {
public:
    bool IsGoalAutomaticallyScored() const override { return true; }
    bool IsAccidentalScoringAllowed() const override { return false; }
    bool TryGetGoalkeeperForceThrowTimeOverride(float& forceThrowTimeOverride) const override {
        forceThrowTimeOverride = _goalkeeperForceThrowTime;
        return true;
    }

    /// The sequence BeginFTUE runs (the tutorial's manager); without one the tutorial has nothing to
    /// play and completes in the next tick.
    void SetSequence(ITutorialSequence* sequence) { _sequence = sequence; }
    /// Runs the sequence; FTUEComplete follows its end, once.
    void BeginFTUE();
    /// Tells the sequence to end early.
    void EarlyExit();
    bool IsFTUERunning() const { return _running; }
    /// A tutorial without a sequence completes here, in the tick after it began.
    void FixedUpdateNetwork() override;

    Event<> FTUEComplete;
    float _goalkeeperForceThrowTime = 2;  // seconds a goalkeeper may hold the ball in the tutorial

    ORVO_TYPE(MPFTUEGameMode, MPGameMode);

private:
    void Complete();

    ITutorialSequence* _sequence = nullptr;
    bool _running = false;
    bool _completePending = false;
};

}  // namespace orvo
