/*
 * Typed values live in a map that the constructor loads from a JSON file and Save writes back
 * whole. An entry is stored as a one-member object whose key names its type, so an int 5 and a
 * float 5 stay distinct across a restart. Setters go through Put, which marks the store dirty on a
 * change, and Save does nothing while it is clean. One mutex guards the map and the dirty flag; it
 * is not recursive, so code holding it must not call a method that locks it again.
 */
#include "engine/platform/prefs_store.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/paths.h"

namespace orvo {
namespace {

constexpr const char* kFormat = "orvo-prefs";
constexpr int kVersion = 1;

// g_main is borrowed and takes precedence. g_default is owned, so a normal program exit destroys
// it and thereby saves its changes.
PrefsStore* g_main = nullptr;
std::unique_ptr<PrefsStore> g_default;

// A damaged file's text never reaches a message (it holds the login id): an entry is named by its place
// in the file, never by its key, and JSON errors by their byte offset.
std::string Name(std::size_t index) {
    return fmt::format("entry {}", index + 1);
}

// JSON numbers cannot express NaN or infinity, so these become text that DecodeFloat turns back.
nlohmann::json EncodeFloat(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    return value;
}

float DecodeFloat(const nlohmann::json& value, std::size_t index) {
    if (value.is_number()) {
        double number = value.get<double>();
        // A finite double such as 1e39 lies beyond the float range and is refused before the cast
        // rather than stored as something else.
        if (std::isfinite(number) && std::abs(number) > std::numeric_limits<float>::max()) {
            throw std::runtime_error(fmt::format("the float under {} is out of range", Name(index)));
        }
        return static_cast<float>(number);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "nan") {
            return NAN;
        }
        if (text == "inf" || text == "-inf") {
            return text[0] == '-' ? -INFINITY : INFINITY;
        }
    }
    throw std::runtime_error(fmt::format("the float under {} is not a number", Name(index)));
}

PrefsStore::Value DecodeEntry(std::size_t index, const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) {
        throw std::runtime_error(fmt::format("{} is not one typed value", Name(index)));
    }
    auto first = entry.begin();
    const std::string& type = first.key();
    const nlohmann::json& value = first.value();
    if (type == "int") {
        // Unsigned numbers are tested as unsigned first: 18446744073709551615 read as a signed
        // 64-bit value would wrap to -1 and seem to fit. Negative numbers take the second test,
        // where a fraction such as 5.5 also fails.
        bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= INT32_MAX
                        : value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                              value.get<std::int64_t>() <= INT32_MAX;
        if (!fits) {
            throw std::runtime_error(fmt::format("the int under {} is not a 32-bit integer", Name(index)));
        }
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    if (type == "float") {
        return DecodeFloat(value, index);
    }
    if (type == "string") {
        if (!value.is_string()) {
            throw std::runtime_error(fmt::format("the string under {} is not text", Name(index)));
        }
        return value.get<std::string>();
    }
    throw std::runtime_error(fmt::format("{} has an unknown type", Name(index)));
}

}  // namespace

