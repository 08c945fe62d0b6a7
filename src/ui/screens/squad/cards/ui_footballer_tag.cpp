/*
 * Writes three ready texts into a tag's labels and passes over any label that is not assigned, so
 * a layout may leave some out.
 */
#include "ui/screens/squad/cards/ui_footballer_tag.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(UIFootballerTag) {
    type.Field("textName", &UIFootballerTag::_textName)
        .Field("textRarity", &UIFootballerTag::_textRarity)
        .Field("textArchetype", &UIFootballerTag::_textArchetype)
        .Field("imgArcheType", &UIFootballerTag::_imgArcheType);
}

// An empty string still overwrites its label, so no text of an earlier footballer stays behind.
void UIFootballerTag::SetData(const std::string& name, const std::string& rarity, const std::string& archetype) {
    if (_textName)
        _textName->SetText(name);
    if (_textRarity)
        _textRarity->SetText(rarity);
    if (_textArchetype)
        _textArchetype->SetText(archetype);
}

}  // namespace orvo
