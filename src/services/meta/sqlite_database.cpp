/*
 * Wraps one SQLite connection so that failures become StorageError and resources are freed by
 * scope. A SqliteStatement borrows a compiled statement from the connection's cache and returns it
 * when destroyed, and a SqliteTransaction rolls back unless Commit succeeded. Both hold a
 * reference to the SqliteDatabase, which must outlive them.
 */
#include "services/meta/sqlite_database.h"

#include <sqlite3.h>

namespace orvo {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StorageError(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : _file(file) {
    const int result = sqlite3_open_v2(
        file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // The error text can belong to the connection, so it is copied before the close. A failed
        // open usually still leaves a handle, and the destructor does not run after a throwing
        // constructor, so the handle must be closed here.
        const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(result);
        sqlite3_close(_db);
        _db = nullptr;
        throw StorageError("Cannot open the database " + file.string() + ": " + message);
    }
    // Another process holding the file (a previous server still stopping) gets a little time.
    sqlite3_busy_timeout(_db, 5000);
}

SqliteDatabase::~SqliteDatabase() {
    // sqlite3_close refuses to close while statements are unfinalized, so the cache goes first.
    for (auto& [sql, statement] : _prepared) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(_db);
}

sqlite3_stmt* SqliteDatabase::Prepared(std::string_view sql) {
    auto found = _prepared.find(sql);
    // Only an idle cached statement is handed out: sharing one still being stepped would mix two
    // callers' rows and bindings.
    if (found != _prepared.end() && !_inUse[found->second]) {
        _inUse[found->second] = true;
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        Fail(_db, "Cannot prepare \"" + std::string(sql.substr(0, 60)) + "\"");
    }
    if (found == _prepared.end()) {
        _prepared.emplace(std::string(sql), statement);
        _inUse[statement] = true;
    }
    return statement;  // a second use of a text already in use gets a statement of its own
}

void SqliteDatabase::Release(sqlite3_stmt* statement) {
    // A statement absent from _inUse is an extra that was never cached, so it is freed. A cached
    // one is reset, which ends its read, and its bindings are cleared, because a reset alone would
    // leave the last caller's values in place.
    auto used = _inUse.find(statement);
    if (used == _inUse.end()) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    used->second = false;
}

void SqliteDatabase::Exec(const std::string& sql) {
    char* error = nullptr;
    // Runs all the statements in the text, as the migrations need, while Prepared compiles only
    // the first.
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errmsg(_db);
        sqlite3_free(error);
        throw StorageError("The database " + _file.string() + " refused \"" + sql.substr(0, 60) +
                           "\": " + message);
    }
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string_view sql)
    : _db(db), _statement(db.Prepared(sql)) {}

SqliteStatement::~SqliteStatement() {
    _db.Release(_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // Parameters count from 1, result columns from 0. SQLITE_TRANSIENT makes SQLite copy the
    // bytes, so a temporary may be passed.
    if (sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(_db.Handle(), "Cannot bind parameter " + std::to_string(index));
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) {
        Fail(_db.Handle(), "Cannot bind parameter " + std::to_string(index));
    }
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::span<const std::uint8_t> bytes) {
    if (sqlite3_bind_blob64(_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(_db.Handle(), "Cannot bind parameter " + std::to_string(index));
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Fail(_db.Handle(), "A statement on " + _db.File().string() + " failed");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::string SqliteStatement::Text(int column) const {
    // The pointer lasts only until the next step or reset, hence the copy; NULL becomes an empty
    // string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text != nullptr
               ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
               : std::string();
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::vector<std::uint8_t> SqliteStatement::Blob(int column) const {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(_statement, column));
    const int size = sqlite3_column_bytes(_statement, column);
    return bytes != nullptr ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>();
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : _db(db) {
    // IMMEDIATE takes the write lock now, so a wait for another writer happens here and not midway
    // through the work.
    _db.Exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (!_done) {
        try {
            _db.Exec("ROLLBACK");
        } catch (const StorageError&) {
            // A failed statement may already have ended the transaction.
        }
    }
}

void SqliteTransaction::Commit() {
    _db.Exec("COMMIT");
    // Set only after COMMIT succeeds, so the destructor still tries to roll back a failed commit.
    _done = true;
}

}  // namespace orvo
