// The session services that ask the meta-game server: sync, the profanity check and the league board.
#pragma once
#include <memory>

#include "metagame/client/services/offline_services.h"
#include "metagame/online/session_protocol.h"
#include "services/meta/meta_messages.h"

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

/// The league board from the meta-game server; the global board's rows are ranked from the same rows, as
/// the local server keeps no other board.
class LeaderboardMetagameServer final : public ILeaderboardFacade {
public:
    LeaderboardMetagameServer(std::shared_ptr<IMetagameServerSessionProtocol> session,
                              std::shared_ptr<const ISerializationFacade> serializer)
        : _session(std::move(session)), _serializer(std::move(serializer)) {}
    Task<LeaderboardResponse> GetBetweenRanks(int startRank, int endRank) override;
    Task<LeaderboardResponse> GetAroundPlayer(int maxSurroundingEntries) override;
    Task<LeaderboardResponse> GetLeagueForPlayer() override;

private:
    std::shared_ptr<IMetagameServerSessionProtocol> _session;
    std::shared_ptr<const ISerializationFacade> _serializer;
};

}  // namespace orvo
