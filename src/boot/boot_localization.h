// The texts shown before the game's own localisation is ready (loading, error and consent screens): a small
// comma-separated table built into the application, and a locale that is stored between runs and follows the
// player's language once the game's localisation is up.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/task.h"
#include "foundation/lifetime/disposable_interface.h"

namespace orvo {

class LocalizationSystem;

class IBootLocalization {
public:
    virtual ~IBootLocalization() = default;
    /// Takes the locale only when the table has it.
    virtual void SetLocale(const std::string& locale) = 0;
    /// Follows the game's selected locale from now on.
    virtual void BindToLocaleUpdates() = 0;
    /// The text of `key` in the current locale; the key itself when it has none.
    virtual std::string GetString(const std::string& key) const = 0;
};

class IBootLocalizationSource {
public:
    virtual ~IBootLocalizationSource() = default;
    virtual bool ContainsLocale(const std::string& locale) const = 0;
    /// False with an empty text for an unknown key or locale, or an empty text.
    virtual bool TryGetString(const std::string& key, const std::string& locale, std::string& text) const = 0;
};

/// The table: a header row "<ignored>,<locale>,<locale>..." and one row per key. Carriage returns are
/// dropped; cells split at commas outside double quotes; a row with an odd number of quotes goes on over the
/// next line (the line break stays as a line feed); text cells lose every double quote.
class BootLocalizationSourceCSV final : public IBootLocalizationSource {
public:
    /// The largest table read, in bytes.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    /// Throws std::runtime_error naming the fault: a table too large, without a header, or naming a key twice.
    explicit BootLocalizationSourceCSV(const std::string& text);
    /// Reads the built-in resource "<content>/resources/BootLocalization.csv"; throws "Failed to load Boot
    /// Localization" when it is missing.
    static std::unique_ptr<BootLocalizationSourceCSV> FromResource();

    bool ContainsLocale(const std::string& locale) const override;
    bool TryGetString(const std::string& key, const std::string& locale, std::string& text) const override;

    const std::vector<std::string>& Locales() const { return _locales; }
    const std::map<std::string, std::vector<std::string>>& KeyValueMappings() const { return _keyValueMappings; }

private:
    std::vector<std::string> _locales;
    std::map<std::string, std::vector<std::string>> _keyValueMappings;
};

/// The boot localisation: the stored locale "BootLocale" (a Pref) from the first frame, else "English(en)"
/// until the game's localisation reports the player's language.
class BootLocalizationNaive final : public IBootLocalization, public IDisposable {
public:
    static constexpr const char* kDefaultLocale = "English(en)";
    static constexpr const char* kBootLocalePrefKey = "BootLocale";

    /// Over the built-in table.
    BootLocalizationNaive();
    /// Over `source`. A stored locale the table lacks falls back to the default; a table without the default
    /// throws "BootLocalizationNaive: default locale not found: ".
    explicit BootLocalizationNaive(std::shared_ptr<const IBootLocalizationSource> source);
    ~BootLocalizationNaive() override;

    void SetLocale(const std::string& locale) override;
    void BindToLocaleUpdates() override;
    std::string GetString(const std::string& key) const override;
    void Dispose() override;

    /// The current locale; none before one of the table is set.
    const std::optional<std::string>& Locale() const { return _locale; }
    bool IsBoundToLocaleUpdates() const { return _boundToLocaleUpdates; }
    /// The game's localisation followed by BindToLocaleUpdates; the process's own unless set (tests).
    void SetLocalizationSystem(LocalizationSystem* system) { _system = system; }

    /// The locale name the table uses for a game locale: its name followed by its code in parentheses.
    static std::string LocaleName(const std::string& name, const std::string& code);

private:
    void Follow(const std::string& localeName);
    static Task<> Bind(BootLocalizationNaive* self, LocalizationSystem* system, std::shared_ptr<bool> alive);

    std::shared_ptr<const IBootLocalizationSource> _localizationSource;
    std::optional<std::string> _locale;
    std::string _storedLocale;
    bool _boundToLocaleUpdates = false;
    LocalizationSystem* _system = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Disposable _localeChanged;
};

}  // namespace orvo
