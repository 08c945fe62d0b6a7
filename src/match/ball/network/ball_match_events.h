// How the ball tells the match what happened to it on the host: goals, passes, shots, possession changes
// and wall bounces. The match's own implementation goes through the game mode's server events; a test or
// tool may put its own in place.
#pragma once
#include "engine/net/network_runner.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class IBallMatchEvents {
public:
    virtual ~IBallMatchEvents() = default;
    /// The ball crossed a goal line; false when the goal does not count (no play running, or an accidental
    /// goal in a mode that refuses them), and the ball then stays out of the Goal state.
    virtual bool NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer,
                                  bool isAccidental) = 0;
    virtual void NotifyPassAttempted(const PassData& pass) = 0;
    virtual void NotifyPassCompleted(const IReadOnlyBasePlayer* passer, bool isSuccessful) = 0;
    virtual void NotifyShotTaken(const ShotData& shot) = 0;
    virtual void OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner,
                                     const IReadOnlyBasePlayer* owner) = 0;
    virtual void OnBallWallBounce() = 0;
    /// A shot of the shooter's was stopped by a footballer it touched.
    virtual void OnBlockedShot(const IReadOnlyBasePlayer& shooter) = 0;
};

/// The match's: the game mode of the ball's runner, looked up at each event (it may come and go), and the
// crowd the playing field's locator holds.
class GameModeBallEvents : public IBallMatchEvents {
public:
    explicit GameModeBallEvents(const NetworkRunner* runner) : _runner(runner) {}

    bool NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer,
                          bool isAccidental) override;
    void NotifyPassAttempted(const PassData& pass) override;
    void NotifyPassCompleted(const IReadOnlyBasePlayer* passer, bool isSuccessful) override;
    void NotifyShotTaken(const ShotData& shot) override;
    void OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner,
                             const IReadOnlyBasePlayer* owner) override;
    void OnBallWallBounce() override;
    void OnBlockedShot(const IReadOnlyBasePlayer& shooter) override;

private:
    const NetworkRunner* _runner;
};

}  // namespace orvo
