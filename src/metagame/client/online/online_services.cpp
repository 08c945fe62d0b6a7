/*
 * Turns service calls into requests and their answers into typed results. Sync, the profanity
 * check and the league board share the meta-game session and pass each response through
 * EnsureServerSuccess before reading it. The global board goes to the hosted back end with the
 * player's credentials instead, behind a facade that checks arguments first.
 */
#include "metagame/client/online/online_services.h"

#include <stdexcept>

#include "metagame/client/online/online_errors.h"

namespace orvo {

Task<std::optional<UserData>> UserDataSyncProtocol::SyncUserData() {
    WebRequestResponse response = co_await _session->SendAsync(WebRequestMethod::Get, "/sync", std::nullopt, "");
    EnsureServerSuccess(response, "Syncing the player data", {});
    // A success without a body is raised as an error carrying the response code, not returned as
    // an empty optional.
    if (!response.Data()) {
        throw MetagameServerError(response.ResponseCode(), "The sync was answered with no body.");
    }
    co_return _serializer->Deserialize<UserData>(std::span<const std::uint8_t>(*response.Data()));
}

Task<bool> ProfanityFilterFacadeOnline::IsTextValid(std::string text, CancellationToken token) {
    // The text travels as its raw bytes, with no serializer involved, so it must already be UTF-8.
    WebRequestResponse response = co_await _session->SendAsync(
        WebRequestMethod::Post, "/profanity", std::vector<std::uint8_t>(text.begin(), text.end()),
        "text/plain; charset=utf-8", token);
    EnsureServerSuccess(response, "The profanity check", {});
    // Any reply other than exactly "true" rejects the text, an empty one included.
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

Task<LeaderboardResponse> LeaderboardPlayFab::GetBetweenRanks(int startRank, int endRank) {
    co_return LeaderboardResponse{co_await _backEnd->GetLeaderboard(_board, _creds, startRank, endRank)};
}

Task<LeaderboardResponse> LeaderboardPlayFab::GetAroundPlayer(int maxSurroundingEntries) {
    co_return LeaderboardResponse{co_await _backEnd->GetLeaderboardAroundPlayer(_board, _creds, maxSurroundingEntries)};
}

Task<LeaderboardResponse> LeaderboardFacadeOnline::GetBetweenRanks(int startRank, int endRank) {
    // Checked here because LeaderboardPlayFab hands the ranks on as they come.
    LeaderboardArguments::CheckRanks(startRank, endRank);
    co_return co_await _global->GetBetweenRanks(startRank, endRank);
}

Task<LeaderboardResponse> LeaderboardFacadeOnline::GetAroundPlayer(int maxSurroundingEntries) {
    LeaderboardArguments::CheckSurrounding(maxSurroundingEntries);
    co_return co_await _global->GetAroundPlayer(maxSurroundingEntries);
}

}  // namespace orvo
