#include "services/meta/meta_storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

namespace orvo {

namespace {

/// Each entry brings the schema from its index to the next version; never edit one that has shipped.
const char* const kMigrations[] = {
    // 0 -> 1
    R"sql(
    CREATE TABLE users(user_id TEXT PRIMARY KEY, login_hash TEXT NOT NULL UNIQUE, back_end_id TEXT NOT NULL,
                       created_ticks INTEGER NOT NULL);
    CREATE TABLE player_data(user_id TEXT PRIMARY KEY REFERENCES users(user_id), data BLOB NOT NULL);
    CREATE TABLE sessions(session_id INTEGER PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE,
                          user_id TEXT NOT NULL REFERENCES users(user_id), expires_ticks INTEGER NOT NULL);
    CREATE TABLE command_batches(session_id INTEGER NOT NULL, batch_id INTEGER NOT NULL,
                                 user_id TEXT NOT NULL, item_count INTEGER NOT NULL,
                                 applied_ticks INTEGER NOT NULL, PRIMARY KEY(session_id, batch_id));
    CREATE INDEX command_batches_user ON command_batches(user_id);
    CREATE TABLE tickets(ticket_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, queue_id TEXT NOT NULL,
                         polls INTEGER NOT NULL, status TEXT NOT NULL, match BLOB,
                         created_ticks INTEGER NOT NULL);
    CREATE INDEX tickets_user ON tickets(user_id, status);
    CREATE TABLE receipts(transaction_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, product_id TEXT NOT NULL,
                          token_hash TEXT NOT NULL, claimed INTEGER NOT NULL, validated_ticks INTEGER NOT NULL);
    CREATE INDEX receipts_user ON receipts(user_id, product_id);
    CREATE TABLE league_boards(board TEXT NOT NULL, user_id TEXT NOT NULL PRIMARY KEY, player_name TEXT NOT NULL,
                               avatar_id TEXT NOT NULL, matches_won INTEGER NOT NULL, trophies INTEGER NOT NULL);
    CREATE INDEX league_boards_rank ON league_boards(board, trophies DESC, matches_won DESC, user_id);
    )sql",
    // 1 -> 2: the matches the server made, per participant, and what their authority reported.
    R"sql(
    CREATE TABLE matches(match_id TEXT NOT NULL, user_id TEXT NOT NULL, authority INTEGER NOT NULL,
                         state INTEGER NOT NULL, report BLOB, created_ticks INTEGER NOT NULL,
                         PRIMARY KEY(match_id, user_id));
    CREATE INDEX matches_created ON matches(created_ticks);
    CREATE INDEX tickets_created ON tickets(created_ticks);
    CREATE INDEX sessions_expiry ON sessions(expires_ticks);
    CREATE INDEX command_batches_session ON command_batches(session_id);
    )sql",
};
// Migrate indexes kMigrations with the versions below kSchemaVersion, so the array and the
// constant must grow together; adding a migration without raising the constant stops the build
// here.
static_assert(std::size(kMigrations) == MetaStorage::kSchemaVersion);

}  // namespace

namespace {

/// Holds an exclusive lock on <folder>/meta.lock for the server's life: a second server on the same folder
/// would cache the same players and lose acknowledged batches to the other's writes.
int LockFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw StorageError("Cannot create the data folder " + folder.string() + ": " + error.message());
    }
    const std::filesystem::path file = folder / "meta.lock";
    // O_CLOEXEC keeps a program started by this process from inheriting the descriptor and holding
    // the lock after the server closed it. The lock is on the open descriptor, so a leftover
    // meta.lock file blocks nobody.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw StorageError("Cannot open the lock file " + file.string() + ": " + std::strerror(errno));
    }
    // LOCK_NB fails at once instead of waiting for the holder. The kernel drops the lock when the
    // descriptor closes, also when the process dies, so a crash needs no cleanup.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw StorageError("The data folder " + folder.string() +
                           " is in use by another meta-game server; stop it first, or give this one another "
                           "--data folder.");
    }
    return fd;
}

}  // namespace

// _lock is declared before _db, so the folder is locked before the database is opened or created.
// If a later step throws, the members already built are destroyed and the lock is released with
// them.
MetaStorage::MetaStorage(const std::filesystem::path& folder)
    : _lock{LockFolder(folder)}, _db([&] { return folder / kFileName; }()) {
    _db.Exec("PRAGMA journal_mode=WAL");
    // WAL with NORMAL: a commit is durable against the process dying at any moment (the log is in the
    // system's cache); only a power cut may lose the last commits, never half of one.
    _db.Exec("PRAGMA synchronous=NORMAL");
    // SQLite enforces foreign keys only on a connection that asks for it. With this on,
    // player_data and sessions refuse a user_id that users does not hold, so InsertUser must come
    // before SavePlayerData and InsertSession.
    _db.Exec("PRAGMA foreign_keys=ON");
    Migrate();
}

