// The device's durable key-value store for small settings: typed int, float and text values.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace orvo {

/// Values are kept in memory and written to one file by Save (atomically, readable by the owner only).
/// Destroying the store saves unsaved changes, so a normal quit keeps every written value; the
/// application also saves when it moves to the background. Reading a key under another type than it
/// was written with gives the default. Keys are case-sensitive.
class PrefsStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    /// Loads the file when it exists. An unreadable file is reported with its path and the store starts
    /// empty; the damaged file is kept, and moved aside to "<file>.damaged" before the first save.
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    std::optional<Value> Get(const std::string& key) const;

    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the file when anything changed since the last save. False (with a logged reason) when
    /// the file could not be written; the values stay in memory and the next save tries again.
    bool Save();
    bool HasUnsavedChanges() const;
    const std::filesystem::path& File() const { return _file; }
    /// Why the file could not be loaded; empty when it loaded or did not exist.
    const std::string& LoadError() const { return _loadError; }

    /// The store of the running program, "prefs.json" in the data folder; made on first use.
    static PrefsStore& Main();
    /// Replaces the main store (tests); null restores the default on next use.
    static void SetMain(PrefsStore* store);
    /// Saves the main store when one is open: the program is quitting or moving to the background.
    static void SaveMainIfOpen();

    /// The file's text for these values; and the reverse, which throws std::runtime_error naming the fault.
    static std::string Encode(const std::map<std::string, Value>& values);
    static std::map<std::string, Value> Decode(const std::string& text);

private:
    static std::map<std::string, Value> DecodeJson(const std::string& text);
    void Load();
    void Put(const std::string& key, Value value);
    bool KeepDamagedFile();

    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    std::string _loadError;
    bool _dirty = false;
    bool _damagedFileInPlace = false;
    mutable std::mutex _mutex;
};

}  // namespace orvo
