// A small RAII layer over one SQLite connection: statements with bound parameters (never text joined into
// SQL) and transactions that roll back unless committed.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvo {

/// A database that cannot be opened, read or written; the text names the file or the statement.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteDatabase {
public:
    /// Opens (creating) the file; throws StorageError naming it.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs statements that take no parameters and return no rows.
    void Exec(const std::string& sql);
    sqlite3* Handle() const { return _db; }
    const std::filesystem::path& File() const { return _file; }

private:
    friend class SqliteStatement;
    /// Prepared once per text and reused: the statements are few and run often. Callers hold the
    /// database's lock, and a statement is used by one caller at a time.
    sqlite3_stmt* Prepared(std::string_view sql);
    void Release(sqlite3_stmt* statement);

    sqlite3* _db = nullptr;
    std::filesystem::path _file;
    std::map<std::string, sqlite3_stmt*, std::less<>> _prepared;
    std::map<sqlite3_stmt*, bool> _inUse;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Parameters count from 1.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& BindBlob(int index, std::span<const std::uint8_t> bytes);
    /// True while a row is available; false when done.
    bool Step();
    /// Steps a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    std::int64_t Int(int column) const;
    std::vector<std::uint8_t> Blob(int column) const;

private:
    SqliteDatabase& _db;
    sqlite3_stmt* _statement = nullptr;
};

/// BEGIN IMMEDIATE on construction; rolled back by the destructor unless Commit() ran.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void Commit();

private:
    SqliteDatabase& _db;
    bool _done = false;
};

}  // namespace orvo
