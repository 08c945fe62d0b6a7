/*
 * Escapes a player's text for display, while the component keeps the unescaped original.
 */
#include "ui/framework/text/player_text.h"

#include "engine/scene/scene_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/label.h"

namespace orvo {

ORVO_REGISTER(UIPlayerTextLabel) { type.Field("label", &UIPlayerTextLabel::_label); }

std::string PlayerText::ForLabel(std::string_view text) { return EscapeRichText(text); }

void UIPlayerTextLabel::SetPlayerText(std::string_view text) {
    _written = std::string(text);
    // An unset reference falls back to a Label on the same object; with neither, only _written
    // changes.
    Label* label = _label ? _label.Get() : GetSceneObject().GetComponent<Label>();
    if (label != nullptr)
        label->SetText(PlayerText::ForLabel(text));
}

}  // namespace orvo
