// Matches the client sets up without a server: against a computer opponent (the tutorial, offline play), and
// the fixed debug rooms.
#pragma once
#include <string>
#include <vector>

#include "metagame/model/queries/meta_game_model.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

namespace AIMatchmakingData {

/// A single-player match of the player (from the model) against the configuration's AI user number
/// `aiUserIndex` (in configuration order) at `aiDifficulty`. Both sides get `mmr`; the local player gets
/// `token` as its network token and is the home team unless `localPlayerIsAwayTeam`. Throws
/// std::out_of_range "Attempting to get the AI user of index <i>, the configuration has <n>" for an index
/// the configuration does not have.
MatchInformation GenerateOfflineAIMatchInformation(const IReadMetaGameModel& model, int aiUserIndex,
                                                   int aiDifficulty, int mmr, bool localPlayerIsAwayTeam,
                                                   const std::string& token);

}  // namespace AIMatchmakingData

namespace MatchmakingRoomIDs {
/// The debug rooms, in order: three with a dedicated server, three for client-hosted matches and one for
/// debugging a local server.
const std::vector<std::string>& AllIDs();
/// Their labels, in the same order.
const std::vector<std::string>& AllLabels();
}  // namespace MatchmakingRoomIDs

}  // namespace orvo
