// The game's texts: tables by name, the locales they offer, the selected locale and its change event.
//
//   co_await LocalizationSystem::Main().InitializeAsync();   // content/texts/*.csv
//   std::string title = LocalizationSystem::Main().GetLocalizedString("Boot", "Boot/Version", {"1.4.2"});
//   LocalizationSystem::Main().SetSelectedLocale("de");
//
// texts/<Table>.csv holds one table (see StringTable); texts/locales.csv, when present, lists "code,name" per
// row and fixes the order and names of the locales; otherwise they are the tables' columns in order of first
// appearance. The first locale is the default: a text missing in the selected locale falls back to it.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/loc/string_table.h"
#include "engine/loc/text_format.h"

namespace orvo {

struct Locale {
    std::string code;  // "en", "de", "pt-BR"
    std::string name;  // as shown to the player: "English", "Deutsch"
};

using FormatVariables = std::map<std::string, FormatArgument, std::less<>>;

class LocalizationSystem {
public:
    LocalizationSystem() = default;
    LocalizationSystem(const LocalizationSystem&) = delete;
    LocalizationSystem& operator=(const LocalizationSystem&) = delete;

    static LocalizationSystem& Main();
    /// Injects `system` (tests); nullptr restores the process's own. Not owned.
    static void SetMain(LocalizationSystem* system);

    /// Loads the content's texts once and selects the startup locale. Later calls complete at once; a failure
    /// (a bad table) faults the task with LocalizationError and leaves the system uninitialised.
    Task<> InitializeAsync();
    bool IsInitialized() const { return _initialized; }

    /// The folder InitializeAsync reads; the content's texts/ unless set.
    void SetTextsFolder(std::filesystem::path folder) { _textsFolder = std::move(folder); }
    /// The locale code to select at initialisation when offered; else ORVO_LOCALE, the system language
    /// (LANG), and last the default locale.
    void SetStartupLocale(std::string code) { _startupLocale = std::move(code); }

    /// Adds a table (tests and tools); its columns join the locales when no locale list was loaded.
    void AddTable(StringTable table);
    /// Sets the locale list (code, name) explicitly.
    void SetLocales(std::vector<Locale> locales);

    const std::vector<Locale>& AvailableLocales() const { return _locales; }
    /// The offered locale with exactly this code, or null.
    const Locale* GetLocale(std::string_view code) const;
    /// Throws LocalizationError before initialisation or when no locale is offered.
    const Locale& SelectedLocale() const;
    /// Selects an offered locale and raises SelectedLocaleChanged when it differs from the current one.
    /// Throws LocalizationError naming an unknown code.
    void SetSelectedLocale(std::string_view code);
    Event<const Locale&>& SelectedLocaleChanged() { return _selectedLocaleChanged; }

    const StringTable* GetTable(std::string_view name) const;

    /// While on, every text is its key (the debug menu's check of which text sits where); the selected
    /// locale is kept. Each change raises SelectedLocaleChanged so that shown texts refresh.
    void SetShowTextIds(bool on);
    bool ShowTextIds() const { return _showTextIds; }

    /// The entry in the selected locale (else the default locale) with its arguments filled in. An unknown
    /// table or key gives the key itself; a pattern that cannot be filled gives the pattern; both are logged.
    std::string GetLocalizedString(std::string_view table, std::string_view key,
                                   const std::vector<FormatArgument>& arguments = {},
                                   const FormatVariables& variables = {}) const;

private:
    void LoadFolder(const std::filesystem::path& folder);
    void SelectStartupLocale();
    std::vector<std::string> StartupCandidates() const;

    std::filesystem::path _textsFolder;
    std::string _startupLocale;
    std::map<std::string, StringTable, std::less<>> _tables;
    std::vector<Locale> _locales;
    bool _localesListed = false;
    std::size_t _selected = 0;
    bool _initialized = false;
    bool _showTextIds = false;
    Event<const Locale&> _selectedLocaleChanged;
};

}  // namespace orvo
