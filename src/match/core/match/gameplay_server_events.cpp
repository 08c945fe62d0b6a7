#include "match/core/match/gameplay_server_events.h"

#include "engine/scene/scene_object.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/match_status.h"
#include "match/core/match/match_tracker.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/shared/player_canvas.h"
// The tackle record is plain data declared beside the tackle rules; only its fields are read here.
#include "match/ball/rules/gameplay_utils_tackling.h"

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
    // The score and the last goal are written before the phase changes: whoever hears the change to GoalScored
    // on this peer (the goal's announcement, the goal camera) reads the goal it is about.
    _matchStatus.IncrementScore(scoringSide, scorer);
    _matchStatus.PauseTimer();
    _matchStatus.SetState(MatchStateName::GoalScored);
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
    // The shooter's canvas records a perfectly timed shot of an outfield footballer for every peer.
    if (shotData.Player != nullptr && shotData.Player->AsSoccerPlayer() != nullptr)
        if (const auto* shooter = dynamic_cast<const Component*>(shotData.Player))
            for (const std::shared_ptr<Component>& component : shooter->GetSceneObject().Components())
                if (auto* canvas = dynamic_cast<IUIPlayerCanvas*>(component.get()))
                    canvas->OnShotTaken(shotData);
}

void GameplayServerEvents::NotifyTackleAttempted(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* receiver,
                                                 float tackleDuration) {
    _gameMode.OnTackleAttempted(tackler, receiver, tackleDuration);
}

void GameplayServerEvents::NotifyTacklePerformed(const TacklePerformedData& tacklePerformedData) {
    if (const IReadOnlyBasePlayer* tackler = tacklePerformedData.Tackler) {
        bool byGoalkeeper = tackler->PlayerType() == GameplayPlayerType::GoalKeeper;
        _tracker.OnTacklePerformed(*tackler, tacklePerformedData.Target, tacklePerformedData.IsSuccess,
                                   MPMatchTracker::IsKnockOut(static_cast<std::int32_t>(tacklePerformedData.TackleType),
                                                              byGoalkeeper));
    }
    _gameMode.OnTacklePerformed(tacklePerformedData);
    if (IGameplayCrowd* crowd = Crowd())
        crowd->OnTacklePerformed(tacklePerformedData);
}

void GameplayServerEvents::NotifyAbilityTriggered(const IReadOnlySoccerPlayer& soccerPlayer, const IReadOnlyAbility* ability) {
    _tracker.OnAbilityTriggered(soccerPlayer);
    _gameMode.OnAbilityTriggered(soccerPlayer, ability);
}

void GameplayServerEvents::NotifyShotSaved(const IReadOnlyGoalKeeper& goalkeeper, const IReadOnlyBasePlayer* shotTaker) {
    _tracker.OnShotSaved(goalkeeper);
    if (IGameplayCrowd* crowd = Crowd(); crowd != nullptr && shotTaker != nullptr)
        crowd->OnBlockedShot(*shotTaker);
}

void GameplayServerEvents::NotifySkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer, std::int32_t flickDirection,
                                                std::int32_t flickInputDirection) {
    _tracker.OnSkillTriggered(soccerPlayer, flickDirection, flickInputDirection);
    _gameMode.OnSkillTriggered(soccerPlayer);
}

void GameplayServerEvents::NotifyPassCompleted(const IReadOnlyBasePlayer& passer, bool isSuccessful) {
    _tracker.OnPassCompleted(passer, isSuccessful);
}

}  // namespace orvo
