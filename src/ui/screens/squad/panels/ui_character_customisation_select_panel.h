// The base of a footballer's customisation selects inside the footballer information screen: one tab each,
// shown for one footballer at a time and previewing on the screen's footballer model. A shown select
// ignores a request for another footballer until it is hidden.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "ui/screens/squad/panels/ui_base_customisation_select_panel.h"

namespace orvo {

class UICharacterModel;

class UICharacterCustomisationSelectPanel : public UIBaseCustomisationSelectPanel {
public:
    /// The host's footballer model, which the previews play on.
    void SetCharacterModel(Ref<UICharacterModel> model) { _uiCharacterModel = std::move(model); }
    /// Shows the select for a footballer; nothing when it is shown already.
    virtual void ShowUIForCharacter(const std::string& targetCharacterID);

    const std::string& TargetCharacterID() const { return _targetCharacterID; }

    Ref<UICharacterModel> _uiCharacterModel;

protected:
    std::string _targetCharacterID;

    ORVO_TYPE(UICharacterCustomisationSelectPanel, UIBaseCustomisationSelectPanel);
};

}  // namespace orvo
