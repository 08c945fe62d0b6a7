/*
 * Stores the requested footballer's id and hands it to the scrolling list before showing the
 * panel, so the id is set by the time ShowUI runs.
 */
#include "ui/screens/squad/panels/ui_character_customisation_select_panel.h"

#include "ui/framework/character/ui_character_model.h"
#include "ui/screens/squad/cards/ui_base_bench_loop_scroll_viewer.h"

namespace orvo {

ORVO_REGISTER(UICharacterCustomisationSelectPanel) {
    type.Field("uiCharacterModel", &UICharacterCustomisationSelectPanel::_uiCharacterModel);
}

void UICharacterCustomisationSelectPanel::ShowUIForCharacter(const std::string& targetCharacterID) {
    if (IsShowing())
        return;
    _targetCharacterID = targetCharacterID;
    // With another kind of list, or none, the panel still shows.
    if (auto* list = dynamic_cast<UICharacterCustomisationLoopScrollViewer*>(_loopScrollViewer.Get()))
        list->SetTargetCharacterID(targetCharacterID);
    ShowUI();
}

}  // namespace orvo
