// Fills the Label beside it from a text table's entry with arguments, again whenever the locale or the
// arguments change. Without a key it shows the arguments themselves (numbers that need no words); with
// neither, or before the texts are loaded, the Label keeps the text it was authored with.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/loc/text_format.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Label;
class LocalizedString;

class LocalizedLabel : public Behaviour {
public:
    LocalizedLabel();
    ~LocalizedLabel() override;

    void SetEntry(std::string table, std::string key);
    /// The entry and its arguments together, rendered once with both.
    void SetEntry(std::string table, std::string key, std::vector<FormatArgument> arguments);
    void SetArguments(std::vector<FormatArgument> arguments);
    /// Renders the text again into the Label.
    void RefreshString();
    const std::string& Table() const { return _table; }
    const std::string& Key() const { return _key; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const std::string& text);
    void Subscribe();

    std::string _table;
    std::string _key;
    std::vector<FormatArgument> _arguments;
    std::unique_ptr<LocalizedString> _string;
    Disposable _subscription;

    ORVO_TYPE(LocalizedLabel, Behaviour);
};

}  // namespace orvo
