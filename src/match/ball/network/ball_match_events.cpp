/*
 * Passes what happened to the ball on to the game mode its runner has at that moment, and a
 * blocked shot to the crowd behind the playing field's locator. Every handler fetches its target
 * anew on each call and drops the event when there is none, so callers need no check of their own.
 * NotifyGoalScored alone gives an answer, and the ball's logic enters the Goal state on the
 * strength of it.
 */
#include "match/ball/network/ball_match_events.h"

#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/match_relays.h"
#include "match/core/match/soccer_ball.h"

namespace orvo {

bool GameModeBallEvents::NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer,
                                          bool isAccidental) {
    MPGameMode* mode = MPGameMode::Of(_runner);
    if (mode == nullptr || mode->GameplayServerEvents() == nullptr || mode->Status() == nullptr)
        return false;
    // Refused before the server events hear of it, so the score cannot move.
    if (isAccidental && !mode->IsAccidentalScoringAllowed())
        return false;
    // The events decide whether play is on; the score tells whether the goal counted.
    MatchScore before = mode->Status()->MatchScore();
    // The score has to be copied before this call: 1-0 turning into 2-0 returns true, an unchanged
    // 1-0 returns false.
    mode->GameplayServerEvents()->NotifyGoalScored(scoringSide, scorer);
    return !(mode->Status()->MatchScore() == before);
}

void GameModeBallEvents::NotifyPassAttempted(const PassData& pass) {
    if (MPGameMode* mode = MPGameMode::Of(_runner);
        mode != nullptr && mode->GameplayServerEvents() != nullptr)
        mode->GameplayServerEvents()->NotifyPassAttempted(pass);
}

void GameModeBallEvents::NotifyPassCompleted(const IReadOnlyBasePlayer* passer, bool isSuccessful) {
    // The passer is dereferenced for the tracker, so a completion without one is dropped.
    if (MPGameMode* mode = MPGameMode::Of(_runner); mode != nullptr && passer != nullptr)
        mode->Tracker().OnPassCompleted(*passer, isSuccessful);
}

void GameModeBallEvents::NotifyShotTaken(const ShotData& shot) {
    if (MPGameMode* mode = MPGameMode::Of(_runner);
        mode != nullptr && mode->GameplayServerEvents() != nullptr)
        mode->GameplayServerEvents()->NotifyShotTaken(shot, true);
}

void GameModeBallEvents::OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner,
                                             const IReadOnlyBasePlayer* owner) {
    // Neither player is checked, so a null on either side reaches the game mode as it is.
    if (MPGameMode* mode = MPGameMode::Of(_runner))
        mode->OnPossessionChanged(previousOwner, owner);
}

void GameModeBallEvents::OnBallWallBounce() {
    MPGameMode* mode = MPGameMode::Of(_runner);
    MPSoccerBall* ball = MPSoccerBall::Of(_runner);
    if (mode != nullptr && ball != nullptr)
        mode->OnBallWallBounce(*ball);
}

void GameModeBallEvents::OnBlockedShot(const IReadOnlyBasePlayer& shooter) {
    IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    if (IGameplayCrowd* crowd = locator != nullptr ? locator->GetCrowd() : nullptr)
        crowd->OnBlockedShot(shooter);
}

}  // namespace orvo
