// An icon with a localised label (a name or a quantity) and an optional currency mark; the rarity variant
// tints its backing images.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class Label;
class LocalizedLabel;
class UIIcon;
class UiImage;

class UIIconWithText : public Behaviour {
public:
    void SetIconAndText(const std::string& assetName, const LocalizedStringRef& text);
    /// The quantity string with the quantity, or with "?" when it is not to be shown.
    void SetIconAndQuantity(const std::string& assetName, int quantity, bool isShowQuantity = true);
    void SetIconCurrencyVisibility(bool visible);
    void SetTextColor(Color color);

    Ref<UIIcon> _uiIcon;
    Ref<UIIcon> _uiIconCurrency;
    Ref<LocalizedLabel> _textLocalizeStringEvent;
    LocalizedStringRef _quantityLocalizedString;
    Ref<Label> _textComponent;  // found beside the localised label on first use when not set

private:
    void SetIcon(const std::string& assetName);
    ORVO_TYPE(UIIconWithText, Behaviour);
};

class UIIconWithRarityText : public UIIconWithText {
public:
    void SetRarityColor(Color color);
    std::vector<Ref<UiImage>> _imgRarityBackingList;

private:
    ORVO_TYPE(UIIconWithRarityText, UIIconWithText);
};

}  // namespace orvo
