// A player's own text (a name, a squad name) is shown exactly as written: rich-text tags in it are text, not
// markup. Labels and format arguments that carry such text take it through here.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/loc/text_format.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Label;

struct PlayerText {
    /// The text escaped for a rich-text label.
    static std::string ForLabel(std::string_view text);
    /// The same, as a format argument of a localised pattern.
    static FormatArgument AsArgument(std::string_view text) { return ForLabel(text); }
};

/// A label that shows a player's text; set it through SetPlayerText, never the label itself.
class UIPlayerTextLabel : public Behaviour {
public:
    void SetPlayerText(std::string_view text);
    /// The text as the player wrote it.
    const std::string& PlayerWritten() const { return _written; }

    Ref<Label> _label;  // the label beside it when not set

private:
    std::string _written;
    ORVO_TYPE(UIPlayerTextLabel, Behaviour);
};

}  // namespace orvo
