/*
 * Takes footballers out of play for a tutorial step and fades the loading overlay. The public
 * parking calls choose who goes, and each ends in Park, which does the removal; the match passed
 * in holds the result, as nothing is stored here.
 */
#include "match/tutorial/ftue_helper.h"

#include <algorithm>

namespace orvo::ftue {

Task<> FTUEHelper::LerpLoadingOverlay(bool lerpIn, UIGameplayFTUEPanel& panel) {
    if (lerpIn)
        co_await panel.FTUELoadingOverlay.LerpIn();
    else
        co_await panel.FTUELoadingOverlay.LerpOut();
}

// A single index written as {2} would pick the int overload and park everyone from index 2 on, so
// pass a real std::vector<int> for one.
void FTUEHelper::DeactivateUnusedPlayers(ITutorialMatch& match, TeamSide side,
                                         const std::vector<int>& unusedPlayerIndices,
                                         bool disableGoalKeeper) {
    // Walks the side's own indices, so duplicate or out-of-range list entries have no effect: {0,
    // 1, 3} leaves index 2 in play.
    for (int index = 0; index < match.OutfieldCount(side); ++index)
        if (std::find(unusedPlayerIndices.begin(), unusedPlayerIndices.end(), index) !=
            unusedPlayerIndices.end())
            DeactivateUnusedPlayer(match, {side, index});
    if (disableGoalKeeper)
        DeactivateUnusedGoalkeeper(match, side);
}

void FTUEHelper::DeactivateUnusedPlayers(ITutorialMatch& match, TeamSide side, int initialIndex,
                                         bool disableGoalKeeper) {
    for (int index = std::max(initialIndex, 0); index < match.OutfieldCount(side); ++index)
        DeactivateUnusedPlayer(match, {side, index});
    if (disableGoalKeeper)
        DeactivateUnusedGoalkeeper(match, side);
}

namespace {

void Park(ITutorialMatch& match, FootballerId player, glm::vec3 where) {
    if (!match.Exists(player))
        return;
    // Let go of the ball first, so that its owner is not switched off while still holding it.
    if (match.BallOwner() == player)
        match.ReleaseBall();
    match.SetActive(player, false);
    match.Place(player, Marker{where, 0});
}

}  // namespace

void FTUEHelper::DeactivateUnusedPlayer(ITutorialMatch& match, FootballerId player) {
    Park(match, player, glm::vec3(500, 100, 0));
}

void FTUEHelper::DeactivateUnusedGoalkeeper(ITutorialMatch& match, TeamSide side) {
    Park(match, FootballerId::Goalkeeper(side), glm::vec3(0, 100, 0));
}

}  // namespace orvo::ftue
