// The leaderboards the front end reads, and the generated board an offline session shows.
#pragma once
#include <memory>
#include <string>

#include "engine/core/task.h"
#include "foundation/configs/config_source.h"
#include "metagame/model/data/user_data.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

class ILeaderboardFacade {
public:
    virtual ~ILeaderboardFacade() = default;
    /// Throws std::invalid_argument "Start rank must be greater than 0" / "Start rank must be less than end
    /// rank".
    virtual Task<LeaderboardResponse> GetBetweenRanks(int startRank, int endRank) = 0;
    /// Throws std::invalid_argument "Max surrounding entries must be greater than 0".
    virtual Task<LeaderboardResponse> GetAroundPlayer(int maxSurroundingEntries) = 0;
    virtual Task<LeaderboardResponse> GetLeagueForPlayer() = 0;
};

namespace LeaderboardArguments {
/// Throw the facade's texts for ranks or a count it does not take.
void CheckRanks(int startRank, int endRank);
void CheckSurrounding(int maxSurroundingEntries);
}  // namespace LeaderboardArguments

/// The row data of a generated offline player.
struct MockPlayerLeaderboardData {
    std::string PlayerName;
    std::string ActiveAvatar;
    std::int32_t NumMatchesWon = 0;
    std::int32_t NumTrophies = 0;
};

/// A board of generated players around the player, the same for every call of a session: the player's row is
/// ranked among them by trophies. The league board is the same board.
class LeaderboardFacadeOffline final : public ILeaderboardFacade {
public:
    static constexpr int kMockPlayers = 50;

    LeaderboardFacadeOffline(const IConfigSource& configs, const UserData& userData);
    Task<LeaderboardResponse> GetBetweenRanks(int startRank, int endRank) override;
    Task<LeaderboardResponse> GetAroundPlayer(int maxSurroundingEntries) override;
    Task<LeaderboardResponse> GetLeagueForPlayer() override { co_return _board; }

private:
    LeaderboardResponse _board;
};

}  // namespace orvo
