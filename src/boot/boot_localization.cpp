/*
 * Turns a comma-separated table into texts by key and locale, and picks the locale to read them
 * in. The source class parses the whole table in its constructor, first into rows, then into
 * cells, and finds a text by its column position. The localisation class starts from the stored
 * preference or the default locale. Once the game's localisation has initialised, a subscription
 * carries later locale changes into both the preference and the current locale.
 */
#include "boot/boot_localization.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/loc/localization_system.h"
#include "foundation/prefs/pref.h"

namespace orvo {
namespace {

constexpr const char* kResourceFile = "BootLocalization.csv";

/// The rows of the table: a row whose quotes are not yet balanced takes the next line too. A quote left open
/// at the end of the text closes there.
std::vector<std::string> Rows(const std::string& text) {
    std::vector<std::string> rows;
    std::string row;
    bool inQuotes = false;
    for (char c : text) {
        // Quotes are toggled, not removed, so a doubled quote flips the state twice and leaves it
        // as it was.
        if (c == '"') {
            inQuotes = !inQuotes;
        }
        if (c == '\n' && !inQuotes) {
            rows.push_back(std::move(row));
            row.clear();
            continue;
        }
        row.push_back(c);
    }
    if (!row.empty()) {
        rows.push_back(std::move(row));
    }
    return rows;
}

// Starts with one empty cell, so the result is never empty and callers may take the first cell
// unchecked. Quotes stay in the cells: k,"a,b",c gives k, "a,b" and c.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells(1);
    bool inQuotes = false;
    for (char c : row) {
        if (c == '"') {
            inQuotes = !inQuotes;
        }
        if (c == ',' && !inQuotes) {
            cells.emplace_back();
            continue;
        }
        cells.back().push_back(c);
    }
    return cells;
}

std::string WithoutQuotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

}  // namespace

BootLocalizationSourceCSV::BootLocalizationSourceCSV(const std::string& source) {
    if (source.size() > kMaxBytes) {
        throw std::runtime_error("The boot localisation table is larger than " + std::to_string(kMaxBytes) +
                                 " bytes");
    }
    std::string text = source;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::vector<std::string> rows = Rows(text);
    if (rows.empty()) {
        throw std::runtime_error("The boot localisation table has no header row");
    }
    std::vector<std::string> header = Cells(rows.front());
    // The first header cell is no locale. Dropping it makes an index in _locales equal to the
    // index in a row's texts, which start after the key: with the header x,A,B, locale B has index
    // 1 in both.
    _locales.assign(header.begin() + 1, header.end());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Without this skip, two blank lines would both give an empty key and fail as a duplicate.
        if (rows[i].empty()) {
            continue;
        }
        std::vector<std::string> cells = Cells(rows[i]);
        std::string key = cells.front();
        std::vector<std::string> texts;
        for (std::size_t c = 1; c < cells.size(); ++c) {
            texts.push_back(WithoutQuotes(cells[c]));
        }
        if (!_keyValueMappings.emplace(key, std::move(texts)).second) {
            throw std::runtime_error("The boot localisation table names the key \"" + key + "\" twice");
        }
    }
}

std::unique_ptr<BootLocalizationSourceCSV> BootLocalizationSourceCSV::FromResource() {
    const std::filesystem::path path = Content::Main().Root() / "resources" / kResourceFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Failed to load Boot Localization");
    }
    std::string text;
    // Asks for one byte more than allowed: a larger file then yields kMaxBytes + 1 bytes and the
    // constructor refuses it, without the rest being read.
    text.resize(kMaxBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return std::make_unique<BootLocalizationSourceCSV>(text);
}

bool BootLocalizationSourceCSV::ContainsLocale(const std::string& locale) const {
    return std::find(_locales.begin(), _locales.end(), locale) != _locales.end();
}