// The version lives in the database header and is 0 in a new file, so an empty database starts at
// the first migration.
int MetaStorage::SchemaVersion() {
    SqliteStatement statement(_db, "PRAGMA user_version");
    return statement.Step() ? static_cast<int>(statement.Int(0)) : 0;
}

void MetaStorage::Migrate() {
    const int version = SchemaVersion();
    if (version > kSchemaVersion) {
        throw StorageError("The database " + _db.File().string() + " has schema version " +
                           std::to_string(version) + ", newer than this server's " +
                           std::to_string(kSchemaVersion) + ".");
    }
    for (int step = version; step < kSchemaVersion; ++step) {
        // Schema changes and user_version both roll back with the transaction, so a step that
        // fails leaves the file at its previous version. From version 1 the loop runs only
        // kMigrations[1] and stores 2; at version 2 it does nothing.
        SqliteTransaction transaction(_db);
        _db.Exec(kMigrations[step]);
        _db.Exec("PRAGMA user_version=" + std::to_string(step + 1));
        transaction.Commit();
    }
}

std::optional<MetaStorage::User> MetaStorage::FindUserByLogin(const std::string& loginHash) {
    SqliteStatement statement(_db, "SELECT user_id, back_end_id FROM users WHERE login_hash = ?");
    statement.Bind(1, loginHash);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return User{statement.Text(0), statement.Text(1)};
}

std::optional<MetaStorage::User> MetaStorage::FindUser(const std::string& userId) {
    SqliteStatement statement(_db, "SELECT user_id, back_end_id FROM users WHERE user_id = ?");
    statement.Bind(1, userId);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return User{statement.Text(0), statement.Text(1)};
}

// A plain insert: a user id or login hash that is already there makes Run throw StorageError and
// leaves the existing row alone.
void MetaStorage::InsertUser(const std::string& loginHash, const User& user, std::int64_t nowTicks) {
    SqliteStatement statement(
        _db, "INSERT INTO users(user_id, login_hash, back_end_id, created_ticks) VALUES(?, ?, ?, ?)");
    statement.Bind(1, user.userId).Bind(2, loginHash).Bind(3, user.backEndId).Bind(4, nowTicks).Run();
}

std::vector<std::uint8_t> MetaStorage::LoadPlayerData(const std::string& userId) {
    SqliteStatement statement(_db, "SELECT data FROM player_data WHERE user_id = ?");
    statement.Bind(1, userId);
    // A missing row is an error and not a new player: whoever creates a user must save the first
    // data too, or the first load throws.
    if (!statement.Step()) {
        throw StorageError("The database holds no player data for a signed-in user.");
    }
    return statement.Blob(0);
}

// Replaces the whole blob. In the SQL, excluded is the row the insert offered, so one statement
// serves the first save and later ones.
void MetaStorage::SavePlayerData(const std::string& userId, const std::vector<std::uint8_t>& data) {
    SqliteStatement statement(_db,
                              "INSERT INTO player_data(user_id, data) VALUES(?, ?) "
                              "ON CONFLICT(user_id) DO UPDATE SET data = excluded.data");
    statement.Bind(1, userId).BindBlob(2, data).Run();
}

void MetaStorage::InsertSession(const std::string& tokenHash, const std::string& userId,
                                std::int64_t expiresTicks) {
    SqliteStatement statement(_db,
                              "INSERT INTO sessions(token_hash, user_id, expires_ticks) VALUES(?, ?, ?)");
    statement.Bind(1, tokenHash).Bind(2, userId).Bind(3, expiresTicks).Run();
}

std::optional<MetaStorage::Session> MetaStorage::FindSession(const std::string& tokenHash,
                                                             std::int64_t nowTicks) {
    SqliteStatement statement(_db,
                              "SELECT session_id, user_id, expires_ticks FROM sessions WHERE token_hash = ?");
    statement.Bind(1, tokenHash);
    // The expiry tick itself counts as expired: with expires_ticks 500 the session is found at 499
    // and not at 500. Step runs first because columns can be read only when there is a row.
    if (!statement.Step() || statement.Int(2) <= nowTicks) {
        return std::nullopt;
    }
    return Session{statement.Int(0), statement.Text(1), statement.Int(2)};
}

