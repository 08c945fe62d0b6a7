// The meta-game server's database: one SQLite file in WAL mode with a schema version and the migrations
// that bring an older file up to it. Holds users, sessions, the player data, the applied command batches,
// matchmaking tickets, validated receipts and the league boards. Secrets (login ids, session tokens,
// validation tokens) are kept only as hashes. One connection; callers run under Lock().
#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/meta/sqlite_database.h"

namespace orvo {

class MetaStorage {
public:
    static constexpr int kSchemaVersion = 2;
    static constexpr const char* kFileName = "meta.sqlite3";

    /// Locks the folder, opens or creates <folder>/meta.sqlite3 and migrates it. Throws StorageError naming
    /// the folder when another server holds it, and the file when it cannot open it or its schema is newer
    /// than this server knows.
    explicit MetaStorage(const std::filesystem::path& folder);
    ~MetaStorage();
    MetaStorage(const MetaStorage&) = delete;
    MetaStorage& operator=(const MetaStorage&) = delete;

    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(_mutex); }
    SqliteDatabase& Database() { return _db; }
    int SchemaVersion();

    struct User {
        std::string userId;
        std::string backEndId;
    };
    std::optional<User> FindUserByLogin(const std::string& loginHash);
    std::optional<User> FindUser(const std::string& userId);
    void InsertUser(const std::string& loginHash, const User& user, std::int64_t nowTicks);

    std::vector<std::uint8_t> LoadPlayerData(const std::string& userId);
    void SavePlayerData(const std::string& userId, const std::vector<std::uint8_t>& data);

    struct Session {
        std::int64_t sessionId = 0;
        std::string userId;
        std::int64_t expiresTicks = 0;
    };
    void InsertSession(const std::string& tokenHash, const std::string& userId, std::int64_t expiresTicks);
    /// The session whose token has this hash, if it has not expired at `nowTicks`.
    std::optional<Session> FindSession(const std::string& tokenHash, std::int64_t nowTicks);
    void DeleteExpiredSessions(std::int64_t nowTicks);
    /// Gives the session a new token and expiry; its id, and so its applied batches, stay.
    void RenewSession(std::int64_t sessionId, const std::string& tokenHash, std::int64_t expiresTicks);

    bool IsBatchApplied(std::int64_t sessionId, std::int64_t batchId);
    /// Every batch id applied in the session.
    std::vector<std::int64_t> AppliedBatchIds(std::int64_t sessionId);
    void RecordBatch(std::int64_t sessionId, std::int64_t batchId, const std::string& userId, int itemCount,
                     std::int64_t nowTicks);
    /// Batches and items applied for a user: what the crash and load tests count.
    std::pair<std::int64_t, std::int64_t> CountBatches(const std::string& userId);

    struct Ticket {
        std::string ticketId;
        std::string userId;
        std::string queueId;
        std::int64_t polls = 0;
        std::string status;
        std::vector<std::uint8_t> match;
    };
    void InsertTicket(const Ticket& ticket, std::int64_t nowTicks);
    /// The user's tickets still waiting for a match.
    std::int64_t CountWaitingTickets(const std::string& userId);
    std::optional<Ticket> FindTicket(const std::string& ticketId);
    /// The oldest ticket of another user still waiting in `queueId`: the partner of a two-player match.
    std::optional<Ticket> FindWaitingPartner(const std::string& queueId, const std::string& userId);
    void UpdateTicket(const Ticket& ticket);

    struct Receipt {
        std::string transactionId;
        std::string userId;
        std::string productId;
        std::string tokenHash;
        bool claimed = false;
    };
    std::optional<Receipt> FindReceipt(const std::string& transactionId);
    void SaveReceipt(const Receipt& receipt, std::int64_t nowTicks);
    /// Whether the user holds a validated receipt for the product.
    bool HasReceiptFor(const std::string& userId, const std::string& productId);

    struct BoardEntry {
        std::string userId;
        std::string playerName;
        std::string avatarId;
        std::int32_t matchesWon = 0;
        std::int32_t trophies = 0;
    };
    /// Puts the user on `board`, off every other.
    void SetBoardEntry(const std::string& board, const BoardEntry& entry);
    /// The first `limit` entries by trophies (then matches won, then user id).
    std::vector<BoardEntry> TopOfBoard(const std::string& board, int limit);

    /// A match the server made, for one participant. `authority` is a MatchAuthorityKind; `state` 0 made,
    /// 1 started, 2 ended; `report` the result its dedicated server reported, serialised.
    struct Match {
        std::string matchId;
        std::string userId;
        int authority = 0;
        int state = 0;
        std::vector<std::uint8_t> report;
    };
    void InsertMatch(const Match& match, std::int64_t nowTicks);
    std::optional<Match> FindMatch(const std::string& matchId, const std::string& userId);
    void UpdateMatch(const Match& match);

    struct Removed {
        std::int64_t sessions = 0;
        std::int64_t tickets = 0;
        std::int64_t matches = 0;
    };
    /// Removes the sessions expired at `nowTicks` (with their batch ids), and tickets and matches older than
    /// their time to live.
    Removed RemoveExpired(std::int64_t nowTicks, std::int64_t ticketTicks, std::int64_t matchTicks);
    /// Rows of one of the tables that expire: what the tests count.
    std::int64_t CountRows(const std::string& table);

private:
    void Migrate();

    /// Released after the database is closed (members go in reverse order).
    struct FolderLock {
        int fd = -1;
        ~FolderLock();
    };
    FolderLock _lock;
    SqliteDatabase _db;
    std::mutex _mutex;
};

}  // namespace orvo
