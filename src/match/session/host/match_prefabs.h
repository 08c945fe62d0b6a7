// The match's networked templates (game mode with its team manager, status and clock; ball; command
// system; users; teams), registered with the runner's template table under fixed keys.
#pragma once
#include "engine/net/network_runner.h"

namespace orvo::MatchPrefabs {

const NetworkPrefabRef& ClassicGameMode();
const NetworkPrefabRef& FtueGameMode();
const NetworkPrefabRef& SoccerBall();
const NetworkPrefabRef& StateCommandSystem();
const NetworkPrefabRef& MultiplayerUser();
const NetworkPrefabRef& SingleplayerUser();

/// Registers every template in `table` (both ends of a match register the same ones). The game mode's
/// match length is `matchLengthSeconds` (positive).
void Register(NetworkPrefabTable& table, float matchLengthSeconds);

}  // namespace orvo::MatchPrefabs
