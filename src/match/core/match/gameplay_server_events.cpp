#include "match/core/match/gameplay_server_events.h"

#include "match/core/match/game_mode.h"
#include "match/core/match/match_status.h"
#include "match/core/match/match_tracker.h"

namespace orvo {

void GameplayServerEvents::NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    MatchStateName state = _matchStatus.MatchState();
    if (state != MatchStateName::Running && state != MatchStateName::FTUE)
        return;  // a ball over the line outside play (after the whistle, during a celebration) is no goal
    _tracker.OnGoalScored(scoringSide, scorer);
    _gameMode.OnGoalScored(scoringSide, scorer);
    _matchStatus.OnGoalScored(scoringSide, scorer != nullptr ? scorer->NetworkBehaviourID() : NetworkBehaviourID{});
    if (_eventManager != nullptr)
        _eventManager->NotifyGoalScored(scoringSide, scorer);
}

void GameplayServerEvents::NotifyPassAttempted(const PassData& passData) {
    _tracker.OnPassAttempted(passData);
    _gameMode.OnPassAttempted(passData);
    if (_matchStatus.MatchState() == MatchStateName::Kickoff)
        _matchStatus.SetState(MatchStateName::Running);
    if (_eventManager != nullptr)
        _eventManager->NotifyPassAttempted(passData);
}

void GameplayServerEvents::NotifyShotTaken(const ShotData& shotData, bool onTarget) {
    _tracker.OnShotTaken(shotData, onTarget);
    _gameMode.OnShotTaken(shotData);
    if (_eventManager != nullptr)
        _eventManager->NotifyShotTaken(shotData);
}

}  // namespace orvo
