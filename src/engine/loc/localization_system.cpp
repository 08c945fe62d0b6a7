/*
 * Loads text tables from a folder of CSV files, keeps them by name, and turns a table name and key
 * into finished text in the selected locale. InitializeAsync reads the folder through LoadFolder,
 * then picks the first startup candidate that is offered. GetLocalizedString looks the pattern up
 * in the selected locale, then in the first one, and passes it to TextFormat. The selection is an
 * index into _locales, so replacing that list resets it. Reading the selected locale throws until
 * initialisation or an explicit selection has happened.
 */
#include "engine/loc/localization_system.h"

#include <fstream>
#include <sstream>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/loc/localization_error.h"

namespace orvo {
namespace {

LocalizationSystem* injected = nullptr;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw LocalizationError("The text table " + path.string() + " cannot be read.");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace

LocalizationSystem& LocalizationSystem::Main() {
    static LocalizationSystem own;
    return injected != nullptr ? *injected : own;
}

void LocalizationSystem::SetMain(LocalizationSystem* system) {
    injected = system;
}

Task<> LocalizationSystem::InitializeAsync() {
    if (_initialized) {
        co_return;
    }
    const std::filesystem::path folder =
        _textsFolder.empty() ? Content::DefaultRoot() / "texts" : _textsFolder;
    LoadFolder(folder);
    if (_locales.empty()) {
        throw LocalizationError("No locale is offered: " + folder.string() + " holds no text table.");
    }
    SelectStartupLocale();
    // Set last, so after an exception the system still counts as uninitialised and another call
    // reads the folder again.
    _initialized = true;
}

void LocalizationSystem::LoadFolder(const std::filesystem::path& folder) {
    // A missing folder is no error here; InitializeAsync then throws only if no locale came from
    // an earlier AddTable or SetLocales.
    if (!std::filesystem::is_directory(folder)) {
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csv") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order. Without a locale list, table order decides which
    // column is seen first, and so which locale becomes the default.
    std::sort(files.begin(), files.end());
    // Everything is read before anything is kept, so a bad file changes nothing.
    std::vector<StringTable> tables;
    std::optional<std::vector<Locale>> listed;
    for (const auto& path : files) {
        const std::string text = ReadFile(path);
        if (path.stem() == "locales") {
            // The list file has no header row, so one is put in front to make it a table with the
            // code as key. A row "de" without a name gives the locale de, shown as de.
            StringTable list = StringTable::FromCsv("locales", "code,name\n" + text, path.string());
            std::vector<Locale> locales;
            for (const std::string& code : list.Keys()) {
                locales.push_back({code, std::string(list.Find(code, "name").value_or(code))});
            }
            listed = std::move(locales);
        } else {
            tables.push_back(StringTable::FromCsv(path.stem().string(), text, path.string()));
        }
    }
    // The list goes first: SetLocales sets _localesListed, which stops AddTable from adding the
    // tables' columns as further locales.
    if (listed) {
        SetLocales(std::move(*listed));
    }
    for (StringTable& table : tables) {
        AddTable(std::move(table));
    }
}

void LocalizationSystem::AddTable(StringTable table) {
    if (!_localesListed) {
        for (const std::string& code : table.Locales()) {
            if (GetLocale(code) == nullptr) {
                _locales.push_back({code, code});
            }
        }
    }
    // Copied before the table is moved from, as the name is still needed as the map key. A table
    // of the same name is replaced.
    const std::string name = table.Name();
    _tables.insert_or_assign(name, std::move(table));
}

void LocalizationSystem::SetLocales(std::vector<Locale> locales) {
    _locales = std::move(locales);
    _localesListed = true;
    _selected = 0;
}

// The pointer refers into _locales, so adding or replacing locales can leave it dangling.
const Locale* LocalizationSystem::GetLocale(std::string_view code) const {
    for (const Locale& locale : _locales) {
        if (locale.code == code) {
            return &locale;
        }
    }
    return nullptr;
}

const Locale& LocalizationSystem::SelectedLocale() const {
    if (!_initialized || _locales.empty()) {
        throw LocalizationError("Attempting to read the selected locale before localisation is initialised.");
    }
    return _locales[_selected];
}

void LocalizationSystem::SetSelectedLocale(std::string_view code) {
    const Locale* locale = GetLocale(code);
    if (locale == nullptr) {
        throw LocalizationError("The locale '" + std::string(code) + "' is not offered.");
    }
    const auto index = static_cast<std::size_t>(locale - _locales.data());
    // Before initialisation, even choosing index 0, the starting value, goes on, so that the
    // system becomes initialised and listeners are told.
    if (index == _selected && _initialized) {
        return;
    }
    _selected = index;
    _initialized = true;
    _selectedLocaleChanged.Invoke(_locales[_selected]);
}

void LocalizationSystem::SetShowTextIds(bool on) {
    if (on == _showTextIds)
        return;
    _showTextIds = on;
    // The locale is unchanged, but the event makes listeners such as LocalizedString render again.
    if (_initialized && !_locales.empty())
        _selectedLocaleChanged.Invoke(_locales[_selected]);
}

std::vector<std::string> LocalizationSystem::StartupCandidates() const {
    std::vector<std::string> candidates;
    if (!_startupLocale.empty()) {
        candidates.push_back(_startupLocale);
    }
    if (const char* fromEnvironment = std::getenv("ORVO_LOCALE"); fromEnvironment && *fromEnvironment) {
        candidates.emplace_back(fromEnvironment);
    }
    if (const char* language = std::getenv("LANG"); language && *language) {
        std::string code(language);
        code = code.substr(0, code.find('.'));  // "de_DE.UTF-8" -> "de_DE"
        std::replace(code.begin(), code.end(), '_', '-');
        // The full code goes before the bare language: de-DE is tried first, then de.
        candidates.push_back(code);
        candidates.push_back(code.substr(0, code.find('-')));
    }
    return candidates;
}

void LocalizationSystem::SelectStartupLocale() {
    _selected = 0;
    for (const std::string& code : StartupCandidates()) {
        if (const Locale* locale = GetLocale(code)) {
            _selected = static_cast<std::size_t>(locale - _locales.data());
            return;
        }
    }
}

const StringTable* LocalizationSystem::GetTable(std::string_view name) const {
    auto it = _tables.find(name);
    return it != _tables.end() ? &it->second : nullptr;
}

std::string LocalizationSystem::GetLocalizedString(std::string_view tableName, std::string_view key,
                                                   const std::vector<FormatArgument>& arguments,
                                                   const FormatVariables& variables) const {
    const StringTable* table = GetTable(tableName);
    // Read before the key shortcut below, so an uninitialised system throws even while text ids
    // are shown.
    const Locale& locale = SelectedLocale();
    if (_showTextIds)
        return std::string(key);
    std::optional<std::string_view> pattern;
    if (table != nullptr) {
        pattern = table->Find(key, locale.code);
        if (!pattern) {
            // Find treats an empty cell as missing, so an untranslated text falls back too.
            pattern = table->Find(key, _locales.front().code);
        }
    }
    if (!pattern) {
        Log::Warning("Localization", "No text for '{}' in the table '{}'.", key, tableName);
        return std::string(key);
    }
    try {
        // Numbers follow the selected locale even if the pattern came from the default one: with
        // de selected, an English {0:N0} and 1250 gives 1.250.
        return TextFormat::Format(*pattern, arguments, variables, NumberFormat::ForLocale(locale.code));
    } catch (const LocalizationError& error) {
        Log::Error("Localization", "{} ({}/{}, {})", error.what(), tableName, key, locale.code);
        return std::string(*pattern);
    }
}

}  // namespace orvo
