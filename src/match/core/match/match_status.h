// The replicated phase, score, clock and last goal of a match. The host writes it; every peer hears a
// change of phase or score (the host at once, clients in the rendered frame that first shows it). A score
// set outright by `SetScore` clears the last goal and is heard by nobody.
#pragma once
#include <map>

#include "engine/net/network_collections.h"
#include "engine/net/network_runner.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/gameplay/pausable_tick_timer.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/match_score.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class MatchStatus : public NetworkBehaviour, public IMatchStatus {
public:
    // IMatchStatus
    orvo::MatchScore MatchScore() const override { return _score.Get(); }
    float MatchLength() const override { return _matchLength.Get(); }
    /// Seconds left on the match clock: the whole length while it waits paused for the kick-off, 0 before
    /// it was started.
    float RemainingMatchTime() const override;
    float ElapsedMatchTime() const override { return MatchLength() - RemainingMatchTime(); }
    MatchStateName MatchState() const override { return _state.Get(); }
    const GoalScoredData& LastGoalScoredData() const override;
    GoalCelebrationGameData FindGoalCelebrationDataFromLastScoringPlayer(
        const GameplayData& gameplayData) const override;
    bool HasGoalBeenScored() const override { return _lastGoal.Get().ScoringTeam != TeamSide::None; }
    int AddScoreChanged(ScoreChangedDelegate listener) override;
    void RemoveScoreChanged(int listener) override { _scoreListeners.erase(listener); }
    int AddStateChanged(StateChangedDelegate listener) override;
    void RemoveStateChanged(int listener) override { _stateListeners.erase(listener); }

    /// The game server's build and region, "<BUILD_TAG> @<PF_REGION>" ("n/a" and "NoRegion" when unset),
    /// at most 32 bytes.
    std::string GameServerInfo() const { return _gameServerInfo.Get().ToString(); }

    // Host only
    /// The match length (seconds, positive), a paused clock holding all of it, and the server's build and
    /// region from the host's environment.
    void Initialize(float matchLengthSec);
    void SetState(MatchStateName state);
    void ResumeTimer();
    void PauseTimer();
    /// Records the last goal (a Both or None side changes no score). Only the state authority writes.
    void IncrementScore(TeamSide scoringSide, const IReadOnlyBasePlayer* scoringPlayer);
    /// A score set outright (a reset): the last goal is cleared and no peer hears a score change.
    void SetScore(orvo::MatchScore newScore);

    void Spawned() override;
    void Despawned(NetworkRunner& runner, bool hasState) override;
    void Render() override;

private:
    void RaiseState(MatchStateName state);
    void RaiseScore(orvo::MatchScore score);
    PausableTickTimer* Timer() const;

    Networked<MatchStateName> _state;
    Networked<orvo::MatchScore> _score;
    Networked<float> _matchLength;
    Networked<GoalScoredData> _lastGoal;
    Networked<NetworkString<32>> _gameServerInfo;

    mutable GoalScoredData _lastGoalRead;
    // The timer among the behaviours of the object it was found on (they are fixed once it is spawned).
    mutable const NetworkObject* _timerOf = nullptr;
    mutable PausableTickTimer* _timer = nullptr;
    MatchStateName _shownState = MatchStateName::None;
    orvo::MatchScore _shownScore;
    int _nextListener = 1;
    std::map<int, StateChangedDelegate> _stateListeners;
    std::map<int, ScoreChangedDelegate> _scoreListeners;

    ORVO_TYPE(MatchStatus, NetworkBehaviour);
};

}  // namespace orvo