// The old token stops matching once its hash is overwritten. Expiry is not checked here, and an
// unknown id changes no row without an error.
void MetaStorage::RenewSession(std::int64_t sessionId, const std::string& tokenHash,
                               std::int64_t expiresTicks) {
    SqliteStatement statement(_db,
                              "UPDATE sessions SET token_hash = ?, expires_ticks = ? WHERE session_id = ?");
    statement.Bind(1, tokenHash).Bind(2, expiresTicks).Bind(3, sessionId).Run();
}

void MetaStorage::DeleteExpiredSessions(std::int64_t nowTicks) {
    SqliteStatement statement(_db, "DELETE FROM sessions WHERE expires_ticks <= ?");
    statement.Bind(1, nowTicks).Run();
}

// Batch ids are unique only within a session, so both ids are needed: batch 1 of session 7 says
// nothing about batch 1 of session 8.
bool MetaStorage::IsBatchApplied(std::int64_t sessionId, std::int64_t batchId) {
    SqliteStatement statement(_db, "SELECT 1 FROM command_batches WHERE session_id = ? AND batch_id = ?");
    statement.Bind(1, sessionId).Bind(2, batchId);
    return statement.Step();
}

std::vector<std::int64_t> MetaStorage::AppliedBatchIds(std::int64_t sessionId) {
    SqliteStatement statement(_db, "SELECT batch_id FROM command_batches WHERE session_id = ?");
    statement.Bind(1, sessionId);
    std::vector<std::int64_t> ids;
    while (statement.Step()) {
        ids.push_back(statement.Int(0));
    }
    return ids;
}

// The primary key (session_id, batch_id) makes a second record of the same batch throw. When this
// shares a transaction with the player data the batch changed, either both are kept or neither is.
void MetaStorage::RecordBatch(std::int64_t sessionId, std::int64_t batchId, const std::string& userId,
                              int itemCount, std::int64_t nowTicks) {
    SqliteStatement statement(_db,
                              "INSERT INTO command_batches(session_id, batch_id, user_id, item_count, "
                              "applied_ticks) VALUES(?, ?, ?, ?, ?)");
    statement.Bind(1, sessionId).Bind(2, batchId).Bind(3, userId).Bind(4, std::int64_t{itemCount});
    statement.Bind(5, nowTicks).Run();
}

std::pair<std::int64_t, std::int64_t> MetaStorage::CountBatches(const std::string& userId) {
    // An aggregate without GROUP BY returns exactly one row, so the result of Step needs no test.
    // SUM over no rows is NULL, which COALESCE turns into 0: no batches give {0, 0}, two with 3
    // and 5 items give {2, 8}.
    SqliteStatement statement(
        _db, "SELECT COUNT(*), COALESCE(SUM(item_count), 0) FROM command_batches WHERE user_id = ?");
    statement.Bind(1, userId);
    statement.Step();
    return {statement.Int(0), statement.Int(1)};
}

namespace {
/// The ticket of a row read as "ticket_id, user_id, queue_id, polls, status, match".
MetaStorage::Ticket TicketAt(SqliteStatement& statement) {
    // Columns are read by position, so both SELECTs that use this must keep that column order.
    // Text and Blob copy, so the ticket outlives the statement; a NULL match becomes an empty
    // vector.
    return MetaStorage::Ticket{statement.Text(0), statement.Text(1), statement.Text(2),
                               statement.Int(3),  statement.Text(4), statement.Blob(5)};
}
}  // namespace

void MetaStorage::InsertTicket(const Ticket& ticket, std::int64_t nowTicks) {
    SqliteStatement statement(_db,
                              "INSERT INTO tickets(ticket_id, user_id, queue_id, polls, status, match, "
                              "created_ticks) VALUES(?, ?, ?, ?, ?, ?, ?)");
    statement.Bind(1, ticket.ticketId).Bind(2, ticket.userId).Bind(3, ticket.queueId).Bind(4, ticket.polls);
    statement.Bind(5, ticket.status).BindBlob(6, ticket.match).Bind(7, nowTicks).Run();
}

std::int64_t MetaStorage::CountWaitingTickets(const std::string& userId) {
    SqliteStatement statement(
        _db, "SELECT COUNT(*) FROM tickets WHERE user_id = ? AND status = 'WaitingForMatch'");
    statement.Bind(1, userId);
    statement.Step();
    return statement.Int(0);
}

std::optional<MetaStorage::Ticket> MetaStorage::FindTicket(const std::string& ticketId) {
    SqliteStatement statement(
        _db, "SELECT ticket_id, user_id, queue_id, polls, status, match FROM tickets WHERE ticket_id = ?");
    statement.Bind(1, ticketId);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return TicketAt(statement);
}

