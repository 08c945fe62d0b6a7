/*
 * Renders one table entry again for its listeners when an argument, a variable or the locale
 * changes. The setters and the locale event all lead to Refresh, which does nothing without
 * listeners or before the system is initialised.
 */
#include "engine/loc/localized_string.h"

namespace orvo {

LocalizedString::LocalizedString(std::string table, std::string key, LocalizationSystem* system)
    : _table(std::move(table)),
      _key(std::move(key)),
      _system(system != nullptr ? system : &LocalizationSystem::Main()) {}

void LocalizedString::SetArguments(std::vector<FormatArgument> arguments) {
    _arguments = std::move(arguments);
    Refresh();
}

void LocalizedString::SetVariable(const std::string& name, FormatArgument value) {
    _variables.insert_or_assign(name, std::move(value));
    Refresh();
}

std::string LocalizedString::GetLocalizedString() const {
    return _system->GetLocalizedString(_table, _key, _arguments, _variables);
}

Disposable LocalizedString::Subscribe(std::function<void(const std::string&)> listener) {
    // Subscribed to the locale event once, on the first listener; further listeners share it
    // through _changed.
    if (_localeSubscription.IsDisposed()) {
        _localeSubscription =
            _system->SelectedLocaleChanged().Subscribe([this](const Locale&) { Refresh(); });
    }
    listener(GetLocalizedString());
    return _changed.Subscribe(std::move(listener));
}

void LocalizedString::Refresh() {
    if (_changed.ListenerCount() > 0 && _system->IsInitialized()) {
        _changed.Invoke(GetLocalizedString());
    }
}

}  // namespace orvo
