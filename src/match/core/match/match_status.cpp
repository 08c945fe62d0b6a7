/*
 * Keeps the match's phase, score, clock and last goal in networked fields and tells local
 * listeners when the phase or score changes. The host writes a field and raises the change in the
 * same call, while other peers compare the fields with the last shown values in Render and raise
 * from there. Both paths go through RaiseState and RaiseScore, which update the shown copies. The
 * clock itself is a PausableTickTimer on the same network object, found on demand, so Initialize
 * has to start it before pausing or resuming means anything.
 */
#include "match/core/match/match_status.h"

#include "match/core/field/gameplay_match_systems.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "match/core/match/client_state_duration_config.h"

namespace orvo {

ORVO_REGISTER(MatchStatus) {
    type.Field("_state", &MatchStatus::_state)
        .Field("_score", &MatchStatus::_score)
        .Field("_matchLength", &MatchStatus::_matchLength)
        .Field("_lastGoal", &MatchStatus::_lastGoal)
        .Field("_gameServerInfo", &MatchStatus::_gameServerInfo);
}

// Looks the timer up once per spawned object and then answers from the cache. Until the object is
// spawned the lookup is repeated on each call. Null without an object, so callers test the result.
PausableTickTimer* MatchStatus::Timer() const {
    const NetworkObject* object = Object();
    if (object == nullptr)
        return nullptr;
    if (object != _timerOf) {
        _timer = object->GetBehaviour<PausableTickTimer>();
        _timerOf = object->IsSpawned() ? object : nullptr;  // before the spawn behaviours may still be added
    }
    return _timer;
}

// A missing timer, a missing runner and a clock that is not running all read as 0, and
// ElapsedMatchTime then equals the whole match length.
float MatchStatus::RemainingMatchTime() const {
    PausableTickTimer* timer = Timer();
    if (timer == nullptr || Runner() == nullptr || !timer->IsRunning())
        return 0;
    return std::max(0.0f, timer->RemainingTime(*Runner()).value_or(0.0f));
}

// The reference points at a member that the next call overwrites, so copy the result to keep it
// across calls.
const GoalScoredData& MatchStatus::LastGoalScoredData() const {
    _lastGoalRead = _lastGoal.Get();
    return _lastGoalRead;
}

// The last goal holds the scorer's behaviour id, which is resolved through the runner here. A goal
// without a scorer, or one whose id no longer leads to a player, gets the default celebration.
GoalCelebrationGameData MatchStatus::FindGoalCelebrationDataFromLastScoringPlayer(
    const GameplayData& gameplayData) const {
    GoalScoredData goal = _lastGoal.Get();
    const IReadOnlyBasePlayer* scorer = nullptr;
    if (Runner() != nullptr && !goal.ScoringPlayer.IsNone())
        scorer = dynamic_cast<const IReadOnlyBasePlayer*>(Runner()->FindBehaviour(goal.ScoringPlayer));
    if (scorer == nullptr)
        return GoalCelebrationGameData::MakeDefault();
    // An own goal: a Home player who put the ball in for Away has TeamSide Home against
    // ScoringTeam Away.
    if (scorer->TeamSide() != goal.ScoringTeam) {
        return {GoalCelebrationGameData::OwnGoalReactId, ClientStateDurationConfig::Get().OwnGoalReactDuration,
                GoalCelebrationGameData::OwnGoalReactOverrideId};
    }
    const GameTeamData& team = scorer->TeamSide() == TeamSide::Home ? gameplayData.homeTeam : gameplayData.awayTeam;
    std::int32_t index = scorer->PlayerIndex();
    if (index < 0)
        return team.Goalkeeper.GoalCelebrationData;
    if (index < static_cast<std::int32_t>(team.SoccerPlayers.size()))
        return team.SoccerPlayers[static_cast<std::size_t>(index)].GoalCelebrationData;
    return GoalCelebrationGameData::MakeDefault();
}

// Both kinds of listener draw ids from one counter, so an id is not shared between the two maps.
int MatchStatus::AddScoreChanged(ScoreChangedDelegate listener) {
    _scoreListeners[_nextListener] = std::move(listener);
    return _nextListener++;
}

int MatchStatus::AddStateChanged(StateChangedDelegate listener) {
    _stateListeners[_nextListener] = std::move(listener);
    return _nextListener++;
}

void MatchStatus::RaiseState(MatchStateName state) {
    _shownState = state;
    // The loop runs over a copy, and the lookup by id skips a listener that an earlier one
    // removed. A listener added during the raise is first called at the next change.
    auto listeners = _stateListeners;  // a listener may remove itself
    for (auto& [id, listener] : listeners)
        if (_stateListeners.contains(id))
            listener(state);
}

void MatchStatus::RaiseScore(orvo::MatchScore score) {
    _shownScore = score;
    auto listeners = _scoreListeners;
    for (auto& [id, listener] : listeners)
        if (_scoreListeners.contains(id))
            listener(score);
}

void MatchStatus::Initialize(float matchLengthSec) {
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(matchLengthSec > 0))
        throw std::invalid_argument(
            "MatchStatus::Initialize: the match length must be a positive number of seconds");
    const char* build = std::getenv("BUILD_TAG");
    const char* region = std::getenv("PF_REGION");
    _gameServerInfo = NetworkString<32>(std::string(build != nullptr ? build : "n/a") + " @" +
                                        (region != nullptr ? region : "NoRegion"));
    _matchLength = matchLengthSec;
    if (PausableTickTimer* timer = Timer())
        timer->StartTimer(*Runner(), matchLengthSec, true);
}

