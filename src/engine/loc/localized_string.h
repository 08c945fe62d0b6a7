// A reference to one entry of a table with its arguments, rendered in the selected locale, and rendered again
// whenever the locale, an argument or a variable changes.
//
//   LocalizedString reward("Rewards", "Rewards/Coins");
//   reward.SetArguments({std::int64_t{1250}});
//   reward.SetVariable("player", std::string("Kai"));
//   auto subscription = reward.Subscribe([&](const std::string& text) { label.SetText(text); });
#pragma once
#include <string>

#include "engine/loc/localization_system.h"

namespace orvo {

class LocalizedString {
public:
    /// Over `system`, or LocalizationSystem::Main() when null. The system must outlive the string.
    LocalizedString(std::string table, std::string key, LocalizationSystem* system = nullptr);
    LocalizedString(const LocalizedString&) = delete;
    LocalizedString& operator=(const LocalizedString&) = delete;

    void SetArguments(std::vector<FormatArgument> arguments);
    void SetVariable(const std::string& name, FormatArgument value);

    std::string GetLocalizedString() const;

    /// Calls `listener` with the text now and after every change of locale, arguments or variables.
    [[nodiscard]] Disposable Subscribe(std::function<void(const std::string&)> listener);

private:
    void Refresh();

    std::string _table;
    std::string _key;
    LocalizationSystem* _system;
    std::vector<FormatArgument> _arguments;
    FormatVariables _variables;
    Event<const std::string&> _changed;
    Disposable _localeSubscription;
};

}  // namespace orvo