std::optional<MetaStorage::Ticket> MetaStorage::FindWaitingPartner(const std::string& queueId,
                                                                   const std::string& userId) {
    // The oldest comes first and rowid settles a tie: with B and C created at 40 and D at 50, B is
    // returned if its rowid is lower than C's. The ticket is not reserved: until UpdateTicket
    // changes its status the same call finds it again, so pairing belongs under one hold of
    // Lock().
    SqliteStatement statement(_db,
                              "SELECT ticket_id, user_id, queue_id, polls, status, match FROM tickets "
                              "WHERE queue_id = ? AND user_id <> ? AND status = 'WaitingForMatch' "
                              "ORDER BY created_ticks, rowid LIMIT 1");
    statement.Bind(1, queueId).Bind(2, userId);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return TicketAt(statement);
}

// Owner, queue and created_ticks stay as inserted, so polling does not extend the life that
// RemoveExpired measures from creation.
void MetaStorage::UpdateTicket(const Ticket& ticket) {
    SqliteStatement statement(_db, "UPDATE tickets SET polls = ?, status = ?, match = ? WHERE ticket_id = ?");
    statement.Bind(1, ticket.polls).Bind(2, ticket.status).BindBlob(3, ticket.match).Bind(4, ticket.ticketId);
    statement.Run();
}

std::optional<MetaStorage::Receipt> MetaStorage::FindReceipt(const std::string& transactionId) {
    SqliteStatement statement(_db,
                              "SELECT transaction_id, user_id, product_id, token_hash, claimed FROM receipts "
                              "WHERE transaction_id = ?");
    statement.Bind(1, transactionId);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return Receipt{statement.Text(0), statement.Text(1), statement.Text(2), statement.Text(3),
                   statement.Int(4) != 0};
}

// The first save fixes the owner, product and validated_ticks. A later save with the same
// transaction id changes only the token hash and the claimed flag, even if the receipt passed in
// names another user.
void MetaStorage::SaveReceipt(const Receipt& receipt, std::int64_t nowTicks) {
    SqliteStatement statement(
        _db,
        "INSERT INTO receipts(transaction_id, user_id, product_id, token_hash, claimed, validated_ticks) "
        "VALUES(?, ?, ?, ?, ?, ?) ON CONFLICT(transaction_id) DO UPDATE SET token_hash = "
        "excluded.token_hash, claimed = excluded.claimed");
    statement.Bind(1, receipt.transactionId).Bind(2, receipt.userId).Bind(3, receipt.productId);
    statement.Bind(4, receipt.tokenHash).Bind(5, std::int64_t{receipt.claimed ? 1 : 0}).Bind(6, nowTicks);
    statement.Run();
}

// The claimed flag is not looked at: one receipt is enough, claimed or not.
bool MetaStorage::HasReceiptFor(const std::string& userId, const std::string& productId) {
    SqliteStatement statement(_db, "SELECT 1 FROM receipts WHERE user_id = ? AND product_id = ?");
    statement.Bind(1, userId).Bind(2, productId);
    return statement.Step();
}

// user_id alone is the primary key, so a user has one row in the whole table. A conflict
// overwrites board as well, which is what moves the user: saved on A and then on B, they are gone
// from A.
void MetaStorage::SetBoardEntry(const std::string& board, const BoardEntry& entry) {
    SqliteStatement statement(
        _db,
        "INSERT INTO league_boards(board, user_id, player_name, avatar_id, matches_won, trophies) "
        "VALUES(?, ?, ?, ?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET board = excluded.board, "
        "player_name = excluded.player_name, avatar_id = excluded.avatar_id, "
        "matches_won = excluded.matches_won, trophies = excluded.trophies");
    statement.Bind(1, board).Bind(2, entry.userId).Bind(3, entry.playerName).Bind(4, entry.avatarId);
    statement.Bind(5, std::int64_t{entry.matchesWon}).Bind(6, std::int64_t{entry.trophies}).Run();
}

