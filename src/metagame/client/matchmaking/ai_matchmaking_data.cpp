/*
 * Describes a match against a computer opponent and lists the fixed debug rooms. The local side
 * comes from the player's data, the opponent from the configured AI users, and both are given the
 * same rating. The two room tables are tied by position only, so an entry added, moved or removed
 * in one needs the same change in the other.
 */
#include "metagame/client/matchmaking/ai_matchmaking_data.h"

#include <stdexcept>

#include "metagame/client/online/random_id.h"
#include "metagame/model/configs/general_configs.h"
#include "metagame/wire/match_participants.h"

namespace orvo {

MatchInformation AIMatchmakingData::GenerateOfflineAIMatchInformation(const IReadMetaGameModel& model,
                                                                      int aiUserIndex, int aiDifficulty, int mmr,
                                                                      bool localPlayerIsAwayTeam,
                                                                      const std::string& token) {
    const std::vector<std::shared_ptr<AIMatchUserConfig>> ais = model.Configs().GetAll<AIMatchUserConfig>();
    // With three AI users, 0 to 2 pass while -1 and 3 throw.
    if (aiUserIndex < 0 || static_cast<std::size_t>(aiUserIndex) >= ais.size()) {
        throw std::out_of_range("Attempting to get the AI user of index " + std::to_string(aiUserIndex) +
                                ", the configuration has " + std::to_string(ais.size()));
    }
    MatchInformation match;
    match.Authority = MultiplayerAuthority::SinglePlayer;
    match.MatchId = RandomHexId(16);
    match.LocalUser = MatchParticipants::FromUserData(model.GetUserData(), model.Configs());
    // Set after the participant is built, because the assignment above would overwrite it.
    match.LocalUser.MMR = mmr;
    match.LocalUser.PhotonAuthToken = token;
    match.OpponentUser = MatchParticipants::FromAIUser(model.Configs(), *ais[aiUserIndex], aiDifficulty);
    match.OpponentUser.MMR = mmr;
    // Needs both participants filled in, as the home side is named by user id.
    match.HomeTeamUserId = localPlayerIsAwayTeam ? match.OpponentUser.UserId : match.LocalUser.UserId;
    return match;
}

const std::vector<std::string>& MatchmakingRoomIDs::AllIDs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> ids = {
        "room_dedicated_1",     "room_dedicated_2",     "room_dedicated_3",  "room_client_hosted_1",
        "room_client_hosted_2", "room_client_hosted_3", "room_local_server",
    };
    return ids;
}

const std::vector<std::string>& MatchmakingRoomIDs::AllLabels() {
    static const std::vector<std::string> labels = {
        "Room with dedicated server #1",  "Room with dedicated server #2",  "Room with dedicated server #3",
        "Room for client hosted match 1", "Room for client hosted match 2", "Room for client hosted match 3",
        "Room for local server debugging",
    };
    return labels;
}

}  // namespace orvo
