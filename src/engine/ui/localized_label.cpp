/*
 * Puts a text table's entry, or bare arguments, into the Label on the same object. Enabling with a
 * key builds a LocalizedString and, once the localization system is initialized, subscribes to it;
 * the callback then passes its texts to Show. Disabling drops both, so the string exists only
 * between the two. If the texts load later, a call to RefreshString makes the missing
 * subscription.
 */
#include "engine/ui/localized_label.h"

#include "engine/loc/localized_string.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace orvo {

ORVO_REGISTER(LocalizedLabel) { type.Field("table", &LocalizedLabel::_table).Field("key", &LocalizedLabel::_key); }

// Defined here, where LocalizedString is complete, because the header only declares it and the
// unique_ptr member must be able to delete it.
LocalizedLabel::LocalizedLabel() = default;
LocalizedLabel::~LocalizedLabel() = default;

void LocalizedLabel::SetEntry(std::string table, std::string key) {
    _table = std::move(table);
    _key = std::move(key);
    // A running label is restarted so that the old entry's subscription goes before the new one is
    // made; an inactive label only stores the names for its next OnEnable.
    if (IsActiveAndEnabled()) {
        OnDisable();
        OnEnable();
    }
}

void LocalizedLabel::SetEntry(std::string table, std::string key, std::vector<FormatArgument> arguments) {
    // Stored first, because the restart below hands _arguments to the new string.
    _arguments = std::move(arguments);
    SetEntry(std::move(table), std::move(key));
}

void LocalizedLabel::SetArguments(std::vector<FormatArgument> arguments) {
    _arguments = std::move(arguments);
    if (_string)
        _string->SetArguments(_arguments);
}

void LocalizedLabel::RefreshString() {
    if (_key.empty()) {
        if (_arguments.empty())
            return;  // nothing to show: the authored text stays
        // Joins the arguments with single spaces: 3 and "x" give "3 x". An empty string at the
        // front adds no space.
        std::string text;
        for (const auto& argument : _arguments) {
            if (!text.empty())
                text += ' ';
            text += std::visit(
                [](const auto& value) -> std::string {
                    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                        return value;
                    else
                        return fmt::format("{}", value);
                },
                argument);
        }
        Show(text);
    } else if (_string && LocalizationSystem::Main().IsInitialized()) {
        if (_subscription.IsDisposed())
            Subscribe();  // the texts arrived after the label was enabled; shows the entry
        else
            Show(_string->GetLocalizedString());
    }
}

void LocalizedLabel::OnEnable() {
    if (_key.empty())
        return RefreshString();
    _string = std::make_unique<LocalizedString>(_table, _key);
    _string->SetArguments(_arguments);
    // Before the texts are loaded the label keeps the text it was authored with; RefreshString, once they
    // are, starts following the entry.
    if (LocalizationSystem::Main().IsInitialized())
        Subscribe();
}

void LocalizedLabel::Subscribe() {
    _subscription = _string->Subscribe([this](const std::string& text) { Show(text); });
}

void LocalizedLabel::OnDisable() {
    // Ends the callback, which captures this, before the string it came from is destroyed.
    _subscription.Dispose();
    _string.reset();
}

void LocalizedLabel::Show(const std::string& text) {
    if (Label* label = GetSceneObject().GetComponent<Label>())
        label->SetText(text);
}

}  // namespace orvo
