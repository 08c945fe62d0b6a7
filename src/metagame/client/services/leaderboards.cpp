/*
 * Makes up a leaderboard in the constructor, from invented rivals and the player's own entry, and
 * answers both queries from it. Each query checks its arguments, copies the board and drops the
 * rows outside the wanted ranks, so the stored board stays whole. Later changes to the user data
 * do not show until a new object is built.
 */
#include "metagame/client/services/leaderboards.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "metagame/model/configs/cosmetic_configs.h"

namespace orvo {

void LeaderboardArguments::CheckRanks(int startRank, int endRank) {
    if (startRank <= 0) {
        throw std::invalid_argument("Start rank must be greater than 0");
    }
    // Equal ranks are refused as well: 5 to 5 throws, 5 to 6 gives two rows where the board has
    // them.
    if (startRank >= endRank) {
        throw std::invalid_argument("Start rank must be less than end rank");
    }
}

void LeaderboardArguments::CheckSurrounding(int maxSurroundingEntries) {
    if (maxSurroundingEntries <= 0) {
        throw std::invalid_argument("Max surrounding entries must be greater than 0");
    }
}

LeaderboardFacadeOffline::LeaderboardFacadeOffline(const IConfigSource& configs, const UserData& userData) {
    std::vector<std::string> avatars;
    for (const auto& avatar : configs.GetAll<PlayerAvatarConfig>()) {
        avatars.push_back(avatar->Id);
    }
    // Seeded by the player's id, so a player sees the same rivals each session.
    std::mt19937 random(static_cast<std::uint32_t>(std::hash<std::string>{}(userData.UserId)));
    const std::int32_t own = userData.LeagueData.CurrentTrophyCount;
    // The rivals spread around the player: with 800 trophies they get 0 to 1600, with 100 or none
    // 0 to 500. As the range follows the player's count, the rivals' trophies shift when it
    // changes.
    std::uniform_int_distribution<std::int32_t> trophies(0, std::max(own * 2, 500));
    std::vector<std::pair<MockPlayerLeaderboardData, bool>> players;
    for (int i = 1; i <= kMockPlayers; ++i) {
        MockPlayerLeaderboardData mock;
        mock.PlayerName = "Player " + std::to_string(i);
        // Avatars and trophies draw from one generator in turn, so adding, dropping or reordering
        // a draw changes all rivals after it.
        mock.ActiveAvatar = avatars.empty() ? "" : avatars[random() % avatars.size()];
        mock.NumTrophies = trophies(random);
        mock.NumMatchesWon = mock.NumTrophies / 10;
        players.emplace_back(std::move(mock), false);
    }
    players.emplace_back(MockPlayerLeaderboardData{userData.ProfileData.UserName,
                                                   userData.ProfileData.AvatarData.ActiveAvatar, userData.TotalWins,
                                                   own},
                         true);
    // Most trophies first. The sort is stable and the player was added last, so on a tie the
    // player stands behind the rivals with the same count.
    std::stable_sort(players.begin(), players.end(),
                     [](const auto& a, const auto& b) { return a.first.NumTrophies > b.first.NumTrophies; });
    // Ranks are places in the sorted list, from 1 without gaps; tied players get different ranks.
    for (std::size_t i = 0; i < players.size(); ++i) {
        const MockPlayerLeaderboardData& mock = players[i].first;
        _board.Rows.push_back(LeaderboardRow{
            static_cast<std::int32_t>(i + 1),
            LeaderboardGlobalMetadata{mock.PlayerName, mock.ActiveAvatar, mock.NumMatchesWon, mock.NumTrophies},
            players[i].second});
    }
}

Task<LeaderboardResponse> LeaderboardFacadeOffline::GetBetweenRanks(int startRank, int endRank) {
    LeaderboardArguments::CheckRanks(startRank, endRank);
    LeaderboardResponse board = _board;
    // Both ends are included. Ranks past the end of the board only make the answer shorter, down
    // to no rows.
    std::erase_if(board.Rows, [&](const LeaderboardRow& row) { return row.Rank < startRank || row.Rank > endRank; });
    co_return board;
}

Task<LeaderboardResponse> LeaderboardFacadeOffline::GetAroundPlayer(int maxSurroundingEntries) {
    LeaderboardArguments::CheckSurrounding(maxSurroundingEntries);
    LeaderboardResponse board = _board;
    auto self = std::find_if(board.Rows.begin(), board.Rows.end(), [](const auto& row) { return row.IsPlayerSelf; });
    // The constructor adds exactly one row marked as the player's, so the search finds it. The
    // 64-bit rank keeps the sums below from overflowing for a very large number of entries.
    const std::int64_t rank = self->Rank;
    std::erase_if(board.Rows, [&](const LeaderboardRow& row) {
        // The limit counts per side: 2 entries around rank 10 give ranks 8 to 12, and around rank
        // 1 only 1 to 3, as the missing side is not made up for.
        return row.Rank < rank - maxSurroundingEntries || row.Rank > rank + maxSurroundingEntries;
    });
    co_return board;
}

}  // namespace orvo
