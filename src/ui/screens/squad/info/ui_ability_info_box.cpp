/*
 * Fills the ability box: header and description go through the inherited setter, while the title
 * and the icon are applied here and skipped when their widgets are not set.
 */
#include "ui/screens/squad/info/ui_ability_info_box.h"

#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"

namespace orvo {

ORVO_REGISTER(UIAbilityInfoBox) {
    type.Field("icon", &UIAbilityInfoBox::_icon)
        .Field("textAbilityTitle", &UIAbilityInfoBox::_textAbilityTitleLocalizeStringEvent);
}

void UIAbilityInfoBox::SetTexts(const LocalizedStringRef& header, const LocalizedStringRef& abilityHeader,
                                const LocalizedStringRef& description) {
    UIBaseInfoBox::SetTexts(header, description);
    if (_textAbilityTitleLocalizeStringEvent)
        abilityHeader.ApplyTo(*_textAbilityTitleLocalizeStringEvent);
}

// Needs the icon's asset name, as the screen takes it from the ability's visual data.
void UIAbilityInfoBox::SetIcon(const std::string& iconId) {
    if (_icon)
        _icon->SetIconAndForget(iconId, false);
}

}  // namespace orvo
