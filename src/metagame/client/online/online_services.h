// The session services that ask the meta-game server or the hosted back end: sync, the profanity check and
// the leaderboards.
#pragma once
#include <memory>

#include "metagame/client/online/hosted_back_end.h"
#include "metagame/client/services/leaderboards.h"
#include "metagame/client/services/offline_services.h"
#include "metagame/client/online/session_protocol.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

class UserDataSyncProtocol final : public IUserDataSyncProtocol {
public:
    UserDataSyncProtocol(std::shared_ptr<IMetagameServerSessionProtocol> session,
                         std::shared_ptr<const ISerializationFacade> serializer)
        : _session(std::move(session)), _serializer(std::move(serializer)) {}
    Task<std::optional<UserData>> SyncUserData() override;

private:
    std::shared_ptr<IMetagameServerSessionProtocol> _session;
    std::shared_ptr<const ISerializationFacade> _serializer;
};

/// Valid exactly when the server answers "true".
class ProfanityFilterFacadeOnline final : public IProfanityFilterFacade {
public:
    explicit ProfanityFilterFacadeOnline(std::shared_ptr<IMetagameServerSessionProtocol> session)
        : _session(std::move(session)) {}
    Task<bool> IsTextValid(std::string text, CancellationToken token) override;

private:
    std::shared_ptr<IMetagameServerSessionProtocol> _session;
};

/// The global board, over every league. Arguments are checked by the facade.
class ILeaderboardGlobal {
public:
    virtual ~ILeaderboardGlobal() = default;
    virtual Task<LeaderboardResponse> GetBetweenRanks(int startRank, int endRank) = 0;
    virtual Task<LeaderboardResponse> GetAroundPlayer(int maxSurroundingEntries) = 0;
};

/// The board of the player's league.
class ILeaderboardLeagues {
public:
    virtual ~ILeaderboardLeagues() = default;
    virtual Task<LeaderboardResponse> GetLeagueForPlayer() = 0;
};

/// The global board of the hosted back end, one per environment (the board is named after it).
class LeaderboardPlayFab final : public ILeaderboardGlobal {
public:
    LeaderboardPlayFab(std::string environmentName, std::shared_ptr<IHostedBackEnd> backEnd, PlayFabCreds creds)
        : _board(std::move(environmentName)), _backEnd(std::move(backEnd)), _creds(std::move(creds)) {}
    Task<LeaderboardResponse> GetBetweenRanks(int startRank, int endRank) override;
    Task<LeaderboardResponse> GetAroundPlayer(int maxSurroundingEntries) override;

private:
    std::string _board;
    std::shared_ptr<IHostedBackEnd> _backEnd;
    PlayFabCreds _creds;
};

/// The league board from the meta-game server.
class LeaderboardMetagameServer final : public ILeaderboardLeagues {
public:
    LeaderboardMetagameServer(std::shared_ptr<IMetagameServerSessionProtocol> session,
                              std::shared_ptr<const ISerializationFacade> serializer)
        : _session(std::move(session)), _serializer(std::move(serializer)) {}
    Task<LeaderboardResponse> GetLeagueForPlayer() override;

private:
    std::shared_ptr<IMetagameServerSessionProtocol> _session;
    std::shared_ptr<const ISerializationFacade> _serializer;
};

/// Ranks and the rows around the player from the global board, the league from the league board.
class LeaderboardFacadeOnline final : public ILeaderboardFacade {
public:
    LeaderboardFacadeOnline(std::shared_ptr<ILeaderboardGlobal> global, std::shared_ptr<ILeaderboardLeagues> leagues)
        : _global(std::move(global)), _leagues(std::move(leagues)) {}
    Task<LeaderboardResponse> GetBetweenRanks(int startRank, int endRank) override;
    Task<LeaderboardResponse> GetAroundPlayer(int maxSurroundingEntries) override;
    Task<LeaderboardResponse> GetLeagueForPlayer() override { return _leagues->GetLeagueForPlayer(); }

private:
    std::shared_ptr<ILeaderboardGlobal> _global;
    std::shared_ptr<ILeaderboardLeagues> _leagues;
};

}  // namespace orvo
