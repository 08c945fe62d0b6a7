// The meta game's server: sign-in, the configuration, command batches, sync, matchmaking, receipts and the
// league board, over the records of meta_messages.h. The model and its commands are the authority, run at
// this server's own clock; every batch applies in one database transaction, all of it or none.
//
// It answers requests handed to it whole (method, path, the few headers it reads, the body), so the HTTP
// layer and the fuzz target drive the same code. Routes and headers are listed in docs/services.md.
#pragma once
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/configs/config_source.h"
#include "foundation/serialization/date_time.h"
#include "foundation/serialization/serialization_facade.h"
#include "metagame/model/commands/command_authority.h"
#include "metagame/model/data/user_data.h"
#include "metagame/model/rules/name_rules.h"
#include "metagame/wire/meta_messages.h"
#include "services/meta/group_committer.h"
#include "services/meta/meta_storage.h"

namespace orvo {

struct IModelCommand;

struct MetaRequest {
    std::string method;  // "GET", "POST", "DELETE"
    std::string path;    // without the query
    std::string body;
    std::string remoteAddress;
    /// The headers the server reads; every other is ignored and none is ever echoed or logged.
    std::string authorization;     // "Bearer <token>"
    std::string buildTag;          // X-Orvo-Build-Tag
    std::string gameServerSecret;  // GAMESERVER_SECRET
};

struct MetaReply {
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

/// A product of the mock store. `paidTrackSeasonId` names the season pass whose paid track it buys.
struct StoreProduct {
    std::string productId;
    std::string paidTrackSeasonId;
};

struct MetaServerOptions {
    std::filesystem::path dataFolder;
    std::shared_ptr<const IConfigSource> configs;
    /// The address clients reach this server at: what Environments.json lists.
    std::string baseUrl = "http://127.0.0.1:7480";
    std::string environmentName = "Local";
    std::string serverBuildTag = "local";
    /// Builds that must update first: their sign-in and batches are answered 426.
    std::vector<std::string> outdatedBuildTags;
    /// The server's time; the system clock when empty. Nothing a client sends moves it.
    std::function<DateTime()> clock;
    std::chrono::seconds sessionLifetime{24 * 3600};
    /// A session past half its lifetime gets a new token with a full lifetime on its next request; the old
    /// token keeps working this long, for requests already under way.
    std::chrono::seconds renewedTokenGrace{300};
    /// Resolve-user requests (account creation) one address may make per minute.
    int resolveUserPerMinute = 30;
    /// Sign-ins one address may make per minute.
    int loginPerMinute = 30;
    /// How long a matchmaking ticket is kept after it was made, and a match after it was made.
    std::chrono::seconds ticketLifetime{600};
    std::chrono::seconds matchLifetime{24 * 3600};
    /// How often expired sessions, tickets and matches are removed, at most (checked as requests arrive).
    std::chrono::seconds housekeepingInterval{60};
    /// Whether developers' commands (the debug clock) apply; refused unless started for development.
    bool allowDebugCommands = false;
    std::size_t maxBatchItems = 256;
    std::size_t maxProfanityTextBytes = 1024;
    /// What the profanity check (the route and the names commands set) turns down.
    std::vector<std::string> profanityWords = NameRules::DefaultProfanityWords();
    /// The mock store's products; empty: every shop package's product, and "paidtrack.<season id>" for
    /// each season pass.
    std::vector<StoreProduct> storeProducts;
    /// The dedicated game servers' shared secret, from the environment only; empty: their routes are off.
    std::string gameServerSecret;
    /// Polls after which a ticket nobody was paired with becomes a match against the computer.
    std::int64_t soloAfterPolls = 2;
    /// Starts a dedicated game server for a found pair's match (`match` as its home participant sees it)
    /// and answers the address its players reach it at ("HOST:PORT"); throws naming what failed. Empty:
    /// the queues of dedicated servers pair nobody, their tickets play the computer.
    std::function<std::string(const MatchInformation& match, const IConfigSource& configs)> startGameServer;
    std::string fusionAppId = "local-fusion-app";
    std::string playFabTitleId = "local-title";
};

class MetaGameServer {
public:
    /// Opens the database under the data folder; throws StorageError or std::invalid_argument naming what
    /// is wrong.
    explicit MetaGameServer(MetaServerOptions options);
    ~MetaGameServer();

