/*
 * Stands in for the hosted back end with in-memory maps. A sign-in creates or finds the account
 * and records a fresh session ticket; telemetry and leaderboard calls then look that ticket up.
 * Telemetry with an unknown ticket is dropped silently, while a leaderboard request with one
 * throws. Both leaderboard queries build the full ranking through Ranked and then cut it down, so
 * ranks always refer to the whole board.
 */
#include "metagame/client/online/hosted_back_end.h"

#include <algorithm>
#include <stdexcept>

#include "metagame/client/online/random_id.h"

namespace orvo {

Task<PlayFabCreds> HostedBackEndFake::LoginToPlayfabAsync(std::string backEndId) {
    if (backEndId.empty()) {
        throw std::invalid_argument("The hosted back end needs a back-end id to sign in.");
    }
    if (_signingIn) {
        throw std::logic_error("A sign-in to the hosted back end is already running.");
    }
    _signingIn = true;
    // An account that already exists keeps its entity id; the new random one is used only on the
    // first sign-in with this back-end id.
    auto [entry, created] = _entityIds.try_emplace(backEndId, RandomHexId(8));
    PlayFabCreds creds;
    creds.PlayFabId = backEndId;
    creds.EntityId = entry->second;
    creds.EntityType = "title_player_account";
    creds.SessionTicket = RandomHexId(32);
    creds.EntityToken = RandomHexId(32);
    creds.NetworkAuthToken = RandomHexId(32);
    // Earlier tickets are not removed, so several sessions of one account stay valid side by side.
    _tickets[creds.SessionTicket] = backEndId;
    _lastBackEndId = backEndId;
    ++_signIns;
    _signingIn = false;
    co_return creds;
}

void HostedBackEndFake::WriteTelemetryEvent(const std::string& eventNamespace, const PlayFabCreds& creds,
                                            RecordedAnalyticsEvent event) {
    if (creds.SessionTicket.empty() || !_tickets.contains(creds.SessionTicket)) {
        return;
    }
    // The oldest event makes room for the new one, so the list never grows past 4096.
    if (_telemetry.size() >= 4096) {
        _telemetry.erase(_telemetry.begin());
    }
    _telemetry.emplace_back(eventNamespace, std::move(event));
}

void HostedBackEndFake::SetLeaderboardEntry(const std::string& board, const std::string& backEndId,
                                            LeaderboardGlobalMetadata entry) {
    _boards[board][backEndId] = std::move(entry);
}

std::vector<LeaderboardRow> HostedBackEndFake::Ranked(const std::string& board, const PlayFabCreds& creds) const {
    auto ticket = _tickets.find(creds.SessionTicket);
    if (creds.SessionTicket.empty() || ticket == _tickets.end()) {
        throw std::runtime_error("The hosted back end does not know this session: sign in first.");
    }
    std::vector<std::pair<std::string, LeaderboardGlobalMetadata>> entries;
    if (auto found = _boards.find(board); found != _boards.end()) {
        // The map yields entries in id order, and the stable sort below relies on that for its
        // last tie-break. Sorting this copy leaves the stored board as it is.
        entries.assign(found->second.begin(), found->second.end());
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.second.Trophies != b.second.Trophies) {
            return a.second.Trophies > b.second.Trophies;
        }
        return a.second.MatchesWon > b.second.MatchesWon;  // ties stay in id order
    });
    std::vector<LeaderboardRow> rows;
    rows.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Ranks are positions counted from 1, so entries with equal figures still get different
        // ranks. The row whose id matches the ticket's account is marked as the player's own.
        rows.push_back(LeaderboardRow{static_cast<std::int32_t>(i + 1), entries[i].second,
                                      entries[i].first == ticket->second});
    }
    return rows;
}

Task<std::vector<LeaderboardRow>> HostedBackEndFake::GetLeaderboard(std::string board, PlayFabCreds creds,
                                                                   int startRank, int endRank) {
    std::vector<LeaderboardRow> rows = Ranked(board, creds);
    // Limits outside the board do no harm: 1 to 100 on a board of 7 gives all 7 rows, and a start
    // above the end gives none.
    std::erase_if(rows, [&](const LeaderboardRow& row) { return row.Rank < startRank || row.Rank > endRank; });
    co_return rows;
}

Task<std::vector<LeaderboardRow>> HostedBackEndFake::GetLeaderboardAroundPlayer(std::string board,
                                                                               PlayFabCreds creds,
                                                                               int maxSurrounding) {
    std::vector<LeaderboardRow> rows = Ranked(board, creds);
    auto self = std::find_if(rows.begin(), rows.end(), [](const LeaderboardRow& row) { return row.IsPlayerSelf; });
    if (self == rows.end()) {
        co_return std::vector<LeaderboardRow>{};
    }
    // Widened to 64 bits so that adding a very large `maxSurrounding` cannot overflow. Rank 5 with
    // 2 surrounding keeps ranks 3 to 7; rank 1 keeps 1 to 3, as the window is not shifted at the
    // edges.
    const std::int64_t rank = self->Rank;
    std::erase_if(rows, [&](const LeaderboardRow& row) {
        return row.Rank < rank - maxSurrounding || row.Rank > rank + maxSurrounding;
    });
    co_return rows;
}

}  // namespace orvo