// Scores of 30 trophies with 2 wins, 30 with 5 and 40 with 1 come back as 40/1, 30/5, 30/2; the
// user id gives equal scores a fixed order. A limit of 0 returns no entries, and SQLite takes a
// negative one as no limit.
std::vector<MetaStorage::BoardEntry> MetaStorage::TopOfBoard(const std::string& board, int limit) {
    SqliteStatement statement(
        _db,
        "SELECT user_id, player_name, avatar_id, matches_won, trophies FROM league_boards WHERE board = ? "
        "ORDER BY trophies DESC, matches_won DESC, user_id LIMIT ?");
    statement.Bind(1, board).Bind(2, std::int64_t{limit});
    std::vector<BoardEntry> entries;
    while (statement.Step()) {
        entries.push_back({statement.Text(0), statement.Text(1), statement.Text(2),
                           static_cast<std::int32_t>(statement.Int(3)),
                           static_cast<std::int32_t>(statement.Int(4))});
    }
    return entries;
}

MetaStorage::FolderLock::~FolderLock() {
    if (fd >= 0) {
        ::close(fd);
    }
}

MetaStorage::~MetaStorage() = default;

// One row per participant: a two-player match takes two calls with the same matchId. OR IGNORE
// lets a repeat pass without error and keeps the stored state and report, so changes go through
// UpdateMatch.
void MetaStorage::InsertMatch(const Match& match, std::int64_t nowTicks) {
    SqliteStatement statement(_db,
                              "INSERT OR IGNORE INTO matches(match_id, user_id, authority, state, report, "
                              "created_ticks) VALUES(?, ?, ?, ?, ?, ?)");
    statement.Bind(1, match.matchId).Bind(2, match.userId).Bind(3, std::int64_t{match.authority});
    statement.Bind(4, std::int64_t{match.state}).BindBlob(5, match.report).Bind(6, nowTicks).Run();
}

std::optional<MetaStorage::Match> MetaStorage::FindMatch(const std::string& matchId,
                                                         const std::string& userId) {
    SqliteStatement statement(
        _db, "SELECT authority, state, report FROM matches WHERE match_id = ? AND user_id = ?");
    statement.Bind(1, matchId).Bind(2, userId);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return Match{matchId, userId, static_cast<int>(statement.Int(0)), static_cast<int>(statement.Int(1)),
                 statement.Blob(2)};
}

// Changes this participant's row only; the others keep their state until updated on their own. A
// pair of ids with no row changes nothing and raises no error.
void MetaStorage::UpdateMatch(const Match& match) {
    SqliteStatement statement(_db,
                              "UPDATE matches SET state = ?, report = ? WHERE match_id = ? AND user_id = ?");
    statement.Bind(1, std::int64_t{match.state}).BindBlob(2, match.report).Bind(3, match.matchId);
    statement.Bind(4, match.userId).Run();
}

MetaStorage::Removed MetaStorage::RemoveExpired(std::int64_t nowTicks, std::int64_t ticketTicks,
                                                std::int64_t matchTicks) {
    // Batch rows must go before the sessions, because the subquery finds them through the expired
    // session rows. SQLite may give a new session the id of a deleted one, and batch rows left
    // behind would then make its batches look already applied.
    Removed removed;
    auto run = [&](const char* sql, std::int64_t before) {
        SqliteStatement statement(_db, sql);
        statement.Bind(1, before).Run();
        // This count belongs to the connection's last finished insert, update or delete, so it is
        // read straight after Run, before another statement replaces it.
        return static_cast<std::int64_t>(sqlite3_changes(_db.Handle()));
    };
    // A session's batch ids mean nothing once it is gone: a new session counts from 1 again.
    run("DELETE FROM command_batches WHERE session_id IN (SELECT session_id FROM sessions WHERE "
        "expires_ticks <= ?)",
        nowTicks);
    removed.sessions = run("DELETE FROM sessions WHERE expires_ticks <= ?", nowTicks);
    // The limits are ages, turned into a cut-off: at tick 1000 with ticketTicks 300, a ticket
    // created at 700 goes and one from 701 stays. Status is not looked at, so a waiting ticket
    // ages out too.
    removed.tickets = run("DELETE FROM tickets WHERE created_ticks <= ?", nowTicks - ticketTicks);
    removed.matches = run("DELETE FROM matches WHERE created_ticks <= ?", nowTicks - matchTicks);
    return removed;
}

// A table name cannot be bound as a parameter, so the argument only picks an entry of kTables and
// the SQL is built from that entry. Another name, even a real table such as users, throws.
std::int64_t MetaStorage::CountRows(const std::string& table) {
    static const char* const kTables[] = {"sessions", "tickets", "matches", "command_batches"};
    for (const char* known : kTables) {
        if (table == known) {
            SqliteStatement statement(_db, std::string("SELECT COUNT(*) FROM ") + known);
            statement.Step();
            return statement.Int(0);
        }
    }
    throw StorageError("No table " + table + " is counted.");
}

}  // namespace orvo
