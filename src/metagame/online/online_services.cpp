/*
 * Asks the meta-game server over the session and hands each response to the success check before
 * its body is read. Both partial league views fetch the whole league board and then drop rows on
 * the client, so a narrow range costs the same request as the full board.
 */
#include "metagame/online/online_services.h"

#include <algorithm>
#include <stdexcept>

#include "metagame/online/online_errors.h"

namespace orvo {

Task<std::optional<UserData>> UserDataSyncProtocol::SyncUserData() {
    WebRequestResponse response = co_await _session->SendAsync(WebRequestMethod::Get, "/sync", std::nullopt, "");
    EnsureServerSuccess(response, "Syncing the player data", {});
    // Tested on its own because the line below dereferences the body.
    if (!response.Data()) {
        throw MetagameServerError(response.ResponseCode(), "The sync was answered with no body.");
    }
    co_return _serializer->Deserialize<UserData>(std::span<const std::uint8_t>(*response.Data()));
}

Task<bool> ProfanityFilterFacadeOnline::IsTextValid(std::string text, CancellationToken token) {
    WebRequestResponse response = co_await _session->SendAsync(
        WebRequestMethod::Post, "/profanity", std::vector<std::uint8_t>(text.begin(), text.end()),
        "text/plain; charset=utf-8", token);
    EnsureServerSuccess(response, "The profanity check", {});
    // The comparison is exact: "True", or "true" followed by a line break, counts as not valid.
    co_return response.Text() == "true";
}

Task<LeaderboardResponse> LeaderboardMetagameServer::GetLeagueForPlayer() {
    WebRequestResponse response =
        co_await _session->SendAsync(WebRequestMethod::Get, "/leaderboards/league", std::nullopt, "");
    EnsureServerSuccess(response, "Reading the league board", {});
    if (!response.Data()) {
        throw MetagameServerError(response.ResponseCode(), "The league board was answered with no body.");
    }
    co_return _serializer->Deserialize<LeaderboardResponse>(std::span<const std::uint8_t>(*response.Data()));
}

Task<LeaderboardResponse> LeaderboardMetagameServer::GetBetweenRanks(int startRank, int endRank) {
    if (startRank <= 0) {
        throw std::invalid_argument("Start rank must be greater than 0");
    }
    // Equal ranks are refused too, so 3 to 3 cannot ask for a single row. Both tests run before
    // the request is sent.
    if (startRank >= endRank) {
        throw std::invalid_argument("Start rank must be less than end rank");
    }
    LeaderboardResponse board = co_await GetLeagueForPlayer();
    // Both ends are kept: 2 to 4 leaves ranks 2, 3 and 4.
    std::erase_if(board.Rows, [&](const LeaderboardRow& row) { return row.Rank < startRank || row.Rank > endRank; });
    co_return board;
}

Task<LeaderboardResponse> LeaderboardMetagameServer::GetAroundPlayer(int maxSurroundingEntries) {
    if (maxSurroundingEntries <= 0) {
        throw std::invalid_argument("Max surrounding entries must be greater than 0");
    }
    LeaderboardResponse board = co_await GetLeagueForPlayer();
    auto self = std::find_if(board.Rows.begin(), board.Rows.end(),
                             [](const LeaderboardRow& row) { return row.IsPlayerSelf; });
    // With no row of the player's own there is no centre to filter around, so the whole board is
    // returned.
    if (self == board.Rows.end()) {
        co_return board;
    }
    // The rank is copied because erasing moves rows, and the iterator would then no longer point
    // at the player's. Rank 5 with 2 surrounding entries keeps ranks 3 to 7.
    const int rank = self->Rank;
    std::erase_if(board.Rows, [&](const LeaderboardRow& row) {
        return row.Rank < rank - maxSurroundingEntries || row.Rank > rank + maxSurroundingEntries;
    });
    co_return board;
}

}  // namespace orvo