void MatchStatus::SetState(MatchStateName state) {
    if (_state.Get() == state)
        return;
    _state = state;
    RaiseState(state);
}

void MatchStatus::ResumeTimer() {
    if (PausableTickTimer* timer = Timer())
        timer->ResumeTimer(*Runner());
}

void MatchStatus::PauseTimer() {
    if (PausableTickTimer* timer = Timer())
        timer->PauseTimer(*Runner());
}

void MatchStatus::IncrementScore(TeamSide scoringSide, const IReadOnlyBasePlayer* scoringPlayer) {
    if (Object() == nullptr || Runner() == nullptr || !HasStateAuthority())
        return;
    // Written before the side is checked, so a goal for Both or None is still recorded as the last
    // goal while the score stays as it was.
    _lastGoal = GoalScoredData{
        scoringPlayer != nullptr ? scoringPlayer->NetworkBehaviourID() : NetworkBehaviourID{}, scoringSide};
    if (scoringSide != TeamSide::Home && scoringSide != TeamSide::Away)
        return;
    orvo::MatchScore score = _score.Get();
    (scoringSide == TeamSide::Home ? score.HomeScore : score.AwayScore) += 1;
    _score = score;
    RaiseScore(score);
}

void MatchStatus::SetScore(orvo::MatchScore newScore) {
    if (Object() == nullptr || Runner() == nullptr || !HasStateAuthority())
        return;
    // Render on the clients reads the cleared last goal as the sign to take the new score over
    // silently.
    _lastGoal = GoalScoredData{};
    _score = newScore;
    _shownScore = newScore;
}

void MatchStatus::Spawned() {
    // The shown copies start from the current values, so a peer that joins at 2-1 does not
    // announce that score as a fresh goal.
    _shownState = _state.Get();
    _shownScore = _score.Get();
    if (HasStateAuthority())
        _lastGoal = GoalScoredData{};
    GameplayMatchSystems::MatchStatus = this;
}

void MatchStatus::Despawned(NetworkRunner&, bool) {
    GameplayMatchSystems::Leave(GameplayMatchSystems::MatchStatus, static_cast<IMatchStatus*>(this));
}

void MatchStatus::Render() {
    if (HasStateAuthority())
        return;  // the host raised its changes as it made them
    if (MatchStateName state = _state.Get(); state != _shownState)
        RaiseState(state);
    // Only the latest value is compared: if the score goes from 0-0 to 2-0 between two rendered
    // frames, listeners hear one change, to 2-0.
    if (orvo::MatchScore score = _score.Get(); !(score == _shownScore)) {
        if (_lastGoal.Get().ScoringTeam == TeamSide::None)
            _shownScore = score;  // set outright, not scored
        else
            RaiseScore(score);
    }
}

}  // namespace orvo
