// The box describing a footballer's ability on the information and reveal screens: the common header and
// description, the ability's title and its icon.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "ui/framework/widgets/bars_and_markers.h"

namespace orvo {

class UIIcon;

class UIAbilityInfoBox : public UIBaseInfoBox {
public:
    using UIBaseInfoBox::SetTexts;
    void SetTexts(const LocalizedStringRef& header, const LocalizedStringRef& abilityHeader,
                  const LocalizedStringRef& description);
    /// Loads the icon by asset name, without a loading picture.
    void SetIcon(const std::string& iconId);

    Ref<UIIcon> _icon;
    Ref<LocalizedLabel> _textAbilityTitleLocalizeStringEvent;

private:
    ORVO_TYPE(UIAbilityInfoBox, UIBaseInfoBox);
};

}  // namespace orvo