    /// Any request, from any thread. Never throws: a bad request is a 4xx with a text naming what was wrong.
    MetaReply Handle(const MetaRequest& request);

    /// Whether a route of this method and path takes a body (the connection gate refuses others unread).
    static bool TakesBody(const std::string& method, const std::string& path);

    /// The address Environments.json lists; set before serving starts.
    void SetBaseUrl(std::string baseUrl) { _options.baseUrl = std::move(baseUrl); }
    const std::string& ConfigHash() const { return _configHash; }
    MetaStorage& Storage() { return *_storage; }
    DateTime Now() const;

    /// Makes a match for its participants: they may start it (or, on a dedicated server, it is open for them
    /// at once, and its end comes from that server's report). From any thread.
    void OpenMatch(const std::string& matchId, const std::vector<std::string>& userIds,
                   MatchAuthorityKind authority);
    /// Removes what expired (sessions with their batch ids, tickets, matches) now, whatever the interval.
    MetaStorage::Removed RemoveExpired();
    /// Transactions the batches were committed in so far.
    std::size_t CommitGroups() const { return _committer->Groups(); }
    double CommitSeconds() const { return _committer->CommitSeconds(); }

private:
    struct Authenticated {
        MetaStorage::Session session;
        /// A new token for the session, to hand back in the reply's X-Orvo-Session-Token.
        std::string renewedToken;
    };

    MetaReply Route(const MetaRequest& request);
    MetaReply Environments() const;
    MetaReply ResolveUser(const MetaRequest& request);
    MetaReply Login(const MetaRequest& request);
    MetaReply Config(const std::string& hash) const;
    MetaReply Commands(const MetaRequest& request, const Authenticated& who);
    MetaReply Sync(const Authenticated& who);
    MetaReply Profanity(const MetaRequest& request) const;
    MetaReply CreateTicket(const MetaRequest& request, const Authenticated& who);
    MetaReply PollTicket(const std::string& ticketId, const std::string& remoteAddress, const Authenticated& who);
    MetaReply CancelTicket(const std::string& ticketId, const Authenticated& who);
    /// The authority a two-player match of the queue has; none for a queue that pairs nobody.
    std::optional<MultiplayerAuthority> PairedAuthority(const std::string& queueId) const;
    /// Turns the poller's ticket and its partner's into one match (a dedicated server started for it, or
    /// the poller's game hosting it) and answers the poller's ticket.
    MetaReply MatchPair(MetaStorage::Ticket ticket, MetaStorage::Ticket partner, MultiplayerAuthority authority,
                        const std::string& pollerAddress);
    /// Makes the poller's ticket a match against the configured computer user nearest in trophies.
    MetaReply MatchAgainstComputer(MetaStorage::Ticket ticket, const Authenticated& who);
    /// A participant of a match the server makes: the player's active squad, back-end id and seat ticket.
    MatchParticipant MatchPlayer(const std::string& userId, const std::string& seatKey);
    MetaReply ValidateReceipt(const MetaRequest& request, const Authenticated& who);
    MetaReply LeagueBoard(const Authenticated& who);
    MetaReply GameServerLive(const MetaRequest& request) const;
    MetaReply MatchResult(const MetaRequest& request);

