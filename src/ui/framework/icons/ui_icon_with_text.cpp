/*
 * Fills an icon and its label from data, leaving out whichever parts are not set on the object.
 * Both public text setters go through `SetIcon` first and then apply a localised string to the
 * same label, so a name and a quantity share one place. The rarity variant adds a tint for its
 * backing images.
 */
#include "ui/framework/icons/ui_icon_with_text.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(UIIconWithText) {
    type.Field("uiIcon", &UIIconWithText::_uiIcon)
        .Field("uiIconCurrency", &UIIconWithText::_uiIconCurrency)
        .Field("text", &UIIconWithText::_textLocalizeStringEvent)
        .Field("quantityText", &UIIconWithText::_quantityLocalizedString)
        .Field("textComponent", &UIIconWithText::_textComponent);
}
ORVO_REGISTER(UIIconWithRarityText) { type.Field("rarityBackings", &UIIconWithRarityText::_imgRarityBackingList); }

void UIIconWithText::SetIcon(const std::string& assetName) {
    if (_uiIcon)
        _uiIcon->SetIconAndForget(assetName, false);
}

void UIIconWithText::SetIconAndText(const std::string& assetName, const LocalizedStringRef& text) {
    SetIcon(assetName);
    if (_textLocalizeStringEvent)
        text.ApplyTo(*_textLocalizeStringEvent);
}

void UIIconWithText::SetIconAndQuantity(const std::string& assetName, int quantity, bool isShowQuantity) {
    SetIcon(assetName);
    // Works on a copy, so the authored quantity string keeps its own arguments; a shown quantity
    // goes in as a number, a hidden one as the text "?".
    LocalizedStringRef text = _quantityLocalizedString;
    text.Arguments = {isShowQuantity ? FormatArgument(std::int64_t{quantity}) : FormatArgument(std::string("?"))};
    if (_textLocalizeStringEvent)
        text.ApplyTo(*_textLocalizeStringEvent);
}

void UIIconWithText::SetIconCurrencyVisibility(bool visible) {
    if (_uiIconCurrency)
        _uiIconCurrency->GetSceneObject().SetActive(visible);
}

void UIIconWithText::SetTextColor(Color color) {
    // Looked up once and then kept; while no label is found, the next call searches again.
    if (!_textComponent && _textLocalizeStringEvent)
        _textComponent = Ref<Label>(_textLocalizeStringEvent->GetSceneObject().GetComponent<Label>());
    if (_textComponent)
        _textComponent->color = color;
}

void UIIconWithRarityText::SetRarityColor(Color color) {
    for (const Ref<UiImage>& image : _imgRarityBackingList) {
        if (image)
            image->color = color;
    }
}

}  // namespace orvo