bool BootLocalizationSourceCSV::TryGetString(const std::string& key, const std::string& locale,
                                             std::string& text) const {
    text.clear();
    auto column = std::find(_locales.begin(), _locales.end(), locale);
    auto row = _keyValueMappings.find(key);
    if (column == _locales.end() || row == _keyValueMappings.end()) {
        return false;
    }
    text = row->second.at(static_cast<std::size_t>(column - _locales.begin()));
    return !text.empty();
}

BootLocalizationNaive::BootLocalizationNaive()
    : BootLocalizationNaive(std::shared_ptr<const IBootLocalizationSource>(BootLocalizationSourceCSV::FromResource())) {}

BootLocalizationNaive::BootLocalizationNaive(std::shared_ptr<const IBootLocalizationSource> source)
    : _localizationSource(std::move(source)) {
    _storedLocale = Pref::CreateString(kBootLocalePrefKey, "").GetString();
    if (!_storedLocale.empty()) {
        // SetLocale ignores an unknown locale, so an empty _locale afterwards is the sign that the
        // table lacks it.
        SetLocale(_storedLocale);
        if (_locale) {
            return;
        }
        // A locale this table lacks (an older build's, or a damaged value) would leave every text a key.
        Log::Warning("boot", "The stored boot locale \"{}\" is not in the table; using {}", _storedLocale,
                     kDefaultLocale);
    }
    SetLocale(kDefaultLocale);
    if (!_locale) {
        throw std::runtime_error("BootLocalizationNaive: default locale not found: ");
    }
}

BootLocalizationNaive::~BootLocalizationNaive() {
    Dispose();
}

void BootLocalizationNaive::SetLocale(const std::string& locale) {
    if (_localizationSource->ContainsLocale(locale)) {
        _locale = locale;
    }
}

std::string BootLocalizationNaive::GetString(const std::string& key) const {
    if (!_locale) {
        return key;
    }
    try {
        std::string text;
        if (_localizationSource->TryGetString(key, *_locale, text)) {
            return text;
        }
        return key;
    } catch (const std::exception&) {
        return {};  // a row shorter than the header
    }
}

std::string BootLocalizationNaive::LocaleName(const std::string& name, const std::string& code) {
    return name + "(" + code + ")";
}

// Stores the name even when the table lacks it. SetLocale then keeps the current locale for this
// run, and the next start with the same table falls back to the default.
void BootLocalizationNaive::Follow(const std::string& localeName) {
    Pref stored = Pref::CreateString(kBootLocalePrefKey, "");
    stored.SetString(localeName);
    _storedLocale = localeName;
    SetLocale(localeName);
}

void BootLocalizationNaive::BindToLocaleUpdates() {
    if (_boundToLocaleUpdates || !*_alive) {
        return;
    }
    // Nobody awaits this work. Two calls before initialisation ends start it twice, and the second
    // to resume finds the bound flag set and stops.
    Bind(this, _system != nullptr ? _system : &LocalizationSystem::Main(), _alive).Forget();
}

Task<> BootLocalizationNaive::Bind(BootLocalizationNaive* self, LocalizationSystem* system,
                                   std::shared_ptr<bool> alive) {
    co_await system->InitializeAsync();
    // self may be gone after the wait, so *alive has to be tested before a member of self is read.
    // The coroutine's own shared pointer keeps the flag itself readable.
    if (!*alive || self->_boundToLocaleUpdates) {
        co_return;  // disposed meanwhile
    }
    self->_boundToLocaleUpdates = true;
    self->_localeChanged = system->SelectedLocaleChanged().Subscribe(
        [self](const orvo::Locale& locale) { self->Follow(LocaleName(locale.name, locale.code)); });
    if (self->_storedLocale.empty()) {
        const orvo::Locale& selected = system->SelectedLocale();
        self->Follow(LocaleName(selected.name, selected.code));
    }
}

// The cleared flag stops a Bind that still waits, and dropping the subscription stops a callback
// that holds a plain pointer to this object. The destructor calls this too, so it may run twice.
void BootLocalizationNaive::Dispose() {
    *_alive = false;
    _localeChanged.Dispose();
}

}  // namespace orvo