    std::optional<Authenticated> Authenticate(const MetaRequest& request);
    bool IsOutdated(const std::string& buildTag) const;
    /// Whether one more request of a kind rated per minute may come from `address` now.
    struct RateWindow {
        std::chrono::steady_clock::time_point start;
        int count = 0;
    };
    bool AllowRate(std::map<std::string, RateWindow>& rates, int perMinute, const std::string& address);
    MetaReply TooMany(const char* what) const;
    void HousekeepWhenDue();
    MetaStorage::User FindOrCreateUser(const std::string& loginId);
    class BatchAuthority;
    /// The player's data as last committed, and its bytes for sync; a batch works under its mutex, so the
    /// player's batches apply one at a time while other players' run alongside.
    struct UserSlot {
        std::mutex mutex;
        bool loaded = false;
        UserData data;
        std::vector<std::uint8_t> bytes;
        /// The batch ids applied in each of the player's sessions, read from the database once per session.
        std::unordered_map<std::int64_t, std::unordered_set<std::int64_t>> appliedBatches;
    };
    std::shared_ptr<UserSlot> Slot(const std::string& userId);
    /// Under the slot's mutex: reads the data from the database the first time.
    void Load(UserSlot& slot, const std::string& userId);
    /// Runs `commands` on the player's data through the authority, commits the data with `extra` in one
    /// group write and updates the slot. Refused commands are dropped and listed; the others apply.
    std::vector<RefusedCommand> ApplyAndCommit(UserSlot& slot, const std::string& userId,
                                               const std::vector<std::shared_ptr<IModelCommand>>& commands,
                                               BatchAuthority& authority,
                                               std::function<void(MetaStorage&)> extra);
    void UpdateBoard(const std::string& userId, const UserData& data);
    std::string PaidTrackProductOf(const std::string& seasonId) const;
    bool IsStoreProduct(const std::string& productId) const;

    /// The player's data as stored and sent at sync: gzip JSON as every record, at zlib's fastest level,
    /// since it is written at every batch.
    std::vector<std::uint8_t> PlayerBytes(const UserData& data) const;

    template <typename T>
    MetaReply Encode(const T& record) const {
        MetaReply reply;
        const ByteArray bytes = _serializer->Serialize(record);
        reply.body.assign(bytes.begin(), bytes.end());
        return reply;
    }

    MetaServerOptions _options;
    std::shared_ptr<ISerializationFacade> _serializer;
    std::shared_ptr<ISerializationFacade> _json;  // the same JSON, uncompressed
    std::unique_ptr<MetaStorage> _storage;
    std::vector<std::uint8_t> _configBytes;
    std::string _configHash;

    std::mutex _slotsMutex;
    static constexpr std::size_t kMaxCachedUsers = 4096;
    std::unordered_map<std::string, std::shared_ptr<UserSlot>> _slots;
    std::unique_ptr<GroupCommitter> _committer;
    /// The key of the draws only the server makes; new each start.
    std::array<unsigned char, 32> _drawKey{};
    /// Turns tickets into matches one poll at a time, so that a pair is made and its server started once.
    std::mutex _pairingMutex;
    /// What seat keys are derived from: the game servers' secret, or without one a secret new each start
    /// (a client-hosted match's host is handed its key).
    std::string _seatSecret;

    /// Tokens replaced by a renewal: the old token's hash to the new one's, until the grace ends. Under the
    /// storage lock.
    struct ReplacedToken {
        std::string newHash;
        std::int64_t untilTicks = 0;
    };
    static constexpr std::size_t kMaxReplacedTokens = 4096;
    /// Valid sessions by their token's hash, as last read or renewed; an entry past its expiry, or due for
    /// renewal, is looked up in the database again.
    std::mutex _sessionCacheMutex;
    static constexpr std::size_t kMaxCachedSessions = 65536;
    std::unordered_map<std::string, MetaStorage::Session> _sessionCache;
    std::map<std::string, ReplacedToken> _replacedTokens;

    std::mutex _rateMutex;
    static constexpr std::size_t kMaxRatedAddresses = 4096;
    std::map<std::string, RateWindow> _resolveRates;
    std::map<std::string, RateWindow> _loginRates;
    std::mutex _housekeepingMutex;
    std::chrono::steady_clock::time_point _lastHousekeeping{};
};

}  // namespace orvo
