#include "match/core/match/gameplay_server_events.h"

#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/match_status.h"
#include "match/core/match/match_tracker.h"
#include "match/core/match/soccer_ball.h"

namespace orvo {

namespace {
/// The crowd the locator holds; null outside a match or before its controller spawned.
IGameplayCrowd* Crowd() {
    IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    return locator != nullptr ? locator->GetCrowd() : nullptr;
}
}  // namespace

void GameplayServerEvents::NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    MatchStateName state = _matchStatus.MatchState();
    if (state != MatchStateName::Running && state != MatchStateName::FTUE)
        return;  // a ball over the line outside play (after the whistle, during a celebration) is no goal
    if (MPSoccerBall* ball = MPSoccerBall::Of(_gameMode.Runner()))
        ball->OnGoalScored(scoringSide);
    if (orvo::TeamManager* teams = _gameMode.Teams())
        teams->NotifyGoalScored(scoringSide, scorer);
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
    if (IGameplayCrowd* crowd = Crowd(); crowd != nullptr && shotData.Player != nullptr)
        crowd->OnShotTaken(*shotData.Player);
}

void GameplayServerEvents::NotifyTackleAttempted(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* receiver,
                                                 float tackleDuration) {
    _gameMode.OnTackleAttempted(tackler, receiver, tackleDuration);
}

void GameplayServerEvents::NotifyTacklePerformed(const TacklePerformedData& tacklePerformedData) {
    _gameMode.OnTacklePerformed(tacklePerformedData);
    if (IGameplayCrowd* crowd = Crowd())
        crowd->OnTacklePerformed(tacklePerformedData);
}

void GameplayServerEvents::NotifyAbilityTriggered(const IReadOnlySoccerPlayer& soccerPlayer, const IReadOnlyAbility* ability) {
    _tracker.OnAbilityTriggered(soccerPlayer);
    _gameMode.OnAbilityTriggered(soccerPlayer, ability);
}

void GameplayServerEvents::NotifyShotSaved(const IReadOnlyGoalKeeper&, const IReadOnlyBasePlayer* shotTaker) {
    if (IGameplayCrowd* crowd = Crowd(); crowd != nullptr && shotTaker != nullptr)
        crowd->OnBlockedShot(*shotTaker);
}

void GameplayServerEvents::NotifyPassCompleted(const IReadOnlyBasePlayer& passer, bool isSuccessful) {
    _tracker.OnPassCompleted(passer, isSuccessful);
}

}  // namespace orvo
