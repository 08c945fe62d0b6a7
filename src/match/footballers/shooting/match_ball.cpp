/*
 * Finds the current ball, through the installed resolver or else the field locator.
 */
#include "match/footballers/shooting/match_ball.h"

#include "match/core/field/gameplay_match_systems.h"

namespace orvo {

IMatchBall* IMatchBall::Current() {
    // An installed resolver has the last word: its null is returned as it is, without asking the
    // locator.
    if (Resolver)
        return Resolver();
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    if (locator == nullptr)
        return nullptr;
    // The locator hands out a const view, while shots and saves change the ball. The cast gives
    // null when the ball does not implement IMatchBall.
    return dynamic_cast<IMatchBall*>(const_cast<IReadOnlySoccerBall*>(locator->GetSoccerBall()));
}

}  // namespace orvo
