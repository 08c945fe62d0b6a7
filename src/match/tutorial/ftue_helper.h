// Small operations of the tutorial: parking the footballers a step does not use, and fading the loading
// overlay.
#pragma once
#include <vector>

#include "engine/core/task.h"
#include "match/tutorial/tutorial_match.h"
#include "match/tutorial/tutorial_widgets.h"

namespace orvo::ftue {

struct FTUEHelper {
    static Task<> LerpLoadingOverlay(bool lerpIn, UIGameplayFTUEPanel& panel);
    /// Parks every outfield footballer of `side` whose index the list holds, then the goalkeeper if asked.
    static void DeactivateUnusedPlayers(ITutorialMatch& match, TeamSide side,
                                        const std::vector<int>& unusedPlayerIndices, bool disableGoalKeeper);
    /// Parks the side's outfield footballers from `initialIndex` on, then the goalkeeper if asked.
    static void DeactivateUnusedPlayers(ITutorialMatch& match, TeamSide side, int initialIndex,
                                        bool disableGoalKeeper);
    static void DeactivateUnusedPlayer(ITutorialMatch& match, FootballerId player);
    static void DeactivateUnusedGoalkeeper(ITutorialMatch& match, TeamSide side);
};

}  // namespace orvo::ftue