std::string PrefsStore::Encode(const std::map<std::string, Value>& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entries[key] = {{"int", *i}};
        } else if (const auto* f = std::get_if<float>(&value)) {
            entries[key] = {{"float", EncodeFloat(*f)}};
        } else {
            entries[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    nlohmann::json root = {{"format", kFormat}, {"version", kVersion}, {"entries", entries}};
    // dump would throw on invalid UTF-8. The replace handler writes a substitution character
    // instead, so one malformed string cannot block the save, though it does not read back byte
    // for byte.
    return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::map<std::string, PrefsStore::Value> PrefsStore::Decode(const std::string& text) {
    try {
        return DecodeJson(text);
    } catch (const nlohmann::json::exception& error) {
        // Library exceptions that get past DecodeJson's own checks leave as std::runtime_error,
        // carrying the numeric id and none of the library's wording.
        throw std::runtime_error(fmt::format("an unexpected value (JSON error {})", error.id));
    }
}

std::map<std::string, PrefsStore::Value> PrefsStore::DecodeJson(const std::string& text) {
    nlohmann::json root;
    try {
        // The file nests three deep (the entries, an entry, its value).
        root = ParseJsonText(text, {.maxDepth = 8});
    } catch (const JsonTextError& error) {
        throw std::runtime_error(fmt::format("not valid JSON ({})", error.what()));
    }
    // contains comes before each lookup because operator[] on a non-const object would insert the
    // missing member.
    if (!root.is_object() || !root.contains("format") || root["format"] != kFormat) {
        throw std::runtime_error(fmt::format("not a preferences file (no \"format\": \"{}\")", kFormat));
    }
    if (!root.contains("version") || root["version"] != kVersion) {
        throw std::runtime_error("an unknown or missing \"version\"");
    }
    if (!root.contains("entries") || !root["entries"].is_object()) {
        throw std::runtime_error("no \"entries\" object");
    }
    std::map<std::string, Value> values;
    std::size_t index = 0;
    // nlohmann::json keeps object keys sorted, so the index counts entries in key order, which is
    // also the order Encode writes them.
    for (const auto& [key, entry] : root["entries"].items()) {
        values.emplace(key, DecodeEntry(index++, entry));
    }
    return values;
}

PrefsStore::PrefsStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

PrefsStore::~PrefsStore() {
    // HasUnsavedChanges releases the mutex before Save takes it. A store that was only read leaves
    // its file untouched.
    if (HasUnsavedChanges()) {
        Save();
    }
}

void PrefsStore::Load() {
    FileIo::RemoveStaleTemporaries(_file);
    std::error_code ignored;
    // No file is the normal first start: the store is empty, with no load error and nothing to
    // move aside.
    if (!std::filesystem::exists(_file, ignored)) {
        return;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!FileIo::ReadAll(_file, bytes, error)) {
        _loadError = error;
    } else {
        try {
            // The map is assigned only after Decode has returned, so a file that fails halfway
            // leaves the store empty, not half filled.
            _values = Decode(std::string(bytes.begin(), bytes.end()));
            return;
        } catch (const std::exception& fault) {
            _loadError = fault.what();
        }
    }
    // A failed read and a failed decode both end here. The flag tells Save to protect the old file
    // before it writes.
    _damagedFileInPlace = true;
    Log::Error(
        "prefs",
        "The stored preferences at {} could not be read: {}. Starting on defaults; the file is kept and "
        "moves to {}.damaged before the next save.",
        _file.string(), _loadError, _file.string());
}

std::optional<PrefsStore::Value> PrefsStore::Get(const std::string& key) const {
    // The value is copied under the lock, so the typed getters can inspect their copy while
    // another thread writes.
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    return it == _values.end() ? std::nullopt : std::optional<Value>(it->second);
}

std::int32_t PrefsStore::GetInt(const std::string& key, std::int32_t fallback) const {
    auto value = Get(key);
    // get_if gives null for a different type and nothing is converted: after SetFloat("volume",
    // 1), GetInt("volume", 7) returns 7.
    auto* held = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return held ? *held : fallback;
}

float PrefsStore::GetFloat(const std::string& key, float fallback) const {
    auto value = Get(key);
    auto* held = value ? std::get_if<float>(&*value) : nullptr;
    return held ? *held : fallback;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto value = Get(key);
    auto* held = value ? std::get_if<std::string>(&*value) : nullptr;
    return held ? *held : fallback;
}

void PrefsStore::Put(const std::string& key, Value value) {
    std::lock_guard lock(_mutex);
    // `value` is passed as an lvalue and copied on insertion, so it is still whole for the
    // comparison and the move below.
    auto [it, inserted] = _values.try_emplace(key, value);
    if (!inserted) {
        // Writing an equal value keeps the store clean and avoids a needless disk write. NaN never
        // equals itself, so setting it again counts as a change.
        if (it->second == value &&
            !(std::holds_alternative<float>(value) && std::isnan(std::get<float>(value)))) {
            return;
        }
        it->second = std::move(value);
    }
    _dirty = true;
}

void PrefsStore::SetInt(const std::string& key, std::int32_t value) {
    Put(key, value);
}
void PrefsStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void PrefsStore::SetString(const std::string& key, std::string value) {
    Put(key, std::move(value));
}

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    // Deleting an absent key changes nothing and must not cause a save.
    if (_values.erase(key) > 0) {
        _dirty = true;
    }
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    if (!_values.empty()) {
        _values.clear();
        _dirty = true;
    }
}

bool PrefsStore::HasUnsavedChanges() const {
    std::lock_guard lock(_mutex);
    return _dirty;
}

// Runs with the lock already held by Save. On the supported POSIX calls the rename replaces an
// older ".damaged" file, so just the latest one is kept.
bool PrefsStore::KeepDamagedFile() {
    std::filesystem::path aside = _file;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    // A failed rename stops the save only while the file still exists; if it has vanished, there
    // is nothing left to overwrite.
    if (error && std::filesystem::exists(_file)) {
        Log::Error("prefs", "Could not move the damaged preferences {} aside: {}; not saving over it",
                   _file.string(), error.message());
        return false;
    }
    Log::Warning("prefs", "The damaged preferences file was kept as {}", aside.string());
    _damagedFileInPlace = false;
    return true;
}

bool PrefsStore::Save() {
    // Held through the disk write, so a value set meanwhile by another thread waits and cannot be
    // marked saved without being written.
    std::lock_guard lock(_mutex);
    // This comes before the damaged-file step, so a file that failed to load stays in place until
    // some value changes.
    if (!_dirty) {
        return true;
    }
    if (_damagedFileInPlace && !KeepDamagedFile()) {
        return false;
    }
    std::error_code ignored;
    // The error can be ignored: without the folder, the write below fails and reports the reason.
    std::filesystem::create_directories(_file.parent_path(), ignored);
    std::string text = Encode(_values);
    std::string error;
    // Owner-only: the store holds the account's login id.
    if (!FileIo::WriteAllAtomically(
            _file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error, 0600)) {
        Log::Error("prefs", "Could not save the preferences: {}", error);
        return false;
    }
    // Cleared only after the file was replaced; the failing returns above keep it set, so a later
    // Save tries again.
    _dirty = false;
    return true;
}

PrefsStore& PrefsStore::Main() {
    if (g_main) {
        return *g_main;
    }
    // Creation waits for the first use, so a test that calls SetMain beforehand does not open the
    // player's file.
    if (!g_default) {
        g_default = std::make_unique<PrefsStore>(Paths::DataFolder() / "prefs.json");
    }
    return *g_default;
}

// The store is not owned: pass null before destroying it, or Main would return a dangling
// reference. A default store made earlier is kept and comes back into use.
void PrefsStore::SetMain(PrefsStore* store) {
    g_main = store;
}

void PrefsStore::SaveMainIfOpen() {
    // Unlike Main, this never creates the default store, so a program that has not used its
    // preferences does not load them just to save.
    if (PrefsStore* store = g_main ? g_main : g_default.get()) {
        store->Save();
    }
}

}  // namespace orvo
